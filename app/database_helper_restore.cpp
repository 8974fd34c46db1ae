// Replacing the database file by a backup the user chose.
//
// The restore runs on a worker thread (never the user-interface thread, never
// the database thread) and waits there for the closing and reopening. While
// it runs every caller of database() waits at the restore gate. The live
// database is never lost: the chosen file is checked before anything is
// touched, the former file and its companions are kept as ".bak_temp" until
// the restored file has been reopened and answers, and any failure puts them
// back and reopens them.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>

#include "database_helper.h"

namespace {

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

std::atomic_bool restoreRunning{false};

[[noreturn]] void fail(const QString& message) { throw db::DatabaseError(message); }

const QString kNotADatabase =
    QStringLiteral("El archivo seleccionado no parece ser una base de datos SQLite válida.");

// The SQLite header, then a read-only opening and PRAGMA quick_check.
void checkIsDatabase(const QString& source) {
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3\0", 16))
    fail(kNotADatabase);
  file.close();

  sqlite3* handle = nullptr;
  const QByteArray path = QFile::encodeName(source);
  QString problem;
  if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problem = QString::fromUtf8(sqlite3_errmsg(handle));
  } else {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
      problem = QString::fromUtf8(sqlite3_errmsg(handle));
    } else {
      int rc;
      QStringList lines;
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
      if (rc != SQLITE_DONE)
        problem = QString::fromUtf8(sqlite3_errmsg(handle));
      else if (lines != QStringList{QStringLiteral("ok")})
        problem = lines.join(QStringLiteral("; "));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(handle);
  if (!problem.isEmpty()) fail(kNotADatabase + QStringLiteral(" (") + problem + QStringLiteral(")"));
}

bool samePath(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void removeIfExists(const QString& path) {
  if (QFileInfo::exists(path) && !QFile::remove(path)) fail(QStringLiteral("No se pudo borrar ") + path);
}

void moveFile(const QString& from, const QString& to) {
  removeIfExists(to);
  if (!QFile::rename(from, to)) fail(QStringLiteral("No se pudo mover ") + from + QStringLiteral(" a ") + to);
}

// Clears the running flag when the restore ends, on every path.
struct RunningGuard {
  ~RunningGuard() { restoreRunning = false; }
};

}  // namespace

QFuture<void> DatabaseHelper::restoreBackup(const QString& sourcePath) {
  if (restoreRunning.exchange(true))
    return QtFuture::makeExceptionalFuture<void>(
        db::DatabaseError(QStringLiteral("Ya hay una restauración en curso.")));
  // From here on every caller of database() waits, also while the chosen file is checked.
  const auto gate = _beginRestore();
  return QtConcurrent::run([this, sourcePath, gate] {
    RunningGuard running;
    try {
      _runRestore(sourcePath);
    } catch (...) {
      _endRestore(gate);
      throw;
    }
    _endRestore(gate);
  });
}

void DatabaseHelper::_runRestore(const QString& source) {
  const QFileInfo info(source);
  if (!info.exists() || !info.isFile()) fail(QStringLiteral("El archivo seleccionado no existe: ") + source);
  if (info.size() < 100) fail(kNotADatabase);
  const QString dbPath = getDatabasePath();
  if (samePath(source, dbPath) || samePath(source, dbPath + QStringLiteral(".bak_temp")))
    fail(QStringLiteral("El archivo seleccionado es la base de datos en uso."));
  checkIsDatabase(source);

  closeDatabase().waitForFinished();
  QThread::msleep(150);

  // Keep the former file and its companions aside until the restored file works.
  const QString temp = dbPath + QStringLiteral(".bak_temp");
  const bool hadFormer = QFileInfo::exists(dbPath);
  if (hadFormer) {
    removeIfExists(temp);
    if (!QFile::copy(dbPath, temp)) {
      QFile::remove(temp);  // a partial copy; the former file is untouched
      fail(QStringLiteral("No se pudo copiar ") + dbPath);
    }
  }
  QStringList movedCompanions;
  db::Database restored;
  try {
    for (const char* suffix : kCompanions) {
      if (QFileInfo::exists(dbPath + suffix)) {
        moveFile(dbPath + suffix, temp + suffix);
        movedCompanions << suffix;
      }
    }
    removeIfExists(dbPath);
    if (!QFile::copy(source, dbPath)) fail(QStringLiteral("No se pudo copiar ") + source);
    QFile(dbPath).setPermissions(QFile(dbPath).permissions() | QFile::WriteOwner);

    restored = _initDatabase().result();
    const auto check = restored.rawQuery(QStringLiteral("PRAGMA quick_check")).result();
    if (check.isEmpty() || check.first().first().toString() != QStringLiteral("ok")) fail(kNotADatabase);
    _setCachedDatabase(restored);

    if (hadFormer) QFile::remove(temp);
    for (const QString& suffix : movedCompanions) QFile::remove(temp + suffix);
  } catch (...) {
    // Put the former file back and reopen it; its own failure replaces the first error.
    if (restored.isValid()) restored.close().waitForFinished();
    _setCachedDatabase(db::Database());
    for (const char* suffix : kCompanions) QFile::remove(dbPath + suffix);
    if (hadFormer && QFileInfo::exists(temp)) {
      moveFile(temp, dbPath);
      for (const QString& suffix : movedCompanions) moveFile(temp + suffix, dbPath + suffix);
    } else if (!hadFormer) {
      QFile::remove(dbPath);  // only the failed copy of the chosen file
    }
    _setCachedDatabase(_initDatabase().result());
    throw;
  }
}
