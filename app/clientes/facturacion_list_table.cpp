/*
 * Describes the invoice list as data for the painted-table kit instead of painting it. columns()
 * pairs each heading with a look and a function that turns an invoice into a cell, and card()
 * fills the same facts into the card layout. makeModel hands both to the model, while cardLook
 * supplies the card's fixed settings. The small helpers are shared between the two layouts, so an
 * invoice reads the same in the table and on its card.
 */
#include "clientes/facturacion_list_table.h"

#include "utils/number_format.h"
#include "widgets/app_theme.h"

namespace facturas {

namespace {

using ptable::Cell;
using ptable::Text3;

QString cod(const FacturaRow& r) {
  return r.clienteid ? QStringLiteral("Cód: ") + QString::number(*r.clienteid) : QString();
}
bool showsVencimiento(const FacturaRow& r) { return r.isCredito() && !r.fechaven.isEmpty(); }
QString numero(const FacturaRow& r) { return QStringLiteral("#") + QString::number(r.facturaid); }
// An absent total is written as zero.
QString total(const FacturaRow& r) { return formatNumberEs(r.totalfac.value_or(0.0), 2); }

// "fecha • metodo" of a paid invoice.
QString estadoLine(const FacturaRow& r) {
  // A pending invoice has no second line, whatever its payment fields hold.
  if (!r.isPaid()) return {};
  QString line = r.fechapag.trimmed();
  const QString metodo = r.metodopago.trimmed();
  if (!metodo.isEmpty()) line += QStringLiteral(" • ") + metodo;
  return line;
}

// Text and tone both follow isCredito, and the table column and the card's tags use the same cell.
Cell tipo(const FacturaRow& r) {
  Cell c(r.isCredito() ? Text3("Crédito", "Credit", "Crédito").now() : Text3("Contado", "Cash", "À vista").now());
  c.tone = ptable::lightTone(r.isCredito() ? AppTheme::caution() : AppTheme::success());
  return c;
}

// The bare badge, as the card shows it; the table column adds the second line and the tooltip to
// its own copy.
Cell estado(const FacturaRow& r) {
  const bool paid = r.isPaid();
  Cell c(paid ? Text3("Pagado", "Paid", "Pago").now() : Text3("Pendiente", "Pending", "Pendente").now());
  c.tone = ptable::lightTone(paid ? AppTheme::accountAction() : AppTheme::amber());
  c.icon = paid ? QStringLiteral("check_circle") : QStringLiteral("pending");
  return c;
}

// The defaults cover a plain column: normal weight, an unset colour and a width that keeps its
// size.
ptable::ColumnLook look(ptable::Kind kind, QFont::Weight weight = QFont::Normal,
                        const QColor& color = QColor(), ptable::Width width = ptable::Width::Keeps) {
  ptable::ColumnLook l;
  l.kind = kind;
  l.weight = weight;
  l.color = color;
  l.width = width;
  return l;
}

// The order must follow facturas::Column, because the view passes the clicked section number
// straight to the sort as a column. Swapping two entries here alone would sort by the wrong key.
QList<ptable::Column<FacturaRow>> columns() {
  using Row = const FacturaRow&;
  using ptable::Kind;
  return {
      {Text3("ID"), look(Kind::Text, QFont::DemiBold, AppTheme::primary()),
       [](Row r) { return Cell(numero(r)); }},
      {Text3("Fecha", "Date", "Data"), look(Kind::Text),
       [](Row r) { return Cell(r.fechafac.isNull() ? QString() : r.fechafac); }},
      {Text3("Tipo", "Type", "Tipo"), look(Kind::Tag),
       [](Row r) {
         Cell c = tipo(r);
         // The due date goes under the badge in the credit tone, for credit invoices that have
         // one.
         if (showsVencimiento(r)) {
           c.second = QStringLiteral("Vto: ") + r.fechaven;
           c.secondColor = AppTheme::caution();
         }
         return c;
       }},
      {Text3("Cliente", "Client", "Cliente"),
       look(Kind::Text, QFont::DemiBold, QColor(), ptable::Width::Gives),
       [](Row r) {
         Cell c(r.clientName.isNull() ? QStringLiteral("N/A") : r.clientName);
         // Empty for an invoice without a client number.
         c.second = cod(r);
         return c;
       }},
      {Text3("Moneda", "Currency", "Moeda"), look(Kind::Text), [](Row r) { return Cell(r.moneda); }},
      {Text3("Total"), look(Kind::Text, QFont::Bold, AppTheme::badgeText()),
       [](Row r) { return Cell(total(r)); }},
      {Text3("Estado"), look(Kind::Tag),
       [](Row r) {
         // The id "estado" after this function is what a click on the cell reports, and the view's
         // activated() compares against the same text.
         Cell c = estado(r);
         c.second = estadoLine(r);
         // Leaves early, because the payment date, method and receipt below exist for paid
         // invoices alone.
         if (!r.isPaid()) {
           c.tooltip = QStringLiteral("Pendiente de pago (clic para registrar pago)");
           return c;
         }
         c.tooltip = QStringLiteral("Pagado el ") + estadoLine(r);
         const QString comp = r.nrocomprobante.trimmed();
         if (!comp.isEmpty()) c.tooltip += QStringLiteral(" • Comp: ") + comp;
         c.tooltip += QStringLiteral(" (clic para cambiar)");
         return c;
       },
       QStringLiteral("estado")},
      {Text3("Opciones"), ptable::buttonsLook(), {}},
  };
}

ptable::CardContent card(const FacturaRow& r) {
  ptable::CardContent c;
  Cell chip(numero(r));
  chip.tone = {AppTheme::primary(), AppTheme::chipFill()};
  // The positions count: cardLook makes the tag at index 2, the payment badge, the clickable one.
  c.tags = {chip, tipo(r), estado(r)};
  c.corner = Cell(r.fechafac);
  c.person = Cell(r.clientName.isNull() ? QStringLiteral("Sin Cliente") : r.clientName);
  c.person.second = cod(r);
  // Trimmed, because a missing currency would leave a space before the amount.
  c.left = {QStringLiteral("Total Facturado"),
            Cell(((r.moneda.isNull() ? QString() : r.moneda) + QLatin1Char(' ') + total(r)).trimmed())};
  c.left.value.color = AppTheme::badgeText();
  // Otherwise c.right keeps its default content.
  if (showsVencimiento(r)) {
    c.right = {QStringLiteral("Vencimiento"), Cell(r.fechaven)};
    c.right.value.weight = QFont::DemiBold;
    c.right.value.color = AppTheme::caution();
  }
  return c;
}

}  // namespace

Model* makeModel(QObject* parent) { return new Model(columns(), card, parent); }

ptable::CardLook cardLook() {
  ptable::CardLook l;
  l.height = 166;
  l.buttons = ptable::CardLook::Buttons::Beside;
  // Counted from zero in the tags of card(): 0 is the number, 1 the type, 2 the payment state. It
  // has to change with their order.
  l.clickTag = 2;
  l.clickId = QStringLiteral("estado");
  return l;
}

}  // namespace facturas
