// A currency (table moneda), keyed by its code.
#pragma once

#include "utils/record_fields.h"

struct Moneda {
  QString codigoMon;
  QString descripcionMon;

  static Moneda fromMap(const RowView& row);
  RecordMap toMap() const;
  QString toString() const;
};
