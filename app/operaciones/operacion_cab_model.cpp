/*
 * Converts an operation header between a query row and a column map. The fallbacks in fromMap()
 * repeat the struct's member initialisers, so both have to change together.
 */
#include "operaciones/operacion_cab_model.h"

using namespace fields;

OperacionCab OperacionCab::fromMap(const RowView& row) {
  OperacionCab o;
  o.CodigoCon = numberToIntOrNone(row, "CodigoCon");
  o.Fecha = textFormOr(row, "Fecha", "");
  o.CodigoCli = numberToIntOr(row, "CodigoCli", 0);
  o.TipoOpe = textFormOr(row, "TipoOpe", "Venta");
  o.TipoVen = textFormOr(row, "TipoVen", "Contado");
  o.Moneda = textFormOr(row, "Moneda", "USD");
  o.ValorOpe = numberToReal(row, "ValorOpe", 0.0);
  o.CantidadC = numberToIntOr(row, "CantidadC", 1);
  o.MontoCuota = numberToReal(row, "MontoCuota", 0.0);
  return o;
}

// CodigoCon keeps its key even without a number, unlike CuotaID in OpeCuota::toMap(), which is
// left out when unset.
RecordMap OperacionCab::toMap() const {
  return {{"CodigoCon", orNull(CodigoCon)},
          {"Fecha", Fecha},
          {"CodigoCli", CodigoCli},
          {"TipoOpe", TipoOpe},
          {"TipoVen", TipoVen},
          {"Moneda", Moneda},
          {"ValorOpe", ValorOpe},
          {"CantidadC", CantidadC},
          {"MontoCuota", MontoCuota}};
}
