/*
 * Lays out the account statement for the shared table and card widgets. makeModel joins the
 * columns of one kind with the card function, and both turn a Row into cells through the same
 * small helpers, so table and card agree on amount, balance and state colour. Nothing is computed
 * or stored here: the figures come from the Rows a Row points to, which must stay alive and in
 * place while its Row is used.
 */
#include "clientes/cuenta_corriente_table.h"

#include "widgets/app_theme.h"

namespace cuentatable {

namespace {

using cuenta::Row;
using ptable::Cell;
using ptable::Text3;

bool isFacturas(const Row& r) { return r.rows->kind() == cuenta::Rows::Facturas; }

// The state's colour: teal or amber for an invoice, green or orange for an instalment.
QColor stateColor(const Row& r) {
  const bool paid = r.rows->paid(r.index);
  if (isFacturas(r)) return paid ? AppTheme::accountAction() : AppTheme::amber();
  return paid ? AppTheme::success() : AppTheme::caution();
}

// The caller supplies the paid wording, long in the table and short on the card; an unpaid row
// ignores it and reads "Pendiente" in the current language. The tone depends on the state alone.
Cell chip(const Row& r, const QString& paidText) {
  Cell c(r.rows->paid(r.index) ? paidText : Text3("Pendiente", "Pending", "Pendente").now());
  c.tone = ptable::lightTone(stateColor(r));
  return c;
}

Cell amount(const Row& r) {
  return Cell(cuenta::formatAmount(r.rows->currency(r.index), r.rows->amount(r.index)));
}

Cell balance(const Row& r) {
  const double b = r.rows->balance(r.index);
  Cell c(cuenta::formatAmount(r.rows->currency(r.index), b));
  // A paid row has balance 0 and so takes the settled colour, as does an unpaid row whose amount
  // is 0.
  c.color = b > 0 ? AppTheme::danger() : AppTheme::accountAction();
  return c;
}

// The payment line of a card: an invoice's payment date and method when
// paid; an instalment's due date, and its payment when paid.
Cell note(const Row& r) {
  const cuenta::Rows& rows = *r.rows;
  const bool paid = rows.paid(r.index);
  // Left empty for an unpaid row, so a method recorded without a payment date is not shown.
  const QString method = paid ? rows.method(r.index) : QString();
  QString line;
  if (isFacturas(r)) {
    // An unpaid invoice keeps an empty line, while an instalment always shows at least its due
    // date.
    if (paid) line = rows.payDate(r.index) + (method.isEmpty() ? QString() : QStringLiteral(" • ") + method);
  } else {
    // A paid instalment reads like "Vencimiento: 05/03/2025 • Pagado: 04/03/2025 (Efectivo)", and
    // the brackets go when there is no method.
    line = Text3("Vencimiento", "Due Date", "Vencimento").now() + QStringLiteral(": ") + rows.date(r.index);
    if (paid)
      line += QStringLiteral(" • Pagado: ") + rows.payDate(r.index) +
              (method.isEmpty() ? QString() : QStringLiteral(" (") + method + QLatin1Char(')'));
  }
  Cell c(line);
  if (paid) c.color = AppTheme::accountAction();
  return c;
}

ptable::ColumnLook look(QFont::Weight weight = QFont::Normal, ptable::Kind kind = ptable::Kind::Text) {
  ptable::ColumnLook l;
  l.kind = kind;
  l.weight = weight;
  return l;
}

QList<ptable::Column<Row>> columns(cuenta::Rows::Kind kind) {
  const bool facturas = kind == cuenta::Rows::Facturas;
  // Wraps a Rows getter that takes just a row number into a cell function, so plain text columns
  // need no lambda of their own.
  auto text = [](QString (cuenta::Rows::*of)(int) const) {
    return [of](const Row& r) { return Cell((r.rows->*of)(r.index)); };
  };
  const Text3 amountHeading = facturas ? Text3("Total") : Text3("Monto", "Amount", "Valor");
  // Both kinds have seven columns, and only the second and third differ in what they show: date
  // and type for an invoice, instalment and due date for an instalment. The last column has no
  // cell function because it holds the buttons.
  return {
      {facturas ? Text3("Factura #", "Invoice #", "Fatura #") : Text3("Operación", "Operation", "Operação"),
       look(QFont::Bold), text(&cuenta::Rows::number)},
      facturas ? ptable::Column<Row>(Text3("Fecha", "Date", "Data"), look(), text(&cuenta::Rows::date))
               : ptable::Column<Row>(
                     Text3("Cuota", "Installment", "Parcela"), look(),
                     [](const Row& r) { return Cell(r.rows->cuota(r.index, QStringLiteral("Cuota"))); }),
      facturas ? ptable::Column<Row>(Text3("Tipo", "Type", "Tipo"), look(), text(&cuenta::Rows::type))
               : ptable::Column<Row>(Text3("Vencimiento", "Due Date", "Vencimento"), look(),
                                     text(&cuenta::Rows::date)),
      {amountHeading, look(), amount},
      {Text3("Estado / Pago", "Status / Payment", "Status / Pagamento"),
       look(QFont::Normal, ptable::Kind::Tag),
       [](const Row& r) {
         // The paid text is built for unpaid rows too, and chip then drops it.
         return chip(r, cuenta::paidChip(r.rows->payDate(r.index), r.rows->method(r.index)));
       }},
      {Text3("Saldo", "Balance", "Saldo"), look(), balance},
      {facturas ? Text3("PDF") : Text3("Recibo"), ptable::buttonsLook(), {}},
  };
}

ptable::CardContent card(const Row& r) {
  ptable::CardContent c;
  Cell badge(r.rows->number(r.index));
  badge.tone = {AppTheme::primary(), AppTheme::chipFill()};
  c.tags = {badge};
  // An invoice has no instalment number, so its title joins date and type, while an instalment's
  // due date goes to the note line instead.
  c.title = isFacturas(r) ? Cell(r.rows->date(r.index) + QStringLiteral(" • ") + r.rows->type(r.index))
                          : Cell(r.rows->cuota(r.index, Text3("Cuota", "Installment", "Parcela").now()));
  c.corner = chip(r, Text3("Pagado", "Paid", "Pago").now());
  c.note = note(r);
  c.left = {isFacturas(r) ? QStringLiteral("Total") : Text3("Monto", "Amount", "Valor").now(), amount(r)};
  c.right = {Text3("Saldo", "Balance", "Saldo").now(), balance(r)};
  return c;
}

}  // namespace

Model* makeModel(cuenta::Rows::Kind kind, QObject* parent) { return new Model(columns(kind), card, parent); }

ptable::CardLook cardLook() {
  ptable::CardLook l;
  l.height = 154;
  l.buttons = ptable::CardLook::Buttons::Beside;
  // The band holds the line made by note(), which is empty for an unpaid invoice.
  l.noteBand = true;
  return l;
}

QList<reflist::IconButton> printButton(cuenta::Rows::Kind kind) {
  const bool facturas = kind == cuenta::Rows::Facturas;
  // Both kinds use the id "print", so only the icon and tooltip tell invoice and receipt apart.
  return {{QStringLiteral("print"), facturas ? QStringLiteral("picture_as_pdf") : QStringLiteral("receipt"),
           AppTheme::primary(),
           facturas ? QStringLiteral("Ver / Imprimir Factura") : QStringLiteral("Ver / Imprimir Recibo")}};
}

}  // namespace cuentatable
