/*
 * Lays out a payment receipt for one instalment on a single page and delivers it as PDF bytes or
 * through a preview dialog. Control runs from generateAndPrintRecibo, which gives the dialog a
 * callback, through generatePdfBytes, which fetches the company profile and moves to a worker, to
 * buildPdf. That last step first reads its values out of the two row maps and then assembles the
 * page from top to bottom. The rows are captured by value along the way, so a later stage does not
 * depend on the caller's maps staying alive. The label table is constant and shared by all builds.
 */
#include "operaciones/recibo_cuota_pdf_generator.h"

#include <QHash>
#include <algorithm>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "operaciones/operacion_documents.h"
#include "operaciones/operacion_row.h"
#include "utils/document_worker.h"
#include "utils/money_format.h"
#include "utils/number_format.h"
#include "utils/pdf_document_frame.h"
#include "utils/text_sanitizer.h"
#include "utils/ui_future.h"
#include "widgets/comprobante_preview_dialog.h"

using namespace zpdf;
namespace DF = DocumentFrame;
namespace OD = OperacionDocuments;

namespace {

// Labels by language code, then by key. The "es" table doubles as the fallback of _tr, so a new
// key has to exist there at least; a key missing there too gives an empty label.
const QHash<QString, QHash<QString, QString>> kTexts = {
    {"es",
     {{"header", "RECIBO OFICIAL DE PAGO"},
      {"recHash", "Recibo #: "},
      {"status", "Estado: "},
      {"payerSig", "FIRMA DEL PAGADOR / CLIENTE"},
      {"recFrom", "RECIBIMOS DE:"},
      {"opData", "DATOS DE LA OPERACIÓN"},
      {"op", "Operación: "},
      {"mod", "Modalidad: "},
      {"conceptPay", "Concepto del Pago"},
      {"due", "Vencimiento"},
      {"payDate", "Fecha de Pago"},
      {"amtPaid", "Importe Cobrado"},
      {"pending", "Pendiente"},
      {"amtWords", "LA CANTIDAD DE:"},
      {"totalPaid", "TOTAL COBRADO"}}},
    {"en",
     {{"header", "OFFICIAL PAYMENT RECEIPT"},
      {"recHash", "Receipt #: "},
      {"status", "Status: "},
      {"payerSig", "PAYER / CLIENT SIGNATURE"},
      {"recFrom", "RECEIVED FROM:"},
      {"opData", "OPERATION DETAILS"},
      {"op", "Operation: "},
      {"mod", "Modality: "},
      {"conceptPay", "Payment Concept"},
      {"due", "Due Date"},
      {"payDate", "Payment Date"},
      {"amtPaid", "Amount Paid"},
      {"pending", "Pending"},
      {"amtWords", "THE AMOUNT OF:"},
      {"totalPaid", "TOTAL PAID"}}},
    {"pt",
     {{"header", "RECIBO OFICIAL DE PAGAMENTO"},
      {"recHash", "Recibo #: "},
      {"status", "Status: "},
      {"payerSig", "ASSINATURA DO PAGADOR / CLIENTE"},
      {"recFrom", "RECEBEMOS DE:"},
      {"opData", "DADOS DA OPERAÇÃO"},
      {"op", "Operação: "},
      {"mod", "Modalidade: "},
      {"conceptPay", "Conceito do Pagamento"},
      {"due", "Vencimento"},
      {"payDate", "Data de Pagamento"},
      {"amtPaid", "Valor Recebido"},
      {"pending", "Pendente"},
      {"amtWords", "A QUANTIA DE:"},
      {"totalPaid", "TOTAL RECEBIDO"}}},
};

TextStyle st(float size, Face face = Face::Regular, Color color = DF::kInk) {
  return OD::style(size, face, color);
}

// Instalment row first, then the operation row.
QString party(const QVariantMap& cuota, const QVariantMap& operacion, const char* key,
              const QString& fallback) {
  // A valid value in the instalment row wins whatever its text is; the operation row and
  // `fallback` are consulted only when the instalment row gives none.
  const QVariant v = oprow::first(cuota, {key});
  if (v.isValid()) return oprow::textForm(v);
  return oprow::text(operacion, {key}, fallback);
}

}  // namespace

