// A property type (table propertytyp): a code assigned by SQLite and a description.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct PropertyType {
  std::optional<qint64> codigoTyp;
  QString descripcionTipo;

  static PropertyType fromMap(const RowView& row);
  RecordMap toMap() const;
  QString toString() const;
};
