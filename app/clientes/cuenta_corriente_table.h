// The account statement's two tables and their cards, declared for the
// painted-table kit. Invoices: the number (bold), the date, the type, the
// total, the state chip (teal "Pagado (fecha • método)" or amber
// "Pendiente"), the balance (red while above 0, else teal) and the "PDF"
// button. Instalments: the operation with its type, "Cuota n / N", the due
// date, the amount, the chip (green or orange), the balance and the
// "Recibo" button. Every column keeps its content's width; the table
// scrolls sideways when they do not fit. The row button's id is "print".
// User-interface thread only.
#pragma once

#include "clientes/cuenta_corriente.h"
#include "widgets/painted_table/table_model.h"
#include "widgets/reference_list/reference_list_delegates.h"

namespace cuentatable {

enum Column { Numero, Fecha, Tipo, Monto, Estado, Saldo, Imprimir, ColumnCount };

using Model = ptable::TableModelOf<cuenta::Row, cuenta::Rows>;

Model* makeModel(cuenta::Rows::Kind kind, QObject* parent);
ptable::CardLook cardLook();
// The row's one button: the invoice's PDF or the instalment's receipt, with
// its tooltip (the cards' too).
QList<reflist::IconButton> printButton(cuenta::Rows::Kind kind);

}  // namespace cuentatable
