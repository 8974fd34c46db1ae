// A document that uses every element of the layer, read back as a reader
// sees it: text, pages, fonts, document information and barcodes.
#include "support/pdf_readback.h"
#include "support/test_support.h"

#include "zpdf/zpdf.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zpdf;

namespace {

constexpr Color kSlate(0x546A7B);
constexpr Color kGrey(0x64748B);
constexpr Color kLine(0xCBD5E1);
constexpr Color kStripe(0xF1F5F9);

// A plain colour with a white upper left quarter, encoded in the format asked for. The painter is
// ended before the image is saved.
QByteArray picture(const char* format, QColor color, QSize size = {120, 80}) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(color);
  QPainter p(&img);
  p.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::white);
  p.end();
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, format);
  return bytes;
}

Node cell(const QString& s, Align a = Align::Left, bool bold = false) {
  return box(text(s, {.size = 8, .face = bold ? Face::Bold : Face::Regular}, a),
             {.padding = {5, 4.5f, 5, 4.5f}});
}

Node headerCell(const QString& s, Align a = Align::Left) {
  return box(text(s, {.size = 8.2f, .face = Face::Bold, .color = kWhite}, a), {.padding = Insets::all(5)});
}

// Builds the document that the SampleDocument tests read back. The strings in it, such as the
// amounts, the page numbers and the barcode texts, are what those tests search for, so a change
// here has to be made there too.
Document sampleDocument(int rows) {
  Document doc({.title = QString::fromUtf8("Contrato de operación"),
                .author = QString::fromUtf8("Inmobiliaria Peñalba"),
                .creator = "zeloPRAX Vodizevudore"});

  std::vector<std::vector<Node>> body;
  for (int i = 1; i <= rows; ++i) {
    // The amount doubles as a row mark: row 7 carries "1.007,00", padded to three digits so that
    // no mark is part of another. Each seventh row has a long description, which gives the table
    // rows of different heights to break across pages.
    body.push_back({cell(QString::number(i), Align::Right),
                    cell(i % 7 == 0 ? QString::fromUtf8("Descripción larga que ocupa varias líneas en la celda "
                                                        "para probar el ajuste por palabras, con texto suficiente para que "
                                                        "no quepa en una sola línea de la tabla, número %1")
                                          .arg(i)
                                    : QString::fromUtf8("Ítem %1").arg(i)),
                    cell(QString::fromUtf8("1.%1,00").arg(i, 3, 10, QChar('0')), Align::Right, true)});
  }

  const Node band = row(
      {flex(column({box(text("zeloPRAX", {.size = 13, .face = Face::Bold, .color = kWhite, .letterSpacing = 1}),
                        {.padding = Insets::symmetric(10, 6), .fill = kSlate, .radius = 4}),
                    text(QString::fromUtf8("Inmobiliaria Peñalba"), {.size = 13, .face = Face::Bold}),
                    text("Tel: 021 555 000", {.size = 8.5f, .color = kGrey}),
                    text("ventas@example.com", {.size = 8.5f, .face = Face::Bold, .color = kSlate})},
                   3),
            5),
       flex(column({box(text(QString::fromUtf8("CONTRATO"),
                             {.size = 12, .face = Face::Bold, .color = kWhite, .letterSpacing = 0.8f}, Align::Center),
                        {.padding = Insets::symmetric(12, 5), .fill = kSlate, .radius = 10}),
                    box(row({flex(column({richText({{"Nro. ", {.size = 8, .face = Face::Bold, .color = kGrey}},
                                                    {"0000012", {.size = 12, .face = Face::Bold}}}),
                                          text("Estado: PAGADO", {.size = 8, .face = Face::Bold,
                                                                  .color = Color(0x16A34A)}),
                                          code128("REC0000012", 105, 18)},
                                         4)),
                             natural(box(qrCode(QString::fromUtf8("Recibo:12|Cliente:Jose|Monto:1.500"), 44),
                                         {.padding = Insets::all(4), .fill = kWhite, .border = kLine}))},
                            8),
                        {.padding = Insets::all(10), .border = kLine, .borderWidth = 0.8f, .radius = 6})},
                   6, Cross::End),
            5)},
      10);

  // The flow mixes the four faces, the alignments, three image formats and bytes that are no
  // image, then two tables. After the page format come the header and footer functions, called
  // with the page number and the total.
  doc.addFlow(
      {band, rule(0.8f, kLine, 6, 6),
       text(QString::fromUtf8("Texto oblicuo, y negrita oblicua a 9,5 pt"), {.size = 9.5f, .face = Face::Italic}),
       text("Centrado", {.face = Face::BoldItalic}, Align::Center), text("A la derecha", {}, Align::Right),
       text(QString::fromUtf8("Ajuste: ") + QString("palabra ").repeated(60), {.size = 9}),
       row({flex(image(picture("PNG", Qt::blue), -1, 60), 1), flex(image(picture("JPEG", Qt::red), -1, 60), 1),
            flex(image("no es una imagen", -1, 60), 1), fixed(image(picture("BMP", Qt::green), 60, 60), 60)},
           8),
       spacer(10),
       table({{.flex = 1}, {.flex = 5}, {.width = 70}},
             {headerCell("Nro", Align::Right), headerCell(QString::fromUtf8("Descripción")),
              headerCell("Importe", Align::Right)},
             body,
             {.headerFill = kSlate, .headerRadius = 4, .rowFills = {kWhite, kStripe}, .rowRule = kLine}),
       spacer(10),
       table({{.flex = 1}, {.flex = 1}}, {}, {{cell("Bordeado A"), cell("Bordeado B")}, {cell("C"), cell("D")}},
             {.grid = kLine})},
      PageFormat::a4({26, 22, 26, 22}),
      [](int page, int count) -> Node {
        // A null node means no header: page 1 already opens with the band.
        if (page == 1) return nullptr;
        // The header writes "Página" and the footer "PÁGINA"; the tests search with case, which is
        // how they tell the two apart.
        return column({row({flex(text(QString::fromUtf8("CONTRATO DE OPERACIÓN: #0000012"),
                                      {.size = 10, .face = Face::Bold, .color = kSlate})),
                            natural(text(QString::fromUtf8("Página %1 de %2").arg(page).arg(count),
                                         {.size = 9, .color = kGrey}))}),
                       rule(0.8f, kLine, 2, 12)});
      },
      [](int page, int count) -> Node {
        return column({spacer(8), rule(0.8f, kLine, 0, 4),
                       row({flex(text(QString::fromUtf8("Inmobiliaria Peñalba - Asunción"),
                                      {.size = 7.5f, .color = kGrey})),
                            natural(text(QString::fromUtf8("PÁGINA %1 DE %2").arg(page).arg(count),
                                         {.size = 8, .face = Face::Bold, .color = kSlate}))})});
      });
  return doc;
}

