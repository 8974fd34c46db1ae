// Replacing the database file by a backup the user chose, and the bytes and
// the file of a backup.
//
// The restore runs on a worker thread (never the user-interface thread, never
// the database thread) and waits there for the closing and reopening. While
// it runs every caller of database() waits at the restore gate. The live
// database is never lost:
// - the chosen file is checked before anything is touched: a SQLite file
//   that passes quick_check, with a user_version this program wrote (1 to 22);
// - it is copied beside the database first, so the swap itself is two
//   renames: the former file becomes "<database>.bak_temp", the copy takes the
//   database's name;
// - before the first rename a mark, "<database>.restore_in_progress", is
//   written and flushed to disk: while it is there the restore has not
//   committed. It goes once the restored file has been opened (upgraded) and
//   holds every table; that removal is the commit. Any failure before puts
//   the former file back and reopens it;
// - a process killed before the commit leaves the mark, and the next opening
//   (recoverInterruptedRestore) puts the former file back;
// - ".bak_temp" without the mark is the safety copy of a committed restore:
//   it is removed, never put back. When it cannot be removed (another program
//   holds it) the restore still succeeds, the next opening tries again and
//   logs the outcome, and the database opens in any case.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <filesystem>

#include "database_helper.h"
#include "database_schema.h"

namespace {

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};
const QLatin1String kTempSuffix(".bak_temp");
// Present from before the former file is moved aside until the restore commits.
const QLatin1String kSwapMarkSuffix(".restore_in_progress");
// What the mark holds when there was no former file to move aside.
const QByteArray kNoFormerFile("none\n");
// The chosen file's copy beside the database, before it takes the database's name.
const QLatin1String kStagedSuffix(".restore_new");
// A backup's copy of the database, between its checkpoint and its target.
const QLatin1String kSnapshotSuffix(".backup_snapshot");

std::atomic_bool restoreRunning{false};

QMutex observerMutex;
std::function<void(DatabaseHelper::RestoreStep)> stepObserver;

void reached(DatabaseHelper::RestoreStep step) {
  std::function<void(DatabaseHelper::RestoreStep)> observer;
  {
    QMutexLocker lock(&observerMutex);
    observer = stepObserver;
  }
  if (observer) observer(step);
}

[[noreturn]] void fail(const QString& message) { throw db::DatabaseError(message); }

const QString kNotADatabase =
    QStringLiteral("El archivo seleccionado no parece ser una base de datos SQLite válida.");

// A read-only look at a SQLite file with raw handles, outside the database
// thread: the chosen file is never opened by the access layer before it is
// the database.
class RawFile {
 public:
  explicit RawFile(const QString& path, int flags = SQLITE_OPEN_READONLY) {
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle_, flags, nullptr) != SQLITE_OK)
      problem_ = error();
    else
      sqlite3_busy_timeout(handle_, db::kBusyTimeoutMs);  // a short lock of another program is waited for
  }
  ~RawFile() { sqlite3_close(handle_); }
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  // The first column of every row; sets problem() on failure.
  QStringList column(const char* sql) {
    QStringList out;
    if (!problem_.isEmpty()) return out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      problem_ = error();
      return out;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
      out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    if (rc != SQLITE_DONE) problem_ = error();
    sqlite3_finalize(stmt);
    return out;
  }
  const QString& problem() const { return problem_; }

 private:
  QString error() const {
    return handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QStringLiteral("out of memory");
  }
  sqlite3* handle_ = nullptr;
  QString problem_;
};

const QString kOtherProgram = QStringLiteral(
    "El archivo seleccionado es una base de datos SQLite de otro programa, no una copia de seguridad de este "
    "sistema.");

// The tables every release of this program has had; the upgrades of older
// files build on them.
const char* const kCoreTables[] = {"clients", "properties", "users"};

