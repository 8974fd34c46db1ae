/*
 * Flattens an instalment into a map keyed by column; an unset CuotaID leaves its key out, while an
 * unset FechaPay keeps its key.
 */
#include "operaciones/ope_cuota_model.h"

RecordMap OpeCuota::toMap() const {
  RecordMap m;
  if (CuotaID) m.insert("CuotaID", *CuotaID);
  m.insert("codigoCon", codigoCon);
  m.insert("codigocli", codigocli);
  m.insert("FechaCuo", FechaCuo);
  m.insert("FechaVen", FechaVen);
  const QString paid = FechaPay ? FechaPay->trimmed() : QString();
  m.insert("FechaPay", paid.isEmpty() ? QVariant() : QVariant(paid));
  m.insert("NroCuota", NroCuota);
  m.insert("MontoCuo", MontoCuo);
  return m;
}
