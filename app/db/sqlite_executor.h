// Synchronous statements on one open SQLite connection.
//
// Thread rules: an Executor exists only on the database thread. Code receives
// one as the argument of a function handed to Database::run / transaction,
// or of an opening callback, and must not keep it beyond that call. Never
// wait on a QFuture of the data store from inside such a function: the
// database thread would wait on itself.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

struct sqlite3;

namespace db {

using Row = QVariantMap;
using Rows = QList<QVariantMap>;

// What an insert or update does when it would break a UNIQUE or PRIMARY KEY
// constraint. None is SQLite's default (the statement fails).
enum class Conflict { None, Replace, Ignore, Abort, Fail, Rollback };

// The optional parts of a table query, set in a chain:
//   db::Query().where("ciudad = ?", {city}).orderBy("nombreap ASC").limit(1)
// Every text here comes from code; values from users go into the where
// arguments only. Column and table names are quoted as identifiers.
class Query {
 public:
  Query& columns(QStringList names) { columns_ = std::move(names); return *this; }
  Query& where(QString clause, QVariantList args = {}) {
    where_ = std::move(clause);
    whereArgs_ = std::move(args);
    return *this;
  }
  Query& groupBy(QString clause) { groupBy_ = std::move(clause); return *this; }
  Query& having(QString clause) { having_ = std::move(clause); return *this; }
  Query& orderBy(QString clause) { orderBy_ = std::move(clause); return *this; }
  Query& limit(int n) { limit_ = n; return *this; }
  Query& offset(int n) { offset_ = n; return *this; }
  Query& distinct(bool on = true) { distinct_ = on; return *this; }

 private:
  friend class Executor;
  QStringList columns_;  // empty: every column
  QString where_;        // without the word WHERE, with ? placeholders
  QVariantList whereArgs_;
  QString groupBy_;
  QString having_;
  QString orderBy_;
  std::optional<int> limit_;
  std::optional<int> offset_;
  bool distinct_ = false;
};

// A list of operations run one after the other in one transaction by
// Database::batch or Executor::apply. Each adds one entry to the result list:
// null for execute, the row id for insert, the row count for update and
// remove, the rows (a QVariantList of QVariantMap) for the queries.
class Batch {
 public:
  void execute(const QString& sql, const QVariantList& args = {});
  void insert(const QString& table, const QVariantMap& values, Conflict conflict = Conflict::None);
  void update(const QString& table, const QVariantMap& values, const QString& where = {},
              const QVariantList& whereArgs = {}, Conflict conflict = Conflict::None);
  void remove(const QString& table, const QString& where = {}, const QVariantList& whereArgs = {});
  void query(const QString& table, const Query& query = {});
  void rawQuery(const QString& sql, const QVariantList& args = {});

  int size() const { return int(steps_.size()); }
  bool isEmpty() const { return steps_.empty(); }

 private:
  friend class Executor;
  std::vector<std::function<QVariant(class Executor&)>> steps_;
};

class Executor {
 public:
  explicit Executor(sqlite3* handle) : db_(handle) {}

  // Runs one statement (or several separated by ';' when args is empty).
  void execute(const QString& sql, const QVariantList& args = {});

  // Inserts one row; the map's keys are column names (quoted as identifiers).
  // Returns the new row id, or 0 when the ignore rule skipped the row.
  qint64 insert(const QString& table, const QVariantMap& values, Conflict conflict = Conflict::None);

  // Returns the number of rows changed / deleted.
  int update(const QString& table, const QVariantMap& values, const QString& where = {},
             const QVariantList& whereArgs = {}, Conflict conflict = Conflict::None);
  int remove(const QString& table, const QString& where = {}, const QVariantList& whereArgs = {});

  Rows query(const QString& table, const Query& query = {});
  Rows rawQuery(const QString& sql, const QVariantList& args = {});

  // The first column of the first row as an integer; none when there is no
  // row or the value is null.
  std::optional<qint64> firstInt(const QString& sql, const QVariantList& args = {});

  // Runs fn inside a transaction (a savepoint when one is already open):
  // committed when fn returns, rolled back when it throws.
  template <typename F>
  auto transaction(F&& fn) -> decltype(fn(*this));

  // Runs every step of the batch in one transaction; the list of results.
  QVariantList apply(const Batch& batch);

  bool inTransaction() const;
  sqlite3* handle() const { return db_; }

  // Double-quoted SQL identifier ("a""b" for a"b).
  static QString quoteIdentifier(const QString& name);

 private:
  void begin(QString* savepoint);
  void commit(const QString& savepoint);
  void rollback(const QString& savepoint) noexcept;

  sqlite3* db_;
  int savepointDepth_ = 0;
};

template <typename F>
auto Executor::transaction(F&& fn) -> decltype(fn(*this)) {
  QString savepoint;
  begin(&savepoint);
  try {
    if constexpr (std::is_void_v<decltype(fn(*this))>) {
      fn(*this);
      commit(savepoint);
    } else {
      auto result = fn(*this);
      commit(savepoint);
      return result;
    }
  } catch (...) {
    rollback(savepoint);
    throw;
  }
}

}  // namespace db