// The SQLite header, quick_check, and a schema version of this program; a
// file that needs an upgrade must hold the tables it builds on.
void checkIsDatabaseOfThisProgram(const QString& source) {
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly))
    fail(QStringLiteral("No se pudo leer el archivo seleccionado ") + source + QStringLiteral(": ") +
         file.errorString());
  if (file.read(16) != QByteArray("SQLite format 3\0", 16)) fail(kNotADatabase);
  file.close();

  RawFile raw(source);
  const QStringList check = raw.column("PRAGMA quick_check");
  const QStringList version = raw.column("PRAGMA user_version");
  const QStringList tables = raw.column("SELECT lower(name) FROM sqlite_master WHERE type = 'table'");
  if (!raw.problem().isEmpty())
    fail(kNotADatabase + QStringLiteral(" (") + raw.problem() + QStringLiteral(")"));
  if (check != QStringList{QStringLiteral("ok")})
    fail(kNotADatabase + QStringLiteral(" (") + check.join(QStringLiteral("; ")) + QStringLiteral(")"));
  const int stored = version.value(0).toInt();
  if (stored <= 0) fail(kOtherProgram);
  if (stored > DatabaseHelper::kVersion)
    fail(
        QStringLiteral("El archivo seleccionado es de una versión más reciente del sistema (esquema %1; esta "
                       "versión usa el %2).")
            .arg(stored)
            .arg(DatabaseHelper::kVersion));
  if (stored < DatabaseHelper::kVersion)
    for (const char* table : kCoreTables)
      if (!tables.contains(QLatin1String(table))) fail(kOtherProgram);
}

// The tables of the current schema, by the names in their CREATE statements.
QStringList schemaTables() {
  static const QStringList names = [] {
    QStringList out;
    for (const char* create : {schema::kClients,
                               schema::kProperties,
                               schema::kUsers,
                               schema::kOwners,
                               schema::kPropertySta,
                               schema::kPropertyFea,
                               schema::kPropertyTyp,
                               schema::kPropertyPropertyFeatures,
                               schema::kPropertyPropertyOwners,
                               schema::kPropertyImages,
                               schema::kEmpresa,
                               schema::kConcepts,
                               schema::kMoneda,
                               schema::kFacturacionCab,
                               schema::kFacturacionDet,
                               schema::kCities,
                               schema::kOperacionesCab,
                               schema::kOperacionesDet,
                               schema::kOpeCuotas,
                               schema::kAppSettings}) {
      const QString sql = QString::fromUtf8(create).simplified();  // "CREATE TABLE name (...)"
      out << sql.section(QLatin1Char(' '), 2, 2).section(QLatin1Char('('), 0, 0);
    }
    return out;
  }();
  return names;
}

