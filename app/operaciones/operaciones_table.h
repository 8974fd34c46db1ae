// The operations list's table and cards, declared for the painted-table kit:
// the nine columns (number, date, type and sale-type tags, the client with
// his document, currency tag, value, plan, the row buttons) and the card of a
// narrow window. The rows are the data store's operation rows.
// User-interface thread only.
#pragma once

#include <QVariantMap>

#include "widgets/painted_table/table_model.h"

namespace opstable {

enum Column { Numero, Fecha, TipoOpe, TipoVen, Cliente, Moneda, Valor, Plan, Opciones, ColumnCount };

using Model = ptable::TableModelOf<QVariantMap>;

// A model of the operations list's columns and cards.
Model* makeModel(QObject* parent);
ptable::CardLook cardLook();

// The texts of a row, in the language in force.
QString valueText(const QVariantMap& row);  // "USD 1.500,00"
QString planText(const QVariantMap& row);   // "12 x USD 125,00", or the single-payment text
bool isRental(const QVariantMap& row);
bool isInstalments(const QVariantMap& row);

}  // namespace opstable
