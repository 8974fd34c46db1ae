// DatabaseHelper: the one object through which the application reaches its
// data (the SQLite file "zeruze.db", schema version 22).
//
// Thread rules:
// - Every operation is asynchronous and returns a QFuture; the SQL work runs
//   on the database thread (db/sqlite_database.h), in the order asked for.
//   A screen continues with .then(this, ...) and reports failures with
//   .onFailed(this, [](const db::DatabaseError& e) { ... e.message() ... }).
//   Nothing here blocks the calling thread; never wait on these futures on
//   the user-interface thread.
// - The member functions may be called from any thread; the few members of
//   state (path, cached database, restore gate) are guarded by a mutex.
// - Continuations without a context object run on the database thread.
// - While a restore replaces the file, every caller of database() (and so of
//   run() and every query) waits until the database is open again.
// - Failures are never shown here: SQLite's error passes unchanged to the caller.
#pragma once

#include <QFuture>
#include <QMutex>
#include <QString>

#include <memory>
#include <optional>

#include "db/database_error.h"
#include "db/restore_gate.h"
#include "db/sqlite_database.h"

// --- record types (includes for the query sections below) ---
// --- end of record types ---

class DatabaseHelper {
 public:
  static constexpr int kVersion = 22;
  static constexpr const char* kFileName = "zeruze.db";

  // The shared instance, made at its first use; it lives until the process ends.
  static DatabaseHelper& instance();

  DatabaseHelper(const DatabaseHelper&) = delete;
  DatabaseHelper& operator=(const DatabaseHelper&) = delete;

  // The open database: waits for a running restore, returns the cached
  // database when it is open, else opens the file and caches it.
  QFuture<db::Database> database();

  // Sets the file's path and opens it at once (create or upgrade to version
  // 22, then the self-repair); the result becomes the cached database.
  QFuture<void> initDb(const QString& path);

  // The path set by initDb, else "zeruze.db" in the documents folder. Never
  // opens the database.
  QString getDatabasePath() const;

  // Forgets the cached database and closes it. Never fails.
  QFuture<void> closeDatabase();

  // PRAGMA wal_checkpoint(FULL) on the database. Never fails.
  QFuture<void> checkpoint();

  // Runs fn(db::Executor&) on the database thread against the database of
  // the accessor; the future carries fn's result or its exception.
  template <typename F>
  auto run(F fn) -> QFuture<std::invoke_result_t<F&, db::Executor&>>;

  // As run, inside one transaction (rolled back when fn throws).
  template <typename F>
  auto transaction(F fn) -> QFuture<std::invoke_result_t<F&, db::Executor&>> {
    return run([fn](db::Executor& ex) mutable { return ex.transaction(fn); });
  }

  // The options every opening of the file uses: version 22 with the create,
  // upgrade and open callbacks below.
  static db::OpenOptions openOptions();

  // --- catalogue queries (database_helper_catalogues.cpp) ---
  // --- end of catalogue queries ---

  // --- property, photo and link queries (database_helper_properties.cpp) ---
  // --- end of property queries ---

  // --- operation, instalment, invoice and dashboard queries (database_helper_operations.cpp) ---
  // --- end of operation queries ---

  // --- settings, company profile, backup record and restore (database_helper_settings.cpp) ---
  // --- end of settings ---

 private:
  DatabaseHelper() = default;

  // Opens the file at getDatabasePath() with openOptions().
  QFuture<db::Database> _initDatabase();

  // The cached database when it is open and no restore runs.
  std::optional<db::Database> _readyDatabase();

  // For the restore: sets a new gate (callers of database() wait from now on),
  // and clears then opens it when the restore ends (on every path).
  std::shared_ptr<db::RestoreGate> _beginRestore();
  void _endRestore(const std::shared_ptr<db::RestoreGate>& gate);
  void _setCachedDatabase(const db::Database& database);

  // Schema (database_schema.cpp) and migrations (database_migrations.cpp);
  // these run on the database thread inside the opening.
  static void _onCreate(db::Executor& ex, int version);
  static void _seedDefaultMonedas(db::Executor& ex);
  static void _onUpgrade(db::Executor& ex, int oldVersion, int newVersion);
  static void _onOpen(db::Executor& ex);

  // --- private helpers of the query sections ---
  // --- end of private helpers ---

  mutable QMutex mutex_;
  std::optional<QString> customPath_;
  db::Database cached_;
  std::shared_ptr<db::RestoreGate> gate_;
};

template <typename F>
auto DatabaseHelper::run(F fn) -> QFuture<std::invoke_result_t<F&, db::Executor&>> {
  if (auto ready = _readyDatabase()) return ready->run(std::move(fn));
  return database()
      .then(QtFuture::Launch::Sync, [fn](db::Database database) { return database.run(fn); })
      .unwrap();
}
