/*
 * Declares the columns of the two instalment tables and feeds them with rows. makeCuotasModel
 * builds a model whose column functions turn a CuotaRow into cells, and showCuotas later gives
 * that model a CuotaRows view over a split, with a list of matching indexes when there is a
 * search. The view shares ownership of the split, so the rows stay alive for as long as a model
 * shows them. The kind passed to both functions must agree, since it picks the list as well as the
 * headings, day texts and colours.
 */
#include "dashboard/cuotas_table.h"

#include "widgets/app_theme.h"

namespace dashboard {

namespace {

using ptable::Cell;
using ptable::Text3;

// `days` counts away from today in either direction: 3 reads "3 días vencida" for an overdue
// instalment and "En 3 días" for an upcoming one.
QString daysText(CuotaKind kind, int days) {
  if (kind == Vencidas) return QString::number(days) + QStringLiteral(" d\u00EDas vencida");
  if (days == 0) return QStringLiteral("Vence Hoy");
  if (days == 1) return QStringLiteral("Vence Ma\u00F1ana");
  return QStringLiteral("En %1 d\u00EDas").arg(days);
}

// Follows the same cases as daysText, so the colour and the wording of a tag must be changed
// together.
QColor daysAccent(CuotaKind kind, int days) {
  if (kind == Vencidas || days == 0) return AppTheme::danger();
  if (days == 1) return AppTheme::amber();
  return AppTheme::info();
}

// Only a null type falls back to "Alquiler"; the result also decides the tag's colour in the
// operation column.
QString tipoOpe(const CuotaOperation& op) {
  return op.tipoOpe.isNull() ? QStringLiteral("Alquiler") : op.tipoOpe;
}

ptable::Tone accent(const QColor& color) { return {color, AppTheme::tint(color, 0.14)}; }

// The small tags of the table: the operation's type and the days.
ptable::TagLook smallTag() { return {21, 6, 13, QFont::Bold, 7}; }

ptable::ColumnLook look(ptable::Kind kind = ptable::Kind::Text, QFont::Weight weight = QFont::Normal,
                        ptable::Width width = ptable::Width::Keeps) {
  ptable::ColumnLook l;
  l.kind = kind;
  l.width = width;
  l.pixelSize = 0;  // the table's own font
  l.weight = weight;
  l.secondPixelSize = 13;
  l.tag = smallTag();
  l.smallTag = smallTag();
  return l;
}

QList<ptable::Column<CuotaRow>> columns(CuotaKind kind) {
  using Row = const CuotaRow&;
  using ptable::Kind;
  ptable::ColumnLook manage = look(Kind::Button, QFont::Bold);
  manage.buttonIcon = QStringLiteral("payments");
  manage.buttonHover = AppTheme::darkTeal();
  return {
      {Text3("Cuota", "Installment", "Parcela"), look(Kind::Text, QFont::Bold),
       [](Row r) {
         return Cell(QStringLiteral("Cuota ") + r.cuota.nroCuota + QStringLiteral(" de ") +
                     r.operation.cantidadC);
       }},
      {Text3("Operaci\u00F3n", "Operation", "Opera\u00E7\u00E3o"), look(Kind::Text, QFont::Bold),
       [](Row r) {
         Cell c(QLatin1Char('#') + r.operation.codigoConText);
         c.tag = tipoOpe(r.operation);
         // The comparison is exact, so any other type, or another spelling of this one, takes the
         // info colour.
         c.tagTone = accent(c.tag == QLatin1String("Alquiler") ? AppTheme::rental() : AppTheme::info());
         return c;
       }},
      {Text3("Cliente"), look(Kind::Text, QFont::DemiBold, ptable::Width::Gives),
       [](Row r) {
         Cell c(r.client.name.isNull() ? QStringLiteral("Cliente #") + r.operation.codigoConText
                                       : r.client.name);
         if (!r.client.phone.isEmpty()) c.second = QStringLiteral("Tel: ") + r.client.phone;
         c.tooltip = r.client.name;
         return c;
       }},
      {Text3("Vencimiento", "Due Date", "Vencimento"), look(),
       [](Row r) {
         // An instalment without a valid date shows the text kept from its row, or a dash when
         // there is none.
         Cell c(r.cuota.due.isValid()
                    ? r.cuota.due.toString(QStringLiteral("dd/MM/yyyy"))
                    : (r.cuota.fechaVenText.isNull() ? QStringLiteral("-") : r.cuota.fechaVenText));
         c.color = AppTheme::tableHeadingText();
         return c;
       }},
      {kind == Vencidas ? Text3("Atraso", "Delay", "Atraso") : Text3("Plazo", "Term", "Prazo"),
       look(Kind::Tag),
       [kind](Row r) {
         Cell c(daysText(kind, r.cuota.dias));
         c.tone = accent(daysAccent(kind, r.cuota.dias));
         return c;
       }},
      {Text3("Monto Cuota", "Installment Amt", "Valor Parcela"), look(Kind::Text, QFont::Bold),
       [kind](Row r) {
         Cell c(r.operation.moneda + QLatin1Char(' ') + formatAmount(r.cuota.monto));
         c.color = kind == Vencidas ? AppTheme::danger() : AppTheme::headerBand();
         return c;
       }},
      {Text3("Acci\u00F3n", "Action", "A\u00E7\u00E3o"), manage,
       [](Row) {
         Cell c(Text3("Gestionar", "Manage", "Gerenciar").now());
         c.color = AppTheme::onPrimary();
         c.tone.fill = AppTheme::teal();
         return c;
       },
       QStringLiteral("manage")},
  };
}

}  // namespace

// count_ is computed through list(), which reads split_ and kind_, so those two must stay declared
// before it. The count is cut to the list's length: asking for 50 rows of a list of 12 gives 12. A
// null split gives 0 rows, and then neither list() nor operator[] may be called.
CuotaRows::CuotaRows(std::shared_ptr<const CuotaSplit> split, CuotaKind kind, int count)
    : split_(std::move(split)), kind_(kind), count_(split_ ? std::min<int>(count, int(list().size())) : 0) {}

const std::vector<DashboardCuota>& CuotaRows::list() const {
  return kind_ == Vencidas ? split_->vencidas : split_->porVencer;
}

// The result holds references into the split, so it must not outlive the last owner of that split.
// `row` must be between 0 and size() - 1; it is not checked.
CuotaRow CuotaRows::operator[](int row) const {
  const DashboardCuota& c = list()[size_t(row)];
  return {c, split_->cuotas->operationOf(c), split_->cuotas->clientOf(c)};
}

CuotasModel* makeCuotasModel(CuotaKind kind, QObject* parent) {
  return new CuotasModel(columns(kind), {}, parent);
}

void showCuotas(CuotasModel* model, CuotaKind kind, std::shared_ptr<const CuotaSplit> split, int count,
                const QString& query) {
  // A second owner is needed because `split` is moved away on the next line, while the search
  // below still reads its clients and operations.
  const std::shared_ptr<const CuotaSplit> loaded = split;
  auto rows = std::make_shared<const CuotaRows>(std::move(split), kind, count);
  // The null check must come before rows->list(), which dereferences the split.
  if (query.isEmpty() || !loaded) {
    model->setRows(rows);
    return;
  }
  // Holds positions in `rows`, not copies: if only rows 1 and 3 match, it is {1, 3}. Only the
  // first `count` rows are searched, so a match further down the list is not shown.
  std::vector<int> shown;
  const std::vector<DashboardCuota>& list = rows->list();
  for (int i = 0; i < rows->size(); ++i)
    if (passesSearch(*loaded->cuotas, list[size_t(i)], query)) shown.push_back(i);
  model->setRows(rows, std::move(shown));
}

}  // namespace dashboard
