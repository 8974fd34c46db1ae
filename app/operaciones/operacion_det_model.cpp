/*
 * Fills an OperacionDet by position, so the values must stay in the struct's field order; an
 * absent code becomes 0.
 */
#include "operaciones/operacion_det_model.h"

using namespace fields;

OperacionDet OperacionDet::fromMap(const RowView& row) {
  return {numberToIntOrNone(row, "idOpDet"),  numberToIntOr(row, "CodigoCon", 0),
          numberToIntOr(row, "CodigoIn", 0),  textFormOrNone(row, "descripcionIn"),
          textFormOrNone(row, "tipoIn"),      textFormOrNone(row, "ciudadIn"),
          numberToRealOrNone(row, "valorven")};
}
