/*
 * Converts a city between a table row and its struct, using the same two column names both ways.
 */
#include "ciudades/city_model.h"

City City::fromMap(const RowView& row) {
  return {fields::requiredText(row, "codigociu"), fields::requiredText(row, "descripcionciu")};
}

RecordMap City::toMap() const { return {{"codigociu", codigociu}, {"descripcionciu", descripcionciu}}; }
