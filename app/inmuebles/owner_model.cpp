#include "inmuebles/owner_model.h"

using namespace fields;

Owner Owner::fromMap(const RowView& row) {
  return {intOrNone(row, "id"),
          requiredText(row, "nombreapellidoPro"),
          requiredText(row, "nrodocumentoPro"),
          requiredText(row, "direccionPro"),
          requiredText(row, "ciudadPro"),
          requiredText(row, "telefonoPro"),
          requiredText(row, "emailPro")};
}

RecordMap Owner::toMap() const {
  return {{"id", orNull(id)},
          {"nombreapellidoPro", nombreapellidoPro},
          {"nrodocumentoPro", nrodocumentoPro},
          {"direccionPro", direccionPro},
          {"ciudadPro", ciudadPro},
          {"telefonoPro", telefonoPro},
          {"emailPro", emailPro}};
}
