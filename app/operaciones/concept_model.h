// A billing concept with its tax percentage (table concepts).
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct Concept {
  std::optional<qint64> id;
  QString descripcionCon;
  double impuesto = 0.0;

  static Concept fromMap(const RowView& row);
  RecordMap toMap() const;
  QString toString() const;
};
