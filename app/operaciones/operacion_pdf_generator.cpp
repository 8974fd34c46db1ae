/*
 * Turns an operation row into its contract PDF and shows it in the preview dialog. The print entry
 * point reads the language from the widget and hands the dialog a builder that takes a page
 * format; a run of that builder reads the property rows, then the company profile, and then lays
 * out the document on the document worker. The layout step gets its input as arguments and the
 * reading steps pass their results along the future chain, so the constant label table is the one
 * thing shared between builds.
 */
#include "operaciones/operacion_pdf_generator.h"

#include <QHash>
#include <memory>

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

// Labels by language, then by key. Spanish is the fallback language, so a new key has to be added
// there at least: a key missing from it as well prints as an empty label. Labels that end in a
// colon and a space carry that space because labelled() joins label and value directly; the header
// band, which takes the two separately, trims it off.
const QHash<QString, QHash<QString, QString>> kTexts = {
    {"es",
     {{"title", "Operación"},
      {"header", "CONTRATO DE OPERACIÓN"},
      {"opHash", "Operación #: "},
      {"date", "Fecha: "},
      {"type", "Tipo: "},
      {"clientData", "DATOS DEL CLIENTE / CONTRATANTE"},
      {"finCond", "CONDICIONES FINANCIERAS"},
      {"modality", "Modalidad: "},
      {"currency", "Moneda: "},
      {"assocProps", "INMUEBLE(S) ASOCIADO(S) A LA OPERACIÓN"},
      {"words", "MONTO TOTAL DE LA OPERACIÓN EN LETRAS:"},
      {"totalVal", "VALOR TOTAL DE LA OPERACIÓN"},
      {"byCompany", "POR LA VODIZEVUDORE / ADMINISTRACIÓN"},
      {"byClient", "CLIENTE / ADQUIRENTE / INQUILINO"}}},
    {"en",
     {{"title", "Operation"},
      {"header", "OPERATION CONTRACT"},
      {"opHash", "Operation #: "},
      {"date", "Date: "},
      {"type", "Type: "},
      {"clientData", "CLIENT / CONTRACTING PARTY DATA"},
      {"finCond", "FINANCIAL TERMS"},
      {"modality", "Modality: "},
      {"currency", "Currency: "},
      {"assocProps", "PROPERTY(IES) ASSOCIATED WITH OPERATION"},
      {"words", "TOTAL OPERATION AMOUNT IN WORDS:"},
      {"totalVal", "TOTAL OPERATION VALUE"},
      {"byCompany", "FOR THE REAL ESTATE / MANAGEMENT"},
      {"byClient", "CLIENT / BUYER / TENANT"}}},
    {"pt",
     {{"title", "Operação"},
      {"header", "CONTRATO DE OPERAÇÃO"},
      {"opHash", "Operação #: "},
      {"date", "Data: "},
      {"type", "Tipo: "},
      {"clientData", "DADOS DO CLIENTE / CONTRATANTE"},
      {"finCond", "CONDIÇÕES FINANCEIRAS"},
      {"modality", "Modalidade: "},
      {"currency", "Moeda: "},
      {"assocProps", "IMÓVEL(IS) ASSOCIADO(S) À OPERAÇÃO"},
      {"words", "VALOR TOTAL DA OPERAÇÃO POR EXTENSO:"},
      {"totalVal", "VALOR TOTAL DA OPERAÇÃO"},
      {"byCompany", "PELA IMOBILIÁRIA / ADMINISTRAÇÃO"},
      {"byClient", "CLIENTE / COMPRADOR / INQUILINO"}}},
};

TextStyle st(float size, Face face = Face::Regular, Color color = DF::kInk) {
  return OD::style(size, face, color);
}

// A label (8 point grey) and its value on one line.
Node labelled(const QString& label, const QString& value, const TextStyle& valueStyle) {
  // Neither part is cleaned here, so callers pass the value through san() first.
  return richText({{label, st(8, Face::Regular, DF::kGrey)}, {value, valueStyle}});
}

}  // namespace

// The language must match a table key exactly. A missing language and a key missing from a known
// language both fall back to Spanish: "fr" with "date" gives "Fecha: ". A key that Spanish lacks
// too gives an empty string, not an error.
QString OperacionPdfGenerator::_tr(const QString& lang, const QString& key) {
  const auto table = kTexts.constFind(lang);
  if (table != kTexts.constEnd() && table->contains(key)) return table->value(key);
  return kTexts.value(QStringLiteral("es")).value(key);
}

Node OperacionPdfGenerator::_buildHeaderCell(const QString& text, Align align) {
  return DF::headerCell(text, align);
}

Node OperacionPdfGenerator::_buildCell(const QString& text, Align align, bool isBold) {
  return DF::bodyCell(text, align, isBold);
}

