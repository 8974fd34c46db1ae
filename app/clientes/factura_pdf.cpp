/*
 * Turns an invoice row into a printed PDF in two stages, reading first and laying out second.
 * generateAndPrintFactura hands the preview a callback, and that callback runs generatePdfBytes
 * with the page format the preview passes in. generatePdfBytes fills one shared Data through a
 * chain of futures, each step starting when the one before has finished, and the last step calls
 * build on the document worker. build reads nothing but its arguments, so all database access
 * belongs before it. The small readers at the top decide what a missing or odd value in a row
 * becomes.
 */
#include "clientes/factura_pdf.h"

#include <QHash>
#include <cmath>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "utils/document_worker.h"
#include "utils/money_format.h"
#include "utils/number_format.h"
#include "utils/numero_a_letras.h"
#include "utils/pdf_document_frame.h"
#include "utils/record_fields.h"
#include "utils/text_sanitizer.h"
#include "utils/ui_future.h"
#include "widgets/comprobante_preview_dialog.h"

using namespace zpdf;
namespace frame = DocumentFrame;

namespace {

TextStyle style(float size, Face face = Face::Regular, Color color = frame::kInk, float spacing = 0) {
  return {.size = size, .face = face, .color = color, .letterSpacing = spacing};
}

// The text form of a key, or the fallback when it is missing or holds no value.
QString textOf(const QVariantMap& row, const char* key, const QString& fallback = {}) {
  const QVariant v = row.value(QLatin1String(key));
  // An empty text is a value and does not take the fallback. Callers that must also skip blanks
  // test isEmpty themselves, as the concept description in build does.
  return v.isNull() ? fallback : fields::textForm(v);
}

// Cuts toward zero, so 7.9 gives 7 and -7.9 gives -7. A missing value, or one that
// fields::isNumber rejects, gives none, and each caller picks its own default.
std::optional<qint64> wholeOf(const QVariantMap& row, const char* key) {
  const QVariant v = row.value(QLatin1String(key));
  if (!fields::isNumber(v)) return std::nullopt;
  return qint64(std::trunc(v.toDouble()));
}

double numberOf(const QVariantMap& row, const char* key, double fallback) {
  const QVariant v = row.value(QLatin1String(key));
  return fields::isNumber(v) ? v.toDouble() : fallback;
}

Node sectionTitle(const QString& text) { return zpdf::text(text, style(7.5f, Face::Bold, frame::kSlate)); }

// A quantity: whole numbers without decimals, others with two after a point.
QString quantityText(double q) {
  // The finite test and the 1e15 bound come before the cast because converting an infinite, NaN or
  // too large double to qint64 is undefined. 3.0 prints as "3", while 2.5 goes to formatPlain with
  // two decimals.
  if (std::isfinite(q) && std::floor(q) == q && std::fabs(q) < 1e15) return QString::number(qint64(q));
  return formatPlain(q, 2);
}

}  // namespace

