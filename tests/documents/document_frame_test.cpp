// The document frame read back from a flowing document built with it.
#include "support/pdf_readback.h"
#include "support/test_support.h"
#include "utils/money_format.h"
#include "utils/pdf_document_frame.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

namespace {

// Fills the four fields that the profile tests vary. The address, phone, e-mail and activity keep
// the defaults of Empresa unless a caller sets them afterwards, as the suite's setup does.
Empresa empresa(const QString& nombre, const QString& ruc, const QString& ciudad, const QString& pais) {
  Empresa e;
  e.nombre = nombre;
  e.ruc = ruc;
  e.ciudad = ciudad;
  e.pais = pais;
  return e;
}

// Separates a missing profile from an empty one. Without a profile the country falls back to
// "Paraguay"; with one, the name, tax number and city are replaced when empty, but an empty
// country stays empty, so the line ends in ", ".
TEST(DocumentFrame, CompanyProfileDefaults) {
  struct Case {
    std::optional<Empresa> profile;
    const char* name;
    const char* fiscal;
  } const cases[] = {
      {std::nullopt, "zeloPRAX Gestión Vodizevudore", "ID Fiscal: 80000000-1 | Asunción, Paraguay, Paraguay"},
      {empresa("", "", "", ""), "zeloPRAX Gestión Vodizevudore", "ID Fiscal: 80000000-1 | Asunción, Paraguay, "},
      {empresa("Casa Sur", "123-4", "Luque", ""), "Casa Sur", "ID Fiscal: 123-4 | Luque, "},
      {empresa("Casa Sur", "123-4", "Luque", "Paraguay"), "Casa Sur", "ID Fiscal: 123-4 | Luque, Paraguay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fiscal);
    const CompanyProfile p = CompanyProfile::from(c.profile);
    EXPECT_EQ(p.nombre, QString::fromUtf8(c.name));
    EXPECT_EQ(p.fiscalLine(), QString::fromUtf8(c.fiscal));
  }
  // The metadata takes its author from the resolved company name, so the fallback name shows up
  // there too, while the creator is a fixed text that differs from it.
  const zpdf::DocumentInfo info = DocumentFrame::documentInfo("Factura", CompanyProfile::from(std::nullopt));
  EXPECT_EQ(info.author, QString::fromUtf8("zeloPRAX Gestión Vodizevudore"));
  EXPECT_EQ(info.creator, "zeloPRAX Vodizevudore");
}

// Measures font sizes indirectly: the page carries two reference words set at 8 and 8.5 points,
// and each word of the band must have a box as high as one of them.
TEST(DocumentFrame, BandRowsShowLabelsAt8AndValuesAt8AndAHalfPoints) {
  HeaderBand band;
  band.title = "Recibo oficial de pago";
  band.numberLabel = "Recibo #: ";
  // Padded to seven digits, so 7 is printed as "0000007".
  band.number = padNumber(7, 7);
  band.rows = {{QString::fromUtf8("Emisión: "), "05/03/2024 10:30"},
               {"Tipo: ", "Venta (Cuotas)", DocumentFrame::kDark},
               {"Vencimiento: ", "10/04/2024", DocumentFrame::kInk, true}};
  band.status = BandRow{"Estado: ", "PENDIENTE DE PAGO", DocumentFrame::kPending};
  zpdf::Document doc;
  // Reference words at the two sizes, for the heights poppler gives word boxes.
  doc.addPage(zpdf::column({DocumentFrame::headerBand(CompanyProfile::from(std::nullopt), band),
                            zpdf::text("Ocho", {.size = 8}), zpdf::text("OchoYMedio", {.size = 8.5f})}));
  const QString path = pdftest::writeTemp(doc.toPdf());
  // The title went in as "Recibo oficial de pago" and is expected back in capitals, so the band
  // does the upper-casing itself. Each label and its value must also come out on one line, in that
  // order.
  const QString all = pdftest::pdftotext(path);
  for (const char* s : {"RECIBO OFICIAL DE PAGO", "Recibo #: 0000007", "Emisión: 05/03/2024 10:30",
                        "Tipo: Venta (Cuotas)", "Vencimiento: 10/04/2024", "Estado: PENDIENTE DE PAGO"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(s))) << s;
  }
  // Keyed by the word's text, so a word that occurs twice keeps the height of its last box. Words
  // added to the table below should therefore occur once on the page.
  QHash<QString, double> height;
  for (const pdftest::WordBox& w : pdftest::wordBoxes(path)) height.insert(w.text, w.yMax - w.yMin);
  // QHash::value gives 0 for an absent key, so two missing words would compare as equal heights.
  // This check and the one in the loop rule that out.
  ASSERT_TRUE(height.contains("Ocho") && height.contains("OchoYMedio"));
  struct Case {
    const char* word;
    const char* reference;
  } const cases[] = {{"#:", "Ocho"},           {"Emisión:", "Ocho"},      {"Estado:", "Ocho"},
                     {"05/03/2024", "OchoYMedio"}, {"Venta", "OchoYMedio"}, {"PENDIENTE", "OchoYMedio"},
                     {"10/04/2024", "OchoYMedio"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    ASSERT_TRUE(height.contains(QString::fromUtf8(c.word)));
    // The two sizes lie half a point apart, so a tolerance of 0.05 absorbs rounding in the boxes
    // and still tells them apart.
    EXPECT_NEAR(height.value(QString::fromUtf8(c.word)), height.value(c.reference), 0.05);
  }
}

// Builds one invoice for the whole suite and lets the tests read it back from disk. The tests must
// leave the file as it is, since they share it and may run in any order.
class FramedDocument : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Empresa e = empresa(QString::fromUtf8("Inmobiliaria Ñandutí"), "80012345-6", QString::fromUtf8("Asunción"),
                        "Paraguay");
    // The degree sign is deliberate input: the band is expected to print this address with "Nro"
    // in its place, and likewise the number label below.
    e.direccion = QString::fromUtf8("Av. España N° 1234");
    e.telefono = "021 555 000";
    e.email = "ventas@example.com";
    e.actividad = "Corretaje inmobiliario";
    const CompanyProfile company = CompanyProfile::from(e);

    HeaderBand band;
    band.title = "Factura";
    band.numberLabel = QString::fromUtf8("FACTURA N°");
    band.number = padNumber(12, 7);
    band.rows = {{"Fecha:", "05/03/2024"}, {"Tipo:", "Contado"}};
    band.status = BandRow{"Estado:", "PAGADO", DocumentFrame::kPaid};
    // Gives "FAC0000012", the text the barcode reader must return.
    band.barcode = "FAC" + band.number;
    band.barcodeWidth = 110;
    band.barcodeHeight = 20;
    // The pairs are joined as label:value with a bar between them, so the code reads
    // "Factura:0000012|Cliente:José Núñez|Total:1.500.000". The accented name checks that the text
    // survives encoding as UTF-8.
    band.qrText = DocumentFrame::qrSummary(
        {{"Factura", band.number}, {"Cliente", QString::fromUtf8("José Núñez")}, {"Total", "1.500.000"}});

    // Ninety rows are enough to push the table past the first page, which the running header and
    // page number test needs.
    std::vector<std::vector<zpdf::Node>> rows;
    for (int i = 1; i <= 90; ++i) {
      // Row 7 is the one read back later: its text holds a degree sign, an en dash and curly
      // quotes, and its amount, 1500007, is formatted with a no-break space before the currency.
      rows.push_back({DocumentFrame::bodyCell(QString::number(i), zpdf::Align::Right),
                      DocumentFrame::bodyCell(QString::fromUtf8("Cuota N° %1 – “honorarios”").arg(i)),
                      DocumentFrame::bodyCell(formatMoney(1500000 + i, "PYG"), zpdf::Align::Right, true)});
    }
    zpdf::Document doc(DocumentFrame::documentInfo("Factura 0000012", company));
    doc.addFlow({DocumentFrame::headerBand(company, band), zpdf::spacer(14),
                 zpdf::table({{.flex = 1}, {.flex = 6}, {.flex = 2}},
                             {DocumentFrame::headerCell("Nro", zpdf::Align::Right),
                              DocumentFrame::headerCell(QString::fromUtf8("Descripción")),
                              DocumentFrame::headerCell("Importe", zpdf::Align::Right)},
                             rows, DocumentFrame::tableStyle())},
                DocumentFrame::flowingFormat(zpdf::PageFormat{}),
                DocumentFrame::runningHeader(QString::fromUtf8("FACTURA: #") + band.number),
                DocumentFrame::runningFooter(company, " - Factura - "));
    path_ = pdftest::writeTemp(doc.toPdf(), "factura.pdf");
    // Keeps a copy for viewing when the variable names a path. The old copy is removed first
    // because QFile::copy refuses to overwrite an existing file.
    if (qEnvironmentVariableIsSet("ZP_KEEP_PDF")) {
      QFile::remove(qEnvironmentVariable("ZP_KEEP_PDF"));
      QFile::copy(path_, qEnvironmentVariable("ZP_KEEP_PDF"));
    }
  }
  // Set once by the suite's setup and read by each test; being inline, it needs no definition
  // outside the class.
  static inline QString path_;
};

