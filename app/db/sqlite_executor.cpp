/*
 * Turns table operations and raw SQL into prepared SQLite statements and runs them synchronously
 * on one connection. Executor methods build the text with quoted identifiers and ? marks, and
 * runStatement prepares it, binds the arguments and hands each row to a callback; execute without
 * arguments has its own loop for several statements. SQLite errors met on the way leave as
 * DatabaseError, which transaction answers with a rollback. Batch only records closures, and apply
 * runs them later inside one transaction.
 */
#include "db/sqlite_executor.h"

#include <sqlite3.h>

#include "db/database_error.h"

namespace db {

DatabaseError::DatabaseError(QString message, int code, QString sql)
    : message_(std::move(message)), code_(code), sql_(std::move(sql)), what_(message_.toUtf8()) {}

namespace {

// Reads the connection's latest error, so call it straight after the failing call, before another
// SQLite call on this handle replaces the text and code.
[[noreturn]] void fail(sqlite3* db, const QString& sql) {
  throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db), sql);
}

// A prepared statement, finalized when it goes.
class Statement {
 public:
  // If preparing fails, the constructor throws and the destructor does not run; nothing leaks,
  // because SQLite leaves stmt_ null on error. Blank or comment-only text is no error but also
  // gives a null stmt_, which operator bool reports.
  Statement(sqlite3* db, const QByteArray& sql, const char** tail, const QString& text) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt_, tail) != SQLITE_OK) {
      fail(db, text);
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

  void bind(const QVariantList& args, const QString& text) {
    // SQLite would treat an unbound placeholder as NULL without complaint, so a count mismatch is
    // refused here: "a = ? AND b = ?" with one argument fails with "1 values for 2 placeholders".
    const int expected = sqlite3_bind_parameter_count(stmt_);
    if (expected != args.size()) {
      throw DatabaseError(QStringLiteral("%1 values for %2 placeholders").arg(args.size()).arg(expected), 0,
                          text);
    }
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < args.size(); ++i) bindOne(i + 1, args.at(i), text);
  }

  // Steps to the next row; false when done.
  bool step(const QString& text) {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, text);
  }

  // The stored value's own type decides the variant, not the declared column type. Text and blobs
  // are taken with their byte count, so embedded zero bytes survive; NULL becomes an invalid
  // QVariant.
  QVariant column(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
      case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
      case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
      case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                          sqlite3_column_bytes(stmt_, i)));
      case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                   sqlite3_column_bytes(stmt_, i)));
      default:
        return QVariant();
    }
  }

 private:
  void bindOne(int index, const QVariant& value, const QString& text) {
    int rc = SQLITE_OK;
    if (value.isNull() || !value.isValid()) {
      rc = sqlite3_bind_null(stmt_, index);
    } else {
      switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
          // Integers and booleans share SQLite's signed 64-bit integer, so a bound true is read
          // back by column() as qint64 1, not as a bool.
          rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
          break;
        case QMetaType::Double:
        case QMetaType::Float:
          rc = sqlite3_bind_double(stmt_, index, value.toDouble());
          break;
        case QMetaType::QByteArray: {
          const QByteArray bytes = value.toByteArray();
          // SQLITE_TRANSIENT makes SQLite copy the bytes now; the local array is gone before the
          // statement is stepped. The text case below relies on the same copy.
          rc = sqlite3_bind_blob64(stmt_, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
          break;
        }
        default: {
          // Other types are stored as text if Qt can convert them; the rest are refused rather
          // than stored as something unreadable.
          if (!value.canConvert<QString>()) {
            throw DatabaseError(QStringLiteral("unsupported value of type %1 for parameter %2")
                                    .arg(QString::fromLatin1(value.typeName()))
                                    .arg(index),
                                0, text);
          }
          const QByteArray utf8 = value.toString().toUtf8();
          rc = sqlite3_bind_text64(stmt_, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
        }
      }
    }
    if (rc != SQLITE_OK) fail(db_, text);
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// The leading space belongs to the word: "INSERT%1 INTO" becomes "INSERT OR IGNORE INTO", or plain
// "INSERT INTO" for None.
QString conflictWord(Conflict conflict) {
  switch (conflict) {
    case Conflict::Replace:
      return QStringLiteral(" OR REPLACE");
    case Conflict::Ignore:
      return QStringLiteral(" OR IGNORE");
    case Conflict::Abort:
      return QStringLiteral(" OR ABORT");
    case Conflict::Fail:
      return QStringLiteral(" OR FAIL");
    case Conflict::Rollback:
      return QStringLiteral(" OR ROLLBACK");
    case Conflict::None:
      break;
  }
  return {};
}

// Runs a single statement with arguments; calls onRow for each row.
template <typename OnRow>
void runStatement(sqlite3* db, const QString& sql, const QVariantList& args, OnRow onRow) {
  // Must outlive the tail check below, as tail points into this buffer.
  const QByteArray utf8 = sql.toUtf8();
  const char* tail = nullptr;
  Statement stmt(db, utf8, &tail, sql);
  if (!stmt) {
    if (!args.isEmpty()) throw DatabaseError(QStringLiteral("empty statement with arguments"), 0, sql);
    return;
  }
  // Arguments can serve one statement only, so "DELETE FROM a WHERE x = ?; DELETE FROM b" with an
  // argument is refused before anything runs. Trailing blanks are accepted.
  if (tail && QByteArray(tail).trimmed().size() > 0 && !args.isEmpty()) {
    throw DatabaseError(QStringLiteral("arguments given for more than one statement"), 0, sql);
  }
  stmt.bind(args, sql);
  while (stmt.step(sql)) onRow(stmt);
}

Rows collectRows(sqlite3* db, const QString& sql, const QVariantList& args) {
  Rows rows;
  QStringList names;
  runStatement(db, sql, args, [&](Statement& stmt) {
    const int n = sqlite3_column_count(stmt.get());
    // Column names are read once, at the first row, and reused for the others.
    if (names.isEmpty()) {
      for (int i = 0; i < n; ++i) names << QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
    }
    Row row;
    // A row is a map, so columns come out sorted by name, and of two equal names the later wins:
    // "SELECT 1 AS a, 2 AS a" gives only a = 2. Use aliases in joins.
    for (int i = 0; i < n; ++i) row.insert(names.at(i), stmt.column(i));
    rows.append(row);
  });
  return rows;
}

}  // namespace

QString Executor::quoteIdentifier(const QString& name) {
  QString escaped = name;
  // Doubling inner quotes keeps a name containing one from ending the identifier early.
  escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void Executor::execute(const QString& sql, const QVariantList& args) {
  if (!args.isEmpty()) {
    runStatement(db_, sql, args, [](Statement&) {});
    return;
  }
  // Without arguments, every statement of the text runs in order.
  const QByteArray utf8 = sql.toUtf8();
  const char* rest = utf8.constData();
  const char* end = rest + utf8.size();
  while (rest < end) {
    const char* tail = nullptr;
    // fromRawData does not copy, so tail points into utf8 and can serve as the next start. Each
    // statement is prepared only after the one before has run, since "CREATE TABLE a(x); INSERT
    // INTO a VALUES(1)" cannot compile its second part earlier.
    Statement stmt(db_, QByteArray::fromRawData(rest, int(end - rest)), &tail, sql);
    if (!stmt) break;  // only blanks or comments left
    // Stepping to the end completes the statement; any rows it yields are dropped.
    while (stmt.step(sql)) {
    }
    rest = tail;
  }
}

qint64 Executor::insert(const QString& table, const QVariantMap& values, Conflict conflict) {
  QString sql = QStringLiteral("INSERT%1 INTO %2").arg(conflictWord(conflict), quoteIdentifier(table));
  QVariantList args;
  if (values.isEmpty()) {
    // SQLite has no form with an empty column list, so an empty map needs this one.
    sql += QStringLiteral(" DEFAULT VALUES");
  } else {
    QStringList columns, marks;
    // One pass fills names, marks and arguments, which keeps the three in step.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
      columns << quoteIdentifier(it.key());
      marks << QStringLiteral("?");
      args << it.value();
    }
    sql += QStringLiteral(" (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")),
                                                    marks.join(QStringLiteral(", ")));
  }
  runStatement(db_, sql, args, [](Statement&) {});
  // An ignored row changes nothing; the last row id would be a former one.
  if (sqlite3_changes(db_) == 0) return 0;
  // The id is kept per connection and belongs to its latest insert, so it is read before anything
  // else runs.
  return sqlite3_last_insert_rowid(db_);
}

