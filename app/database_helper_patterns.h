// The statement patterns that most DatabaseHelper queries share. Each runs
// synchronously on the database thread with the Executor of a
// DatabaseHelper::run; values always travel as bound arguments.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

#include "database_helper.h"
#include "db/sqlite_executor.h"
#include "utils/packed_rows.h"

struct sqlite3_stmt;

namespace dbpatterns {

// One statement read row by row on the database thread, each row handed out
// as a RowView over the statement (no map per row): the fast path of the
// list queries. Throws db::DatabaseError with SQLite's text on failure.
class StatementReader {
 public:
  StatementReader(db::Executor& ex, const QString& sql, const QVariantList& args);
  ~StatementReader();
  StatementReader(const StatementReader&) = delete;
  StatementReader& operator=(const StatementReader&) = delete;

  // Steps to the next row; false when there is none.
  bool next();
  RowView row() const { return RowView(statement_, names_); }
  sqlite3_stmt* statement() const { return statement_; }
  const QByteArrayList& names() const { return names_; }

 private:
  [[noreturn]] void fail() const;

  db::Executor& ex_;
  QString sql_;
  sqlite3_stmt* statement_ = nullptr;
  QByteArrayList names_;  // UTF-8, as the records name their columns
};

// Every row of the statement, packed (no allocation per value).
PackedRows readPacked(db::Executor& ex, const QString& sql, const QVariantList& args = {});
// The same into `rows`; each block that fills up is handed to `onFullBlock`
// on this thread as soon as it is full (the last one, full or not, is not).
void readPacked(db::Executor& ex, const QString& sql, const QVariantList& args, PackedRows& rows,
                const std::function<void(const PackedBlock&)>& onFullBlock);

// Runs tasks on a pool of threads of its own (pure computation, never waiting
// for the database thread) and waits for them all in wait(), which rethrows
// the exception of a failed task.
class ParallelTasks {
 public:
  ParallelTasks() = default;
  ParallelTasks(const ParallelTasks&) = delete;
  ParallelTasks& operator=(const ParallelTasks&) = delete;
  ~ParallelTasks();  // waits, without rethrowing
  void start(std::function<void()> task);
  void wait();

 private:
  struct State;
  std::shared_ptr<State> state_;
  int started_ = 0;
};

// Every row of the statement made by `build(block, row)`, in result order.
// The rows are made on other threads while the statement goes on, a full
// block at a time in slices, and the last block in slices once the statement
// is over, so a large result costs little more than reading it.
template <typename Record, typename Build>
QList<Record> readBuilt(db::Executor& ex, const QString& sql, const QVariantList& args, const Build& build) {
  constexpr int kSliceRows = 1024;
  std::deque<QList<Record>> parts;  // a deque: the tasks' parts stay put while more are added
  PackedRows rows;
  ParallelTasks tasks;  // after the rows and parts: it waits for its tasks before they go
  const auto startSlices = [&](const PackedBlock& block) {
    for (int first = 0; first < block.rowCount(); first += kSliceRows) {
      const int end = std::min(block.rowCount(), first + kSliceRows);
      QList<Record>& part = parts.emplace_back();
      tasks.start([&part, &block, &build, first, end] {
        part.reserve(end - first);
        for (int r = first; r < end; ++r) part.append(build(block, r));
      });
    }
  };
  int handedOut = 0;
  readPacked(ex, sql, args, rows, [&](const PackedBlock& block) {
    ++handedOut;
    startSlices(block);
  });
  // The last block, when it was not full, was not handed out.
  if (rows.blockCount() > handedOut) startSlices(rows.blockAt(rows.blockCount() - 1));
  tasks.wait();
  if (parts.size() == 1) return std::move(parts.front());
  QList<Record> out;
  out.reserve(rows.rowCount());
  for (QList<Record>& part : parts) out.append(std::move(part));
  return out;
}

// Every row of the statement through Record::fromMap, in result order.
template <typename Record>
QList<Record> readRecords(db::Executor& ex, const QString& sql, const QVariantList& args = {}) {
  return readBuilt<Record>(ex, sql, args,
                           [](const PackedBlock& block, int row) { return Record::fromMap(block.row(row)); });
}

// Every row of the statement as a map of column names to values (a later
// column of the same name wins): the rows of Executor::rawQuery, made on
// other threads while the statement goes on.
db::Rows readMaps(db::Executor& ex, const QString& sql, const QVariantList& args = {});

// A search text bound once for every "?" of the where clause, wrapped in "%"
// on both sides. The text itself is not escaped: "%" and "_" in it keep
// their LIKE meaning.
inline QVariantList likeArgs(const QString& where, const QString& search) {
  const QString pattern = QStringLiteral("%") + search + QStringLiteral("%");
  QVariantList args;
  for (qsizetype i = 0; i < where.count(QLatin1Char('?')); ++i) args << pattern;
  return args;
}

// The whole table, or the rows whose where clause matches the search text
// when it is not empty, packed, in result order.
PackedRows packedWithSearch(db::Executor& ex, const QString& table, const QString& search,
                            const QString& where, const QString& orderBy = {});

// The statement of packedWithSearch and its arguments.
std::pair<QString, QVariantList> searchStatement(const QString& table, const QString& search,
                                                 const QString& where, const QString& orderBy = {});

// The same rows, each through Record::fromMap.
template <typename Record>
QList<Record> listWithSearch(db::Executor& ex, const QString& table, const QString& search,
                             const QString& where, const QString& orderBy = {}) {
  const auto [sql, args] = searchStatement(table, search, where, orderBy);
  return readRecords<Record>(ex, sql, args);
}

// The first integer of a count statement, or 0.
inline qint64 count(db::Executor& ex, const QString& sql) { return ex.firstInt(sql).value_or(0); }

// The rows of a query on one key, limit 1, as none or the record.
template <typename Record>
std::optional<Record> firstOf(const db::Rows& rows) {
  if (rows.isEmpty()) return std::nullopt;
  return Record::fromMap(rows.first());
}

// One-statement operations, asynchronous through the helper's database.
inline QFuture<qint64> insertRow(DatabaseHelper& h, const QString& table, const QVariantMap& values,
                                 db::Conflict conflict) {
  return h.run([=](db::Executor& ex) { return ex.insert(table, values, conflict); });
}

inline QFuture<int> updateRows(DatabaseHelper& h, const QString& table, const QVariantMap& values,
                               const QString& where, const QVariantList& whereArgs) {
  return h.run([=](db::Executor& ex) { return ex.update(table, values, where, whereArgs); });
}

inline QFuture<int> removeRows(DatabaseHelper& h, const QString& table, const QString& where,
                               const QVariantList& whereArgs) {
  return h.run([=](db::Executor& ex) { return ex.remove(table, where, whereArgs); });
}

inline QFuture<qint64> countRows(DatabaseHelper& h, const QString& sql) {
  return h.run([=](db::Executor& ex) { return count(ex, sql); });
}

inline QFuture<db::Rows> rawRows(DatabaseHelper& h, const QString& sql, const QVariantList& args = {}) {
  return h.run([=](db::Executor& ex) { return ex.rawQuery(sql, args); });
}

}  // namespace dbpatterns
