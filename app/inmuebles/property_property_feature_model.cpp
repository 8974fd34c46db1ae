/*
 * Carries one link between a feature and a property from a row to a record and back, and to a
 * text. Only the id may be absent.
 */
#include "inmuebles/property_property_feature_model.h"

using namespace fields;

PropertyPropertyFeature PropertyPropertyFeature::fromMap(const RowView& row) {
  return {intOrNone(row, "id"), requiredInt(row, "propertyId"), requiredInt(row, "featureId"),
          requiredInt(row, "quantity")};
}

RecordMap PropertyPropertyFeature::toMap() const {
  // A link without an id yet goes out with a null id.
  return {{"id", orNull(id)}, {"propertyId", propertyId}, {"featureId", featureId}, {"quantity", quantity}};
}

QString PropertyPropertyFeature::toString() const {
  return QStringLiteral("PropertyPropertyFeature(id: %1, propertyId: %2, featureId: %3, quantity: %4)")
      .arg(optionalText(id))
      .arg(propertyId)
      .arg(featureId)
      .arg(quantity);
}
