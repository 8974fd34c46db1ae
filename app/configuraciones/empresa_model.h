// The company profile (table empresa, the row with id 1). Every text field
// reads null as "" and any other value as its text form.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct Empresa {
  std::optional<qint64> id;
  QString nombre;
  QString ruc;
  QString direccion;
  QString telefono;
  QString ciudad;
  QString pais;
  QString email;
  QString actividad;
  QString sitioWeb;

  static Empresa fromMap(const RowView& row);
  // Writes the record's id, or 1 when it has none.
  RecordMap toMap() const;
};