// The number is not padded here, unlike in the document: operation 42 of type "Venta" gives
// "Operacion_42_Venta", and without a type "Operacion_42_Operacion".
QString OperacionPdfGenerator::fileName(const QVariantMap& operacion) {
  return QStringLiteral("Operacion_") + QString::number(oprow::integer(operacion, {"CodigoCon"}, 0)) +
         QLatin1Char('_') + oprow::text(operacion, {"TipoOpe"}, QStringLiteral("Operacion"));
}

QByteArray OperacionPdfGenerator::buildPdf(const QVariantMap& operacion, const db::Rows& detalles,
                                           const PageFormat& format, const QString& lang,
                                           const std::optional<Empresa>& empresa) {
  // Table keys are plain ASCII, which QLatin1String requires. The lambda holds lang by reference
  // and must not outlive this call.
  auto tr = [&lang](const char* key) { return _tr(lang, QLatin1String(key)); };
  const CompanyProfile company = CompanyProfile::from(empresa);
  const qint64 opNumber = oprow::integer(operacion, {"CodigoCon"}, 0);
  const QString fecha = oprow::text(operacion, {"Fecha"});
  const QString client = oprow::text(operacion, {"clientName"}, QStringLiteral("Cliente General"));
  const QString clientDoc = oprow::text(operacion, {"clientDoc"}, QStringLiteral("S/D"));
  const QString phone = oprow::text(operacion, {"clientPhone"});
  const QString tipoOpe = oprow::text(operacion, {"TipoOpe"}, QStringLiteral("Venta"));
  const QString tipoVen = oprow::text(operacion, {"TipoVen"}, QStringLiteral("Contado"));
  const QString currency = oprow::text(operacion, {"Moneda"}, QStringLiteral("USD"));
  // Rounded before use, so that the QR text and the amount box start from the same value. This
  // total comes from the operation row; the property values further down are not added up to get
  // it.
  const double valor = roundToCurrency(oprow::number(operacion, {"ValorOpe"}, 0), currency);
  const qint64 cantidad = oprow::integer(operacion, {"CantidadC"}, 1);
  const double monto = roundToCurrency(oprow::number(operacion, {"MontoCuota"}, 0), currency);
  // One padded text feeds the band, the barcode, the QR text and the running header, so the number
  // reads the same in all four: 42 becomes "000042".
  const QString number = padNumber(opNumber, 6);

  HeaderBand band;
  band.title = tr("header");
  band.numberLabel = tr("opHash").trimmed();
  band.number = number;
  band.rows = {
      BandRow{tr("date").trimmed(), fecha},
      BandRow{tr("type").trimmed(), tipoOpe + QStringLiteral(" (") + tipoVen + QLatin1Char(')'), DF::kDark}};
  band.barcode = QStringLiteral("OPE") + number;
  // Fields are joined by "|" with a "NAME:" prefix, and the free texts go through qrValue before
  // they are joined. The total is written with the number of decimals of its currency, directly
  // after the currency text.
  band.qrText = QStringLiteral("OPERACION:") + number + QStringLiteral("|TIPO:") + DF::qrValue(tipoOpe) +
                QStringLiteral("|MODALIDAD:") + DF::qrValue(tipoVen) + QStringLiteral("|CLIENTE:") +
                DF::qrValue(client) + QStringLiteral("|TOTAL:") + currencyText(currency) +
                formatNumberEs(valor, currencyDecimals(currency));

  std::vector<Node> left{OD::sectionTitle(tr("clientData")), text(san(client), st(10.5f, Face::Bold)),
                         text(san(QStringLiteral("ID / Doc.: ") + clientDoc), st(8.5f))};
  // Without a phone the line is left out, so no label stands without a value.
  if (!phone.isEmpty())
    left.push_back(text(san(QStringLiteral("Teléfono: ") + phone), st(8, Face::Regular, DF::kGrey)));
  std::vector<Node> right{OD::sectionTitle(tr("finCond")),
                          labelled(tr("modality"), san(tipoVen), st(8.5f, Face::Bold))};
  // Compared with the stored value, which is not translated, so the test works alike in all
  // document languages. Only an instalment operation gets the plan line: 12 instalments print as
  // "Plan: 12 cuotas de " and the rounded instalment amount.
  if (tipoVen == QLatin1String("Cuotas")) {
    right.push_back(spacer(2));
    right.push_back(text(QStringLiteral("Plan: ") + QString::number(cantidad) +
                             QStringLiteral(" cuotas de ") + formatMoney(monto, currency),
                         st(8.5f, Face::Bold, DF::kDark)));
  }
  right.push_back(spacer(2));
  right.push_back(labelled(tr("currency"), san(currency), st(8.5f)));
  // Client and terms stand side by side and share the width 6 to 4. Both vectors are moved from
  // here and are empty of use afterwards.
  const Node parties =
      box(row({flex(column(std::move(left), 3), 6), flex(column(std::move(right), 3), 4)}, 10),
          {.padding = Insets::all(10), .fill = DF::kPanel, .border = DF::kLine, .radius = 6});

  // A body row needs six cells in the order of the header cells and column weights below; a new
  // column has to be added to the property rows, the placeholder row, the weights and the header
  // together.
  std::vector<std::vector<Node>> body;
  for (const QVariantMap& d : detalles) {
    body.push_back(
        {_buildCell(oprow::text(d, {"CodigoIn"}), Align::Center),
         _buildCell(oprow::text(d, {"descripcionIn"}, QStringLiteral("Inmueble")), Align::Left, true),
         _buildCell(oprow::text(d, {"tipoIn"})), _buildCell(oprow::text(d, {"direccionIn"})),
         _buildCell(oprow::text(d, {"ciudadIn"})),
         _buildCell(formatMoney(roundToCurrency(oprow::number(d, {"valorven"}, 0), currency), currency),
                    Align::Right)});
  }
  // An operation without properties still gets one row, which says so, instead of a bare table
  // header.
  if (body.empty()) {
    body.push_back({_buildCell(QStringLiteral("-"), Align::Center),
                    _buildCell(QStringLiteral("Sin inmuebles asociados")), _buildCell(QStringLiteral("-")),
                    _buildCell(QStringLiteral("-")), _buildCell(QStringLiteral("-")),
                    _buildCell(QStringLiteral("-"), Align::Right)});
  }
  // The weights sum to 14.4, so the description, with 4, takes about 28 % of the table width.
  const Node properties =
      table({{.flex = 1.2f}, {.flex = 4}, {.flex = 2}, {.flex = 3}, {.flex = 2}, {.flex = 2.2f}},
            {_buildHeaderCell(QStringLiteral("Cod."), Align::Center),
             _buildHeaderCell(QStringLiteral("Descripción")), _buildHeaderCell(QStringLiteral("Tipo")),
             _buildHeaderCell(QStringLiteral("Dirección")), _buildHeaderCell(QStringLiteral("Ciudad")),
             _buildHeaderCell(QStringLiteral("Valor Ref."), Align::Right)},
            std::move(body), DF::tableStyle());

  Document doc(DF::documentInfo(
      QStringLiteral("Operacion_") + QString::number(opNumber) + QLatin1Char('_') + tipoOpe, company));
  // The nodes appear on the page in this order, with the spacers as the only gaps set here. The
  // client name is cleaned again for the signature line because `client` itself holds the raw
  // text.
  doc.addFlow({DF::headerBand(company, band), spacer(12), parties, spacer(12),
               text(tr("assocProps"), st(8.5f, Face::Bold, DF::kDark)), spacer(6), properties, spacer(12),
               OD::amountBox(tr("words"), tr("totalVal"), currency, valor), spacer(28),
               OD::signatures(tr("byCompany"), san(company.nombre), tr("byClient"), san(client))},
              DF::flowingFormat(format),
              DF::runningHeader(QStringLiteral("CONTRATO DE OPERACIÓN VODIZEVUDORE: #") + number),
              DF::runningFooter(company, QStringLiteral(" - zeloPRAX | ")));
  return doc.toPdf();
}

