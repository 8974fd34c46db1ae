// The operation contract read back as a reader sees it: its text, pages,
// running header and footer, codes and properties in their stored order.
#include "operaciones/operacion_pdf_generator.h"
#include "ops_fixture.h"
#include "support/pdf_readback.h"
#include "widgets/comprobante_preview_dialog.h"

namespace {

// Operation 37, a sale of 12 x 1.250,00. The value carries a stray 0.004 that must vanish in
// print, so figures, words and QR code all have to say 15.000,00. Tests change single keys of the
// returned map.
QVariantMap operacion(const char* tipoVen = "Cuotas") {
  return {{"CodigoCon", 37},
          {"Fecha", "05/03/2024"},
          {"TipoOpe", "Venta"},
          {"TipoVen", tipoVen},
          {"Moneda", "USD"},
          {"ValorOpe", 15000.004},
          {"CantidadC", 12},
          {"MontoCuota", 1250.0},
          {"clientName", "Ana Benitez"},
          {"clientDoc", "1234567"},
          {"clientPhone", "0981 100 200"}};
}

// Each number i appears in the name, the address and the price (1000 x i), so a phrase found in
// the text points to one row: property 60 costs "60.000,00". Zero gives an empty list.
db::Rows properties(int n) {
  db::Rows rows;
  for (int i = 1; i <= n; ++i)
    rows << QVariantMap{{"CodigoIn", i},       {"descripcionIn", QString("Casa número %1").arg(i)},
                        {"tipoIn", "Casa"},    {"direccionIn", QString("Calle %1 N° 10").arg(i)},
                        {"ciudadIn", "Luque"}, {"valorven", 1000.0 * i},
                        {"moneda", "PYG"}};
  return rows;
}

// Builds the contract from the given rows without a database and returns its text. The path is
// handed back for checks that need the file itself, such as pages and codes, and must not be null.
QString build(const QVariantMap& op, const db::Rows& rows, const QString& lang, QString* path) {
  const QByteArray pdf = OperacionPdfGenerator::buildPdf(op, rows, ComprobantePdfPreviewDialog::pageFormat(),
                                                         lang, std::nullopt);
  *path = pdftest::writeTemp(pdf, "contrato.pdf");
  return pdftest::pdftotext(*path);
}

TEST(Contrato, SixtyPropertiesRunOverSeveralPages) {
  QString path;
  const QString all = build(operacion(), properties(60), "es", &path);
  const int pages = pdftest::pageCount(path);
  // The checks on the running header need a second page, so the test stops here if everything fits
  // on one.
  ASSERT_GT(pages, 1);
  // Comparing contains() with a condition on p checks absence as well: the running header must be
  // missing on page 1, and the client's block on all later pages.
  for (int p = 1; p <= pages; ++p) {
    const QString page = pdftest::pdftotext(path, p);
    EXPECT_TRUE(page.contains(QString("PÁGINA %1 DE %2").arg(p).arg(pages))) << p;
    EXPECT_EQ(page.contains("CONTRATO DE OPERACIÓN VODIZEVUDORE: #000037"), p > 1) << p;
    EXPECT_EQ(page.contains("DATOS DEL CLIENTE / CONTRATANTE"), p == 1) << p;
    EXPECT_TRUE(page.contains("zeloPRAX Gestión Vodizevudore - zeloPRAX | Asunción, Paraguay")) << p;
  }
  // "Calle 7 Nro 10" was given as "Calle 7 N° 10": the page writes the degree sign out. The plan
  // line and the words come from the operation, not from the sum of the properties.
  for (const char* part :
       {"CONTRATO DE OPERACIÓN", "000037", "Venta (Cuotas)", "Plan: 12 cuotas de 1.250,00", "Casa número 60",
        "Calle 7 Nro 10", "60.000,00", "DÓLARES AMERICANOS QUINCE MIL CON 00/100", "15.000,00",
        "VALOR TOTAL DE LA OPERACIÓN", "CLIENTE / ADQUIRENTE / INQUILINO"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(part))) << part;
  // In the stored order.
  EXPECT_LT(
      all.indexOf("Casa número 9\n") >= 0 ? all.indexOf("Casa número 9") : all.indexOf("Casa número 9 "),
      all.indexOf("Casa número 10"));
  // The title uses the bare number 37, while the page and the codes pad it to six digits.
  EXPECT_EQ(pdftest::info(path, "Title"), "Operacion_37_Venta");
  const QStringList codes = pdftest::barcodes(path, 1);
  EXPECT_TRUE(codes.contains("CODE-128:OPE000037")) << codes.join(" ; ").toStdString();
  EXPECT_TRUE(codes.contains(
      "QR-Code:OPERACION:000037|TIPO:Venta|MODALIDAD:Cuotas|CLIENTE:Ana Benitez|TOTAL:USD 15.000,00"))
      << codes.join(" ; ").toStdString();
  EXPECT_FALSE(pdftest::renderPng(path, 2, 60).isEmpty());
}

TEST(Contrato, TheQrCodeReadsBackTheClientsNameAsStored) {
  // The page draws the name through san; the QR carries it as it is.
  QVariantMap op = operacion();
  // The curly quotes, the dash and the euro sign lie outside Latin-1, so they would be lost if the
  // QR text were cut down to that set.
  const QString name = QString::fromUtf8("Óscar “Ñandú” Ruíz – 5 €");
  op.insert("clientName", name);
  QString path;
  // The returned text is not needed here, just the file whose codes are scanned.
  build(op, properties(1), "es", &path);
  const QStringList codes = pdftest::barcodes(path, 1);
  EXPECT_TRUE(codes.contains("QR-Code:OPERACION:000037|TIPO:Venta|MODALIDAD:Cuotas|CLIENTE:" + name +
                             "|TOTAL:USD 15.000,00"))
      << codes.join(" ; ").toStdString();
}

// Values whose binary form lies just below a half: the figures, the words and
// the QR code round them alike, as the operations list does.
TEST(Contrato, TheValueReadsAlikeInFiguresWordsAndQr) {
  // As a double 1.005 is about 1.00499999999999989, which plain rounding would turn into 1,00; the
  // expected 1,01 follows the decimal digits.
  const struct {
    double value;
    const char* shown;
    const char* words;
  } cases[] = {{1.005, "1,01", "DÓLARES AMERICANOS UN CON 01/100"},
               {0.285, "0,29", "DÓLARES AMERICANOS CERO CON 29/100"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    QVariantMap op = operacion();
    op.insert("ValorOpe", c.value);
    // The instalment gets the same amount, so the figure must turn up exactly twice in the text.
    op.insert("MontoCuota", c.value);
    QString path;
    // simplified() turns line breaks into single spaces, so a phrase that wraps on the page is
    // still found.
    const QString text = build(op, {}, "es", &path).simplified();
    EXPECT_TRUE(text.contains(QString("Plan: 12 cuotas de ") + c.shown + " USD")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.words))) << text.toStdString();
    EXPECT_EQ(text.count(QString(c.shown) + " USD"), 2) << text.toStdString();  // the plan and the total
    // The page also carries a CODE-128 code, which the filter drops. The total is the last field
    // of the QR text, hence endsWith below.
    const QString qr = pdftest::barcodes(path, 1).filter("QR-Code:").join(" ; ");
    EXPECT_TRUE(qr.endsWith(QString("|TOTAL:USD ") + c.shown)) << qr.toStdString();
  }
}

