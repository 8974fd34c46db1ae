#include "database_helper_patterns.h"

#include <sqlite3.h>

namespace dbpatterns {

StatementReader::StatementReader(db::Executor& ex, const QString& sql, const QVariantList& args)
    : ex_(ex), sql_(sql) {
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(ex.handle(), text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK)
    fail();
  if (sqlite3_bind_parameter_count(statement_) != args.size())
    throw db::DatabaseError(QStringLiteral("%1 values for %2 placeholders")
                                .arg(args.size())
                                .arg(sqlite3_bind_parameter_count(statement_)),
                            0, sql_);
  for (int i = 0; i < args.size(); ++i) {
    const QVariant& v = args.at(i);
    int rc;
    if (v.isNull() || !v.isValid()) {
      rc = sqlite3_bind_null(statement_, i + 1);
    } else if (fields::isInteger(v)) {
      rc = sqlite3_bind_int64(statement_, i + 1, v.toLongLong());
    } else if (fields::isNumber(v)) {
      rc = sqlite3_bind_double(statement_, i + 1, v.toDouble());
    } else {
      const QByteArray bytes = v.toString().toUtf8();
      rc = sqlite3_bind_text(statement_, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail();
  }
  const int n = sqlite3_column_count(statement_);
  for (int i = 0; i < n; ++i) names_ << QByteArray(sqlite3_column_name(statement_, i));
}

StatementReader::~StatementReader() { sqlite3_finalize(statement_); }

bool StatementReader::next() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail();
}

void StatementReader::fail() const {
  throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(ex_.handle())),
                          sqlite3_extended_errcode(ex_.handle()), sql_);
}

}  // namespace dbpatterns
