/*
 * Converts a client between a database row and a record, field by field under the same seven
 * column names.
 */
#include "clientes/client_model.h"

using namespace fields;

Client Client::fromMap(const RowView& row) {
  // The values fill the members by position, so their order must follow the declaration in Client.
  return {intOrNone(row, "id"),           requiredText(row, "nombreap"), textOrEmpty(row, "nrodocumento"),
          requiredText(row, "direccion"), requiredText(row, "ciudad"),   requiredText(row, "telefono"),
          requiredText(row, "email")};
}

RecordMap Client::toMap() const {
  return {{"id", orNull(id)},       {"nombreap", nombreap}, {"nrodocumento", nrodocumento},
          {"direccion", direccion}, {"ciudad", ciudad},     {"telefono", telefono},
          {"email", email}};
}
