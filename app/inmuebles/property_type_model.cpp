/*
 * Converts a property type between row, record and text through the shared coded-record helpers;
 * an unset code is written as null.
 */
#include "inmuebles/property_type_model.h"

PropertyType PropertyType::fromMap(const RowView& row) {
  auto [code, description] = fields::readCoded(row, "codigoTyp", "descripcionTipo");
  return {code, description};
}

RecordMap PropertyType::toMap() const {
  return {{"codigoTyp", fields::orNull(codigoTyp)}, {"descripcionTipo", descripcionTipo}};
}

QString PropertyType::toString() const {
  return fields::codedText("PropertyType", "codigoTyp", codigoTyp, "descripcionTipo", descripcionTipo);
}
