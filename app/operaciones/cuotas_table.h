// The instalments dialog's table and cards, declared for the painted-table
// kit: "ID", the number in its circle with "Cuota n / N", the three dates
// (the due date red and bold when overdue, the payment with its method and
// voucher), the amount, the status chip that records or undoes a payment
// (click id "status") and the row buttons. Each row's status is judged on
// the dialog's "today". User-interface thread only.
#pragma once

#include <QDate>
#include <QVariantMap>

#include "operaciones/cuota_rules.h"
#include "widgets/painted_table/table_model.h"

namespace cuotastable {

enum Column { Id, Numero, FechaCuo, FechaVen, FechaPay, Monto, Estado, Opciones, ColumnCount };

using Model = ptable::TableModelOf<QVariantMap>;

// What the cells read besides their row; the dialog owns it and keeps it
// for as long as the model.
struct Context {
  QDate today;
  qint64 shown = 0;  // the number of instalments, as "Cuota 3 / 12" counts them
  QString currency = QStringLiteral("USD");
};

Model* makeModel(const Context* context, QObject* parent);
ptable::CardLook cardLook();

// "15.000,00 USD": the dialog's amount format.
QString money(const Context& context, double amount);
// "Cuota 3 / 12".
QString numberLine(const Context& context, const QVariantMap& row);
QString statusText(CuotaRules::Status status);

}  // namespace cuotastable
