/*
 * Describes how an instalment row appears, as table columns and as a card, and hands both
 * descriptions to the painted-table model. The cell functions that need the day, the count or the
 * currency hold the Context pointer and read it when they are called. Table and card take the
 * number line, the amount and the chip from the same helpers, which keeps the two views in step.
 */
#include "operaciones/cuotas_table.h"

#include "operaciones/operacion_row.h"
#include "utils/number_format.h"
#include "widgets/app_theme.h"

namespace cuotastable {

namespace {

using CuotaRules::Status;
using ptable::Cell;
using ptable::Text3;

// The status chip, in the table and on the cards.
Cell statusCell(Status s, bool paid) {
  // The chip's colours and icon follow the status, but its tooltip follows `paid`, since pending
  // and overdue rows offer the same action.
  Cell c(statusText(s));
  switch (s) {
    case Status::Pagado:
      c.tone = {AppTheme::success(), AppTheme::tint(AppTheme::success(), 0.11), AppTheme::success()};
      c.icon = QStringLiteral("check_circle");
      break;
    case Status::Vencido:
      c.tone = {AppTheme::danger(), AppTheme::tint(AppTheme::danger(), 0.09), AppTheme::danger()};
      c.icon = QStringLiteral("error");
      break;
    default:
      c.tone = {AppTheme::caution(), AppTheme::planTagFill(), AppTheme::caution()};
      c.icon = QStringLiteral("schedule");
      break;
  }
  c.tooltip = paid ? QStringLiteral("Clic para marcar como pendiente") : QStringLiteral("Clic para registrar pago");
  return c;
}

ptable::TagLook chipLook() { return {24, 12, 11, QFont::Bold}; }

// A row without a number shows 1, whereas CuotaRules::nextNumber counts it as 0.
QString nro(const QVariantMap& row) { return QString::number(oprow::integer(row, {"NroCuota"}, 1)); }

ptable::ColumnLook look(ptable::Kind kind = ptable::Kind::Text, ptable::Width width = ptable::Width::Keeps) {
  ptable::ColumnLook l;
  l.kind = kind;
  l.width = width;
  l.tag = chipLook();
  return l;
}

// The entries stand in the order of the Column enum, so a column added or moved here must change
// there too.
QList<ptable::Column<QVariantMap>> columns(const Context* ctx) {
  using Row = const QVariantMap&;
  ptable::ColumnLook payment = look(ptable::Kind::Text, ptable::Width::Gives);
  payment.keepsFirstLine = true;  // the date whole, the method and voucher cut
  ptable::ColumnLook amount = look();
  amount.weight = QFont::Bold;
  amount.align = Qt::AlignRight;
  return {
      {Text3("ID"), look(),
       [](Row r) { return Cell(QStringLiteral("#") + QString::number(oprow::integer(r, {"CuotaID"}, 0))); }},
      {Text3("Nº Cuota"), look(),
       [ctx](Row r) {
         Cell c(numberLine(*ctx, r));
         c.circled = nro(r);
         return c;
       }},
      {Text3("Fecha Cuota"), look(), [](Row r) { return Cell(oprow::text(r, {"FechaCuo"})); }},
      {Text3("Fecha Vencimiento"), look(),
       [ctx](Row r) {
         Cell c(oprow::text(r, {"FechaVen"}));
         // Only an overdue date stands out; a paid row keeps the plain style even when its due
         // date has passed, because statusOf tests payment first.
         if (CuotaRules::statusOf(r, ctx->today) == Status::Vencido) {
           c.weight = QFont::Bold;
           c.color = AppTheme::danger();
         }
         return c;
       }},
      {Text3("Fecha Pago"), payment,
       [](Row r) {
         if (!CuotaRules::isPaid(r)) {
           Cell c(QStringLiteral("Pendiente"));
           c.italic = true;
           c.color = AppTheme::mutedText();
           return c;
         }
         const QString pay = oprow::text(r, {"FechaPay"});
         const QString metodo = oprow::text(r, {"MetodoPago"}).trimmed();
         const QString comp = oprow::text(r, {"NroComprobante"}).trimmed();
         Cell c(pay);
         c.icon = QStringLiteral("check_circle");
         c.iconColor = AppTheme::success();
         // Blank parts are left out, so no stray separator appears: method "Efectivo" with voucher
         // 15 gives "Efectivo • Comp: 15", the voucher alone gives "Comp: 15", and neither gives
         // an empty second line.
         QStringList parts;
         if (!metodo.isEmpty()) parts << metodo;
         if (!comp.isEmpty()) parts << QStringLiteral("Comp: ") + comp;
         c.second = parts.join(QStringLiteral(" • "));
         c.tooltip = QStringLiteral("Pagado el ") + pay;
         if (!metodo.isEmpty()) c.tooltip += QStringLiteral(" • ") + metodo;
         if (!comp.isEmpty()) c.tooltip += QStringLiteral(" • Comp: ") + comp;
         return c;
       }},
      {Text3("Monto Cuota"), amount,
       [ctx](Row r) { return Cell(money(*ctx, oprow::number(r, {"MontoCuo"}, 0))); }},
      {Text3("Estado"), look(ptable::Kind::Tag),
       [ctx](Row r) { return statusCell(CuotaRules::statusOf(r, ctx->today), CuotaRules::isPaid(r)); },
       QStringLiteral("status")},
      {Text3("Opciones"), ptable::buttonsLook(), {}},
  };
}

ptable::CardContent card(const Context* ctx, const QVariantMap& row) {
  const Status status = CuotaRules::statusOf(row, ctx->today);
  ptable::CardContent c;
  Cell circle;
  circle.circled = nro(row);
  c.tags = {circle};
  c.title = Cell(numberLine(*ctx, row) + QStringLiteral(" · Venc: ") + oprow::text(row, {"FechaVen"}));
  if (status == Status::Vencido) c.title.color = AppTheme::danger();
  c.corner = statusCell(status, CuotaRules::isPaid(row));
  c.left.value = Cell(money(*ctx, oprow::number(row, {"MontoCuo"}, 0)));
  // The payment line leaves the voucher out, and rows in another status get no `under` text.
  if (status == Status::Pagado) {
    QString paid = QStringLiteral("Pagado: ") + oprow::text(row, {"FechaPay"});
    const QString metodo = oprow::text(row, {"MetodoPago"}).trimmed();
    if (!metodo.isEmpty()) paid += QStringLiteral(" • ") + metodo;
    c.under = Cell(paid);
    c.under.color = AppTheme::success();
  }
  // Pending rows get the neutral divider colour, not the caution colour of their chip.
  c.border = status == Status::Vencido  ? AppTheme::danger()
             : status == Status::Pagado ? AppTheme::success()
                                        : AppTheme::divider();
  return c;
}

}  // namespace

Model* makeModel(const Context* context, QObject* parent) {
  // The columns and the card builder keep the same pointer without owning it; a Context freed
  // before the model would be read at the next cell request.
  return new Model(
      columns(context), [context](const QVariantMap& row) { return card(context, row); }, parent);
}

ptable::CardLook cardLook() {
  ptable::CardLook l;
  l.height = 118;
  l.divider = false;
  l.buttons = ptable::CardLook::Buttons::Beside;
  l.tag = chipLook();
  l.clickTag = -1;
  // The same id as the status column gives, so one click handler can serve table and cards.
  l.clickId = QStringLiteral("status");
  return l;
}

QString money(const Context& context, double amount) {
  return formatAmount(amount) + QLatin1Char(' ') + context.currency;
}

// `shown` has to be refreshed when the rows change, or the part after the slash goes stale.
QString numberLine(const Context& context, const QVariantMap& row) {
  return QStringLiteral("Cuota ") + nro(row) + QStringLiteral(" / ") + QString::number(context.shown);
}

QString statusText(CuotaRules::Status status) {
  switch (status) {
    case Status::Pagado:
      return QStringLiteral("PAGADO");
    case Status::Vencido:
      return QStringLiteral("VENCIDO");
    default:
      return QStringLiteral("PENDIENTE");
  }
}

}  // namespace cuotastable
