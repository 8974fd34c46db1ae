// A new database file: its schema and first rows are made in one exclusive
// transaction on the first opening, so a file is either untouched or whole.
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include "crash_write.h"

namespace {

QString fileOf(qint64 unit) { return QDir(crashtest::folder()).filePath(QString("new/%1.db").arg(unit)); }

// Each table with its row count, as "name=rows".
QStringList contents(db::Executor& ex) {
  QStringList out;
  for (const auto& row : ex.rawQuery("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    const QString name = row.value("name").toString();
    // Every opening makes app_settings when it is missing, after the
    // creation's transaction.
    if (name == "app_settings") continue;
    if (name == "sqlite_sequence") {  // its rows follow the other tables'
      out << name;
      continue;
    }
    out << name + "=" +
               QString::number(
                   ex.firstInt("SELECT COUNT(*) FROM " + db::Executor::quoteIdentifier(name)).value_or(0));
  }
  return out;
}

}  // namespace

ZP_CRASH_WRITE(newDatabase) {
  crashtest::Write w;
  w.save = [](qint64 unit) {
    QDir().mkpath(QFileInfo(fileOf(unit)).path());
    const db::Database made =
        crashtest::wait(db::Database::open(fileOf(unit), DatabaseHelper::openOptions()));
    crashtest::wait(made.close());
  };
  w.check = [](db::Executor& live, qint64 unit) {
    if (!QFileInfo::exists(fileOf(unit))) return crashtest::UnitState::Absent;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(fileOf(unit)).constData(), &handle, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
      sqlite3_close_v2(handle);
      return crashtest::UnitState::Partial;
    }
    crashtest::UnitState state = crashtest::UnitState::Partial;
    {
      db::Executor ex(handle);
      const qint64 version = ex.firstInt("PRAGMA user_version").value_or(-1);
      const QStringList found = contents(ex);
      // The live file was made by the same opening and has the same tables;
      // the rows the opening puts in the tables no write here touches.
      QStringList expected;
      for (const QString& table : contents(live)) {
        const QString name = table.section('=', 0, 0);
        expected << (QStringList{"moneda", "propertysta", "users", "sqlite_sequence"}.contains(name)
                         ? table
                         : name + "=0");
      }
      if (version == 0 && found.isEmpty())
        state = crashtest::UnitState::Absent;
      else if (version == DatabaseHelper::kVersion && found == expected)
        state = crashtest::UnitState::Whole;
    }
    sqlite3_close_v2(handle);
    return state;
  };
  return w;
}
