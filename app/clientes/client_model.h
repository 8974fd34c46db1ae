// A client (table clients). `id` is none until SQLite assigns it.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct Client {
  std::optional<qint64> id;
  QString nombreap;
  QString nrodocumento;
  QString direccion;
  QString ciudad;
  QString telefono;
  QString email;

  static Client fromMap(const RowView& row);
  RecordMap toMap() const;
};
