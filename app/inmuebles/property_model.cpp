/*
 * Reads a property from a database row and writes it back as a record.
 */
#include "inmuebles/property_model.h"

using namespace fields;

Property Property::fromMap(const RowView& row) {
  Property p;
  p.idIn = intOrNone(row, "idIn");
  p.descripcionIn = requiredText(row, "descripcionIn");
  p.tipoIn = requiredText(row, "tipoIn");
  p.estadoIn = textOrEmpty(row, "estadoIn");
  p.direccionIn = requiredText(row, "direccionIn");
  p.ciudadIn = requiredText(row, "ciudadIn");
  // The optional tells a stored 0 from no value: 0 is kept, while no value leads to "m3", with 0.0
  // as the default.
  const auto land = numberToRealOrNone(row, "superficiet");
  p.superficiet = land ? *land : numberToReal(row, "m3", 0.0);
  p.superficiec = numberToReal(row, "superficiec", 0.0);
  p.valortasa = numberToReal(row, "valortasa", 0.0);
  p.valorven = numberToReal(row, "valorven", 0.0);
  p.moneda = textOrEmpty(row, "moneda");
  return p;
}

RecordMap Property::toMap() const {
  // A missing key is written as null, not left out. "m3" is not written, so an area read from
  // there is stored under superficiet.
  return {{"idIn", orNull(idIn)},
          {"descripcionIn", descripcionIn},
          {"tipoIn", tipoIn},
          {"estadoIn", estadoIn},
          {"direccionIn", direccionIn},
          {"ciudadIn", ciudadIn},
          {"superficiet", superficiet},
          {"superficiec", superficiec},
          {"valortasa", valortasa},
          {"valorven", valorven},
          {"moneda", moneda}};
}