// The fallback works per key, not only per language: an unknown code such as "fr" and a known
// language that lacks one key both end in the Spanish text. The code has to match a table's key
// exactly.
QString ReciboCuotaPdfGenerator::_tr(const QString& lang, const QString& key) {
  const auto table = kTexts.constFind(lang);
  if (table != kTexts.constEnd() && table->contains(key)) return table->value(key);
  return kTexts.value(QStringLiteral("es")).value(key);
}

// Operation 152 and instalment 3 give "Recibo_Cuota_152_3", without an extension. Missing numbers
// read as 0 and 1, the same defaults buildPdf uses, so the name and the printed page agree.
QString ReciboCuotaPdfGenerator::fileName(const QVariantMap& cuota, const QVariantMap& operacion) {
  return QStringLiteral("Recibo_Cuota_") +
         QString::number(oprow::integer(operacion, {"CodigoCon", "codigoCon"}, 0)) + QLatin1Char('_') +
         QString::number(oprow::integer(cuota, {"NroCuota", "nroCuota"}, 1));
}

// Company and issue time arrive as arguments, so the layout needs neither the database nor the
// clock and can run on a worker thread.
QByteArray ReciboCuotaPdfGenerator::buildPdf(const QVariantMap& cuota, const PageFormat& format,
                                             const QString& lang, const QVariantMap& operacion,
                                             std::optional<int> totalCuotas,
                                             const std::optional<Empresa>& empresa, const QDateTime& issued) {
  auto tr = [&lang](const char* key) { return _tr(lang, QLatin1String(key)); };
  const CompanyProfile company = CompanyProfile::from(empresa);
  const qint64 cuotaId = oprow::integer(cuota, {"CuotaID", "cuotaId"}, 0);
  const qint64 nro = oprow::integer(cuota, {"NroCuota", "nroCuota"}, 1);
  const QString due = oprow::text(cuota, {"FechaVen", "fechaVen"});
  const QVariant payDate = oprow::first(cuota, {"FechaPay", "fechaPay"});
  const QString metodo = oprow::text(cuota, {"MetodoPago"}).trimmed();
  const QString voucher = oprow::text(cuota, {"NroComprobante"}).trimmed();
  const QString currency = oprow::text(operacion, {"Moneda"}, QStringLiteral("USD"));
  // The currency has to be read before this line because it decides the decimals. The table cell,
  // the QR text and the amount box all start from this one value, so they cannot differ by a cent.
  const double amount = roundToCurrency(oprow::number(cuota, {"MontoCuo", "montoCuo"}, 0), currency);
  const qint64 opNumber = oprow::integer(operacion, {"CodigoCon", "codigoCon"}, 0);
  const QString client = party(cuota, operacion, "clientName", QStringLiteral("Cliente General"));
  const QString clientDoc = party(cuota, operacion, "clientDoc", QStringLiteral("S/D"));
  const QString phone = party(cuota, operacion, "clientPhone", QString());
  const QString address = party(cuota, operacion, "clientAddress", QString());
  const QString tipoOpe = oprow::text(operacion, {"TipoOpe", "tipoOpe"}, QStringLiteral("Venta"));
  const QString tipoVen = oprow::text(operacion, {"TipoVen", "tipoVen"}, QStringLiteral("Cuotas"));
  // The payment date alone decides whether the instalment is paid, and a date of blanks counts as
  // unpaid. The flag drives the status text and colour, the QR state, the payment date cell and
  // the method and voucher lines, so they stay consistent.
  const bool paid = payDate.isValid() && !oprow::textForm(payDate).trimmed().isEmpty();
  // The receipt number comes from the instalment's ID, not from its place in the series, and the
  // same padded text goes into the header, the barcode and the QR code.
  const QString number = padNumber(cuotaId, 7);
  const QString statusText = paid ? QStringLiteral("PAGADO") : QStringLiteral("PENDIENTE DE PAGO");
  const Color statusColor = paid ? DF::kPaid : DF::kPending;
  const QString money = formatMoney(amount, currency);

  HeaderBand band;
  band.title = tr("header");
  // The labels in kTexts end in a space for use in running text. The band takes label and value
  // apart, so the space is trimmed: "Recibo #: " becomes "Recibo #:".
  band.numberLabel = tr("recHash").trimmed();
  band.number = number;
  band.rows = {BandRow{QStringLiteral("Emisión:"), formatDateTime(issued)}};
  band.status = BandRow{tr("status").trimmed(), statusText, statusColor};
  band.barcode = QStringLiteral("REC") + number;
  // Fields are joined by "|", so operation 152 and instalment 3 contribute
  // "|OPERACION:152|CUOTA:3". The field names stay Spanish whatever `lang` is, and the unpaid
  // state is the short PENDIENTE, not the longer text of the header.
  band.qrText = QStringLiteral("RECIBO:") + number + QStringLiteral("|OPERACION:") +
                QString::number(opNumber) + QStringLiteral("|CUOTA:") + QString::number(nro) +
                QStringLiteral("|CLIENTE:") + DF::qrValue(client) + QStringLiteral("|MONTO:") +
                currencyText(currency) + formatNumberEs(amount, currencyDecimals(currency)) +
                QStringLiteral("|ESTADO:") + (paid ? QStringLiteral("PAGADO") : QStringLiteral("PENDIENTE"));

  std::vector<Node> left{OD::sectionTitle(tr("recFrom")), text(san(client), st(11, Face::Bold)),
                         text(san(QStringLiteral("ID / Doc.: ") + clientDoc), st(8.5f))};
  // Address and phone fall back to an empty text, and then their line is left out so that no bare
  // label is printed. Client and document get a line in every case.
  if (!address.isEmpty())
    left.push_back(text(san(QStringLiteral("Dirección: ") + address), st(8, Face::Regular, DF::kGrey)));
  std::vector<Node> right{OD::sectionTitle(tr("opData")),
                          text(QStringLiteral("Operación: #") + QString::number(opNumber) +
                                   QStringLiteral(" (") + tipoOpe + QLatin1Char(')'),
                               st(8.5f, Face::Bold)),
                          text(QStringLiteral("Modalidad: ") + tipoVen, st(8.5f))};
  if (!phone.isEmpty())
    right.push_back(text(san(QStringLiteral("Contacto: ") + phone), st(8, Face::Regular, DF::kGrey)));
  // Method and voucher appear only on a paid instalment, even if the row of an unpaid one already
  // holds them, and each only when something is left after trimming.
  if (paid) {
    right.push_back(spacer(3));
    if (!metodo.isEmpty())
      right.push_back(text(san(QStringLiteral("Medio de Pago: ") + metodo), st(8.5f, Face::Bold)));
    if (!voucher.isEmpty())
      right.push_back(text(san(QStringLiteral("Comprobante N°: ") + voucher), st(8.5f)));
  }
  // Both vectors are moved into the panel here, so any further line has to be pushed before this
  // point. The columns share the width 6 to 4.
  const Node parties =
      box(row({flex(column(std::move(left), 3), 6), flex(column(std::move(right), 3), 4)}, 10),
          {.padding = Insets::all(10), .fill = DF::kPanel, .border = DF::kLine, .radius = 6});

  const TextStyle head = st(9, Face::Bold, kWhite);
  // The weights 5, 2, 2 and 3, the gap of 6 and the side padding of 10 are repeated in the row
  // below. Change them in both places, or the headings no longer stand over their columns.
  const Node tableHead =
      box(row({flex(text(tr("conceptPay"), head), 5), flex(text(tr("due"), head, Align::Center), 2),
               flex(text(tr("payDate"), head, Align::Center), 2),
               flex(text(tr("amtPaid"), head, Align::Right), 3)},
              6, Cross::Center),
          {.padding = Insets::symmetric(10, 7), .fill = DF::kSlate});
  // With a count of 12, instalment 3 reads "Cuota N° 3 de 12" and instalment 14 reads "Cuota N° 14
  // de 14"; with no count, or a count of 0, it is just "Cuota N° 3".
  QString conceptText = QStringLiteral("Cuota N° ") + QString::number(nro);
  // An instalment numbered past the count given (a series appended after the
  // agreed plan) is never "n de m" with n above m.
  if (totalCuotas && *totalCuotas >= 1)
    conceptText += QStringLiteral(" de ") + QString::number(std::max<qint64>(*totalCuotas, nro));
  // An empty due date prints "-", while an unpaid instalment prints the translated pending label
  // in place of its payment date, in the same colour as the header's status.
  const Node tableRow =
      box(row({flex(column({text(conceptText, st(10, Face::Bold)),
                            text(san(QStringLiteral("Contrato #") + QString::number(opNumber) +
                                     QStringLiteral(" - Inmueble en ") + tipoOpe),
                                 st(8.5f, Face::Regular, DF::kGrey))},
                           2),
                    5),
               flex(text(due.isEmpty() ? QStringLiteral("-") : san(due), st(8.5f), Align::Center), 2),
               flex(text(paid ? san(oprow::textForm(payDate)) : san(tr("pending")),
                         st(8.5f, Face::Bold, statusColor), Align::Center),
                    2),
               flex(text(money, st(11, Face::Bold, DF::kDark), Align::Right), 3)},
              6, Cross::Center),
          {.padding = Insets::symmetric(10, 9), .fill = DF::kPanel});
  const Node paymentTable =
      box(column({tableHead, tableRow}), {.border = DF::kLine, .borderWidth = 0.8f, .radius = 6});

  // Takes the rounded number and not the text in `money`, since the box also has to put the amount
  // into words.
  const Node amountBox = OD::amountBox(tr("amtWords"), tr("totalPaid"), currency, amount);

  const Node signatures =
      OD::signatures(tr("payerSig"), san(client), QStringLiteral("POR LA ADMINISTRACIÓN / VODIZEVUDORE"),
                     san(company.nombre));
  const Node footer =
      row({flex(text(san(company.nombre +
                         QStringLiteral(" | Recibo oficial emitido por el sistema zeruzeliario zeloPRAX")),
                     st(7.5f, Face::Regular, DF::kGrey))),
           natural(text(QStringLiteral("PÁGINA 1 DE 1"), st(7.5f, Face::Bold, DF::kSlate)))},
          10, Cross::Center);

  // The document's info carries the same name that the preview dialog is given for the file.
  Document doc(DF::documentInfo(fileName(cuota, operacion), company));
  // fillSpacer takes up the height left over, which pushes signatures and footer to the bottom of
  // the page. Only width and height come from `format`; its margins are replaced by fixed ones of
  // 26 and 24. The footer's fixed "1 DE 1" relies on this being the only page added.
  doc.addPage(
      column({DF::headerBand(company, band), spacer(14), parties, spacer(14), paymentTable, spacer(14),
              amountBox, fillSpacer(), signatures, spacer(20), rule(0.8f, DF::kLine), spacer(4), footer}),
      PageFormat{format.width, format.height, {26, 24, 26, 24}});
  return doc.toPdf();
}