using pdftest::WordBox;
using pdftest::wordBoxes;

// The document is built and written once for the whole suite, and its tests share the result
// through the static members. They must treat it as read-only, since the order in which they run
// shouldn't matter.
class SampleDocument : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Document doc = sampleDocument(150);
    bytes_ = doc.toPdf();
    pages_ = doc.pageCount();
    path_ = pdftest::writeTemp(bytes_, "sample.pdf");
    if (qEnvironmentVariableIsSet("ZP_KEEP_PDF")) {
      // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
      QFile::remove(qEnvironmentVariable("ZP_KEEP_PDF"));
      QFile::copy(path_, qEnvironmentVariable("ZP_KEEP_PDF"));
    }
  }
  static inline QByteArray bytes_;
  static inline int pages_ = 0;
  static inline QString path_;
};

TEST_F(SampleDocument, FlowsOverSeveralPagesWithNumberedHeadersAndFooters) {
  ASSERT_TRUE(bytes_.startsWith("%PDF-"));
  const int n = pdftest::pageCount(path_);
  ASSERT_GE(n, 3);
  EXPECT_EQ(n, pages_);
  for (int page = 1; page <= n; ++page) {
    SCOPED_TRACE(page);
    const QString t = pdftest::pdftotext(path_, page);
    // Comparing with page > 1 tests both sides at once: the header must be missing on page 1 and
    // present on the pages after it.
    EXPECT_EQ(t.contains(QString::fromUtf8("Página %1 de %2").arg(page).arg(n)), page > 1);
    EXPECT_TRUE(t.contains(QString::fromUtf8("PÁGINA %1 DE %2").arg(page).arg(n)));
    EXPECT_FALSE(t.contains(QString::fromUtf8("Página %1 de 99").arg(page)));
  }
  // Every row is there once, in order, and the header row is repeated.
  const QString all = pdftest::pdftotext(path_);
  qsizetype at = 0;
  for (int i = 1; i <= 150; ++i) {
    // Searching on from the previous row's place makes the order part of the check: a row printed
    // before its predecessor isn't found, and -1 fails the assertion.
    const qsizetype found = all.indexOf(QString::fromUtf8("1.%1,00").arg(i, 3, 10, QChar('0')), at);
    ASSERT_GE(found, 0) << "row " << i;
    at = found;
  }
  // The header row is repeated on every page that holds body rows.
  for (int page = 1; page <= n; ++page) {
    const QString t = pdftest::pdftotext(path_, page);
    // A page without item text, such as one holding just the closing grid table, has no need of
    // the header row and is passed over.
    if (t.contains(QString::fromUtf8("Ítem"))) {
      EXPECT_TRUE(t.contains(QRegularExpression("Nro\\s+Descripción\\s+Importe"))) << page;
    }
  }
  EXPECT_TRUE(all.contains("Bordeado A"));
}

TEST_F(SampleDocument, KeepsTheTextAndItsAccents) {
  const QString first = pdftest::pdftotext(path_, 1);
  for (const char* s : {"zeloPRAX", "Inmobiliaria Peñalba", "CONTRATO", "0000012", "Estado: PAGADO",
                        "Texto oblicuo", "Centrado", "A la derecha", "Descripción", "Ítem 1"}) {
    EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s;
  }
}

