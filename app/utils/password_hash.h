// One-way password hashes (libsodium's Argon2id string format).
//
// Thread rules: every function may be called from any thread. hash() and
// verify() are slow on purpose (tens of milliseconds): call them on the
// database thread or another worker, never on the user-interface thread.
#pragma once

#include <QString>

namespace password {

// A salted hash of the password as typed ("$argon2id$..."). Throws
// std::runtime_error when the system has not enough memory for it.
QString hash(const QString& plain);

// True when the typed password matches the stored hash. A stored text that
// is no hash never matches.
bool verify(const QString& stored, const QString& typed);

// True when the text has the form of a stored hash.
bool isHash(const QString& text);

// The password of the administrator account that the data store seeds: the
// environment variable ZP_INITIAL_ADMIN_PASSWORD when it is set and not
// empty, else the build setting of the same name, else "597".
QString initialAdminPassword();

}  // namespace password
