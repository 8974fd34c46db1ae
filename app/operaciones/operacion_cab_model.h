// An operation header (table operacionescab): a sale or rental of one or
// more properties to a client. Reads leniently: a missing or non-numeric
// key takes its default.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct OperacionCab {
  std::optional<qint64> CodigoCon;  // operation number
  QString Fecha;                    // "dd/MM/yyyy"
  qint64 CodigoCli = 0;             // client id
  QString TipoOpe = "Venta";        // "Venta" or "Alquiler"
  QString TipoVen = "Contado";      // "Contado" or "Cuotas"
  QString Moneda = "USD";
  double ValorOpe = 0.0;
  qint64 CantidadC = 1;     // number of instalments
  double MontoCuota = 0.0;  // instalment amount

  // Ignores the joined client keys of the operation queries.
  static OperacionCab fromMap(const RowView& row);
  RecordMap toMap() const;
};