TEST_F(SampleDocument, UsesTheFourStandardFacesWithoutEmbedding) {
  const QStringList lines = pdftest::fonts(path_);
  QStringList names;
  for (const QString& l : lines) {
    // Blanks are collapsed and the line is split at them, so a font type such as "Type 1" falls
    // into two parts; cols[1] is therefore just "Type".
    const QStringList cols = l.simplified().split(' ');
    ASSERT_GE(cols.size(), 5) << l.toStdString();
    names << cols[0];
    EXPECT_EQ(cols[1], "Type");
    EXPECT_TRUE(l.contains(" no ")) << "embedded: " << l.toStdString();
  }
  // The order of the listing isn't part of the check, but comparing string lists is, so the names
  // are sorted first.
  names.sort();
  // The two oblique faces come from the "Texto oblicuo" and "Centrado" lines of the sample;
  // without those lines this list would be shorter.
  EXPECT_EQ(names, QStringList({"Helvetica", "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique"}));
}

TEST_F(SampleDocument, CarriesTitleAuthorAndCreator) {
  EXPECT_EQ(pdftest::info(path_, "Title"), QString::fromUtf8("Contrato de operación"));
  EXPECT_EQ(pdftest::info(path_, "Author"), QString::fromUtf8("Inmobiliaria Peñalba"));
  EXPECT_EQ(pdftest::info(path_, "Creator"), "zeloPRAX Vodizevudore");
}

TEST_F(SampleDocument, BarcodesDecodeToTheirTexts) {
  // The codes stand in the band, which the flow prints once, on page 1. A result has the form
  // "symbology:text".
  const QStringList codes = pdftest::barcodes(path_, 1);
  EXPECT_TRUE(codes.contains("CODE-128:REC0000012")) << codes.join(" / ").toStdString();
  EXPECT_TRUE(codes.contains("QR-Code:Recibo:12|Cliente:Jose|Monto:1.500")) << codes.join(" / ").toStdString();
}

TEST(Barcodes, Code128UsesEveryCodeSet) {
  // Lower case needs set B, the digit run set C, a control character set A.
  struct Case {
    QString data;
    QString expected;
  } const cases[] = {
      {"FAC0000123", "FAC0000123"},
      {"abc123456789xyz", "abc123456789xyz"},
      {"12345678901234", "12345678901234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.toStdString());
    Document doc;
    // The spacers keep 40 points of white above and to the left of the code; a reader needs a
    // quiet margin to find its edges.
    doc.addPage(column({spacer(40), row({fixed(spacer(0), 40), fixed(code128(c.data, 220, 40), 220)})}));
    const QString path = pdftest::writeTemp(doc.toPdf());
    EXPECT_TRUE(pdftest::barcodes(path, 1).contains("CODE-128:" + c.expected));
  }
}

TEST(Barcodes, AQrTextReadsBackAsWrittenWhateverItsCharacters) {
  // Latin-1 bytes without a designator read as Shift-JIS in common readers
  // ("Ñandutí|" as two CJK characters that swallow the "|"), and typographic
  // quotes and dashes lose themselves under the character set zint would pick.
  const char* const texts[] = {
      "RECIBO:0000012|CLIENTE:Jose|MONTO:USD 1.500,00",
      "CLIENTE:Bruno Ñandutí|MONTO:USD 1,00",
      "CLIENTE:Óscar Ruíz|ESTADO:PAGADO",
      "DESC:Casa “Vista” – lago|VENTA:1.500 €",
      "CLIENTE:李小龍 — ☀",
  };
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    const QString data = QString::fromUtf8(t);
    Document doc;
    doc.addPage(column({spacer(40), row({fixed(spacer(0), 40), fixed(qrCode(data, 160), 160)})}));
    const QStringList codes = pdftest::barcodes(pdftest::writeTemp(doc.toPdf()), 1);
    // Joining what was found also checks the number: a second code on the page would add " / " and
    // fail the comparison.
    EXPECT_EQ(codes.join(" / ").toStdString(), ("QR-Code:" + data).toStdString());
  }
}

TEST(Barcodes, QrTextTooLongIsCutToWhatFits) {
  const QString data = QString("ABCDEFGHIJ").repeated(600);  // 6000 characters: beyond any QR code
  Document doc;
  doc.addPage(column({spacer(30), row({fixed(spacer(0), 30), fixed(qrCode(data, 500), 500)})}));
  const QString path = pdftest::writeTemp(doc.toPdf());
  const QStringList codes = pdftest::barcodes(path, 1, 400);
  ASSERT_EQ(codes.size(), 1);
  const QString decoded = codes.first().mid(QString("QR-Code:").size());
  // An empty string would pass the prefix check below, so this lower bound makes sure that the cut
  // keeps a good part of the text.
  EXPECT_GT(decoded.size(), 2000);
  EXPECT_TRUE(data.startsWith(decoded));
  // A text beyond ASCII is cut by what its UTF-8 bytes take, at whole characters.
  const QString accented = QString::fromUtf8("Ñandutí ").repeated(600);
  Document doc2;
  doc2.addPage(column({spacer(30), row({fixed(spacer(0), 30), fixed(qrCode(accented, 500), 500)})}));
  const QStringList codes2 = pdftest::barcodes(pdftest::writeTemp(doc2.toPdf()), 1, 400);
  ASSERT_EQ(codes2.size(), 1);
  const QString decoded2 = codes2.first().mid(QString("QR-Code:").size());
  EXPECT_GT(decoded2.size(), 1000);
  EXPECT_TRUE(accented.startsWith(decoded2));
}

