// A photograph of a property (table property_images); `imagePath` is the
// full path of the copied image file.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct PropertyImage {
  std::optional<qint64> id;
  qint64 propertyId = 0;
  QString imagePath;
  QString caption;
  QString createdAt;
  qint64 isCover = 0;  // 0 or 1

  static PropertyImage fromMap(const RowView& row);
  // The five columns, then `id` only when the record has one, so inserting a
  // new photograph never names the key.
  RecordMap toMap() const;
  // A copy that takes each given value; an argument not given keeps the record's.
  PropertyImage copyWith(std::optional<qint64> newId = std::nullopt,
                         std::optional<qint64> newIsCover = std::nullopt) const;
};
