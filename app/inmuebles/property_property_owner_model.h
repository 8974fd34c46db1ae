// An owner linked to a property (table property_property_owners). Written
// only: the screens read the rows of the joined owner-link query.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct PropertyPropertyOwner {
  std::optional<qint64> id;
  qint64 propertyId = 0;
  qint64 ownerId = 0;

  RecordMap toMap() const;
  QString toString() const;
};