// The restored file, opened and upgraded: it must answer quick_check and hold every table.
void checkRestored(const db::Database& restored) {
  const db::Rows check = restored.rawQuery(QStringLiteral("PRAGMA quick_check")).result();
  if (check.isEmpty() || check.first().first().toString() != QStringLiteral("ok")) fail(kNotADatabase);
  QStringList present;
  for (const db::Row& row :
       restored.rawQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")).result())
    present << row.value(QStringLiteral("name")).toString();
  QStringList missing;
  for (const QString& table : schemaTables())
    if (!present.contains(table, Qt::CaseInsensitive)) missing << table;
  if (!missing.isEmpty())
    fail(QStringLiteral("El archivo seleccionado no es una copia de seguridad de este sistema: le faltan las "
                        "tablas ") +
         missing.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

// The path as the file system resolves it: the file's own when it exists
// (links followed), else its folder's, joined with its name; a link to a
// file not there yet resolves to where it points.
QString resolved(const QString& path, int depth = 0) {
  const QFileInfo info(path);
  if (info.exists()) return info.canonicalFilePath();
  if (info.isSymLink() && depth < 16) return resolved(info.symLinkTarget(), depth + 1);
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

// The live file and every file of the data store that lies beside it under its name.
bool isDatabaseFile(const QString& path, const QString& dbPath) {
  const QString target = resolved(path);
  const QString live = resolved(dbPath);
  if (target == live) return true;
  for (const char* suffix : kCompanions)
    if (target == live + QLatin1String(suffix)) return true;
  return target == live + kTempSuffix || target == live + kStagedSuffix || target == live + kSnapshotSuffix ||
         target == live + kSwapMarkSuffix;
}

void removeIfExists(const QString& path) {
  QFile file(path);
  if (file.exists() && !file.remove())
    fail(QStringLiteral("No se pudo borrar ") + path + QStringLiteral(": ") + file.errorString());
}

// Removes a file that only takes room; a failure is logged, and the next
// opening tries again (and logs the removal of what an earlier one left).
void removeLeftover(const QString& path, const QString& what, bool logRemoval = true) {
  QFile file(path);
  if (!file.exists()) return;
  if (file.remove()) {
    if (logRemoval) qDebug().noquote() << QStringLiteral("Se borró %1: %2").arg(what, path);
  } else {
    qWarning().noquote() << QStringLiteral(
                                "No se pudo borrar %1 %2: %3. Se intentará de nuevo en la próxima apertura.")
                                .arg(what, path, file.errorString());
  }
}

// Makes the names in the folder of `path` (a rename, a new or removed file) durable.
void syncFolder(const QString& path) {
  const int fd =
      ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The mark that the swap is under way, on disk before the first rename.
void writeSwapMark(const QString& mark, bool formerFileExists) {
  QFile file(mark);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(formerFileExists ? QByteArray("former\n") : kNoFormerFile) < 0 || !file.flush() ||
      ::fsync(file.handle()) != 0)
    fail(QStringLiteral("No se pudo preparar la restauración en ") + mark + QStringLiteral(": ") +
         file.errorString());
  file.close();
  syncFolder(mark);
}

// Whether the mark says that the database had no file before the restore.
// A mark cut short while it was written says nothing of the kind: the swap
// had not started then.
bool markSaysNoFormerFile(const QString& mark) {
  QFile file(mark);
  return file.open(QIODevice::ReadOnly) && file.readAll() == kNoFormerFile;
}

// Renames in one step, replacing a file at `to`.
void moveOver(const QString& from, const QString& to) {
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
  if (error)
    fail(QStringLiteral("No se pudo mover ") + from + QStringLiteral(" a ") + to + QStringLiteral(": ") +
         QString::fromLocal8Bit(error.message().c_str()));
}

// Copies the bytes of `from` into the open file `to`: in the kernel where it
// can, else through a buffer.
QString copyContents(QFile& from, QFile& to) {
  const qint64 size = from.size();
  qint64 done = 0;
#ifdef Q_OS_LINUX
  while (done < size) {
    const ssize_t n = ::copy_file_range(from.handle(), nullptr, to.handle(), nullptr, size_t(size - done), 0);
    if (n <= 0) break;  // not supported here, or an error the plain copy reports
    done += n;
  }
  if (done == size) return {};
  if (!from.seek(done) || !to.seek(done)) return from.errorString();
#endif
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  while (done < size) {
    const qint64 n = from.read(buffer.data(), buffer.size());
    if (n <= 0) return from.errorString();
    if (to.write(buffer.constData(), n) != n) return to.errorString();
    done += n;
  }
  return to.flush() ? QString() : to.errorString();
}

// After the closing, the former file should stand alone. One opening folds
// in a hot journal or a write-ahead log that a crash left; a journal that
// SQLite then leaves is stale (its header cleared) unless another program
// holds the file for writing, and a log that stays after the closing is
// another program's.
void settleFormer(const QString& dbPath) {
  bool any = false;
  for (const char* suffix : kCompanions) any = any || QFileInfo::exists(dbPath + suffix);
  if (!any || !QFileInfo::exists(dbPath)) return;
  const QString inUse =
      QStringLiteral("La base de datos está abierta en otro programa; ciérrelo y vuelva a intentarlo.");
  {
    RawFile raw(dbPath, SQLITE_OPEN_READWRITE);
    raw.column("SELECT count(*) FROM sqlite_master");
    raw.column("BEGIN IMMEDIATE");  // fails while another connection writes
    if (!raw.problem().isEmpty()) fail(inUse);
    raw.column("COMMIT");
    raw.column("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  if (QFileInfo::exists(dbPath + QStringLiteral("-wal"))) fail(inUse);
  QFile::remove(dbPath + QStringLiteral("-shm"));      // only an index of the log
  QFile::remove(dbPath + QStringLiteral("-journal"));  // stale: nothing to roll back
}

// Clears the running flag when the restore ends, on every path.
struct RunningGuard {
  ~RunningGuard() { restoreRunning = false; }
};

}  // namespace

DatabaseEvents* DatabaseHelper::events() {
  static DatabaseEvents* events = [] {
    auto* e = new DatabaseEvents;  // lives with the process
    if (QCoreApplication* app = QCoreApplication::instance()) e->moveToThread(app->thread());
    return e;
  }();
  return events;
}

void DatabaseHelper::setRestoreStepObserver(std::function<void(RestoreStep)> observer) {
  QMutexLocker lock(&observerMutex);
  stepObserver = std::move(observer);
}

void DatabaseHelper::recoverInterruptedRestore(const QString& dbPath) {
  const QString temp = dbPath + kTempSuffix;
  const QString mark = dbPath + kSwapMarkSuffix;
  if (QFileInfo::exists(mark)) {
    // A restore that did not commit: whatever lies under the database's name
    // is the chosen file, copied or opened in part, with its companions.
    if (QFileInfo::exists(temp)) {
      for (const char* suffix : kCompanions) removeIfExists(dbPath + suffix);
      moveOver(temp, dbPath);
      qDebug().noquote() << "Restauración interrumpida: se recuperó la base de datos anterior de" << temp;
    } else if (markSaysNoFormerFile(mark)) {
      for (const char* suffix : kCompanions) removeIfExists(dbPath + suffix);
      removeIfExists(dbPath);
      qDebug().noquote() << "Restauración interrumpida: se descartó el archivo restaurado" << dbPath;
    }
    syncFolder(dbPath);
    removeIfExists(mark);
    syncFolder(dbPath);
  } else {
    // The safety copy of a committed restore whose removal failed.
    removeLeftover(temp, QStringLiteral("la copia temporal de una restauración ya completada"));
  }
  removeLeftover(dbPath + kStagedSuffix, QStringLiteral("la copia de un archivo a restaurar"));
  removeLeftover(dbPath + kSnapshotSuffix, QStringLiteral("la copia de una copia de seguridad"));
}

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
    emit events()->databaseReplaced();
  });
}

void DatabaseHelper::_runRestore(const QString& source) {
  const QFileInfo info(source);
  if (!info.exists() || !info.isFile()) fail(QStringLiteral("El archivo seleccionado no existe: ") + source);
  if (info.size() < 100) fail(kNotADatabase);
  const QString dbPath = getDatabasePath();
  if (isDatabaseFile(source, dbPath))
    fail(QStringLiteral("El archivo seleccionado es la base de datos en uso."));
  checkIsDatabaseOfThisProgram(source);

  // The closing completes once SQLite has let go of the file: nothing more to wait for.
  closeDatabase().waitForFinished();

  const QString temp = dbPath + kTempSuffix;
  const QString staged = dbPath + kStagedSuffix;
  const QString mark = dbPath + kSwapMarkSuffix;
  bool marked = false;      // the mark is written: the swap is under way
  bool movedAside = false;  // the former file is ".bak_temp"
  bool inPlace = false;     // the chosen file's copy has the database's name
  db::Database restored;
  try {
    // A former file that an earlier crash left aside comes back before
    // anything else; the safety copy of an earlier restore goes.
    recoverInterruptedRestore(dbPath);
    if (QFileInfo::exists(temp))
      fail(QStringLiteral("No se pudo borrar la copia temporal de una restauración anterior (") + temp +
           QStringLiteral("); quizá otro programa la tiene abierta. Ciérrelo y vuelva a intentarlo."));
    settleFormer(dbPath);

    if (!QFile::copy(source, staged)) fail(QStringLiteral("No se pudo copiar ") + source);
    QFile(staged).setPermissions(QFile(staged).permissions() | QFile::WriteOwner);
    reached(RestoreStep::SourceStaged);

    const bool formerExists = QFileInfo::exists(dbPath);
    marked = true;  // a mark written in part is removed below as well
    writeSwapMark(mark, formerExists);
    reached(RestoreStep::SwapMarked);
    if (formerExists) {
      moveOver(dbPath, temp);
      movedAside = true;
      reached(RestoreStep::FormerMovedAside);
    }
    moveOver(staged, dbPath);
    inPlace = true;
    reached(RestoreStep::RestoredInPlace);

    restored = _initDatabase().result();
    checkRestored(restored);
    _setCachedDatabase(restored);
    reached(RestoreStep::RestoredOpened);

    // The commit: without the mark the restored file is the database.
    syncFolder(dbPath);
    removeIfExists(mark);
    syncFolder(dbPath);
    marked = false;
    reached(RestoreStep::Committed);
  } catch (...) {
    // Put the former file back and reopen it; a failure of that replaces the
    // first error (and the next opening tries again). The database stays
    // closed while the mark is there: the next opening finishes the recovery.
    if (restored.isValid()) restored.close().waitForFinished();
    _setCachedDatabase(db::Database());
    if (inPlace) {
      for (const char* suffix : kCompanions) QFile::remove(dbPath + suffix);
      if (!movedAside) QFile::remove(dbPath);  // there was no former file
    }
    if (movedAside) moveOver(temp, dbPath);
    QFile::remove(staged);
    if (marked) {
      syncFolder(dbPath);
      removeIfExists(mark);
      syncFolder(dbPath);
    }
    _setCachedDatabase(_initDatabase().result());
    throw;
  }
  // Committed: the safety copy only takes room now.
  removeLeftover(temp, QStringLiteral("la copia temporal de la restauración"), false);
  reached(RestoreStep::SafetyCopyRemoved);
}

// --- the file of a backup ---

QFuture<qint64> DatabaseHelper::takeBackupSnapshot() {
  const QString path = getDatabasePath();
  return run([path](db::Executor& ex) {
    // busy, log, checkpointed; both counts are -1 outside write-ahead-log mode.
    const db::Rows result = ex.rawQuery(QStringLiteral("PRAGMA wal_checkpoint(FULL)"));
    if (!result.isEmpty()) {
      const db::Row& row = result.first();
      if (row.value(QStringLiteral("busy")).toInt() != 0 ||
          row.value(QStringLiteral("log")).toLongLong() !=
              row.value(QStringLiteral("checkpointed")).toLongLong())
        fail(QStringLiteral(
            "No se pudo completar el punto de control de la base de datos: otra conexión la está "
            "leyendo o escribiendo. La copia no se hizo; vuelva a intentarlo."));
    }
    QFile from(path);
    if (!from.exists()) fail(QStringLiteral("El archivo de la base de datos no existe en: ") + path);
    if (!from.open(QIODevice::ReadOnly))
      fail(QStringLiteral("No se pudo leer ") + path + QStringLiteral(": ") + from.errorString());
    QFile to(path + kSnapshotSuffix);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate))
      fail(QStringLiteral("No se pudo copiar ") + path + QStringLiteral(": ") + to.errorString());
    const QString problem = copyContents(from, to);
    to.close();
    if (!problem.isEmpty()) {
      to.remove();
      fail(QStringLiteral("No se pudo copiar ") + path + QStringLiteral(": ") + problem);
    }
    return from.size();
  });
}

