/*
 * Copies chosen photograph files into a folder under names not yet taken, and remembers the copies
 * that belong to an unsaved form. persist() does the file work and reports failure by throwing;
 * PhotoCopies::copy runs it on a worker thread, and a failure reaches the caller through the
 * future. The set of pending copies and the dropped flag are shared with the workers and are
 * touched only under the mutex.
 */
#include "inmuebles/property_photo_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <stdexcept>

#include "database_helper.h"
#include "inmuebles/worker_error.h"

namespace photo_files {

namespace {

qint64 nowMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

[[noreturn]] void fail(const QString& why) { throw std::runtime_error(why.toStdString()); }

}  // namespace

QString prefixFor(const std::optional<qint64>& idIn) {
  return idIn ? QStringLiteral("prop_") + QString::number(*idIn) : QStringLiteral("temp_prop");
}

QString extensionOf(const QString& sourcePath) {
  const QString name = QFileInfo(sourcePath).fileName();
  // The last point counts: "casa.tar.gz" gives ".gz", while "casa." gives ".jpg" because nothing
  // follows the point.
  const int dot = int(name.lastIndexOf(QLatin1Char('.')));
  // A name that starts with its only point (".profile") has no extension.
  if (dot <= 0 || dot == name.size() - 1) return QStringLiteral(".jpg");
  return name.mid(dot);
}

QString copyName(const QString& prefix, qint64 micros, const QString& sourcePath) {
  return prefix + QLatin1Char('_') + QString::number(micros) + extensionOf(sourcePath);
}

QString persist(const QString& sourcePath, const QString& folder, const QString& prefix) {
  const QFileInfo source(sourcePath);
  if (!source.exists()) fail(QStringLiteral("El archivo no existe: ") + sourcePath);
  if (!source.isFile()) fail(QStringLiteral("No es un archivo: ") + sourcePath);
  if (!source.isReadable()) fail(QStringLiteral("No se puede leer el archivo: ") + sourcePath);
  if (!QDir().mkpath(folder)) fail(QStringLiteral("No se pudo crear la carpeta ") + folder);
  const QDir dir(folder);
  qint64 micros = nowMicros();
  // The number in the name counts up from the current time: if the one ending in 1000 is taken,
  // 1001 is tried, for at most 1000 names.
  for (int attempt = 0; attempt < 1000; ++attempt, ++micros) {
    const QString target = dir.filePath(copyName(prefix, micros, sourcePath));
    if (QFileInfo::exists(target)) continue;  // never replace a file
    QFile file(sourcePath);
    // QFile::copy refuses an existing target, so a file created since the check above is not
    // overwritten either.
    if (file.copy(target)) return target;
    // Taken meanwhile: the next name. Any other failure ends the copy.
    if (!QFileInfo::exists(target))
      fail(QStringLiteral("No se pudo copiar el archivo: ") + file.errorString());
  }
  fail(QStringLiteral("No se encontró un nombre libre en ") + folder);
}

QString localPathOf(const QString& entry) {
  if (entry.isEmpty()) return QString();
  if (entry.startsWith(QLatin1Char('/'))) return entry;
  const QUrl url(entry);
  if (url.isLocalFile()) return url.toLocalFile();
  if (url.scheme().isEmpty()) return entry;
  return QString();
}

}  // namespace photo_files

PhotoCopies::PhotoCopies() : state_(std::make_shared<State>()) {}

QFuture<QString> PhotoCopies::copy(const QString& sourcePath, const QString& prefix, bool pending) {
  // The worker holds its own reference, so the mutex and the set outlive a PhotoCopies destroyed
  // during the copy.
  std::shared_ptr<State> state = state_;
  return QtConcurrent::run([state, sourcePath, prefix, pending] {
    return workerGuard([&] {
      const QString path = photo_files::persist(sourcePath, DatabaseHelper::propertyImagesFolder(), prefix);
      if (pending) {
        // Test and insert share one lock: a copy is either in the set when dropPending() runs or
        // sees dropped afterwards, so none slips between.
        QMutexLocker lock(&state->mutex);
        if (state->dropped) {
          QFile::remove(path);
          throw std::runtime_error("el formulario se cerró");
        }
        state->pending.insert(path);
      }
      return path;
    });
  });
}

void PhotoCopies::forget(const QString& path) {
  QMutexLocker lock(&state_->mutex);
  // Only a path still in the set is deleted; one released by keepPending() is left alone.
  if (state_->pending.remove(path)) QFile::remove(path);
}

void PhotoCopies::keepPending() {
  QMutexLocker lock(&state_->mutex);
  state_->pending.clear();
}

void PhotoCopies::dropPending() {
  QMutexLocker lock(&state_->mutex);
  state_->dropped = true;
  for (const QString& path : std::as_const(state_->pending)) QFile::remove(path);
  state_->pending.clear();
}