TEST(Encoding, CharactersTheFacesCannotShowBecomeBlanks) {
  EXPECT_EQ(toWinAnsi(QString::fromUtf8("Año ñ €")), QByteArray("A\xF1o \xF1 \x80"));
  // The emoji is two units in UTF-16 yet must give a single blank, as the one-unit CJK character
  // does. The control character at the end becomes a blank too.
  EXPECT_EQ(toWinAnsi(QString::fromUtf8("a日b😀c\x01")), QByteArray("a b c "));
  Document doc({.title = QString::fromUtf8("Título € 日本")});
  doc.addPage(text(QString::fromUtf8("Precio 100 € (日本) ok\tfin\x7f.")));
  const QString path = pdftest::writeTemp(doc.toPdf());
  // simplified() folds runs of blanks into one, so the two blanks left by the CJK characters
  // appear as the single one in "( )".
  const QString t = pdftest::pdftotext(path, 1).simplified();
  EXPECT_TRUE(t.contains(QString::fromUtf8("Precio 100 € ( ) ok fin"))) << t.toStdString();
  // The title is held to other limits than the page text: the euro sign is kept on the page but is
  // gone from the title along with the CJK characters.
  EXPECT_EQ(pdftest::info(path, "Title"), QString::fromUtf8("Título"));
}

TEST(Layout, WrapsWordsWithinTheWidthByTheFontMetrics) {
  const TextStyle style{.size = 11};
  const QString words = QString("consectetur adipiscing elit ").repeated(20);
  Document doc;
  doc.addPage(row({fixed(text(words, style), 200)}), PageFormat::a4(Insets::all(50)));
  const QString path = pdftest::writeTemp(doc.toPdf());
  QStringList lines;
  for (const QString& l : pdftest::pdftotext(path, 1).split('\n'))
    if (!l.trimmed().isEmpty()) lines << l.trimmed();
  ASSERT_GT(lines.size(), 5);
  // The text ends in a blank that trimming removed from the last line, hence the one added here.
  // Equality shows that breaking a line uses up just the blank between two words.
  EXPECT_EQ(lines.join(' ') + ' ', words);  // nothing lost, nothing added
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // The hundredth of a point allows for rounding in the sums of character widths.
    EXPECT_LE(textWidth(lines[i], style), 200.01f) << lines[i].toStdString();
    // The next word would not have fitted: every line but the last is full.
    if (i + 1 < lines.size()) {
      EXPECT_GT(textWidth(lines[i] + ' ' + lines[i + 1].section(' ', 0, 0), style), 200.0f) << lines[i].toStdString();
    }
  }
}

TEST(Layout, WrapsSpansOfSeveralStylesWithoutLosingText) {
  std::vector<Span> spans;
  QStringList expected;
  for (int i = 0; i < 40; ++i) {
    spans.push_back({QString("Campo%1: ").arg(i), {.size = 10, .face = Face::Bold}});
    spans.push_back({QString("valor%1 largo; ").arg(i), {.size = 9, .face = Face::Italic, .color = kGrey}});
    // Expected without the closing blank, because the words are read back one by one and joined
    // again with single blanks.
    expected << QString("Campo%1: valor%1 largo;").arg(i);
  }
  spans.push_back({"pegado", {.size = 10}});
  spans.push_back({"Junto", {.size = 10, .face = Face::Bold}});  // no space: one word across two styles
  Document doc;
  doc.addPage(row({fixed(richText(spans), 180)}), PageFormat::a4(Insets::all(50)));
  const std::vector<WordBox> words = wordBoxes(pdftest::writeTemp(doc.toPdf()));
  QStringList got;
  for (const WordBox& w : words) {
    got << w.text;
    // The right limit is the left margin of 50 plus the column of 180, with one point of
    // tolerance: 231.
    EXPECT_LE(w.xMax, 50 + 180 + 1.0) << w.text.toStdString();
  }
  // Equality in sequence covers lost, doubled and reordered words. The last two spans have no
  // blank between them and must come back as one word.
  EXPECT_EQ(got.join(' '), expected.join(' ') + " pegadoJunto");
}

