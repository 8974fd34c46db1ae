// The property data sheet read back with poppler and zbar: its text with and
// without a company profile, the page counters and the running header, the
// fonts, the document's properties, the photographs placed and the QR code.
#include <QRegularExpression>

#include "inmuebles/property_ficha_pdf_generator.h"
#include "inmuebles/property_format.h"
#include "property_fixture.h"
#include "support/pdf_readback.h"
#include "widgets/comprobante_preview_dialog.h"

namespace {

namespace ficha = PropertyFichaPdfGenerator;

// Each test starts with one stored property, p, under the key 7. link(), owner() and photo()
// attach rows to that key, and build() makes the sheet from p and the database and returns the
// path of the PDF. p is a copy in memory: a test may change it before build() without storing it,
// and the sheet shows the change.
class FichaTest : public proptest::PropertyDb {
 protected:
  void SetUp() override {
    PropertyDb::SetUp();
    p = proptest::property("Casa quinta", "Casa", "En venta", "Luque", 120, 1500, "USD");
    p.superficiec = 85.5;
    // The seventh property: its key reads 00007.
    execute("INSERT INTO sqlite_sequence (name, seq) VALUES ('properties', 6)");
    // SQLite gives an AUTOINCREMENT table one more than the number kept in sqlite_sequence, so 6
    // makes this key 7; the row above has to be there first.
    p.idIn = add(p);
    // A fatal failure in SetUp() keeps the test's body from running, so no test looks for 00007
    // under another key.
    ASSERT_EQ(p.idIn, 7);
  }
  // Stores two rows, the feature and its link to the property. The feature goes in first because
  // the link needs the key that its insert returns; owner() works the same way.
  void link(const QString& feature, int quantity = 1) {
    const qint64 code = zptest::await(db().insertPropertyFeature(PropertyFeature{std::nullopt, feature}));
    PropertyPropertyFeature l;
    l.propertyId = *p.idIn;
    l.featureId = code;
    l.quantity = quantity;
    zptest::await(db().insertPropertyPropertyFeature(l));
  }
  void owner(const QString& name, const QString& doc) {
    Owner o{std::nullopt, name, doc, "", "", "", doc + "@x.py"};
    const qint64 id = zptest::await(db().insertOwner(o));
    PropertyPropertyOwner l;
    l.propertyId = *p.idIn;
    l.ownerId = id;
    zptest::await(db().insertPropertyPropertyOwner(l));
  }
  // Puts a picture on disk and its path in the database, since the sheet finds photographs through
  // their rows. A cover of 1 marks the cover photograph.
  QString photo(const QString& name, QSize size = {300, 200}, int cover = 0) {
    const QString path = proptest::writeImage(DatabaseHelper::propertyImagesFolder() + "/" + name,
                                              QColor(0x4D, 0xB6, 0xAC), size);
    addPhoto(*p.idIn, path, cover);
    return path;
  }
  // Takes the page format of the preview dialog, so the positions measured in the tests belong to
  // that page. Each call generates the sheet anew from the present p.
  QString build(const QString& lang = "es") {
    const QByteArray pdf =
        zptest::await(ficha::generatePdfBytes(p, ComprobantePdfPreviewDialog::pageFormat(), lang));
    return pdftest::writeTemp(pdf, "ficha.pdf");
  }
  // pdftotext breaks lines and pads columns; with each run of white space folded into one blank, a
  // phrase is found even where the page wraps it.
  static QString flat(QString text) { return text.replace(QRegularExpression("\\s+"), " "); }
  // The images poppler lists: one "width height" entry per image.
  static QStringList images(const QString& path) {
    QStringList out;
    const QStringList lines = pdftest::run("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts);
    // The list starts with two heading lines, so the entries begin at 2. Its columns are page,
    // number, type, width and height; keeping the type "image" leaves out the soft masks, and the
    // size check covers cols[4].
    for (int i = 2; i < lines.size(); ++i) {
      const QStringList cols = lines[i].simplified().split(' ');
      if (cols.size() > 4 && cols[2] == "image") out << cols[3] + " " + cols[4];
    }
    return out;
  }
  Property p;
};

TEST_F(FichaTest, WithoutAProfileTheLetterheadTakesTheDefaults) {
  link("Piscina");
  link("Quincho", 2);
  owner("Juan Pérez", "4.567.890");
  const QString path = build();
  const QString text = flat(pdftest::pdftotext(path));
  for (const char* expected : {"zeloPRAX Gestión Vodizevudore",
                               "ID Fiscal: 80000000-1 | Asunción, Paraguay, Paraguay",
                               "FICHA DE PROPIEDAD",
                               "Propiedad #: 00007",
                               "Tipo: Casa",
                               "Estado: En venta",
                               "Emitido:",
                               "DATOS DEL INMUEBLE",
                               "Casa quinta",
                               "Dirección: Calle Casa quinta",
                               "Ciudad: Luque",
                               "Sup. Total: 120.00 m2",
                               "Sup. Construida: 85.50 m2",
                               "VALOR REFERENCIAL:",
                               "1.500,00 USD",
                               "CARACTERÍSTICAS",
                               "Piscina",
                               "Quincho",
                               "PROPIETARIO(S) REGISTRADO(S)",
                               "Nombre Completo",
                               "Documento / ID Fiscal",
                               "Juan Pérez",
                               "4.567.890",
                               "zeloPRAX Gestión Vodizevudore - Catálogo Zorivozorida | Asunción, Paraguay",
                               "PÁGINA 1 DE 1"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  // Without a phone number its label has to go too, not just the value.
  EXPECT_FALSE(text.contains("Tel:"));
  EXPECT_FALSE(text.contains("GALERÍA"));        // no readable photograph, no gallery
  EXPECT_FALSE(text.contains("Página 1 de 1"));  // no running header on the first page
  // The time of issue is the moment of the build, so its form is checked and not its value.
  EXPECT_TRUE(QRegularExpression("Emitido: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d").match(text).hasMatch());
  EXPECT_EQ(pdftest::pageCount(path), 1);
  EXPECT_EQ(pdftest::info(path, "Title"), "Ficha Inmueble #00007 - Casa quinta");
  EXPECT_EQ(pdftest::info(path, "Author"), "zeloPRAX Gestión Vodizevudore");
  EXPECT_EQ(pdftest::info(path, "Creator"), "zeloPRAX Vodizevudore");
  const QStringList fonts = pdftest::fonts(path);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& f : fonts) {
    EXPECT_TRUE(f.startsWith("Helvetica")) << f.toStdString();
    // pdffonts has the columns emb, sub and uni side by side; three times "no" means not embedded,
    // no subset and no Unicode map.
    EXPECT_TRUE(f.contains(QRegularExpression("\\bno\\s+no\\s+no\\b"))) << "embedded: " << f.toStdString();
  }
}

TEST_F(FichaTest, AProfileFillsTheLetterheadAndAnEmptyCountryEndsTheFiscalLine) {
  Empresa e;
  e.nombre = "Inmobiliaria Sur S.A.";
  e.ruc = "80012345-6";
  e.ciudad = "Encarnación";
  // An empty country is a value of its own and does not fall back to Paraguay, so the fiscal line
  // stops at the comma after the city.
  e.pais = "";
  e.direccion = "Av. Irrazábal 1200";
  e.telefono = "071 200 300";
  e.email = "ventas@sur.com.py";
  zptest::await(db().saveEmpresa(e));
  p.valorven = 1500;
  // Guaraníes have no decimals: the 1500 that reads 1.500,00 in USD reads 1.500 here.
  p.moneda = "PYG";
  const QString path = build();
  const QString text = flat(pdftest::pdftotext(path));
  for (const char* expected :
       {"Inmobiliaria Sur S.A.", "ID Fiscal: 80012345-6 | Encarnación,", "Av. Irrazábal 1200",
        "Tel: 071 200 300", "ventas@sur.com.py", "1.500 PYG", "Sin características registradas.",
        "Inmobiliaria Sur S.A. - Catálogo Zorivozorida | Encarnación"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("PROPIETARIO"));  // no owner links, no owners section
  EXPECT_EQ(pdftest::info(path, "Author"), "Inmobiliaria Sur S.A.");
}

TEST_F(FichaTest, LongListsContinueOnFurtherPagesUnderTheRunningHeader) {
  for (int i = 1; i <= 70; ++i) link(QString("Característica número %1").arg(i));
  for (int i = 1; i <= 40; ++i) owner(QString("Propietario %1").arg(i), QString::number(1000000 + i));
  const QString path = build();
  const int pages = pdftest::pageCount(path);
  // The exact number of pages depends on the layout, so only a second page is required; the
  // counters below are compared with the number poppler reports.
  ASSERT_GE(pages, 2);
  const QString first = flat(pdftest::pdftotext(path, 1));
  EXPECT_TRUE(first.contains(QString("PÁGINA 1 DE %1").arg(pages)));
  EXPECT_FALSE(first.contains("FICHA DE INMUEBLE #"));
  const QString all = flat(pdftest::pdftotext(path));
  for (int i : {1, 35, 70}) EXPECT_TRUE(all.contains(QString("Característica número %1").arg(i))) << i;
  for (int i : {1, 40}) EXPECT_TRUE(all.contains(QString("Propietario %1").arg(i))) << i;
  for (int page = 2; page <= pages; ++page) {
    const QString text = flat(pdftest::pdftotext(path, page));
    EXPECT_TRUE(text.contains("FICHA DE INMUEBLE #00007 - Casa quinta")) << page;
    // The running header writes "Página" and the footer "PÁGINA". contains() minds the case, so
    // each counter is checked on its own.
    EXPECT_TRUE(text.contains(QString("Página %1 de %2").arg(page).arg(pages))) << page;
    EXPECT_TRUE(text.contains(QString("PÁGINA %1 DE %2").arg(page).arg(pages))) << page;
  }
}

// The sheet's letterhead and running header have sizes of their own; the
// word boxes poppler gives are as tall as their type (the footer's page
// counter, bold 8, gives the scale).
TEST_F(FichaTest, TheLetterheadAndTheRunningHeaderTakeTheSheetsSizes) {
  for (int i = 1; i <= 70; ++i) link(QString("Característica número %1").arg(i));
  const QString path = build();
  ASSERT_GE(pdftest::pageCount(path), 2);
  const std::vector<pdftest::WordBox> words = pdftest::wordBoxes(path);
  // The first box of a word after `after` boxes of it.
  const auto height = [&](const char* word, int after = 0) {
    // `after` goes down only when the word matches, because && evaluates it last. FICHA with 1
    // therefore passes over the title on page 1 and takes the running title on page 2.
    for (const pdftest::WordBox& w : words)
      if (w.text == QString::fromUtf8(word) && after-- == 0) return w.yMax - w.yMin;
    ADD_FAILURE() << word;
    return 0.0;
  };
  // The height of a box for one point of type. A word set in 12.5 points must then be 12.5 times
  // as tall, within 0.05.
  const double point = height("PÁGINA") / 8;
  struct Case {
    const char* word;
    int after;
    double size;
  } const cases[] = {{"Vodizevudore", 0, 12.5},  // the company name
                     {"Tipo:", 0, 8.5},         {"Casa", 0, 8.5},  {"Estado:", 0, 8.5},
                     {"Emitido:", 0, 7.5},      {"FICHA", 1, 9.5},  // the running title on page 2
                     {"Página", 0, 8.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_NEAR(height(c.word, c.after), c.size * point, 0.05);
  }
}

TEST_F(FichaTest, ReadablePhotographsArePlacedScaledDownAndTheOthersLeftOut) {
  photo("cover.png", {3000, 2000}, 1);
  photo("small.png", {300, 200});
  // Three kinds of unreadable photograph follow: a path without a file, a file that is no picture,
  // and an empty file. Each has its row in the database, so the generator itself has to leave it
  // out.
  addPhoto(*p.idIn, DatabaseHelper::propertyImagesFolder() + "/missing.jpg");
  QFile junk(DatabaseHelper::propertyImagesFolder() + "/junk.jpg");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture at all");
  // Closing writes out what QFile still buffers, so the generator finds the bytes when it opens
  // the path.
  junk.close();
  addPhoto(*p.idIn, junk.fileName());
  QFile empty(DatabaseHelper::propertyImagesFolder() + "/empty.jpg");
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  addPhoto(*p.idIn, empty.fileName());
  const QString path = build();
  const QString text = flat(pdftest::pdftotext(path));
  // The heading counts the photographs placed, 2, and not the 5 rows stored.
  EXPECT_TRUE(text.contains("GALERÍA FOTOGRÁFICA (2)")) << text.toStdString();
  EXPECT_TRUE(text.contains("PORTADA"));
  const QStringList placed = images(path);
  ASSERT_EQ(placed.size(), 2) << placed.join(", ").toStdString();
  // 3000 x 2000 becomes 1600 wide and 2000 * 1600 / 3000 = 1066.67 high, cut to 1066.
  EXPECT_TRUE(placed.contains("1600 1066")) << placed.join(", ").toStdString();  // the long side at 1600 px
  // A picture below the limit keeps its size and is not enlarged.
  EXPECT_TRUE(placed.contains("300 200"));
  // The heading, its rule and 6 points, then the tiles; the cover's badge 6
  // points inside its tile's top left corner.
  const std::vector<pdftest::WordBox> words = pdftest::wordBoxes(path);
  auto find = [&](const char* word) {
    auto it = std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == word; });
    // A word that is not found gives a box with empty text, which the asserts below catch before
    // its coordinates are used.
    return it == words.end() ? pdftest::WordBox{} : *it;
  };
  const pdftest::WordBox heading = find("GALERÍA"), badge = find("PORTADA");
  ASSERT_FALSE(heading.text.isEmpty());
  ASSERT_FALSE(badge.text.isEmpty());
  // The y coordinates grow down the page, so a positive difference puts the badge below the
  // heading.
  EXPECT_GT(badge.yMin - heading.yMax, 14);
  EXPECT_LT(badge.yMin - heading.yMax, 24);
  // The badge starts 6 points inside its tile and its text 5 points further in, so about 11 is due
  // when the heading starts at the tile's left edge.
  EXPECT_GT(badge.xMin - heading.xMin, 9);
  EXPECT_LT(badge.xMin - heading.xMin, 15);
}

// The cover photograph fills its tile 3 points inside the border, as its
// neighbour does, and its badge lies over it, 6 points from the tile's left
// and top edges.
TEST_F(FichaTest, TheCoverPhotoFillsItsTileUnderItsBadge) {
  const QString folder = DatabaseHelper::propertyImagesFolder();
  // The two colours differ by 108 + 19 + 88 = 215 over the three channels, far more than the 12
  // that boxOf() allows, so a pixel cannot count for both.
  const QColor coverColor(0xE5, 0x73, 0x73), otherColor(0x79, 0x86, 0xCB);
  // 390 x 260 has almost the proportions of the tile's inside, 254 x 169, so the picture can fill
  // it both ways.
  addPhoto(*p.idIn, proptest::writeImage(folder + "/cover.png", coverColor, {390, 260}), 1);
  addPhoto(*p.idIn, proptest::writeImage(folder + "/other.png", otherColor, {390, 260}));
  const QString path = build();
  const QImage page(pdftest::renderPng(path, 1, 144));  // 2 pixels a point
  ASSERT_FALSE(page.isNull());
  // The box, in points, of the pixels of a colour.
  const auto boxOf = [&](const QColor& c) {
    // Uniting a null rectangle with a pixel gives that pixel, so the box starts at the first match
    // and grows. Without a match it stays empty, which the asserts below catch.
    QRect r;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor px = page.pixelColor(x, y);
        if (std::abs(px.red() - c.red()) + std::abs(px.green() - c.green()) + std::abs(px.blue() - c.blue()) <
            12)
          r |= QRect(x, y, 1, 1);
      }
    return QRectF(r.x() / 2.0, r.y() / 2.0, r.width() / 2.0, r.height() / 2.0);
  };
  const QRectF cover = boxOf(coverColor), other = boxOf(otherColor);
  ASSERT_FALSE(cover.isEmpty());
  ASSERT_FALSE(other.isEmpty());
  EXPECT_NEAR(cover.top(), other.top(), 1);
  EXPECT_NEAR(cover.height(), other.height(), 1);
  EXPECT_NEAR(cover.width(), other.width(), 1);
  // The tile measures 260 x 175 points, and 3 left free on each side make 254 x 169. The badge
  // hides part of the cover but not its edges, so the box still has the full size.
  EXPECT_NEAR(cover.height(), 175 - 2 * 3, 1.5);
  EXPECT_NEAR(cover.width(), 260 - 2 * 3, 1.5);
  const std::vector<pdftest::WordBox> words = pdftest::wordBoxes(path);
  const auto badge =
      std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "PORTADA"; });
  ASSERT_NE(badge, words.end());
  // The picture starts 3 points inside its tile, so stepping back by 3 gives the corner from which
  // the badge is measured.
  const QPointF tile = cover.topLeft() - QPointF(3, 3);
  EXPECT_NEAR(badge->xMin - tile.x(), 6 + 5, 1);  // the badge's box, then its text 5 inside it
  EXPECT_GT(badge->yMin - tile.y(), 6);
  EXPECT_LT(badge->yMin - tile.y(), 6 + 5);
}