int Executor::update(const QString& table, const QVariantMap& values, const QString& where,
                     const QVariantList& whereArgs, Conflict conflict) {
  if (values.isEmpty()) throw DatabaseError(QStringLiteral("update without values"));
  QStringList sets;
  QVariantList args;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    sets << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
    args << it.value();
  }
  // The multi-argument arg() replaces all markers in one pass, so a "%1" inside a table or column
  // name stays as it is.
  QString sql = QStringLiteral("UPDATE%1 %2 SET %3")
                    .arg(conflictWord(conflict), quoteIdentifier(table), sets.join(QStringLiteral(", ")));
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  // Arguments follow the order of the marks: values sorted by key, then the where arguments.
  // Values {b: 2, a: 1} with "id = ?" and {7} bind 1, 2, 7.
  args += whereArgs;
  runStatement(db_, sql, args, [](Statement&) {});
  return sqlite3_changes(db_);
}

int Executor::remove(const QString& table, const QString& where, const QVariantList& whereArgs) {
  QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(table);
  // An empty where clause means the whole table is deleted; update() likewise changes the whole
  // table.
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  runStatement(db_, sql, whereArgs, [](Statement&) {});
  return sqlite3_changes(db_);
}

Rows Executor::query(const QString& table, const Query& q) {
  QStringList columns;
  // Names are quoted whole, so an expression such as count(*) is not evaluated here; it needs
  // rawQuery.
  for (const QString& c : q.columns_) columns << quoteIdentifier(c);
  QString sql = QStringLiteral("SELECT ");
  if (q.distinct_) sql += QStringLiteral("DISTINCT ");
  sql += columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "));
  sql += QStringLiteral(" FROM ") + quoteIdentifier(table);
  if (!q.where_.isEmpty()) sql += QStringLiteral(" WHERE ") + q.where_;
  if (!q.groupBy_.isEmpty()) sql += QStringLiteral(" GROUP BY ") + q.groupBy_;
  if (!q.having_.isEmpty()) sql += QStringLiteral(" HAVING ") + q.having_;
  if (!q.orderBy_.isEmpty()) sql += QStringLiteral(" ORDER BY ") + q.orderBy_;
  // SQLite accepts OFFSET only after LIMIT, and a negative limit means no limit: offset(20) alone
  // gives " LIMIT -1 OFFSET 20".
  if (q.limit_ || q.offset_) sql += QStringLiteral(" LIMIT %1").arg(q.limit_.value_or(-1));
  if (q.offset_) sql += QStringLiteral(" OFFSET %1").arg(*q.offset_);
  return collectRows(db_, sql, q.whereArgs_);
}

