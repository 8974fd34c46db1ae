// Opening the database file: a new file (creation with its seeds and the
// self-repair) and an existing version-22 file (self-repair only), beside the
// same work done with plain SQLite calls: the same tables and rows written in
// one transaction (and the administrator's password hashed, as a new file
// needs), and an existing file opened with its version read.
//
//   build/bench/data_store/bench_data_store_open [rounds]
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench.h"
#include "database_helper.h"
#include "utils/password_hash.h"

namespace {

double openMs(const QString& path) {
  return zpbench::timeMs([&] {
    db::Database database = db::Database::open(path, DatabaseHelper::openOptions()).result();
    database.close().waitForFinished();
  });
}

// Every statement that rebuilds the file's tables, indexes and rows.
QByteArray dumpOf(const QString& path) {
  sqlite3* handle = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
  QByteArray script = "BEGIN;\n";
  QStringList tables;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      handle, "SELECT type, name, sql FROM sqlite_master WHERE sql NOT NULL AND name NOT LIKE 'sqlite_%'", -1,
      &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    script += reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    script += ";\n";
    if (QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "table")
      tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  }
  sqlite3_finalize(st);
  for (const QString& table : tables) {
    // Rows as INSERT statements: one quoted value list per row.
    QString select = "SELECT 'INSERT INTO \"" + table + "\" VALUES(' || ";
    sqlite3_prepare_v2(handle, QString("SELECT * FROM \"%1\" LIMIT 0").arg(table).toUtf8().constData(), -1,
                       &st, nullptr);
    QStringList parts;
    for (int c = 0; c < sqlite3_column_count(st); ++c)
      parts << QString("quote(\"%1\")").arg(QString::fromUtf8(sqlite3_column_name(st, c)));
    sqlite3_finalize(st);
    select += parts.join(" || ',' || ") + " || ');' FROM \"" + table + "\"";
    sqlite3_prepare_v2(handle, select.toUtf8().constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      script += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      script += "\n";
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(handle);
  return script + "PRAGMA user_version = 22;\nCOMMIT;\n";
}

double plainMs(const QString& path, const QByteArray* script) {
  return zpbench::timeMs([&] {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
      zpbench::fail("sqlite3 cannot open %s", qPrintable(path));
    sqlite3_exec(handle, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (script) password::hash(password::initialAdminPassword());
    if (script && sqlite3_exec(handle, script->constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
      zpbench::fail("the plain script failed: %s", sqlite3_errmsg(handle));
    sqlite3_exec(handle, "PRAGMA user_version", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = zpbench::rounds(argc, argv, 15);
  QTemporaryDir temporary;
  const QDir folder(temporary.path());
  const QString sample = folder.filePath("sample.db");
  openMs(sample);
  const QByteArray script = dumpOf(sample);

  int ours = 0, plain = 0;
  const auto fresh = [&](const char* side, int& n) {
    const QString path = folder.filePath(QString("%1-%2.db").arg(side).arg(n++));
    QFile::remove(path);
    return path;
  };
  const auto created = zpbench::compare(
      rounds, [&] { return openMs(fresh("ours", ours)); },
      [&] { return plainMs(fresh("plain", plain), &script); });
  zpbench::ratio("data_store.open_new", created, 2.00);
  const auto existing = zpbench::compare(
      rounds, [&] { return openMs(sample); }, [&] { return plainMs(sample, nullptr); });
  zpbench::ratio("data_store.open_existing", existing, 2.00);
  return 0;
}
