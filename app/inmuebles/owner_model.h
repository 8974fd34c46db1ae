// A property owner (table owners). `id` is none until SQLite assigns it.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct Owner {
  std::optional<qint64> id;
  QString nombreapellidoPro;
  QString nrodocumentoPro;
  QString direccionPro;
  QString ciudadPro;
  QString telefonoPro;
  QString emailPro;

  static Owner fromMap(const RowView& row);
  RecordMap toMap() const;
};