// Reads page 1 alone, since the full band belongs to the start of the flow.
TEST_F(FramedDocument, HeaderBandShowsTheCompanyAndTheDocument) {
  const QString first = pdftest::pdftotext(path_, 1);
  for (const char* s : {"zeloPRAX", "Inmobiliaria Ñandutí", "ID Fiscal: 80012345-6 | Asunción, Paraguay",
                        "Av. España Nro 1234", "Tel: 021 555 000", "ventas@example.com",
                        "Rubro: Corretaje inmobiliario", "FACTURA", "FACTURA Nro 0000012", "Fecha: 05/03/2024",
                        "Tipo: Contado", "Estado: PAGADO"}) {
    EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s;
  }
  const QStringList codes = pdftest::barcodes(path_, 1);
  EXPECT_TRUE(codes.contains("CODE-128:FAC0000012")) << codes.join(" / ").toStdString();
  EXPECT_TRUE(codes.contains(QString::fromUtf8("QR-Code:Factura:0000012|Cliente:José Núñez|Total:1.500.000")))
      << codes.join(" / ").toStdString();
}

// Comparing with page > 1 checks both directions: the running header must be absent from the first
// page and present on the later ones. The search is case-sensitive, which keeps the header's
// "Página 2 de 3" apart from the footer's "PÁGINA 2 DE 3", expected on the first page as well.
TEST_F(FramedDocument, RunningHeaderAndFooterCarryThePageNumbers) {
  const int n = pdftest::pageCount(path_);
  // With a single page the loop would never see a running header, so the test stops here instead
  // of passing on half its checks.
  ASSERT_GE(n, 2);
  for (int page = 1; page <= n; ++page) {
    SCOPED_TRACE(page);
    const QString t = pdftest::pdftotext(path_, page);
    EXPECT_EQ(t.contains(QString::fromUtf8("FACTURA: #0000012")), page > 1);
    EXPECT_EQ(t.contains(QString::fromUtf8("Página %1 de %2").arg(page).arg(n)), page > 1);
    EXPECT_TRUE(t.contains(QString::fromUtf8("PÁGINA %1 DE %2").arg(page).arg(n)));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Inmobiliaria Ñandutí - Factura - Asunción")));
  }
  EXPECT_EQ(pdftest::info(path_, "Title"), "Factura 0000012");
  EXPECT_EQ(pdftest::info(path_, "Author"), QString::fromUtf8("Inmobiliaria Ñandutí"));
  EXPECT_EQ(pdftest::info(path_, "Creator"), "zeloPRAX Vodizevudore");
}

TEST_F(FramedDocument, BodyCellsAreSanitisedAndHeaderCellsAreNot) {
  const QString all = pdftest::pdftotext(path_);
  // Row 7 after replacement: "N°" became "Nro", the en dash a hyphen and the curly quotes straight
  // ones.
  EXPECT_TRUE(all.contains(QString::fromUtf8("Cuota Nro 7 - \"honorarios\"")));
  EXPECT_TRUE(all.contains("1.500.007 PYG"));  // the no-break space became a plain one
  EXPECT_FALSE(all.contains(QChar(0x00A0)));
  EXPECT_TRUE(all.contains(QString::fromUtf8("Descripción")));
}

}  // namespace