TEST(Layout, FillSpacerPutsTheFooterAtTheFootOfASinglePage) {
  Document doc;
  doc.addPage(column({text("Arriba"), fillSpacer(), text("Pie de recibo")}), PageFormat::a4(Insets::all(40)));
  const QString path = pdftest::writeTemp(doc.toPdf());
  // Render and find the lowest dark pixel row: it belongs to the footer.
  QImage page(pdftest::renderPng(path, 1, 72));
  ASSERT_FALSE(page.isNull());
  int lowest = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) lowest = y;
  // At 72 dpi a pixel is a point. On a page 842 pixels high the text must end between rows 795 and
  // 802, that is within 8 points above the bottom margin of 40 and not inside it.
  EXPECT_GT(lowest, page.height() - 40 - 8);
  EXPECT_LE(lowest, page.height() - 40);
}

TEST(Layout, BlocksTallerThanAPageAreSplitOrClippedAndLayoutEnds) {
  QStringList lines;
  for (int i = 1; i <= 300; ++i) lines << QString("Linea %1").arg(i);
  Document doc;
  doc.addFlow({box(text(lines.join('\n'), {.size = 12}), {.padding = Insets::all(6), .border = kLine}),
               image(picture("PNG", Qt::gray), -1, 3000),                               // taller than a page
               row({flex(text(QString("x\n").repeated(200), {.size = 20})), flex(text("fin de fila"))}),  // unsplittable
               text(QString(5000, 'W'), {.size = 30}),  // one word, far wider than the page
               text("ultimo bloque")},
              PageFormat::a4(Insets::all(40)));
  const QString path = pdftest::writeTemp(doc.toPdf());
  const int pages = pdftest::pageCount(path);
  // At 1.2 times the font size a line of 12 points takes 14.4, so the 300 lines alone need 4320
  // points, nearly six pages of 762. The upper bound catches a layout that keeps adding pages
  // without getting through its content.
  EXPECT_GT(pages, 5);
  EXPECT_LT(pages, 40);
  const QString all = pdftest::pdftotext(path);
  // The character after the 1 keeps "Linea 10" or "Linea 100" from counting as the first line.
  EXPECT_TRUE(all.contains("Linea 1\n") || all.contains("Linea 1 "));
  EXPECT_TRUE(all.contains("Linea 300"));
  // The short cell stands beside one of 200 lines in a row that can't be split; clipping that row
  // must not take its neighbour's text along.
  EXPECT_TRUE(all.contains("fin de fila"));
  EXPECT_TRUE(all.contains("ultimo bloque"));
}

TEST(Layout, AParagraphOfManyPagesFlowsOnAndAnOverlongTitleIsCut) {
  // libharu refuses an information string past 65 535 bytes, and then every
  // page after it: the document was not written at all.
  QStringList words;
  for (int i = 1; i <= 20000; ++i) words << QString("palabra%1").arg(i);
  Document doc({.title = QString(100000, 'T')});
  doc.addFlow({text("antes"), box(text(words.join(' ')), {.padding = Insets::all(6), .border = kLine}),
               text("despues")},
              PageFormat::a4(Insets::all(40)));
  const QString path = pdftest::writeTemp(doc.toPdf());
  EXPECT_GT(pdftest::pageCount(path), 40);
  const QString all = pdftest::pdftotext(path);
  // The blank after "palabra1" tells the first word from "palabra10" and the rest. Together the
  // five marks cover the start, middle and end of the paragraph and the blocks around it.
  for (const char* w : {"antes", "palabra1 ", "palabra10000", "palabra20000", "despues"})
    EXPECT_TRUE(all.contains(w)) << w;
  // The cut is made exactly at the limit: 65535 of the 100000 letters remain.
  EXPECT_EQ(pdftest::info(path, "Title"), QString(65535, 'T'));
}

TEST(Layout, ATextHeldToItsLinesEndsInDotsWithinItsWidth) {
  const QString words = QString("uno dos tres cuatro cinco seis siete ocho nueve diez ").repeated(4);
  const TextStyle st{.size = 10};
  Document doc;
  // The last argument of text() is the highest number of lines. The three cases are a text of many
  // words held to two lines, a single word wider than the column, and a text that fits and must
  // stay as it is.
  doc.addPage(column({row({fixed(text(words, st, Align::Left, 2), 150)}),
                      row({fixed(text(QString(300, 'W'), st, Align::Left, 1), 150)}),
                      row({fixed(text("cabe en una", st, Align::Left, 1), 150)})}));
  const QString path = pdftest::writeTemp(doc.toPdf());
  const QStringList lines = pdftest::pdftotext(path, 1).split('\n', Qt::SkipEmptyParts);
  // Empty lines are skipped, so indexes 0 and 1 are the first text, 2 the long word and 3 the
  // short text.
  ASSERT_GE(lines.size(), 4);
  EXPECT_TRUE(lines[0].trimmed().startsWith("uno dos tres")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].trimmed().endsWith("...")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].trimmed().startsWith("WWW") && lines[2].trimmed().endsWith("..."))
      << lines[2].toStdString();
  EXPECT_EQ(lines[3].trimmed(), "cabe en una");
  // The dots count towards the width: a line has to be shortened far enough for them to fit as
  // well. The limit is the left edge at 56.7 plus 150, with half a point to spare.
  for (const pdftest::WordBox& w : pdftest::wordBoxes(path))
    EXPECT_LE(w.xMax, 56.7 + 150 + 0.5) << w.text.toStdString();
  // The height reported must be that of the lines kept, 2 lines of 12 points for a font size of
  // 10, not that of the whole text; otherwise the blocks below would be placed too low.
  EXPECT_FLOAT_EQ(text(words, st, Align::Left, 2)->measure(150), 2 * 12);
}

