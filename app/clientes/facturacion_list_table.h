// The invoice list's table and cards, declared for the painted-table kit:
// the number, the date, the type badge (with the due date of a credit
// invoice under it), the client with his code, the currency, the total, the
// payment badge that records or reverts a payment (click id "estado", its
// date and method under it) and the row buttons. User-interface thread only.
#pragma once

#include "clientes/factura_row.h"
#include "widgets/painted_table/table_model.h"

namespace facturas {

using Model = ptable::TableModelOf<FacturaRow>;

Model* makeModel(QObject* parent);
ptable::CardLook cardLook();

}  // namespace facturas
