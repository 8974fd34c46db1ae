/*
 * Describes the operations table and its narrow-window cards as data for the painted-table kit;
 * nothing is painted here. makeModel hands the kit the column list and the card function, and both
 * work from one row at a time and keep no state. Table and card go through the same text and tone
 * helpers, so a row reads alike in both. Whether a row is a rental, or is paid in instalments, is
 * decided from its stored words and then drives wording and colour.
 */
#include "operaciones/operaciones_table.h"

#include "operaciones/operacion_row.h"
#include "utils/number_format.h"
#include "widgets/app_theme.h"

namespace opstable {

namespace {

using ptable::Cell;
using ptable::Text3;

// Display words only: isRental and isInstalments compare the stored Spanish words with literals of
// their own, so changing a caption here does not change how a row is classed.
const Text3 kRental("Alquiler", "Rental", "Aluguel");
const Text3 kSale("Venta", "Sale", "Venda");
const Text3 kInstalments("Cuotas", "Installments", "Parcelas");
const Text3 kCash("Contado", "Cash", "À vista");
const Text3 kOneTime("Pago Único", "One-time", "Pagamento Único");
const Text3 kValue("Valor Operación", "Operation Value", "Valor da Operação");
const Text3 kPlan("Plan / Cuotas", "Plan / Installments", "Plano / Parcelas");

ptable::Tone typeTone(const QVariantMap& row) {
  return isRental(row) ? ptable::Tone{AppTheme::rentalTagText(), AppTheme::rentalTagFill()}
                       : ptable::Tone{AppTheme::saleTagText(), AppTheme::saleTagFill()};
}

ptable::Tone planTone(const QVariantMap& row) {
  return isInstalments(row) ? ptable::Tone{AppTheme::planTagText(), AppTheme::planTagFill()}
                            : ptable::Tone{AppTheme::success(), AppTheme::tint(AppTheme::success(), 0.11)};
}

// USD is the fallback currency for the tag and for both amounts, since valueText and planText also
// go through here.
QString moneda(const QVariantMap& row) { return oprow::text(row, {"Moneda"}, QStringLiteral("USD")); }
QString numero(const QVariantMap& row) { return QStringLiteral("#") + oprow::text(row, {"CodigoCon"}); }
// Without a document the result is empty, so no bare "Doc: " prefix is left under the name.
QString doc(const QVariantMap& row) {
  const QString d = oprow::text(row, {"clientDoc"});
  return d.isEmpty() ? QString() : QStringLiteral("Doc: ") + d;
}

Cell tag(const QString& text, const ptable::Tone& tone) {
  Cell c;
  c.text = text;
  c.tone = tone;
  return c;
}

ptable::ColumnLook textLook(QFont::Weight weight, const QColor& color = QColor(),
                            ptable::Width width = ptable::Width::Keeps) {
  ptable::ColumnLook look;
  look.weight = weight;
  look.color = color;
  look.width = width;
  return look;
}

ptable::ColumnLook tagLook() {
  ptable::ColumnLook look;
  look.kind = ptable::Kind::Tag;
  return look;
}

// The place in this list is the column number, so the order must match enum Column in the header:
// an entry added or moved here needs the same change there. The last entry has no cell function
// because its column holds only the row buttons.
QList<ptable::Column<QVariantMap>> columns() {
  using Row = const QVariantMap&;
  return {
      {Text3("ID / Nro"), textLook(QFont::Bold), [](Row r) { return Cell{numero(r)}; }},
      {Text3("Fecha", "Date", "Data"), textLook(QFont::Normal),
       [](Row r) { return Cell{oprow::text(r, {"Fecha"})}; }},
      {Text3("Operación", "Operation", "Operação"), tagLook(),
       [](Row r) { return tag(isRental(r) ? kRental.now() : kSale.now(), typeTone(r)); }},
      {Text3("Modalidad", "Modality", "Modalidade"), tagLook(),
       [](Row r) { return tag(isInstalments(r) ? kInstalments.now() : kCash.now(), planTone(r)); }},
      {Text3("Cliente", "Client", "Cliente"), textLook(QFont::DemiBold, QColor(), ptable::Width::Gives),
       [](Row r) {
         Cell c{oprow::text(r, {"clientName"}, QStringLiteral("N/A"))};
         c.second = doc(r);
         return c;
       }},
      {Text3("Moneda", "Currency", "Moeda"), tagLook(),
       [](Row r) {
         return tag(moneda(r), {AppTheme::neutralTagText(), AppTheme::neutralFill()});
       }},
      {kValue, textLook(QFont::Bold, AppTheme::badgeText()), [](Row r) { return Cell{valueText(r)}; }},
      {kPlan, textLook(QFont::DemiBold),
       [](Row r) {
         Cell c{planText(r)};
         // A single payment steps back from the column's DemiBold look to normal weight and the
         // muted colour; instalment plans keep the look.
         if (!isInstalments(r)) {
           c.weight = QFont::Normal;
           c.color = AppTheme::mutedText();
         }
         return c;
       }},
      {Text3("Opciones", "Options", "Opções"), ptable::buttonsLook(), {}},
  };
}

ptable::CardContent card(const QVariantMap& row) {
  ptable::CardContent c;
  c.tags = {tag(numero(row), {AppTheme::drawerShade(), AppTheme::chipFill()}),
            tag(isRental(row) ? kRental.now() : kSale.now(), typeTone(row)),
            tag(isInstalments(row) ? kInstalments.now() : kCash.now(), planTone(row))};
  c.corner.text = oprow::text(row, {"Fecha"});
  // The card's fallback name differs from the "N/A" of the table's client column.
  c.person.text = oprow::text(row, {"clientName"}, QStringLiteral("Sin Cliente"));
  c.person.second = doc(row);
  c.left = {kValue.now(), Cell{valueText(row)}};
  c.left.value.color = AppTheme::badgeText();
  c.right = {kPlan.now(), Cell{planText(row)}};
  c.right.value.weight = QFont::DemiBold;
  c.right.value.color = isInstalments(row) ? AppTheme::planTagText() : AppTheme::mutedText();
  return c;
}

}  // namespace

// The match is exact, and any word other than "Alquiler" counts as a sale, as does a row without
// TipoOpe.
bool isRental(const QVariantMap& row) {
  return oprow::text(row, {"TipoOpe"}, QStringLiteral("Venta")) == QLatin1String("Alquiler");
}

bool isInstalments(const QVariantMap& row) {
  return oprow::text(row, {"TipoVen"}, QStringLiteral("Contado")) == QLatin1String("Cuotas");
}

QString valueText(const QVariantMap& row) {
  return moneda(row) + QLatin1Char(' ') + formatAmount(oprow::number(row, {"ValorOpe"}, 0));
}

QString planText(const QVariantMap& row) {
  if (!isInstalments(row)) return kOneTime.now();
  // A plan without a count reads as 1 instalment and one without an amount as 0, so the text keeps
  // its shape.
  return QString::number(oprow::integer(row, {"CantidadC"}, 1)) + QStringLiteral(" x ") + moneda(row) +
         QLatin1Char(' ') + formatAmount(oprow::number(row, {"MontoCuota"}, 0));
}

Model* makeModel(QObject* parent) { return new Model(columns(), card, parent); }

ptable::CardLook cardLook() {
  ptable::CardLook look;
  look.height = 196;
  return look;
}

}  // namespace opstable
