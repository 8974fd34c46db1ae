// A property status (table propertysta): a code assigned by SQLite and a description.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct PropertyStatus {
  std::optional<qint64> codigoEst;
  QString descripcionEst;

  static PropertyStatus fromMap(const RowView& row);
  RecordMap toMap() const;
  QString toString() const;
};
