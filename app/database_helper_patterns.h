// The statement patterns that most DatabaseHelper queries share. Each runs
// synchronously on the database thread with the Executor of a
// DatabaseHelper::run; values always travel as bound arguments.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "database_helper.h"
#include "db/sqlite_executor.h"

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

 private:
  [[noreturn]] void fail() const;

  db::Executor& ex_;
  QString sql_;
  sqlite3_stmt* statement_ = nullptr;
  QByteArrayList names_;  // UTF-8, as the records name their columns
};

// Every row of the statement through Record::fromMap, in result order.
template <typename Record>
QList<Record> readRecords(db::Executor& ex, const QString& sql, const QVariantList& args = {}) {
  StatementReader reader(ex, sql, args);
  QList<Record> out;
  while (reader.next()) out << Record::fromMap(reader.row());
  return out;
}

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
// when it is not empty; each row through Record::fromMap, in result order.
template <typename Record>
QList<Record> listWithSearch(db::Executor& ex, const QString& table, const QString& search,
                             const QString& where, const QString& orderBy = {}) {
  QString sql = QStringLiteral("SELECT * FROM ") + db::Executor::quoteIdentifier(table);
  QVariantList args;
  if (!search.isEmpty()) {
    sql += QStringLiteral(" WHERE ") + where;
    args = likeArgs(where, search);
  }
  if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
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
