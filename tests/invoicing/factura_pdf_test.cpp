// The printed invoice read back with poppler and zbar: status, condition,
// lines, total in figures and words, codes, pages, and its preview.
#include "clientes/factura_pdf.h"
#include "clientes/facturacion_list_view.h"
#include "engine/channels.h"
#include "fixture.h"
#include "support/pdf_readback.h"
#include "widgets/comprobante_preview_dialog.h"

#include <poppler-qt6.h>

#include <QPushButton>
#include <QRegularExpression>

namespace ch = engine::channels;

namespace {

// Takes the place of the raster channel with real rendering, so the preview gets actual pages of
// the PDF it sends. Bytes that poppler cannot load give an error result, and a loaded document
// gives one image for each page, in page order.
engine::MethodResult rasterWithPoppler(const QVariant& arguments) {
  const QVariantMap args = arguments.toMap();
  std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(args.value(ch::kBytes).toByteArray());
  if (!doc) return engine::MethodResult::error("invalid-pdf", "no se pudo leer el documento");
  QVariantList pages;
  // The two 60s are dots per inch: a coarse image is enough here, because no check reads the
  // preview's pixels.
  for (int i = 0; i < doc->numPages(); ++i) pages << doc->page(i)->renderToImage(60, 60);
  return engine::MethodResult::success(pages);
}

// Text as poppler gives it, with runs of blanks (and the no-break space) folded.
QString folded(QString text) {
  // The no-break space has to become a plain one first, since the pattern below matches only
  // spaces and tabs. Line breaks stay, so an expected string must fit within one line of the
  // extracted text.
  text.replace(QChar(0x00A0), QLatin1Char(' '));
  return text.replace(QRegularExpression("[ \\t]+"), " ");
}

class FacturaPdf : public invtest::Fixture {
 protected:
  // The base fixture is set up before anything is saved through db(). The city saved here comes
  // back in the running header that the long-invoice test looks for.
  void SetUp() override {
    Fixture::SetUp();
    Empresa e;
    e.nombre = "Inmobiliaria Sol";
    e.ruc = "80012345-6";
    e.ciudad = "Asunción";
    e.pais = "Paraguay";
    zptest::await(db().saveEmpresa(e));
    ana_ = addClient("Ana María", "4.321.000", "0981 555 111", "Mcal. López 100");
    addConcept("Alquiler", 10);
  }
  // The aliases clientName and clientDoc are the keys under which the generator gets the row's own
  // client. The LEFT JOIN keeps an invoice whose client is gone. The id must exist, as the first
  // row is taken without a check.
  QVariantMap row(qint64 id) {
    const db::Rows rows = query(QString("SELECT f.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc "
                                        "FROM facturacioncab f LEFT JOIN clients c ON f.clienteid = c.id "
                                        "WHERE f.facturaid = %1")
                                    .arg(id));
    return rows.first();
  }
  // The document of a row, read back: its text and its file.
  QString text(const QVariantMap& factura, const QString& lang = "es", QString* path = nullptr) {
    // Uses the preview dialog's page format, so page counts and line breaks are those of the
    // previewed document. A caller that also needs the barcodes, the title or a single page passes
    // path and reads the same file again.
    const QByteArray pdf =
        zptest::await(FacturaPdfGenerator::generatePdfBytes(factura, ComprobantePdfPreviewDialog::pageFormat(), lang));
    const QString file = pdftest::writeTemp(pdf, "factura.pdf");
    if (path) *path = file;
    return folded(pdftest::pdftotext(file));
  }
  qint64 ana_ = 0;
};

// A payment date decides the status before the type does: a paid credit invoice reads PAGADA, not
// A CRÉDITO. A date of blanks counts as unpaid, and credit stored with 0 days prints as 30.
TEST_F(FacturaPdf, ShowsTheStatusAndConditionOfEachKindOfInvoice) {
  struct Case {
    const char* name;
    QVariantMap header;
    const char* lang;
    QStringList shown;
    // The state in the QR stays in Spanish and has no word for credit: the invoice that prints "ON
    // CREDIT" carries PENDIENTE here, and the Portuguese "PAGA" carries PAGADA.
    const char* qrState;
  } const cases[] = {
      {"paid credit", {{"tipofac", "Credito"}, {"diasc", 45}, {"fechapag", "06/03/2025"}}, "es",
       {"Estado: PAGADA", "Condición: CRÉDITO (45 DIAS)"}, "PAGADA"},
      {"unpaid credit without days", {{"tipofac", "Credito"}, {"diasc", 0}}, "es",
       {"Estado: A CRÉDITO", "Condición: CRÉDITO (30 DIAS)"}, "PENDIENTE"},
      {"unpaid cash", {}, "es", {"Estado: PENDIENTE", "Condición: CONTADO"}, "PENDIENTE"},
      {"blank payment date", {{"fechapag", "   "}}, "es", {"Estado: PENDIENTE"}, "PENDIENTE"},
      {"credit in English", {{"tipofac", "Credito"}, {"diasc", 15}}, "en",
       {"COMMERCIAL INVOICE", "Status: ON CREDIT", "Condition: CREDIT (15 DAYS)", "TERMS"}, "PENDIENTE"},
      {"paid in Portuguese", {{"fechapag", "01/03/2025"}}, "pt",
       {"FATURA COMERCIAL", "Status: PAGA", "Condição: À VISTA"}, "PAGADA"},
      {"another language takes Spanish", {}, "de", {"FACTURA COMERCIAL", "Estado: PENDIENTE"}, "PENDIENTE"},
  };
  // The page draws the name through san; the QR carries it as it is.
  const QString name = QString::fromUtf8("Ana “Ñandutí” Gómez – €");
  const qint64 gomez = addClient(name, "777");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVariantMap h = c.header;
    h.insert("clienteid", gomez);
    const qint64 id = addFactura(h);
    QString path;
    const QString t = text(row(id), c.lang, &path);
    for (const QString& s : c.shown) EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    // Pads the id with zeros to seven digits: 12 becomes 0000012. The barcode, the QR, the title
    // and the page header share this form.
    const QString number = QString("%1").arg(id, 7, 10, QChar('0'));
    const QStringList codes = pdftest::barcodes(path, 1);
    EXPECT_TRUE(codes.contains("CODE-128:FAC" + number)) << codes.join(", ").toStdString();
    // The QR text is matched whole, so a changed field order or separator fails. The total is 0
    // because these invoices have no lines.
    EXPECT_TRUE(codes.contains("QR-Code:FACTURA:" + number + "|FECHA:05/03/2025|CLIENTE:" + name +
                               "|TOTAL:PYG 0|ESTADO:" + c.qrState))
        << codes.join(", ").toStdString();
  }
}

