// The data store's operations that the shell uses, in one place.
// Call from the user-interface thread only; every result is a future.
#pragma once

#include "configuraciones/user_model.h"
#include "database_helper.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace shell_data {

namespace detail {
// Until the query sections of the data store are in, these answer "nothing".
template <typename H>
QFuture<std::optional<User>> userByCode(H& h, const QString& code) {
  if constexpr (requires { h.getUserByCodigoUsu(code); }) return h.getUserByCodigoUsu(code);
  else return QtFuture::makeReadyFuture(std::optional<User>());
}
template <typename H>
QFuture<std::optional<QString>> setting(H& h, const QString& key) {
  if constexpr (requires { h.getAppSetting(key); }) return h.getAppSetting(key);
  else return QtFuture::makeReadyFuture(std::optional<QString>());
}
template <typename H>
QFuture<void> saveSetting(H& h, const QString& key, const QString& value) {
  if constexpr (requires { h.saveAppSetting(key, value); }) return h.saveAppSetting(key, value);
  else return QtFuture::makeReadyFuture();
}
template <typename H>
QFuture<qint64> count(H& h, int which) {
  if constexpr (requires { h.getPropertyCount(); }) {
    switch (which) {
      case 0: return h.getPropertyCount();
      case 1: return h.getClientCount();
      case 2: return h.getOwnerCount();
      case 3: return h.getFacturaCount();
      default: return h.getOperacionCount();
    }
  } else {
    return QtFuture::makeReadyFuture(qint64(0));
  }
}
}  // namespace detail

inline QFuture<std::optional<User>> getUserByCodigoUsu(const QString& code) {
  return detail::userByCode(DatabaseHelper::instance(), code);
}
inline QFuture<std::optional<QString>> getAppSetting(const QString& key) {
  return detail::setting(DatabaseHelper::instance(), key);
}
inline QFuture<void> saveAppSetting(const QString& key, const QString& value) {
  return detail::saveSetting(DatabaseHelper::instance(), key, value);
}
// 0 properties, 1 clients, 2 owners, 3 invoices, 4 operations.
inline QFuture<qint64> count(int which) { return detail::count(DatabaseHelper::instance(), which); }

}  // namespace shell_data
