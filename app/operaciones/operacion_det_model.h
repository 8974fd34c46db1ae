// One property of an operation: a row of operacionesdet joined with its
// property. Read only; the operation form writes the link as a plain map of
// idOpDet, CodigoCon and CodigoIn.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct OperacionDet {
  std::optional<qint64> idOpDet;
  qint64 CodigoCon = 0;  // operation number
  qint64 CodigoIn = 0;   // property id
  std::optional<QString> descripcionIn;
  std::optional<QString> tipoIn;
  std::optional<QString> ciudadIn;
  std::optional<double> valorven;  // the property's sale value

  static OperacionDet fromMap(const RowView& row);
};
