/*
 * Maps the company profile to and from database records under the same column keys in both
 * directions. The values in fromMap must follow the order in which the struct declares its fields,
 * because aggregate initialization matches them by position.
 */
#include "configuraciones/empresa_model.h"

Empresa Empresa::fromMap(const RowView& row) {
  auto text = [&](const char* key) { return fields::textFormOr(row, key, ""); };
  return {fields::intOrNone(row, "id"),
          text("nombre"),
          text("ruc"),
          text("direccion"),
          text("telefono"),
          text("ciudad"),
          text("pais"),
          text("email"),
          text("actividad"),
          text("sitioWeb")};
}

RecordMap Empresa::toMap() const {
  return {{"id", id.value_or(1)},   {"nombre", nombre},    {"ruc", ruc},   {"direccion", direccion},
          {"telefono", telefono},   {"ciudad", ciudad},    {"pais", pais}, {"email", email},
          {"actividad", actividad}, {"sitioWeb", sitioWeb}};
}