TEST_F(FichaTest, TheQrCodeReadsAsItsText) {
  // The amount comes from money() itself, so its special blanks need not be spelled out here; the
  // PropertyMoney test pins them.
  EXPECT_EQ(ficha::qrText(p),
            QString("INMUEBLE:00007|DESC:Casa quinta|TIPO:Casa|ESTADO:En venta|CIUDAD:Luque|VENTA:") +
                property_format::money(1500, "USD"));
  Property accented = p;  // the page draws the data through san; the QR carries them as stored
  accented.descripcionIn = QString::fromUtf8("Casa “Vista” – lago, 5 €");
  accented.ciudadIn = QString::fromUtf8("Ñemby");
  accented.tipoIn = QString::fromUtf8("Chalé");
  // The list holds copies made before the loop, so assigning p does not change the second round.
  // build() reads the member p, which is why each variant is put there.
  for (const Property& shown : {p, accented}) {
    p = shown;
    const QStringList codes = pdftest::barcodes(build(), 1, 300);
    // zbar writes the kind of code and a colon before the text it read.
    EXPECT_TRUE(codes.contains("QR-Code:" + ficha::qrText(p))) << codes.join(" / ").toStdString();
  }
}

TEST_F(FichaTest, AStoredTextCannotAddAFieldToTheQrText) {
  // The bar separates the fields, so one inside a stored text becomes a slash. A reader that
  // splits at the bars still finds six fields.
  p.descripcionIn = "Casa|VENTA:1";
  p.ciudadIn = "Luque|";
  EXPECT_EQ(ficha::qrText(p),
            QString("INMUEBLE:00007|DESC:Casa/VENTA:1|TIPO:Casa|ESTADO:En venta|CIUDAD:Luque/|VENTA:") +
                property_format::money(1500, "USD"));
}

