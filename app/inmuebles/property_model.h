// A property (table properties). Type, status and city hold the descriptions
// of the chosen catalogue entries, `moneda` the currency code.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct Property {
  std::optional<qint64> idIn;
  QString descripcionIn;
  QString tipoIn;
  QString estadoIn;
  QString direccionIn;
  QString ciudadIn;
  double superficiet = 0.0;  // land area
  double superficiec = 0.0;  // built area
  double valortasa = 0.0;    // appraised value
  double valorven = 0.0;     // sale value
  QString moneda;

  // A null land area falls back to the former column "m3" of older files.
  static Property fromMap(const RowView& row);
  RecordMap toMap() const;
};