TEST(Contrato, CashSaleWithoutPropertiesAndMissingType) {
  QVariantMap op = operacion("Contado");
  // Without a type the page falls back to "Venta", but the file name falls back to "Operacion".
  op.remove("TipoOpe");
  QString path;
  const QString text = build(op, {}, "en", &path);
  EXPECT_EQ(pdftest::pageCount(path), 1);
  EXPECT_TRUE(text.contains("Sin inmuebles asociados"));
  EXPECT_FALSE(text.contains("Plan:"));
  EXPECT_TRUE(text.contains("OPERATION CONTRACT"));
  EXPECT_TRUE(text.contains("Venta (Contado)"));
  EXPECT_TRUE(text.contains("Descripción"));  // the table's headings stay Spanish
  EXPECT_EQ(OperacionPdfGenerator::fileName(op), "Operacion_37_Operacion");
  // The mode is compared with its case: "cuotas" in small letters is not taken for instalments, so
  // no plan line is printed.
  QVariantMap lower = operacion("cuotas");
  EXPECT_FALSE(build(lower, {}, "es", &path).contains("Plan:"));
}

// Unlike the tests above, these need stored rows: the generator is given the operation alone and
// has to fetch its properties itself.
class ContratoEndToEnd : public opstest::Fixture {};

TEST_F(ContratoEndToEnd, ReadsTheStoredPropertiesInTheirOrder) {
  const qint64 ana = addClient("Ana Benítez", "1234567");
  QList<qint64> ids;
  // The names are out of alphabetical order on purpose of the checks below: sorting by name would
  // put "Alfa" first.
  for (const char* name : {"Zeta", "Alfa", "Medio"}) ids << addProperty(name, "Casa", "Luque", 1000);
  const qint64 op = addOperacion(ana, "Alquiler", "Contado", 3000, 1, 3000, ids);
  const QVariantMap row = *zptest::await(db().getOperacionByCodigoCon(op));
  const QByteArray pdf = zptest::await(
      OperacionPdfGenerator::generatePdfBytes(row, ComprobantePdfPreviewDialog::pageFormat(), "pt"));
  const QString text = pdftest::pdftotext(pdftest::writeTemp(pdf, "contrato.pdf"));
  EXPECT_TRUE(text.contains("CONTRATO DE OPERAÇÃO"));
  EXPECT_LT(text.indexOf("Zeta"), text.indexOf("Alfa"));
  EXPECT_LT(text.indexOf("Alfa"), text.indexOf("Medio"));
  EXPECT_TRUE(text.contains("Ana Benítez"));
}

}  // namespace
