/*
 * Converts a status between row, record and text through the shared coded-record helpers. The key
 * names must be the same in both directions.
 */
#include "inmuebles/property_status_model.h"

PropertyStatus PropertyStatus::fromMap(const RowView& row) {
  auto [code, description] = fields::readCoded(row, "codigoEst", "descripcionEst");
  return {code, description};
}

RecordMap PropertyStatus::toMap() const {
  return {{"codigoEst", fields::orNull(codigoEst)}, {"descripcionEst", descripcionEst}};
}

QString PropertyStatus::toString() const {
  return fields::codedText("PropertyStatus", "codigoEst", codigoEst, "descripcionEst", descripcionEst);
}