Rows Executor::rawQuery(const QString& sql, const QVariantList& args) { return collectRows(db_, sql, args); }

std::optional<qint64> Executor::firstInt(const QString& sql, const QVariantList& args) {
  std::optional<qint64> result;
  bool first = true;
  runStatement(db_, sql, args, [&](Statement& stmt) {
    // Later rows are still stepped through but ignored. A NULL in the first row gives none, even
    // if a later row holds a number.
    if (!first) return;
    first = false;
    if (sqlite3_column_count(stmt.get()) == 0) return;
    const QVariant v = stmt.column(0);
    if (v.isNull()) return;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok) result = n;
  });
  return result;
}

// Asks SQLite itself, so a transaction begun outside begin(), such as the one around the
// versioning callbacks, counts too.
bool Executor::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// The name left in savepoint tells commit and rollback which kind was opened: empty for a real
// transaction, otherwise zp_sp_1, zp_sp_2 and so on by depth.
void Executor::begin(QString* savepoint) {
  if (inTransaction()) {
    *savepoint = QStringLiteral("zp_sp_%1").arg(++savepointDepth_);
    execute(QStringLiteral("SAVEPOINT ") + *savepoint);
  } else {
    savepoint->clear();
    // IMMEDIATE takes the write lock at the start, so a lock conflict shows here, before fn has
    // done any work.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
  }
}

