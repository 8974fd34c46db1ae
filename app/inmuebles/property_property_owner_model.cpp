/*
 * Turns an owner link into a record for writing or a readable text; an unset id becomes null in
 * the record.
 */
#include "inmuebles/property_property_owner_model.h"

using namespace fields;

RecordMap PropertyPropertyOwner::toMap() const {
  return {{"id", orNull(id)}, {"propertyId", propertyId}, {"ownerId", ownerId}};
}

QString PropertyPropertyOwner::toString() const {
  return QStringLiteral("PropertyPropertyOwner(id: %1, propertyId: %2, ownerId: %3)")
      .arg(optionalText(id))
      .arg(propertyId)
      .arg(ownerId);
}