TEST(Layout, ATableRowTallerThanAPageIsSplitCellByCell) {
  QStringList lines;
  for (int i = 1; i <= 200; ++i) lines << QString("Renglon %1").arg(i);
  std::vector<std::vector<Node>> rows{{cell("antes"), cell("fila corta")},
                                      {cell("larga"), cell(lines.join('\n'))},
                                      {cell("despues"), cell("fila final")}};
  Document doc;
  doc.addFlow({table({{.flex = 1}, {.flex = 3}}, {headerCell("Clave"), headerCell("Texto")}, rows,
                     {.headerFill = kSlate, .rowFills = {kWhite, kStripe}, .rowRule = kLine})},
              PageFormat::a4(Insets::all(40)));
  const QString path = pdftest::writeTemp(doc.toPdf());
  const int pages = pdftest::pageCount(path);
  // 200 lines of size 8 at 9.6 points come to 1920, about two and a half pages of 762, so three is
  // the least possible.
  EXPECT_GE(pages, 3);
  const QString all = pdftest::pdftotext(path);
  qsizetype at = all.indexOf("fila corta");
  ASSERT_GE(at, 0);
  for (int i = 1; i <= 200; ++i) {
    // The word boundary keeps "Renglon 1" from matching "Renglon 10". Starting at the previous
    // match, with a strictly greater position required, proves that the parts of the split cell
    // follow in order.
    const qsizetype found = all.indexOf(QRegularExpression(QString("Renglon %1\\b").arg(i)), at);
    ASSERT_GT(found, at) << i;
    at = found;
  }
  EXPECT_GT(all.indexOf("fila final"), at);
  // The header row must also be repeated on pages that hold nothing but the continuation of the
  // tall row.
  for (int page = 1; page <= pages; ++page) EXPECT_TRUE(pdftest::pdftotext(path, page).contains("Clave")) << page;
}

TEST(Layout, ATableThatStartsWhereItsHeaderNoLongerFitsMovesOnWithEveryRow) {
  // The room left on the first page above the table, against a header row of
  // about 24 points: none, less than the header, the header but no row, one row;
  // and a header taller than a whole page.
  const float room = 841.8897637795275f - 80;
  struct Case {
    float leftAbove;
    bool headerTallerThanAPage;
  } const cases[] = {{0, false},  {2, false},  {10, false},   {23, false},
                     {30, false}, {45, false}, {room, false}, {room, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftAbove);
    SCOPED_TRACE(c.headerTallerThanAPage);
    std::vector<std::vector<Node>> rows;
    for (int i = 1; i <= 40; ++i) rows.push_back({cell(QString("fila%1").arg(i)), cell("valor")});
    // Forty lines of size 20 at 24 points make 960, more than the 762 a page offers.
    const Node header = c.headerTallerThanAPage ? text(QString("Cabecera\n").repeated(40), {.size = 20})
                                           : headerCell("Cabecera");
    Document doc;
    // The spacer uses up the page except for leftAbove: with 23 it is about 738.89 high, leaving a
    // point less than the header needs. With leftAbove equal to room it is zero and the table
    // starts at the top.
    doc.addFlow({spacer(room - c.leftAbove), table({{.flex = 1}, {.flex = 1}}, {header, headerCell("Valor")}, rows,
                                                   {.headerFill = kSlate, .rowRule = kLine})},
                PageFormat::a4(Insets::all(40)));
    const QString path = pdftest::writeTemp(doc.toPdf());
    // An upper limit on pages, for a header that doesn't fit must not be carried from page to page
    // without end.
    EXPECT_LE(pdftest::pageCount(path), 8);
    const QString all = pdftest::pdftotext(path);
    qsizetype at = 0;
    for (int i = 1; i <= 40; ++i) {
      // The boundary separates "fila1" from "fila10", and the moving start position means that a
      // row dropped at the page change fails under its own number.
      const qsizetype found = all.indexOf(QRegularExpression(QString("fila%1\\b").arg(i)), at);
      ASSERT_GE(found, at) << "row " << i;
      at = found;
    }
  }
  // A table of nothing but such a header is cut on its one page.
  Document doc;
  doc.addFlow({table({{.flex = 1}}, {text(QString("Cabecera\n").repeated(40), {.size = 20})}, {}),
               text("tras la tabla")},
              PageFormat::a4(Insets::all(40)));
  const QString path = pdftest::writeTemp(doc.toPdf());
  // Exactly two pages: the cut header fills the first, and the text after the table begins on the
  // second.
  EXPECT_EQ(pdftest::pageCount(path), 2);
  EXPECT_TRUE(pdftest::pdftotext(path, 2).contains("tras la tabla"));
}

