/*
 * Turns the result of a database write into one of two callbacks, success or an error text.
 */
#include "configuraciones/save_outcome.h"

#include "db/database_error.h"

namespace save_outcome {

QString errorText(const std::exception& error) {
  if (const auto* db = dynamic_cast<const db::DatabaseError*>(&error)) return db->message();
  return QString::fromUtf8(error.what());
}

QString recordGone() { return QStringLiteral("el registro ya no existe (pudo haber sido eliminado)"); }

QFuture<bool> inserted(QFuture<qint64> rowId) {
  return rowId.then(QtFuture::Launch::Sync, [](qint64) { return true; });
}

// 1 changed row gives true, 0 gives false. If the write failed, this step is skipped and its
// exception travels on to watch.
QFuture<bool> updated(QFuture<int> changedRows) {
  return changedRows.then(QtFuture::Launch::Sync, [](int changed) { return changed > 0; });
}

void watch(QObject* context, QFuture<bool> written, std::function<void()> onSaved,
           std::function<void(const QString& error)> onFailed) {
  // The last handler also receives an exception thrown by onSaved, since it covers the step before
  // it.
  written
      .then(context,
            [onSaved, onFailed](bool ok) {
              if (ok)
                onSaved();
              else
                onFailed(recordGone());
            })
      .onFailed(context, [onFailed](const std::exception& error) { onFailed(errorText(error)); });
}

}  // namespace save_outcome