QString FacturaPdfGenerator::_tr(const QString& languageCode, const QString& key) {
  using Table = QHash<QString, QString>;
  // Built once, on the first call, and only read afterwards, so calls from several threads can
  // share it. Adding a text means adding its key to "es" at least, since that table is the
  // fallback for the others.
  static const QHash<QString, Table> kTexts = {
      {"es",
       {{"header", "FACTURA COMERCIAL"},
        {"invHash", "Factura #: "},
        {"date", "Fecha: "},
        {"status", "Estado: "},
        {"clientData", "DATOS DEL CLIENTE / RECEPTOR"},
        {"cond", "Condición: "},
        {"totalPay", "TOTAL A PAGAR: "},
        {"conditions", "CONDICIONES"},
        {"cashUpper", "CONTADO"},
        {"creditUpper", "CRÉDITO"},
        {"curr", "Moneda: "},
        {"qty", "Cant."},
        {"descConcept", "Descripción / Concepto"},
        {"unitPrice", "P. Unitario"},
        {"tax", "Impuesto"},
        {"son", "SON: "},
        {"summaryTitle", "RESUMEN DEL COMPROBANTE"},
        {"billedItems", "Ítems facturados"}}},
      {"en",
       {{"header", "COMMERCIAL INVOICE"},
        {"invHash", "Invoice #: "},
        {"date", "Date: "},
        {"status", "Status: "},
        {"clientData", "CLIENT / RECIPIENT DATA"},
        {"cond", "Condition: "},
        {"totalPay", "TOTAL TO PAY: "},
        {"conditions", "TERMS"},
        {"cashUpper", "CASH"},
        {"creditUpper", "CREDIT"},
        {"curr", "Currency: "},
        {"qty", "Qty."},
        {"descConcept", "Description / Concept"},
        {"unitPrice", "Unit Price"},
        {"tax", "Tax"},
        {"son", "AMOUNT IN WORDS: "},
        {"summaryTitle", "DOCUMENT SUMMARY"},
        {"billedItems", "Billed items"}}},
      {"pt",
       {{"header", "FATURA COMERCIAL"},
        {"invHash", "Fatura #: "},
        {"date", "Data: "},
        {"status", "Status: "},
        {"clientData", "DADOS DO CLIENTE / DESTINATÁRIO"},
        {"cond", "Condição: "},
        {"totalPay", "TOTAL A PAGAR: "},
        {"conditions", "CONDIÇÕES"},
        {"cashUpper", "À VISTA"},
        {"creditUpper", "CRÉDITO"},
        {"curr", "Moeda: "},
        {"qty", "Qtd."},
        {"descConcept", "Descrição / Conceito"},
        {"unitPrice", "P. Unitário"},
        {"tax", "Imposto"},
        {"son", "VALOR POR EXTENSO: "},
        {"summaryTitle", "RESUMO DO COMPROVANTE"},
        {"billedItems", "Itens faturados"}}},
  };
  // Falls back in two cases, an unknown language and a key the language lacks; both end in the
  // Spanish table. A key missing there too gives an empty text, so a mistyped key prints as a gap
  // and raises no error.
  const auto table = kTexts.constFind(languageCode);
  if (table != kTexts.constEnd()) {
    const auto entry = table->constFind(key);
    if (entry != table->constEnd()) return *entry;
  }
  return kTexts.value(QStringLiteral("es")).value(key);
}

QString FacturaPdfGenerator::numberText(const QVariantMap& factura) {
  // A row without a numeric facturaid counts as invoice 0 and gives "0000000".
  return padNumber(wholeOf(factura, "facturaid").value_or(0), 7);
}

QFuture<void> FacturaPdfGenerator::generateAndPrintFactura(QWidget* context, const QVariantMap& factura) {
  // The language is read here, while the widget is at hand. The callback below captures copies of
  // the row and the language and never touches the widget, so it can run again for another page
  // format.
  const QString lang = AppLocalizations::of(context).localeName();
  const QString number = numberText(factura);
  return ComprobantePdfPreviewDialog::show(
      context, [factura, lang](const PageFormat& format) { return generatePdfBytes(factura, format, lang); },
      QStringLiteral("Factura_") + number, QStringLiteral("Factura - #") + number);
}

QFuture<QByteArray> FacturaPdfGenerator::generatePdfBytes(const QVariantMap& factura,
                                                          const PageFormat& format,
                                                          const QString& languageCode) {
  DatabaseHelper& db = DatabaseHelper::instance();
  // Without a numeric id the query asks for the lines of invoice 0.
  const qint64 id = wholeOf(factura, "facturaid").value_or(0);
  const std::optional<qint64> clientId = wholeOf(factura, "clienteid");
  // Held by shared_ptr because the steps below outlive this call, and each one captures it. Every
  // step writes its own field before the next step starts, so the fields need no lock.
  auto data = std::make_shared<Data>();
  data->factura = factura;
  // Two of the continuations return a future themselves, as does the last one, and each unwrap
  // flattens that nesting so that the next step receives the value. A failure here or in the
  // profile read skips the later steps and reaches the caller's future.
  return ui::offThread(db.getFacturacionDetByFacturaId(id))
      .then([data](const db::Rows& rows) {
        data->lines = rows;
        return DatabaseHelper::instance().getEmpresa();
      })
      .unwrap()
      .then([data, clientId](const std::optional<Empresa>& empresa) {
        data->empresa = empresa;
        // A missing client id, or one below 1, skips the query and passes none on at once, which
        // build treats like a look-up that found nobody.
        if (!clientId || *clientId < 1) return QtFuture::makeReadyFuture(std::optional<Client>());
        // The one guarded step: a failed look-up shows the row's client.
        return ui::offThread(DatabaseHelper::instance().getClientById(*clientId))
            .onFailed([] { return std::optional<Client>(); })
            .future();
      })
      .unwrap()
      .then([data, format, languageCode](const std::optional<Client>& client) {
        data->client = client;
        // The lambda takes its own reference to data, which keeps the lines and the profile alive
        // until build has finished on the worker.
        return ui::onDocumentWorker(
            [data, format, languageCode] { return build(*data, format, languageCode); });
      })
      .unwrap();
}