TEST(Images, CoverTheirBoxAreClippedToItAndJpegPassesThrough) {
  // 200 x 100 pixels: left half red, right half blue.
  QImage wide(200, 100, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  // The painter is a temporary destroyed at the end of the statement, so painting is finished
  // before the image is encoded.
  QPainter(&wide).fillRect(0, 0, 100, 100, Qt::red);
  const auto encode = [&](const char* format) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    wide.save(&buf, format, 100);
    return bytes;
  };
  for (const char* format : {"PNG", "JPEG", "BMP"}) {
    SCOPED_TRACE(format);
    Document doc;
    // A 72 x 72 point box at (72, 72): at 72 dpi one pixel per point.
    doc.addPage(column({row({fixed(image(encode(format), 72, 72), 72)}), text("pie")}), PageFormat::a4(Insets::all(72)));
    const QByteArray pdf = doc.toPdf();
    // DCTDecode is the PDF filter for JPEG data. It must appear for the JPEG and be absent for the
    // others, whose pixels are stored in another way.
    EXPECT_EQ(pdf.contains("/DCTDecode"), QByteArray(format) == "JPEG");
    const QImage page(pdftest::renderPng(pdftest::writeTemp(pdf), 1, 72));
    ASSERT_FALSE(page.isNull());
    const auto near = [](QColor a, QColor b) {
      // The tolerance of 40 per channel takes in JPEG losses and smoothing by the renderer while
      // still telling red, blue and white apart.
      return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
    };
    EXPECT_TRUE(near(page.pixelColor(72 + 10, 72 + 36), Qt::red));   // the box's left part shows red
    EXPECT_TRUE(near(page.pixelColor(72 + 62, 72 + 36), Qt::blue));  // its right part blue
    EXPECT_TRUE(near(page.pixelColor(72 - 6, 72 + 36), Qt::white));  // nothing drawn outside the box
    EXPECT_TRUE(near(page.pixelColor(72 + 72 + 6, 72 + 36), Qt::white));
  }
  // Bytes that are no picture, and a JPEG cut short, never stop the document.
  QByteArray cut = encode("JPEG");
  cut.truncate(cut.size() / 3);
  Document doc;
  // Three kinds of unusable input: bytes that begin like a PNG, a JPEG missing two thirds of its
  // data, and an empty array. The text after them shows that the layout went on.
  doc.addPage(column({image("\x89PNG garbage", 50, 50), image(cut, 50, 50), image({}, 50, 50), text("sigue")}));
  const QString path = pdftest::writeTemp(doc.toPdf());
  EXPECT_TRUE(pdftest::pdftotext(path, 1).contains("sigue"));
}

TEST(Layout, AlignsTextAndSpacesLettersByTheMetrics) {
  const float m = 50, right = 595.275590551181f - m;
  Document doc;
  doc.addPage(column({text("Izquierda", {.size = 12}), text("Centro", {.size = 12}, Align::Center),
                      text("Derecha", {.size = 12}, Align::Right),
                      text("Espaciado", {.size = 12, .letterSpacing = 3})}),
              PageFormat::a4(Insets::all(m)));
  const std::vector<WordBox> words = wordBoxes(pdftest::writeTemp(doc.toPdf()));
  ASSERT_EQ(words.size(), 4u);
  EXPECT_NEAR(words[0].xMin, m, 1.5);
  // Both side margins are equal, so the middle of the column is also the middle of the page.
  EXPECT_NEAR((words[1].xMin + words[1].xMax) / 2, 595.275590551181 / 2, 1.5);
  EXPECT_NEAR(words[2].xMax, right, 1.5);
  EXPECT_NEAR(words[2].xMax - words[2].xMin, textWidth("Derecha", {.size = 12}), 1.5);
  const TextStyle spaced{.size = 12, .letterSpacing = 3};
  // Nine letters have eight gaps, so the spacing adds 3 * 8 = 24 points; none is added after the
  // last letter.
  EXPECT_NEAR(textWidth("Espaciado", spaced) - textWidth("Espaciado", {.size = 12}), 3 * 8, 0.01);
  EXPECT_GT(words[3].xMax - words[3].xMin, textWidth("Espaciado", {.size = 12}) + 20);
}

