// The statement patterns that most DatabaseHelper queries share. Each runs
// synchronously on the database thread with the Executor of a
// DatabaseHelper::run; values always travel as bound arguments.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "database_helper.h"
#include "db/sqlite_executor.h"

namespace dbpatterns {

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
  db::Query query;
  if (!orderBy.isEmpty()) query.orderBy(orderBy);
  if (!search.isEmpty()) query.where(where, likeArgs(where, search));
  QList<Record> out;
  const db::Rows rows = ex.query(table, query);
  out.reserve(rows.size());
  for (const auto& row : rows) out << Record::fromMap(row);
  return out;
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
