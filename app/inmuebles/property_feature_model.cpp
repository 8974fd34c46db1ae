/*
 * Converts a property feature to and from a record under the same two column names, passing an
 * optional code through fields::orNull when writing.
 */
#include "inmuebles/property_feature_model.h"

PropertyFeature PropertyFeature::fromMap(const RowView& row) {
  auto [code, description] = fields::readCoded(row, "codigoCar", "descripcionCar");
  return {code, description};
}

RecordMap PropertyFeature::toMap() const {
  return {{"codigoCar", fields::orNull(codigoCar)}, {"descripcionCar", descripcionCar}};
}

QString PropertyFeature::toString() const {
  return fields::codedText("PropertyFeature", "codigoCar", codigoCar, "descripcionCar", descripcionCar);
}
