// A city (table cities), keyed by its code.
#pragma once

#include "utils/record_fields.h"

struct City {
  QString codigociu;
  QString descripcionciu;

  static City fromMap(const RowView& row);
  RecordMap toMap() const;
};