TEST_F(FichaTest, DataTextsAreSanitisedAndTheQrTextBounded) {
  p.descripcionIn = QString::fromUtf8("“Casa” – N° 5… ☀ fin");
  const QString path = build();
  const QString text = flat(pdftest::pdftotext(path));
  // The typographic quotes, the dash, the degree sign and the ellipsis get plain spellings, while
  // flat() folds the blank left by the sun into its neighbours.
  EXPECT_TRUE(text.contains("\"Casa\" - Nro 5... fin")) << text.toStdString();
  // The document's title as the page shows the description (☀: a blank).
  EXPECT_EQ(pdftest::info(path, "Title"), "Ficha Inmueble #00007 - \"Casa\" - Nro 5...   fin");
  p.descripcionIn = QString(5000, 'x');
  // A QR code holds less than 3000 bytes, so 5000 characters could not fit; the text is cut to
  // exactly the limit.
  EXPECT_EQ(ficha::qrText(p).size(), ficha::kQrTextLimit);
  EXPECT_GE(pdftest::pageCount(build()), 1);  // the sheet still builds
}

// A description taller than a page flows on over the next pages like any
// other content: under a running header of one line, with the footer whole
// at the foot of every page (the running title once held the whole
// description, and the document's title past 65 535 bytes wrote no page).
TEST_F(FichaTest, ADescriptionOfManyPagesFlowsOnUnderAOneLineRunningHeader) {
  QStringList words;
  // The words are numbered so that finding the last one on the last page shows that the text ran
  // to its end. The other case has no blank at all, so its lines must break inside the word.
  for (int i = 1; i <= 20000; ++i) words << QString("palabra%1").arg(i);
  const struct {
    const char* name;
    QString description;
    const char* last;  // the text of the last page holds it
  } cases[] = {{"20 000 words", words.join(' '), "palabra20000"},
               {"100 000 characters", QString(100000, 'x'), "xxx"}};
  const double pageHeight = ComprobantePdfPreviewDialog::pageFormat().height;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p.descripcionIn = c.description;
    const QString path = build();
    const int pages = pdftest::pageCount(path);
    ASSERT_GT(pages, 10);
    EXPECT_TRUE(pdftest::pdftotext(path, pages).contains(c.last));
    const std::vector<pdftest::WordBox> boxes = pdftest::wordBoxes(path);
    int footers = 0, headers = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].text == QString::fromUtf8("PÁGINA")) {
        ++footers;
        EXPECT_GT(boxes[i].yMin, pageHeight - 22 - 15) << "page " << footers;
        EXPECT_LT(boxes[i].yMax, pageHeight - 22 + 0.5) << "page " << footers;
      }
      // "Página 2 de 14" makes four boxes, so i + 4 is the first word after the counter; the size
      // check keeps that index inside the vector.
      if (boxes[i].text == QString::fromUtf8("Página") && i + 4 < boxes.size()) {
        ++headers;
        // Page 1 has no running header, so the first one counted belongs to page 2, hence the + 1
        // in the message.
        EXPECT_LT(boxes[i].yMin, 22 + 15) << "page " << headers + 1;
        // A running header of several lines would push this word below 62 points.
        EXPECT_LT(boxes[i + 4].yMin, 22 + 40) << "page " << headers + 1;  // the content right under it
      }
    }
    EXPECT_EQ(footers, pages);
    EXPECT_EQ(headers, pages - 1);
  }
}