QFuture<void> DatabaseHelper::discardBackupSnapshot() {
  const QString snapshot = getDatabasePath() + kSnapshotSuffix;
  return QtConcurrent::run([snapshot] { QFile::remove(snapshot); });
}

bool DatabaseHelper::isDataStoreFile(const QString& target, const QString& dbPath) {
  return isDatabaseFile(target, dbPath);
}

QFuture<QString> DatabaseHelper::writeBackupFile(const QString& target) {
  const QString dbPath = getDatabasePath();
  return QtConcurrent::run([target, dbPath] {
    const QString snapshot = dbPath + kSnapshotSuffix;
    struct Discard {  // the snapshot goes on every path
      QString path;
      ~Discard() { QFile::remove(path); }
    } discard{snapshot};
    if (target.isEmpty()) fail(QStringLiteral("No se indicó dónde guardar la copia."));
    if (isDataStoreFile(target, dbPath))
      fail(QStringLiteral("No se puede guardar la copia sobre la base de datos en uso: ") + target);
    if (!QFileInfo::exists(snapshot))
      fail(QStringLiteral("No hay una copia de la base de datos para guardar."));
    // Written where a link points, so the link stays and the path recorded is the file's.
    const QString path = resolved(target);
    const auto failed = [&path](const QString& why) {
      fail(QStringLiteral("No se pudo guardar la copia en ") + path + QStringLiteral(": ") + why);
    };
    if (QFileInfo(path).isDir()) failed(QStringLiteral("es una carpeta"));

    // On one file system the snapshot itself takes the name, in one step.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(snapshot).toStdString(), QFile::encodeName(path).toStdString(),
                            error);
    if (!error) return path;
    if (error != std::errc::cross_device_link) failed(QString::fromLocal8Bit(error.message().c_str()));

    // Elsewhere: a temporary file beside the target, renamed into place once whole.
    QFile from(snapshot);
    if (!from.open(QIODevice::ReadOnly)) failed(from.errorString());
    const QFileInfo info(path);
    QTemporaryFile to(QDir(info.absolutePath())
                          .filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!to.open()) failed(to.errorString());
    const QString problem = copyContents(from, to);
    if (!problem.isEmpty()) failed(problem);
    to.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther);
    to.close();
    std::filesystem::rename(QFile::encodeName(to.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error) failed(QString::fromLocal8Bit(error.message().c_str()));
    to.setAutoRemove(false);  // it has the target's name now
    return path;
  });
}
