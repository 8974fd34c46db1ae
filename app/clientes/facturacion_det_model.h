// An invoice line (table facturaciondet, possibly joined with its concept).
// Read only; the invoice form writes a line as a plain map of its nine
// columns. `codigocon` holds the concept's description.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct FacturacionDet {
  std::optional<qint64> idfacdet;
  qint64 facturaid = 0;
  QString codigocon;
  double cantidad = 0.0;
  double preciouni = 0.0;
  double subtotal = 0.0;
  double imp = 0.0;  // tax amount of the line
  QString nota;
  qint64 imprimir = 1;  // 1 print the note, 0 not

  // Ignores the joined keys conceptoDescripcion and conceptoImpuesto.
  static FacturacionDet fromMap(const RowView& row);
};
