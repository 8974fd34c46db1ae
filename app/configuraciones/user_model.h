// A user account (table users). `password` holds the stored one-way hash in
// a record read from the table, and the password as typed in a record that
// the user form hands to insertUser/updateUser, which hash it.
#pragma once

#include "utils/record_fields.h"

struct User {
  QString codigoUsu;
  QString descripcionUsu;
  QString password;

  static User fromMap(const RowView& row);
  RecordMap toMap() const;
};