QFuture<QByteArray> ReciboCuotaPdfGenerator::generatePdfBytes(const QVariantMap& cuota,
                                                              const PageFormat& format, const QString& lang,
                                                              const QVariantMap& operacion,
                                                              std::optional<int> totalCuotas) {
  // The continuation itself returns a future, so the chain would be a future of a future; unwrap
  // flattens it to the bytes. If the company query fails, the continuation is skipped and the
  // failure reaches the caller through the returned future.
  return ui::offThread(DatabaseHelper::instance().getEmpresa())
      .then([cuota, format, lang, operacion, totalCuotas](const std::optional<Empresa>& empresa) {
        return ui::onDocumentWorker([cuota, format, lang, operacion, totalCuotas, empresa] {
          // The clock is read when the build starts on the worker, so a wait for the company
          // profile or the worker does not make the printed issue time stale.
          return buildPdf(cuota, format, lang, operacion, totalCuotas, empresa, QDateTime::currentDateTime());
        });
      })
      .unwrap();
}

QFuture<void> ReciboCuotaPdfGenerator::generateAndPrintRecibo(QWidget* context, const QVariantMap& cuota,
                                                              const QVariantMap& operacion,
                                                              std::optional<int> totalCuotas) {
  // The language is read here because it comes from the widget, while the builds run later on a
  // worker. It stays the same for every build of this dialog.
  const QString lang = AppLocalizations::of(context).localeName();
  const QString nro = QString::number(oprow::integer(cuota, {"NroCuota", "nroCuota"}, 1));
  const QString op = QString::number(oprow::integer(operacion, {"CodigoCon", "codigoCon"}, 0));
  // The dialog calls back with the page format it wants, and each call builds a new document. The
  // rows are captured by value because the callback can run after the caller's references are
  // gone.
  return ComprobantePdfPreviewDialog::show(
      context,
      [cuota, operacion, totalCuotas, lang](const PageFormat& format) {
        return generatePdfBytes(cuota, format, lang, operacion, totalCuotas);
      },
      fileName(cuota, operacion),
      QStringLiteral("Recibo de Cuota #") + nro + QStringLiteral(" - Operación #") + op);
}