TEST_F(FichaTest, TextsFollowTheLanguageAndNamesTheKey) {
  const QString text = flat(pdftest::pdftotext(build("en")));
  // The labels change with the language, but the sentence for an empty feature list is expected in
  // Spanish here too.
  for (const char* expected : {"PROPERTY SHEET", "Property #: 00007", "PROPERTY DATA", "Total Area:",
                               "REFERENCE VALUE:", "FEATURES", "Sin características registradas."})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  // A language without texts of its own falls back to Spanish.
  EXPECT_EQ(ficha::_tr("fr", "header"), "FICHA DE PROPIEDAD");
  EXPECT_EQ(ficha::fileName(p), "Ficha_Propiedad_7");
  // The preview's title pads the key to four digits, the sheet to five, and the file name not at
  // all.
  EXPECT_EQ(ficha::previewTitle(p, "es"), "Ficha de Propiedad #0007 - Casa quinta");
  EXPECT_EQ(ficha::fiveDigits(p), "00007");
}

TEST(PropertyMoney, CodeAfterTheAmountWithTheDecimalsOfItsCurrency) {
  // The code decides the decimals: none for PYG, two for USD and u$d. The no-break space keeps
  // amount and code on one line, and the code is shown as given. An empty code gives the bare
  // amount, without decimals or a closing blank.
  const struct {
    double amount;
    const char* code;
    const char* text;
  } cases[] = {{1500, "USD", "1.500,00\u00A0USD "},
               {1500, "PYG", "1.500\u00A0PYG "},
               {1500.5, "u$d", "1.500,50\u00A0u$d "},
               {2500000, "", "2.500.000"},
               {0, "USD", "0,00\u00A0USD "}};
  for (const auto& c : cases)
    EXPECT_EQ(property_format::money(c.amount, c.code), QString::fromUtf8(c.text)) << c.code;
}

}  // namespace
