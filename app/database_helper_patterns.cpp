/*
 * Prepares a statement, binds its values and steps through it on the calling thread, then hands
 * the rows on as views, packed blocks or maps. For maps, full blocks go to a separate thread pool
 * while reading continues, and ParallelTasks makes the reader wait for those threads before the
 * memory they use goes away. Errors from SQLite and from the tasks surface as exceptions on the
 * reading thread.
 */
#include "database_helper_patterns.h"

#include <sqlite3.h>

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <exception>
#include <mutex>
#include <numeric>

namespace dbpatterns {

StatementReader::StatementReader(db::Executor& ex, const QString& sql, const QVariantList& args)
    : ex_(ex), sql_(sql) {
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(ex.handle(), text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK)
    fail();
  // SQLite would treat an unbound placeholder as NULL and quietly match nothing, so 2 values for 3
  // placeholders throw here instead.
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
      // Integers are tested before other numbers, since a double would round those above 2^53.
      // SQLite counts placeholders from 1, hence i + 1.
      rc = sqlite3_bind_int64(statement_, i + 1, v.toLongLong());
    } else if (fields::isNumber(v)) {
      rc = sqlite3_bind_double(statement_, i + 1, v.toDouble());
    } else {
      const QByteArray bytes = v.toString().toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the text, because bytes is destroyed at the end of this
      // block.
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
  // Only SQLITE_DONE is a normal end; any other code throws, so a partly read result is never
  // taken for a complete one.
  if (rc == SQLITE_DONE) return false;
  fail();
}

// Reads the connection's latest error, so call it before anything else uses the handle.
void StatementReader::fail() const {
  throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(ex_.handle())),
                          sqlite3_extended_errcode(ex_.handle()), sql_);
}

void readPacked(db::Executor& ex, const QString& sql, const QVariantList& args, PackedRows& rows,
                const std::function<void(const PackedBlock&)>& onFullBlock) {
  StatementReader reader(ex, sql, args);
  rows = PackedRows(reader.names());
  while (reader.next()) {
    const PackedBlock* full = rows.appendRow(reader.statement());
    if (full && onFullBlock) onFullBlock(*full);
  }
}

PackedRows readPacked(db::Executor& ex, const QString& sql, const QVariantList& args) {
  PackedRows rows;
  readPacked(ex, sql, args, rows, {});
  return rows;
}

std::pair<QString, QVariantList> searchStatement(const QString& table, const QString& search,
                                                 const QString& where, const QString& orderBy) {
  // Names cannot be bound, so the table is quoted; where and orderBy are pasted in as they are and
  // must come from code.
  QString sql = QStringLiteral("SELECT * FROM ") + db::Executor::quoteIdentifier(table);
  QVariantList args;
  if (!search.isEmpty()) {
    sql += QStringLiteral(" WHERE ") + where;
    args = likeArgs(where, search);
  }
  if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
  return {sql, args};
}

PackedRows packedWithSearch(db::Executor& ex, const QString& table, const QString& search,
                            const QString& where, const QString& orderBy) {
  const auto [sql, args] = searchStatement(table, search, where, orderBy);
  return readPacked(ex, sql, args);
}

db::Rows readMaps(db::Executor& ex, const QString& sql, const QVariantList& args) {
  // The columns' names as the maps' keys, made once by the first row built,
  // and the columns in the order of their names, so that each map is filled
  // at its end (a name seen again replaces the value before it).
  std::once_flag once;
  QStringList keys;
  std::vector<int> byName;
  return readBuilt<QVariantMap>(ex, sql, args, [&](const PackedBlock& block, int row) {
    // Several threads build rows at once: call_once lets one fill keys and byName while the others
    // wait, and afterwards both are only read.
    std::call_once(once, [&] {
      for (const QByteArray& name : block.names()) keys << QString::fromUtf8(name);
      byName.resize(size_t(keys.size()));
      std::iota(byName.begin(), byName.end(), 0);
      // Must be stable: columns b, a, b sort to indexes 1, 0, 2, so the later b overwrites the
      // earlier.
      std::stable_sort(byName.begin(), byName.end(), [&](int a, int b) { return keys.at(a) < keys.at(b); });
    });
    QVariantMap map;
    for (const int c : byName) map.insert(map.cend(), keys.at(c), block.value(row, c));
    return map;
  });
}

namespace {
// Threads that only build records from packed rows: never held up by the
// other work of the program's global pool.
QThreadPool& taskPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    // One thread is left for the reader: 4 cores give 3, a single core still gives 1, and 16 give
    // 7.
    p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 7));
    return p;
  }();
  return *pool;
}
}  // namespace

// Shared with each task, so it outlives the ParallelTasks object if a task is still returning from
// release.
struct ParallelTasks::State {
  QSemaphore done;
  std::mutex lock;
  std::exception_ptr failure;
};

void ParallelTasks::start(std::function<void()> task) {
  if (!state_) state_ = std::make_shared<State>();
  ++started_;
  taskPool().start([state = state_, task = std::move(task)] {
    try {
      task();
    } catch (...) {
      const std::lock_guard guard(state->lock);
      if (!state->failure) state->failure = std::current_exception();
    }
    // Released after a failure too; otherwise wait would block forever.
    state->done.release();
  });
}

void ParallelTasks::wait() {
  if (!state_) return;
  state_->done.acquire(started_);
  started_ = 0;
  // The exchange clears the failure, so it is rethrown once.
  if (state_->failure) std::rethrow_exception(std::exchange(state_->failure, nullptr));
}

ParallelTasks::~ParallelTasks() {
  // When reading throws, this keeps the rows and parts alive until running tasks finish. After
  // wait, started_ is 0 and it returns at once.
  if (state_) state_->done.acquire(started_);
}

}  // namespace dbpatterns
