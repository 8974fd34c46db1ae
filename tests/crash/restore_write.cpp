// A restore: the database file is replaced by a backup of itself that holds
// one row more (a client "crash-<unit>"). Cut short anywhere, the next
// opening finds the former file (every unit saved before, without the row)
// or the restored one (with it), never a file in between or none.
#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include "crash_write.h"

namespace {

QString backupOf(qint64 unit) {
  return QDir(crashtest::folder()).filePath(QString("restore/%1.db").arg(unit));
}

}  // namespace

ZP_CRASH_WRITE(restore) {
  crashtest::Write w;
  w.save = [](qint64 unit) {
    DatabaseHelper& h = DatabaseHelper::instance();
    // Preparation: a backup of the live file, with the unit's row added to it.
    QDir().mkpath(QDir(crashtest::folder()).filePath("restore"));
    const QString backup = backupOf(unit);
    crashtest::wait(h.takeBackupSnapshot());
    crashtest::wait(h.writeBackupFile(backup));
    const QByteArray sql =
        QString(
            "INSERT INTO clients (nombreap, nrodocumento, direccion, ciudad, telefono, email) "
            "VALUES ('crash-%1', '%1', 'Calle 1', 'Luque', '021', 'crash-%1@x')")
            .arg(unit)
            .toUtf8();
    sqlite3* handle = nullptr;
    QString problem;
    if (sqlite3_open(QFile::encodeName(backup).constData(), &handle) != SQLITE_OK ||
        sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
      problem = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_close(handle);
    if (!problem.isEmpty())
      throw std::runtime_error("the backup could not be prepared: " + problem.toStdString());
    // The write under test.
    crashtest::wait(h.restoreBackup(backup));
    QFile::remove(backup);
  };
  w.check = [](db::Executor& ex, qint64 unit) {
    return crashtest::stateOfCount(
        ex.firstInt("SELECT COUNT(*) FROM clients WHERE nombreap = ?", {QString("crash-%1").arg(unit)})
            .value_or(0),
        1);
  };
  return w;
}
