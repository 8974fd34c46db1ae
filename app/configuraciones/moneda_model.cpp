/*
 * Converts a currency between database record and struct, with the same two column keys each way,
 * and formats it as text.
 */
#include "configuraciones/moneda_model.h"

Moneda Moneda::fromMap(const RowView& row) {
  return {fields::requiredText(row, "codigoMon"), fields::requiredText(row, "descripcionMon")};
}

RecordMap Moneda::toMap() const { return {{"codigoMon", codigoMon}, {"descripcionMon", descripcionMon}}; }

QString Moneda::toString() const {
  return QStringLiteral("Moneda(codigoMon: %1, descripcionMon: %2)").arg(codigoMon, descripcionMon);
}