QFuture<QByteArray> OperacionPdfGenerator::generatePdfBytes(const QVariantMap& operacion,
                                                            const PageFormat& format, const QString& lang) {
  DatabaseHelper& db = DatabaseHelper::instance();
  const qint64 opNumber = oprow::integer(operacion, {"CodigoCon"}, 0);
  auto detalles = std::make_shared<db::Rows>();
  // The shared pointer carries the property rows past the company read to the build. They are
  // written in the first step and read in the last, never at the same time, so no lock is needed.
  // If a step throws, the later ones are skipped and the exception arrives in the returned future.
  return ui::offThread(db.getOperacionDetByCodigoCon(opNumber))
      .then([detalles](const db::Rows& rows) {
        *detalles = rows;
        return DatabaseHelper::instance().getEmpresa();
      })
      .unwrap()
      .then([operacion, detalles, format, lang](const std::optional<Empresa>& empresa) {
        // Captured by value: this function has returned long before the worker runs, so references
        // to its arguments would dangle. The continuation returns a future itself, which the last
        // unwrap() flattens into the bytes.
        return ui::onDocumentWorker([operacion, detalles, format, lang, empresa] {
          return buildPdf(operacion, *detalles, format, lang, empresa);
        });
      })
      .unwrap();
}

QFuture<void> OperacionPdfGenerator::generateAndPrintOperacion(QWidget* context,
                                                               const QVariantMap& operacion) {
  // Read here, on the user-interface thread, because it needs the widget. The builder below
  // captures the resulting string and a copy of the row, never the widget.
  const QString lang = AppLocalizations::of(context).localeName();
  // For example "Operación #000042 - Venta".
  const QString title = _tr(lang, QStringLiteral("title")) + QStringLiteral(" #") +
                        padNumber(oprow::integer(operacion, {"CodigoCon"}, 0), 6) + QStringLiteral(" - ") +
                        oprow::text(operacion, {"TipoOpe"}, QStringLiteral("Operacion"));
  return ComprobantePdfPreviewDialog::show(
      context,
      [operacion, lang](const PageFormat& format) { return generatePdfBytes(operacion, format, lang); },
      fileName(operacion), title);
}