QByteArray FacturaPdfGenerator::build(const Data& data, const PageFormat& format, const QString& lang) {
  const QVariantMap& f = data.factura;
  auto tr = [&lang](const char* key) { return _tr(lang, QLatin1String(key)); };
  const CompanyProfile company = CompanyProfile::from(data.empresa);

  const QString number = numberText(f);
  const QString fecha = textOf(f, "fechafac");
  // Without a due date of its own the invoice falls due on its invoice date.
  const QString fechaVen = textOf(f, "fechaven", fecha);
  const QString fechaPag = textOf(f, "fechapag");
  const QString tipo = textOf(f, "tipofac", QStringLiteral("Contado"));
  const QString moneda = textOf(f, "moneda", QStringLiteral("PYG"));
  const qint64 dias = wholeOf(f, "diasc").value_or(0);
  // The name is tried under clienteNombre, then clientName, then as the generic text. These values
  // from the row are the starting point that the client record may replace below.
  QString clientName = textOf(f, "clienteNombre", textOf(f, "clientName", QStringLiteral("Cliente General")));
  QString clientDoc = textOf(f, "clientDoc", QStringLiteral("S/D"));
  QString phone, address;
  // A blank name or document in the client record does not wipe out the row's value. Phone and
  // address come from this record alone, so without a client both stay empty and their lines are
  // left out of the boxes below.
  if (data.client) {
    if (!data.client->nombreap.isEmpty()) clientName = data.client->nombreap;
    if (!data.client->nrodocumento.isEmpty()) clientDoc = data.client->nrodocumento;
    phone = data.client->telefono;
    address = data.client->direccion;
  }

  // A blank payment date counts as unpaid. This flag is tested before credit when the status is
  // chosen, so a credit invoice that has been paid shows as paid.
  const bool paid = !fechaPag.trimmed().isEmpty();
  // Compared in upper case, so "Credito" and "CREDITO" both match; every other type is treated as
  // cash.
  const bool credit = tipo.toUpper() == QLatin1String("CREDITO");
  const int decimals = currencyDecimals(moneda);
  auto money = [&](double v) { return formatMoney(roundToCurrency(v, moneda), moneda); };
  // Each line as printed (rounded to the currency's decimals: lines stored
  // with cents by an older release print in whole guaraníes), the total the
  // sum of those, rounded once: the lines, the figure and the words agree.
  const auto lineAmount = [&](const QVariantMap& line, const char* key) {
    // A missing or non-numeric amount counts as 0, so one incomplete line does not stop the
    // document.
    return roundToCurrency(numberOf(line, key, 0), moneda);
  };
  // The total comes from the lines, and the header's totalfac is not consulted. In PYG, a subtotal
  // of 10000.4 with a tax of 1000.4 adds 10000 + 1000 = 11000, which matches the printed cells;
  // adding first would give 11000.8 and print 11001. The last rounding removes binary residue,
  // such as 0.1 + 0.2 giving slightly more than 0.3 in a currency with cents.
  double sum = 0;
  for (const QVariantMap& line : data.lines) sum += lineAmount(line, "subtotal") + lineAmount(line, "imp");
  const double total = roundHalfAway(sum, decimals);

  QString statusText;
  Color statusColor = frame::kPending;
  if (paid) {
    // Languages other than "en" and "pt" get the Spanish word, the same fallback as in _tr.
    statusText = lang == QLatin1String("en")   ? QStringLiteral("PAID")
                 : lang == QLatin1String("pt") ? QStringLiteral("PAGA")
                                               : QStringLiteral("PAGADA");
    statusColor = frame::kPaid;
  } else if (credit) {
    statusText = lang == QLatin1String("en") ? QStringLiteral("ON CREDIT") : QStringLiteral("A CRÉDITO");
    statusColor = frame::kCredit;
  } else {
    statusText = lang == QLatin1String("en")   ? QStringLiteral("PENDING")
                 : lang == QLatin1String("pt") ? QStringLiteral("PENDENTE")
                                               : QStringLiteral("PENDIENTE");
  }
  // Credit days that are missing, zero or negative print as 30, so a credit invoice without days
  // reads "CRÉDITO (30 DIAS)" in Spanish.
  const QString condition =
      credit ? tr("creditUpper") + QStringLiteral(" (") + QString::number(dias < 1 ? 30 : dias) +
                   QLatin1Char(' ') +
                   (lang == QLatin1String("en") ? QStringLiteral("DAYS") : QStringLiteral("DIAS")) +
                   QLatin1Char(')')
             : tr("cashUpper");

  HeaderBand band;
  band.title = tr("header");
  band.titleSize = 12.5f;
  band.titleLetterSpacing = 1;
  band.numberLabel = tr("invHash");
  band.number = number;
  band.rows = {BandRow{tr("date"), fecha, std::nullopt, true},
               BandRow{QStringLiteral("Vencimiento: "), fechaVen, frame::kInk, true}};
  band.status = BandRow{tr("status"), statusText, statusColor, false};
  // Invoice 7 is encoded as "FAC0000007".
  band.barcode = QStringLiteral("FAC") + number;
  band.barcodeWidth = 110;
  band.barcodeHeight = 20;
  // The labels and the state stay in Spanish whatever the document's language, so the QR text has
  // one form. It knows two states: an unpaid credit invoice reads PENDIENTE here although the band
  // shows it as on credit.
  band.qrText = frame::qrSummary(
      {{QStringLiteral("FACTURA"), number},
       {QStringLiteral("FECHA"), fecha},
       {QStringLiteral("CLIENTE"), clientName},
       {QStringLiteral("TOTAL"), currencyText(moneda) + formatNumberEs(total, decimals)},
       {QStringLiteral("ESTADO"), paid ? QStringLiteral("PAGADA") : QStringLiteral("PENDIENTE")}});

  // Client and terms.
  std::vector<Node> left{sectionTitle(tr("clientData")), text(san(clientName), style(10.5f, Face::Bold)),
                         text(san(QStringLiteral("ID / Doc.: ") + clientDoc), style(8.5f))};
  if (!address.isEmpty())
    left.push_back(text(san(QStringLiteral("Dirección: ") + address), style(8, Face::Regular, frame::kGrey)));
  std::vector<Node> right{
      sectionTitle(tr("conditions")),
      richText({{tr("cond"), style(8, Face::Regular, frame::kGrey)}, {condition, style(8.5f, Face::Bold)}}),
      spacer(2),
      richText({{tr("curr"), style(8, Face::Regular, frame::kGrey)},
                {san(moneda), style(8.5f, Face::Bold, frame::kDark)}})};
  if (!phone.isEmpty())
    right.push_back(text(san(QStringLiteral("Teléfono: ") + phone), style(8, Face::Regular, frame::kGrey)));
  const Node clientBox =
      box(row({flex(column(std::move(left), 3), 6), flex(column(std::move(right), 3), 4)}, 8),
          {.padding = Insets::all(10), .fill = frame::kPanel, .border = frame::kLine, .radius = 6});

  // Lines.
  std::vector<std::vector<Node>> rows;
  rows.reserve(data.lines.size());
  for (const QVariantMap& line : data.lines) {
    // Tries the joined concept description, then codigocon, then a generic word. The steps test
    // isEmpty because textOf's fallback would let an empty text through and leave the cell blank.
    QString description = textOf(line, "conceptoDescripcion");
    if (description.isEmpty()) description = textOf(line, "codigocon");
    if (description.isEmpty()) description = QStringLiteral("Concepto");
    std::vector<Node> conceptCell{text(san(description), style(8.2f, Face::Bold))};
    const QString nota = textOf(line, "nota").trimmed();
    const QVariant imprimir = line.value(QStringLiteral("imprimir"));
    // A line without the imprimir value prints its note, and so does the number 1. Zero, other
    // numbers and non-numeric values hide it.
    const bool printNote = imprimir.isNull() || (fields::isNumber(imprimir) && imprimir.toDouble() == 1);
    if (!nota.isEmpty() && printNote)
      conceptCell.push_back(text(san(QStringLiteral("Nota: ") + nota), style(7, Face::Italic, frame::kGrey)));
    const double imp = lineAmount(line, "imp");
    // The cells follow the order of the headers in linesTable. A missing quantity shows as 1, and
    // a tax of zero or less as "-". The subtotal is the stored one, not quantity times unit price,
    // so it agrees with what was summed into the total.
    rows.push_back({frame::bodyCell(quantityText(numberOf(line, "cantidad", 1)), Align::Center),
                    box(conceptCell.size() == 1 ? conceptCell.front() : column(std::move(conceptCell), 2),
                        {.padding = {5, 4.5f, 5, 4.5f}}),
                    frame::bodyCell(money(numberOf(line, "preciouni", 0)), Align::Right),
                    frame::bodyCell(imp > 0 ? money(imp) : QStringLiteral("-"), Align::Center),
                    frame::bodyCell(money(lineAmount(line, "subtotal")), Align::Right, true)});
  }
  // The five widths, the five headers and the five cells of each row correspond by position, so a
  // new column has to be added in all three places.
  const Node linesTable =
      table({{.flex = 1.2f}, {.flex = 5.8f}, {.flex = 2.2f}, {.flex = 1.6f}, {.flex = 2.4f}},
            {frame::headerCell(tr("qty"), Align::Center), frame::headerCell(tr("descConcept")),
             frame::headerCell(tr("unitPrice"), Align::Right), frame::headerCell(tr("tax"), Align::Center),
             frame::headerCell(QStringLiteral("Subtotal"), Align::Right)},
            std::move(rows), frame::tableStyle());

  // Summary.
  const Node words = row({natural(text(tr("son"), style(8, Face::Bold, frame::kGrey))),
                          flex(text(san(NumeroALetras::convertir(moneda, total)), style(8.5f, Face::Bold)))},
                         4, Cross::Start);
  // Uses the same total as the amount in words and the QR text; formatting a separately computed
  // sum here could make them differ.
  const Node totalBox = box(row({natural(text(tr("totalPay"), style(9.5f, Face::Bold, kWhite))),
                                 natural(text(san(money(total)), style(13, Face::Bold, kWhite)))},
                                8, Cross::Center),
                            {.padding = Insets::symmetric(12, 8), .fill = frame::kSlate, .radius = 6});
  // Counts data.lines because rows has been moved into the table above and its size can no longer
  // be relied on.
  const Node summaryRow = row(
      {flex(column({sectionTitle(tr("summaryTitle")),
                    text(san(tr("billedItems") + QStringLiteral(": ") + QString::number(data.lines.size()) +
                             QStringLiteral("  |  ") + tr("curr") + moneda),
                         style(8))},
                   3)),
       natural(totalBox)},
      10, Cross::Center);
  const Node summary =
      box(column({words, rule(0.5f, frame::kLine, 6, 6), summaryRow}),
          {.padding = Insets::all(10), .fill = frame::kPanel, .border = frame::kLine, .radius = 6});

  Document doc(frame::documentInfo(QStringLiteral("Factura - ") + number, company));
  doc.addFlow(
      {frame::headerBand(company, band), spacer(12), clientBox, spacer(12), linesTable, spacer(12), summary},
      frame::flowingFormat(format), frame::runningHeader(QStringLiteral("FACTURA COMERCIAL: #") + number),
      frame::runningFooter(company, QStringLiteral(" - Sistema Integral Zorivozorida | ")));
  return doc.toPdf();
}
