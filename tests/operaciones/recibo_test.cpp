// The instalment receipt read back as a reader sees it: poppler's text, the
// page count, the barcode and the QR code.
#include "operaciones/cuota_rules.h"
#include "operaciones/recibo_cuota_pdf_generator.h"
#include "ops_fixture.h"
#include "support/pdf_readback.h"
#include "widgets/comprobante_preview_dialog.h"

namespace {

// Builds receipts as PDF bytes, writes them to a temporary file and checks what can be read back
// from it: text, page count, title, barcode and QR code. The plain tests need no database: they
// hand fixed rows from operacionRow and cuotaRow to buildPdf, changing single fields to reach a
// case. The last test goes the whole way through the database, with a stored plan, a payment and a
// company, and uses generatePdfBytes instead.
QVariantMap operacionRow() {
  return {{"CodigoCon", 37},
          {"TipoOpe", "Venta"},
          {"TipoVen", "Cuotas"},
          {"Moneda", "USD"},
          {"clientName", "Ana | Benitez"},
          {"clientDoc", "1234567"},
          {"clientPhone", "0981 100 200"}};
}

// The payment date decides the state: a date gives a paid receipt, blanks a pending one. The
// spaces around the payment method and the third decimal of the amount are there to show trimming
// and rounding.
QVariantMap cuotaRow(const QVariant& fechaPay) {
  return {{"CuotaID", 1204},
          {"NroCuota", 3},
          {"FechaVen", "03/05/2025"},
          {"FechaPay", fechaPay},
          {"MetodoPago", " Transferencia "},
          {"NroComprobante", "A-1"},
          {"MontoCuo", 1234.567},
          {"clientAddress", "Palma 1020"}};
}

// Returns the text. The optional path hands back the file, which the page count and the code
// readers need.
QString textOf(const QByteArray& pdf, QString* path = nullptr) {
  const QString file = pdftest::writeTemp(pdf, "recibo.pdf");
  if (path) *path = file;
  return pdftest::pdftotext(file);
}

// A fixed issue time, so that "04/05/2025 09:30" can be expected on every run.
const QDateTime kIssued(QDate(2025, 5, 4), QTime(9, 30));

TEST(Recibo, PaidReceiptReadsBackWithCodesAndWords) {
  QString path;
  const QByteArray pdf =
      ReciboCuotaPdfGenerator::buildPdf(cuotaRow("04/05/2025"), ComprobantePdfPreviewDialog::pageFormat(),
                                        "es", operacionRow(), 12, std::nullopt, kIssued);
  const QString text = textOf(pdf, &path);
  EXPECT_EQ(pdftest::pageCount(path), 1);
  // The id 1204 is padded to seven digits, 1234.567 is rounded to 1.234,57, and the words follow
  // the rounded amount with 57/100.
  for (const char* part :
       {"RECIBO OFICIAL DE PAGO", "0001204", "PAGADO", "Emisión:", "04/05/2025 09:30", "Cuota N° 3 de 12",
        "Contrato #37 - Inmueble en Venta", "Operación: #37 (Venta)", "Medio de Pago: Transferencia",
        "Comprobante Nro: A-1", "Dirección: Palma 1020", "1.234,57",
        "DÓLARES AMERICANOS MIL DOSCIENTOS TREINTA Y CUATRO CON 57/100", "TOTAL COBRADO", "PÁGINA 1 DE 1",
        "POR LA ADMINISTRACIÓN / VODIZEVUDORE",
        "zeloPRAX Gestión Vodizevudore | Recibo oficial emitido por el sistema zeruzeliario zeloPRAX"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  EXPECT_EQ(pdftest::info(path, "Title"), "Recibo_Cuota_37_3");
  const QStringList codes = pdftest::barcodes(path, 1);
  EXPECT_TRUE(codes.contains("CODE-128:REC0001204")) << codes.join(" ; ").toStdString();
  // The QR fields are separated by "|", so the one inside the name "Ana | Benitez" is written as
  // "/". Otherwise a reader would split the name into two fields.
  EXPECT_TRUE(codes.contains(
      "QR-Code:RECIBO:0001204|OPERACION:37|CUOTA:3|CLIENTE:Ana / Benitez|MONTO:USD 1.234,57|ESTADO:PAGADO"))
      << codes.join(" ; ").toStdString();
}

TEST(Recibo, UnpaidGuaraniReceiptInEnglish) {
  QVariantMap op = operacionRow();
  op.insert("Moneda", "PYG");
  // A date made only of spaces counts as not paid.
  QVariantMap cuota = cuotaRow("   ");
  // Without an id the receipt number falls back to zero, seven digits wide, on the page and in the
  // barcode.
  cuota.remove("CuotaID");
  // Guaraní amounts are shown without decimals, so 1500000.6 becomes 1.500.001, and the words end
  // in "MIL UN" to match.
  cuota.insert("MontoCuo", 1500000.6);
  QString path;
  const QString text =
      textOf(ReciboCuotaPdfGenerator::buildPdf(cuota, ComprobantePdfPreviewDialog::pageFormat(), "en", op, 0,
                                               std::nullopt, kIssued),
             &path);
  // English changes only part of the page: "TOTAL PAID" stands beside labels that stay Spanish,
  // such as "Emisión:".
  for (const char* part :
       {"OFFICIAL PAYMENT RECEIPT", "PENDIENTE DE PAGO", "Pending", "0000000", "1.500.001",
        "GUARANÍES UN MILLÓN QUINIENTOS MIL UN", "TOTAL PAID", "Emisión:", "Operación: #37"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  // The row does carry a payment method, but a pending receipt leaves it out.
  EXPECT_FALSE(text.contains("Medio de Pago"));
  // A total of 0 means no count is known, so the line stops after the instalment's own number.
  EXPECT_FALSE(text.contains(" de 0"));
  // The extracted text may have a line end or a space after the number, so both are accepted. The
  // check above rules out "3 de 0", which the second form would also match.
  EXPECT_TRUE(text.contains("Cuota N° 3\n") || text.contains("Cuota N° 3 ")) << text.toStdString();
  const QStringList codes = pdftest::barcodes(path, 1);
  EXPECT_TRUE(codes.contains("CODE-128:REC0000000"));
  // Only the start and the state at the end are compared, since this test is about the pending
  // state.
  bool pendingQr = false;
  for (const QString& c : codes)
    pendingQr = pendingQr || (c.startsWith("QR-Code:") && c.endsWith("|ESTADO:PENDIENTE"));
  EXPECT_TRUE(pendingQr) << codes.join(" ; ").toStdString();
  const QString png = pdftest::renderPng(path, 1, 60);
  EXPECT_FALSE(png.isEmpty());
}

TEST(Recibo, TheQrCodeReadsBackTheClientsNameAsStored) {
  // The page draws the name through san; the QR carries it as it is.
  QVariantMap op = operacionRow();
  // The curly quotes, the dash and the euro sign lie outside Latin-1, so the code matches only if
  // the name is encoded as Unicode text.
  const QString name = QString::fromUtf8("Bruno “Ñandutí” Ruíz – 5 €");
  op.insert("clientName", name);
  QString path;
  // Called only for the file path; the page text is not checked here.
  textOf(ReciboCuotaPdfGenerator::buildPdf(cuotaRow("04/05/2025"), ComprobantePdfPreviewDialog::pageFormat(),
                                           "es", op, 12, std::nullopt, kIssued),
         &path);
  const QStringList codes = pdftest::barcodes(path, 1);
  EXPECT_TRUE(codes.contains("QR-Code:RECIBO:0001204|OPERACION:37|CUOTA:3|CLIENTE:" + name +
                             "|MONTO:USD 1.234,57|ESTADO:PAGADO"))
      << codes.join(" ; ").toStdString();
}

// "Cuota N° n de m": the count given, or the instalment's own number when the
// count is below it (the account statement hands in the agreed count, which
// a series appended after the plan passes).
TEST(Recibo, TheInstalmentLineNeverReadsNAboveM) {
  // The cases sit around the limit: 12 of 12 keeps the given count, while 15 with a count of 12
  // reads "15 de 15".
  const struct {
    qint64 nro;
    int total;
    const char* line;
  } cases[] = {{3, 12, "Cuota N° 3 de 12"},
               {12, 12, "Cuota N° 12 de 12"},
               {15, 12, "Cuota N° 15 de 15"},
               {2, 1, "Cuota N° 2 de 2"}};
  for (const auto& c : cases) {
    // A fresh row for each case, so that only the instalment number differs.
    QVariantMap cuota = cuotaRow("04/05/2025");
    cuota.insert("NroCuota", c.nro);
    const QString text =
        textOf(ReciboCuotaPdfGenerator::buildPdf(cuota, ComprobantePdfPreviewDialog::pageFormat(), "es",
                                                 operacionRow(), c.total, std::nullopt, kIssued));
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.line))) << c.line << "\n" << text.toStdString();
  }
}

class ReciboEndToEnd : public opstest::Fixture {};

TEST_F(ReciboEndToEnd, APlanOfTwelveWithTheFirstPaidPrintsItsReceipt) {
  const qint64 ana = addClient("Ana Benítez", "1234567");
  const qint64 op = addOperacion(ana, "Venta", "Cuotas", 12000, 12, 1000, {}, "31/01/2025");
  // Twelve instalments of 1000 add up to the operation's 12000.
  zptest::await(db().insertBatchCuotas(
      CuotaRules::buildPlan(op, ana, 12, 1000, QDate(2025, 1, 31), QDate(2025, 3, 3), 1)));
  const db::Rows cuotas = zptest::await(db().getCuotasByCodigoCon(op));
  ASSERT_EQ(cuotas.size(), 12);
  // The result is the number of rows changed, so 1 shows that just the first instalment was marked
  // as paid. Its empty voucher number is why the receipt must leave out that line further down.
  ASSERT_EQ(zptest::await(db().updateOpeCuota({{"CuotaID", cuotas[0].value("CuotaID")},
                                               {"FechaPay", "03/03/2025"},
                                               {"MetodoPago", "Efectivo"},
                                               {"NroComprobante", ""}})),
            1);
  // Saved before the PDF is made: generatePdfBytes is handed no company, so its name on the page
  // has to come from the database.
  Empresa e;
  e.nombre = "Inmobiliaria Sol";
  e.ruc = "80012345-6";
  e.ciudad = "Asunción";
  e.pais = "Paraguay";
  zptest::await(db().saveEmpresa(e));
  // Read again, because the rows fetched earlier still hold the instalment as it was before the
  // payment.
  const QVariantMap first = zptest::await(db().getCuotasByCodigoCon(op)).first();
  const QVariantMap operacion = *zptest::await(db().getOperacionByCodigoCon(op));
  const QByteArray pdf = zptest::await(ReciboCuotaPdfGenerator::generatePdfBytes(
      first, ComprobantePdfPreviewDialog::pageFormat(), "es", operacion, 12));
  QString path;
  const QString text = textOf(pdf, &path);
  EXPECT_EQ(pdftest::pageCount(path), 1);
  for (const char* part : {"PAGADO", "DÓLARES AMERICANOS MIL CON 00/100", "PÁGINA 1 DE 1", "Inmobiliaria Sol",
                           "Cuota N° 1 de 12", "Medio de Pago: Efectivo"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  EXPECT_FALSE(text.contains("Comprobante Nro"));
  const QStringList codes = pdftest::barcodes(path, 1);
  // The database gives out the id, so the expected number is worked out from it; an id of 1 would
  // give "0000001".
  const QString number = QString::number(first.value("CuotaID").toLongLong()).rightJustified(7, '0');
  EXPECT_TRUE(codes.contains("CODE-128:REC" + number)) << codes.join(" ; ").toStdString();
  EXPECT_TRUE(
      codes.contains(QString::fromUtf8("QR-Code:RECIBO:") + number + "|OPERACION:" + QString::number(op) +
                     QString::fromUtf8("|CUOTA:1|CLIENTE:Ana Benítez|MONTO:USD 1.000,00|ESTADO:PAGADO")))
      << codes.join(" ; ").toStdString();
}

}  // namespace