void Executor::commit(const QString& savepoint) {
  if (savepoint.isEmpty()) {
    execute(QStringLiteral("COMMIT"));
  } else {
    execute(QStringLiteral("RELEASE ") + savepoint);
    // Lowered only after RELEASE succeeds; if it throws, transaction() calls rollback(), which
    // lowers the depth instead.
    --savepointDepth_;
  }
}

void Executor::rollback(const QString& savepoint) noexcept {
  // A failed statement may have ended the transaction already (SQLite rolls
  // back by itself on some errors); then there is nothing left to undo.
  if (savepoint.isEmpty()) {
    if (inTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  } else {
    const QByteArray name = savepoint.toUtf8();
    // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE then removes it. Plain
    // sqlite3_exec is used because execute() may throw, which would end the program in a noexcept
    // function.
    sqlite3_exec(db_, ("ROLLBACK TO " + name + "; RELEASE " + name).constData(), nullptr, nullptr, nullptr);
    --savepointDepth_;
  }
}

QVariantList Executor::apply(const Batch& batch) {
  return transaction([&](Executor& ex) {
    QVariantList results;
    // Each step adds exactly one entry, so result i belongs to step i. A throwing step undoes the
    // earlier ones and no list is returned.
    for (const auto& step : batch.steps_) results << step(ex);
    return results;
  });
}

void Batch::execute(const QString& sql, const QVariantList& args) {
  // Captured by copy, since the step runs later, usually on the database thread, when the caller's
  // arguments may be gone.
  steps_.push_back([=](Executor& ex) {
    ex.execute(sql, args);
    return QVariant();
  });
}

void Batch::insert(const QString& table, const QVariantMap& values, Conflict conflict) {
  steps_.push_back([=](Executor& ex) { return QVariant(ex.insert(table, values, conflict)); });
}

void Batch::update(const QString& table, const QVariantMap& values, const QString& where,
                   const QVariantList& whereArgs, Conflict conflict) {
  steps_.push_back([=](Executor& ex) { return QVariant(ex.update(table, values, where, whereArgs, conflict)); });
}

void Batch::remove(const QString& table, const QString& where, const QVariantList& whereArgs) {
  steps_.push_back([=](Executor& ex) { return QVariant(ex.remove(table, where, whereArgs)); });
}

namespace {
// Returning a QVariant keeps a query's rows together as one nested entry in the batch results.
QVariant rowsToVariant(const Rows& rows) {
  QVariantList list;
  for (const Row& row : rows) list << row;
  return list;
}
}  // namespace

void Batch::query(const QString& table, const Query& q) {
  steps_.push_back([=](Executor& ex) { return rowsToVariant(ex.query(table, q)); });
}

void Batch::rawQuery(const QString& sql, const QVariantList& args) {
  steps_.push_back([=](Executor& ex) { return rowsToVariant(ex.rawQuery(sql, args)); });
}

}  // namespace db
