/*
 * Maps a user to and from its three table columns, passing the password through without hashing
 * it.
 */
#include "configuraciones/user_model.h"

User User::fromMap(const RowView& row) {
  return {fields::requiredText(row, "codigoUsu"), fields::requiredText(row, "descripcionUsu"),
          fields::requiredText(row, "password")};
}

RecordMap User::toMap() const {
  return {{"codigoUsu", codigoUsu}, {"descripcionUsu", descripcionUsu}, {"password", password}};
}
