/*
 * Reads an invoice line leniently where it can: missing amounts become 0, a missing note becomes
 * empty, and a missing imprimir becomes 1, so the note prints.
 */
#include "clientes/facturacion_det_model.h"

using namespace fields;

FacturacionDet FacturacionDet::fromMap(const RowView& row) {
  FacturacionDet d;
  d.idfacdet = intOrNone(row, "idfacdet");
  d.facturaid = requiredInt(row, "facturaid");
  d.codigocon = requiredText(row, "codigocon");
  d.cantidad = numberToReal(row, "cantidad", 0.0);
  d.preciouni = numberToReal(row, "preciouni", 0.0);
  d.subtotal = numberToReal(row, "subtotal", 0.0);
  d.imp = numberToReal(row, "imp", 0.0);
  d.nota = textFormOr(row, "nota", "");
  d.imprimir = numberToIntOr(row, "imprimir", 1);
  return d;
}
