/*
 * Maps an invoice header to and from its table row. Reading accepts older rows with capitalised
 * keys, and writing uses the lower-case names, so a row that is read and saved again comes out in
 * the current form.
 */
#include "clientes/facturacion_cab_model.h"

using namespace fields;

namespace {

// The lower-case column, or the capitalised key of older rows when that is null.
QString keyWithFallback(const RowView& row, const QString& key, const QString& fallbackKey) {
  // Returns the key and not the value, so each caller can apply its own reader to it. An empty
  // text in the lower-case column is not null and still wins.
  return row.value(key).isNull() ? fallbackKey : key;
}

}  // namespace

FacturacionCab FacturacionCab::fromMap(const RowView& row) {
  FacturacionCab f;
  f.facturaid = intOrNone(row, "facturaid");
  f.fechafac = requiredText(row, "fechafac");
  f.tipofac = requiredText(row, "tipofac");
  f.clienteid = requiredInt(row, "clienteid");
  f.moneda = requiredText(row, "moneda");
  f.totalfac = numberToRealOrNoneLenient(row, "totalfac");
  f.fechaven = textOrNone(row, keyWithFallback(row, "fechaven", "FechaVen"));
  f.fechapag = textOrNone(row, keyWithFallback(row, "fechapag", "FechaPag"));
  const QString days = keyWithFallback(row, "diasc", "DiasC");
  // The guard leaves diasc as none when neither key holds a value.
  if (!row.value(days).isNull()) f.diasc = requiredNumberToInt(row, days);
  f.metodopago = textOrNone(row, "metodopago");
  f.nrocomprobante = textOrNone(row, "nrocomprobante");
  return f;
}

// Not an exact inverse of fromMap: a total or credit days that were none read back as 0.
RecordMap FacturacionCab::toMap() const {
  return {{"facturaid", orNull(facturaid)},
          {"fechafac", fechafac},
          {"tipofac", tipofac},
          {"clienteid", clienteid},
          {"moneda", moneda},
          {"totalfac", totalfac.value_or(0.0)},
          {"fechaven", orNull(fechaven)},
          {"fechapag", orNull(fechapag)},
          {"diasc", diasc.value_or(0)},
          {"metodopago", orNull(metodopago)},
          {"nrocomprobante", orNull(nrocomprobante)}};
}

bool FacturacionCab::isPaid() const { return fechapag && !fechapag->trimmed().isEmpty(); }
