// The asynchronous SQLite access layer.
//
// Thread rules:
// - One database thread, started at the first use, owns every connection and
//   runs every operation, one after the other in the order they were asked
//   for (FIFO across all connections). Nothing here blocks the caller.
// - Every operation returns a QFuture. A failure is a db::DatabaseError inside
//   the future, carrying SQLite's own error text. Continue on the user-
//   interface thread with ui::on(this, future).then(...).onFailed(...)
//   (utils/ui_future.h), never with QFuture::then(this, ...).
// - Database is a cheap, copyable handle; it may be passed between threads.
//   Functions given to run / transaction, and the opening callbacks, run on
//   the database thread with a synchronous Executor (see sqlite_executor.h):
//   a transaction runs whole before any operation asked for after it.
// - An operation asked for on the database thread itself (in a continuation
//   without context of another operation) runs at once, in that place.
// - One connection per file path: opening a path that is open already yields
//   the same connection (and its callbacks do not run again).
#pragma once

#include <QFuture>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>

#include "db/database_error.h"
#include "db/sqlite_executor.h"

namespace db {

// How long a statement waits for a lock that another connection holds (a
// second window on the same file, another program) before it fails with
// "database is locked".
inline constexpr int kBusyTimeoutMs = 5000;

struct OpenOptions {
  // The schema version kept as PRAGMA user_version; 0 leaves it alone.
  int version = 0;
  // Run in one exclusive transaction when the stored version differs: create
  // for a new file (stored version 0), upgrade for an older one, downgrade for
  // a newer one (none: keep the schema). The version is set afterwards; any
  // failure rolls everything back and the opening fails.
  std::function<void(Executor&, int version)> onCreate;
  std::function<void(Executor&, int oldVersion, int newVersion)> onUpgrade;
  std::function<void(Executor&, int oldVersion, int newVersion)> onDowngrade;
  // Run on every opening after the version handling, outside a transaction.
  std::function<void(Executor&)> onOpen;
  bool readOnly = false;
  // The wait for another connection's lock, in milliseconds; 0 fails at once.
  int busyTimeoutMs = kBusyTimeoutMs;
};

class Connection;

class Database {
 public:
  Database() = default;  // no connection: isOpen() is false

  // Opens (or creates) the file; a path that is open already yields its
  // connection. On failure prints "error <text> during open, closing..." on
  // the debug output, closes the file and fails with the error.
  static QFuture<Database> open(const QString& path, OpenOptions options);

  bool isValid() const { return bool(conn_); }
  bool isOpen() const;
  QString path() const;

  // Closes the connection after the operations asked for before; later
  // operations on this handle fail with "database is closed". Never fails.
  QFuture<void> close() const;

  QFuture<void> execute(const QString& sql, const QVariantList& args = {}) const;
  QFuture<qint64> insert(const QString& table, const QVariantMap& values,
                         Conflict conflict = Conflict::None) const;
  QFuture<int> update(const QString& table, const QVariantMap& values, const QString& where = {},
                      const QVariantList& whereArgs = {}, Conflict conflict = Conflict::None) const;
  QFuture<int> remove(const QString& table, const QString& where = {},
                      const QVariantList& whereArgs = {}) const;
  QFuture<Rows> query(const QString& table, const Query& query = {}) const;
  QFuture<Rows> rawQuery(const QString& sql, const QVariantList& args = {}) const;
  QFuture<std::optional<qint64>> firstInt(const QString& sql, const QVariantList& args = {}) const;
  QFuture<QVariantList> batch(const Batch& batch) const;

  // Runs fn(Executor&) on the database thread; its result or exception
  // becomes the future's.
  template <typename F>
  auto run(F fn) const -> QFuture<std::invoke_result_t<F&, Executor&>>;

  // As run, inside a transaction: committed when fn returns, rolled back
  // when it throws.
  template <typename F>
  auto transaction(F fn) const -> QFuture<std::invoke_result_t<F&, Executor&>> {
    return run([fn = std::move(fn)](Executor& ex) mutable { return ex.transaction(fn); });
  }

  friend bool operator==(const Database& a, const Database& b) { return a.conn_ == b.conn_; }

  // Hands a job to the database thread (FIFO). For the access layer itself.
  static void post(std::function<void()> job);

  // Runs every operation asked for so far, closes every connection and ends
  // the database thread (an operation asked for later starts it again).
  // Blocks until then: for the end of the program or of a test, from any
  // thread but the database thread.
  static void shutdown();
  // True while the database thread runs.
  static bool isRunning();

 private:
  explicit Database(std::shared_ptr<Connection> conn) : conn_(std::move(conn)) {}
  friend class Connection;
  // The connection's executor; throws DatabaseError when it is closed.
  // Database thread only.
  static Executor& executorOf(const std::shared_ptr<Connection>& conn);

  std::shared_ptr<Connection> conn_;
};

template <typename F>
auto Database::run(F fn) const -> QFuture<std::invoke_result_t<F&, Executor&>> {
  using R = std::invoke_result_t<F&, Executor&>;
  auto promise = std::make_shared<QPromise<R>>();
  QFuture<R> future = promise->future();
  promise->start();
  post([conn = conn_, promise, fn = std::move(fn)]() mutable {
    try {
      Executor& ex = executorOf(conn);
      if constexpr (std::is_void_v<R>) {
        fn(ex);
      } else {
        promise->addResult(fn(ex));
      }
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return future;
}

}  // namespace db
