// A feature linked to a property with a quantity (table property_property_features).
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct PropertyPropertyFeature {
  std::optional<qint64> id;
  qint64 propertyId = 0;
  qint64 featureId = 0;
  qint64 quantity = 0;

  // Further keys of the row (the joined featureDescription) are ignored.
  static PropertyPropertyFeature fromMap(const RowView& row);
  RecordMap toMap() const;
  QString toString() const;
};
