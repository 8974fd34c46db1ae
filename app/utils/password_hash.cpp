#include "utils/password_hash.h"

#include <sodium.h>

#include <QByteArray>

#include <stdexcept>

#ifndef ZP_INITIAL_ADMIN_PASSWORD
#define ZP_INITIAL_ADMIN_PASSWORD "597"
#endif

namespace password {

namespace {

void ensureSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QString hash(const QString& plain) {
  ensureSodium();
  const QByteArray bytes = plain.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("not enough memory to hash the password");
  }
  return QString::fromLatin1(out);
}

bool verify(const QString& stored, const QString& typed) {
  if (!isHash(stored)) return false;
  ensureSodium();
  const QByteArray hashed = stored.toLatin1();
  const QByteArray bytes = typed.toUtf8();
  return crypto_pwhash_str_verify(hashed.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

bool isHash(const QString& text) {
  return text.size() < crypto_pwhash_STRBYTES &&
         (text.startsWith(QLatin1String("$argon2id$")) || text.startsWith(QLatin1String("$argon2i$")));
}

QString initialAdminPassword() {
  const QString fromEnv = qEnvironmentVariable("ZP_INITIAL_ADMIN_PASSWORD");
  if (!fromEnv.isEmpty()) return fromEnv;
  return QString::fromUtf8(ZP_INITIAL_ADMIN_PASSWORD);
}

}  // namespace password
