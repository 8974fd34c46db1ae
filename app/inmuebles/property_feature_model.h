// A property feature (table propertyfea): a code assigned by SQLite and a description.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct PropertyFeature {
  std::optional<qint64> codigoCar;
  QString descripcionCar;

  static PropertyFeature fromMap(const RowView& row);
  RecordMap toMap() const;
  QString toString() const;
};