// Guaraníes print without decimals: lines stored with cents (as an older
// release stored them) print rounded to whole units, and the total, its
// words and the QR are the sum of what the lines show, not one less.
TEST_F(FacturaPdf, APygInvoicesPrintedLinesAddUpToItsTotal) {
  // The header holds the unrounded sum: 3 × 1.850.474,6 plus 1.850.474,2 and 0,4 of tax is
  // 7.401.898,4. Rounding only at the end would print 7.401.898, while the printed lines give 3 ×
  // 1.850.475 + 1.850.474 = 7.401.899.
  const qint64 id = addFactura({{"clienteid", ana_}, {"totalfac", 7401898.4}});
  for (int i = 0; i < 3; ++i) addLine(id, "Alquiler", 2, 925237.3, 0);  // 1.850.474,60 each
  // Amount and tax are rounded apart: 1.850.474,2 gives 1.850.474 and 0,4 gives 0. Rounded
  // together, 1.850.474,6 would become 1.850.475 and the total would be one more.
  addLine(id, "Alquiler", 2, 925237.1, 0.4);  // 1.850.474 with a tax that rounds to 0: "-"
  QString path;
  const QString t = text(row(id), "es", &path);
  EXPECT_EQ(t.count("1.850.475 PYG"), 3) << t.toStdString();
  EXPECT_EQ(t.count("1.850.474 PYG"), 1) << t.toStdString();
  // The leading space matters: without it, any amount ending in 0 would match too.
  EXPECT_FALSE(t.contains(" 0 PYG")) << t.toStdString();
  for (const char* s : {"TOTAL A PAGAR: 7.401.899 PYG",
                        "SON: GUARANÍES SIETE MILLONES CUATROCIENTOS UN MIL OCHOCIENTOS NOVENTA Y NUEVE"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
  const QString qr = pdftest::barcodes(path, 1).filter("QR-Code:").join(" ; ");
  EXPECT_TRUE(qr.contains("|TOTAL:PYG 7.401.899|")) << qr.toStdString();
}

// The total comes from the lines: 3 × 550 = 1.650, plus 165 of tax, plus 2,5 × 100,24 = 250,6
// shown as 251, makes 2.066. Rounding the unit price to 100 before multiplying would give 250 and
// a total of 2.065.
TEST_F(FacturaPdf, ShowsTheLinesTheTotalAndTheWordsOfTheSameRoundedAmount) {
  const qint64 id = addFactura({{"clienteid", ana_}, {"totalfac", 99999.0}});  // the header's total is not read
  // The last argument tells whether the note prints: this one must appear, and the next line's,
  // passed with 0, must not.
  addLine(id, "Alquiler", 3, 550, 165, "Marzo a mayo", 1);
  // This concept is not among those added by the fixture, so the line has to print from the name
  // stored with it.
  addLine(id, "Concepto borrado", 2.5, 100.24, 0, "nota oculta", 0);  // 250.6 rounds up with the total
  // A line worth nothing still counts as an item, hence the 3 in "Ítems facturados".
  addLine(id, "Alquiler", 1, 0, 0, "", 1);
  QString path;
  const QString t = text(row(id), "es", &path);
  EXPECT_EQ(pdftest::pageCount(path), 1);
  EXPECT_EQ(pdftest::info(path, "Title"), QString("Factura - %1").arg(id, 7, 10, QChar('0')));
  for (const char* s : {"Factura #: 000000", "Vencimiento: 05/03/2025", "DATOS DEL CLIENTE / RECEPTOR", "Ana María",
                        "ID / Doc.: 4.321.000", "Dirección: Mcal. López 100", "Teléfono: 0981 555 111",
                        "Moneda: PYG", "550 PYG", "165 PYG", "1.650 PYG", "Nota: Marzo a mayo", "2.50",
                        "Concepto borrado", "TOTAL A PAGAR: 2.066 PYG", "SON: GUARANÍES DOS MIL SESENTA Y SEIS",
                        "Ítems facturados: 3 | Moneda: PYG"}) {
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
  }
  EXPECT_FALSE(t.contains("nota oculta"));
  EXPECT_FALSE(t.contains("99.999"));
  const QStringList codes = pdftest::barcodes(path, 1);
  EXPECT_TRUE(std::any_of(codes.begin(), codes.end(), [](const QString& c) { return c.contains("|TOTAL:PYG 2.066|"); }))
      << codes.join(", ").toStdString();
}

TEST_F(FacturaPdf, DollarsShowCentsAndALongInvoiceFlowsOverPagesWithItsRunningHeader) {
  const qint64 id = addFactura({{"clienteid", ana_}, {"moneda", "usd"}});
  // Each line is 10,50 plus 1,05 of tax, so 120 of them make 120 × 11,55 = 1.386,00. The currency
  // is stored in lower case and must print as USD.
  for (int i = 0; i < 120; ++i) addLine(id, "Alquiler", 1, 10.5, 1.05);
  QString path;
  const QString t = text(row(id), "es", &path);
  EXPECT_GT(pdftest::pageCount(path), 1);
  EXPECT_TRUE(t.contains("TOTAL A PAGAR: 1.386,00 USD")) << t.toStdString();
  EXPECT_TRUE(t.contains("SON: DÓLARES AMERICANOS MIL TRESCIENTOS OCHENTA Y SEIS CON 00/100"));
  // Reads page 2 alone, because the invoice number found in the whole text could come from page 1.
  const QString page2 = folded(pdftest::pdftotext(path, 2));
  EXPECT_TRUE(page2.contains(QString("FACTURA COMERCIAL: #%1").arg(id, 7, 10, QChar('0'))));
  EXPECT_TRUE(page2.contains(QString::fromUtf8("Inmobiliaria Sol - Sistema Integral Zorivozorida | Asunción")));
  EXPECT_TRUE(page2.contains("PÁGINA 2 DE"));
}

TEST_F(FacturaPdf, WithoutAClientOrLinesShowsTheRowsClientAndZero) {
  // A client key of 0 skips the look-up; a "|" in a value cannot split the QR's fields.
  QVariantMap factura{{"facturaid", 7}, {"fechafac", "05/03/2025"}, {"clienteid", 0}, {"clientName", "Juan | Perez"}};
  QString path;
  const QString t = text(factura, "es", &path);
  for (const char* s : {"Juan | Perez", "ID / Doc.: S/D", "TOTAL A PAGAR: 0 PYG", "SON: GUARANÍES CERO",
                        "Ítems facturados: 0", "Condición: CONTADO"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains("Teléfono"));
  EXPECT_TRUE(pdftest::barcodes(path, 1).contains(
      "QR-Code:FACTURA:0000007|FECHA:05/03/2025|CLIENTE:Juan / Perez|TOTAL:PYG 0|ESTADO:PENDIENTE"));
  // A client that is gone: the row's client, no phone; a missing row name reads "Cliente General".
  const QString gone = text({{"facturaid", 8}, {"clienteid", 77}});
  EXPECT_TRUE(gone.contains("Cliente General"));
  EXPECT_FALSE(gone.contains("Teléfono"));
}

// A table that cannot be read must not pass for an invoice without lines, which would print a
// total of 0. The rename leaves row() working, as it reads only the header and client tables, so
// the error comes from the generator.
TEST_F(FacturaPdf, AFailedReadOfTheLinesFailsTheBuild) {
  const qint64 id = addFactura({{"clienteid", ana_}});
  execute("ALTER TABLE facturaciondet RENAME TO facturaciondet_aparte");
  EXPECT_THROW(zptest::await(FacturaPdfGenerator::generatePdfBytes(row(id), ComprobantePdfPreviewDialog::pageFormat(), "es")),
               db::DatabaseError);
}

TEST_F(FacturaPdf, TheListsPrintButtonPreviewsAndPrintsTheInvoiceUnderItsFileName) {
  // Seven invoices make the clicked row, index 6 counted from 0, the one numbered 0000007.
  for (int i = 0; i < 7; ++i) addFactura({{"clienteid", ana_}});
  zptest::FakeChannel printing(ch::kPrinting);
  printing.answer(ch::kRaster, rasterWithPoppler);
  printing.answerValue(ch::kPrint, true);
  auto* view = new FacturacionListView(window());
  view->setGeometry(0, 0, 1280, 800);
  view->show();
  // The button's rectangle is asked for only once the list has loaded, since the row must be there
  // to be clicked.
  ASSERT_TRUE(zptest::waitUntil([&] { return !view->isLoading(); }));
  const QRect r = view->buttonRect(6, "print");
  QTest::mouseClick(view->bodyViewport(), Qt::LeftButton, {}, r.center());
  auto* preview = waitDialog<ComprobantePdfPreviewDialog>();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->findChild<QLabel*>("previewTitle")->text(), "Factura - #0000007");
  QTest::mouseClick(preview->findChild<QPushButton*>("previewPrintButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return !printing.callsOf(ch::kPrint).empty(); }));
  // The print job's name drops the title's " - #" for an underscore but keeps the seven digits.
  EXPECT_EQ(printing.callsOf(ch::kPrint).front().arguments.toMap().value(ch::kName).toString(), "Factura_0000007");
}

}  // namespace