TEST(Layout, BlanksInARowKeepTheirWidthsInsideALine) {
  const TextStyle style{.size = 10};
  const float blank = textWidth(" ", style);
  struct Case {
    const char* text;
    int blanks;
  } const cases[] = {{"Items: 3 | USD", 1}, {"Items: 3  |  USD", 2}, {"Items: 3   |   USD", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Document doc;
    // Split over two spans too: the blanks before the bar in one style, the rest in another.
    const QString t = QString::fromUtf8(c.text);
    // The first span ends in the blanks before the bar and the second starts with the bar, so the
    // blanks sit right at the change of style.
    const qsizetype bar = t.indexOf('|');
    doc.addPage(column({text(t, style), richText({{t.left(bar), style}, {t.mid(bar), {.size = 10, .face = Face::Bold}}})}),
                PageFormat::a4(Insets::all(50)));
    const std::vector<WordBox> words = wordBoxes(pdftest::writeTemp(doc.toPdf()));
    // Each line yields four words: "Items:", "3", "|" and "USD". The second line therefore starts
    // at index 4, with its "3" at 5 and its bar at 6.
    ASSERT_EQ(words.size(), 8u);
    for (int line = 0; line < 2; ++line) {
      const WordBox& three = words[static_cast<size_t>(line * 4 + 1)];
      const WordBox& pipe = words[static_cast<size_t>(line * 4 + 2)];
      ASSERT_EQ(three.text, "3");
      ASSERT_EQ(pipe.text, "|");
      // The tolerance of 0.6 is well below the width of one blank, about 2.8 points at this size,
      // so a blank too many or too few is noticed.
      EXPECT_NEAR(pipe.xMin - three.xMax, c.blanks * blank, 0.6) << "line " << line;
    }
  }
}

TEST(Layout, DecorationsTallerThanThePageAreCutAndTheFlowEnds) {
  Document doc;
  // Used as header and as footer: 120 lines of size 12 are taller than a page even for one of
  // them, which would leave the content no room.
  const auto tall = [](int, int) -> Node { return text(QString("cabecera\n").repeated(120), {.size = 12}); };
  doc.addFlow({text("contenido uno"), text("contenido dos")}, PageFormat::a4(Insets::all(40)), tall, tall);
  const QString path = pdftest::writeTemp(doc.toPdf());
  // One page is the point here: content that finds no room must not be pushed to a new page whose
  // header and footer would fill it again.
  EXPECT_EQ(pdftest::pageCount(path), 1);
  const QString t = pdftest::pdftotext(path, 1);
  EXPECT_TRUE(t.contains("contenido uno"));
  EXPECT_TRUE(t.contains("contenido dos"));
}

// Neither addPage nor addFlow is called, and toPdf must still give a file that a reader can open.
TEST(Layout, EmptyDocumentIsOneBlankPage) {
  Document doc;
  const QString path = pdftest::writeTemp(doc.toPdf());
  EXPECT_EQ(pdftest::pageCount(path), 1);
}

}  // namespace

TEST(Layout, ALineThatFitsIsPlacedAsTheLineBreakerPlacesIt) {
  // The same text as one span and cut into two spans of the same style (the
  // general line breaker): every word lands at the same place, with the same
  // characters, brackets and backslashes included.
  struct Case {
    const char* text;
    Align align;
  };
  const Case cases[] = {
      {"Cuota 40 de la operación 103 – alquiler", Align::Left},
      {"  blancos  dentro   y a los lados  ", Align::Left},
      {"  blancos  dentro   y a los lados  ", Align::Center},
      {"  blancos  dentro   y a los lados  ", Align::Right},
      {"(paréntesis) y \\barra\\ ", Align::Center},
      {"1.040,00", Align::Right},
      {"Ñandú € 100%", Align::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString t = QString::fromUtf8(c.text);
    const TextStyle style{.size = 9, .face = Face::Bold};
    // Builds a page around the one node in a column of 300 points, so both variants are placed
    // under the same conditions and differ just in how the text was handed over.
    const auto boxesOf = [&](Node node) {
      Document doc;
      doc.addPage(row({fixed(std::move(node), 300)}), PageFormat::a4(Insets::all(50)));
      return wordBoxes(pdftest::writeTemp(doc.toPdf()));
    };
    const std::vector<WordBox> one = boxesOf(text(t, style, c.align));
    // The cut ignores word limits on purpose: "1.040,00" becomes "1.04" and "0,00", which must
    // still be set as one word.
    const qsizetype cut = t.size() / 2;
    const std::vector<WordBox> two = boxesOf(richText({{t.left(cut), style}, {t.mid(cut), style}}, c.align));
    QStringList words;
    for (const WordBox& w : one) words << w.text;
    // Blanks at the ends and doubled ones don't show in the list of words, hence the simplified
    // form; their effect on positions is checked by the boxes below.
    EXPECT_EQ(words.join(' '), t.simplified());
    ASSERT_EQ(one.size(), two.size());
    for (size_t i = 0; i < one.size(); ++i) {
      EXPECT_EQ(one[i].text, two[i].text);
      // The tolerance is a twentieth of a point, so a blank that one way of placing counts and the
      // other drops would show as a shift.
      EXPECT_NEAR(one[i].xMin, two[i].xMin, 0.05) << one[i].text.toStdString();
      EXPECT_NEAR(one[i].xMax, two[i].xMax, 0.05) << one[i].text.toStdString();
      EXPECT_NEAR(one[i].yMin, two[i].yMin, 0.05) << one[i].text.toStdString();
    }
  }
}
