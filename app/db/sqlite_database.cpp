#include "db/sqlite_database.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <map>

namespace db {

// One open (or once open) SQLite file. Every member but path and open_ is
// touched on the database thread only.
class Connection {
 public:
  explicit Connection(QString path) : path_(std::move(path)) {}
  ~Connection() { closeHandle(); }

  const QString& path() const { return path_; }
  bool isOpen() const { return open_.load(); }
  Executor& executor() {
    if (!executor_) throw DatabaseError(QStringLiteral("database is closed"));
    return *executor_;
  }

  void openWith(const OpenOptions& options);
  void closeHandle() noexcept {
    open_ = false;
    executor_.reset();
    if (handle_) sqlite3_close_v2(handle_);
    handle_ = nullptr;
  }

 private:
  void runVersioning(const OpenOptions& options);

  QString path_;
  sqlite3* handle_ = nullptr;
  std::unique_ptr<Executor> executor_;
  std::atomic<bool> open_{false};
};

namespace {

// The database thread: a QThread with its own event loop; jobs are posted as
// queued calls to one object living there, so they run in order.
class DatabaseThread {
 public:
  static DatabaseThread& get() {
    static DatabaseThread instance;
    return instance;
  }

  // A job asked for on the database thread itself (by a continuation of a
  // finished operation) runs at once: it takes the place of the operation
  // that led to it, so operations keep the order in which they were asked for.
  // That holds too while the thread runs its last jobs before it stops: a job
  // asked for there must not start a second database thread beside it.
  void post(std::function<void()> job) {
    {
      QMutexLocker lock(&mutex_);
      QThread* const current = QThread::currentThread();
      if (current != thread_ && current != stopping_) {
        if (!started_) start();
        QMetaObject::invokeMethod(context_, std::move(job), Qt::QueuedConnection);
        return;
      }
    }
    job();
  }

  // Connections by path; used on the database thread only.
  std::map<QString, std::shared_ptr<Connection>>& registry() { return registry_; }

  ~DatabaseThread() { stop(); }

  bool isRunning() {
    QMutexLocker lock(&mutex_);
    return started_;
  }

  // Closes every connection after the jobs already posted, then ends the thread.
  void stop() {
    QThread* thread = nullptr;
    {
      QMutexLocker lock(&mutex_);
      if (!started_ || QThread::currentThread() == thread_) return;
      started_ = false;
      thread = thread_;
      thread_ = nullptr;
      stopping_ = thread;
      QMetaObject::invokeMethod(
          context_,
          [this] {
            for (auto& entry : registry_) entry.second->closeHandle();
            registry_.clear();
            QThread::currentThread()->quit();
          },
          Qt::QueuedConnection);
      context_ = nullptr;
    }
    thread->wait();
    {
      QMutexLocker lock(&mutex_);
      if (stopping_ == thread) stopping_ = nullptr;
    }
    delete thread;
  }

 private:
  DatabaseThread() = default;

  void start() {
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("database"));
    context_ = new QObject;
    context_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::finished, context_, &QObject::deleteLater);
    thread_->start();
    started_ = true;
    static bool routineAdded = false;  // once: the thread may be started again after a stop
    if (!routineAdded && QCoreApplication::instance()) {
      routineAdded = true;
      qAddPostRoutine([] { DatabaseThread::get().stop(); });
    }
  }


  QMutex mutex_;
  bool started_ = false;
  QThread* thread_ = nullptr;
  QThread* stopping_ = nullptr;  // the thread between stop() and its end
  QObject* context_ = nullptr;
  std::map<QString, std::shared_ptr<Connection>> registry_;
};

QString registryKey(const QString& path) {
  if (path == QLatin1String(":memory:")) return path;
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void exec(sqlite3* handle, const char* sql) {
  if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)), sqlite3_extended_errcode(handle),
                        QString::fromUtf8(sql));
  }
}

}  // namespace

void Connection::openWith(const OpenOptions& options) {
  const int flags = options.readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // One thread (the database thread) uses the handle at a time, so SQLite's
  // own per-call locking is not needed.
  const int rc = sqlite3_open_v2(path_.toUtf8().constData(), &handle_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  try {
    if (rc != SQLITE_OK) {
      const QString text = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_))
                                   : QString::fromUtf8(sqlite3_errstr(rc));
      throw DatabaseError(text, rc);
    }
    sqlite3_extended_result_codes(handle_, 1);
    // Before the version handling: its exclusive transaction waits too.
    sqlite3_busy_timeout(handle_, std::max(0, options.busyTimeoutMs));
    executor_ = std::make_unique<Executor>(handle_);
    runVersioning(options);
    if (options.onOpen) options.onOpen(*executor_);
    open_ = true;
  } catch (const DatabaseError& e) {
    qDebug().noquote() << "error" << e.message() << "during open, closing...";
    closeHandle();
    throw;
  } catch (const std::exception& e) {
    qDebug().noquote() << "error" << e.what() << "during open, closing...";
    closeHandle();
    throw DatabaseError(QString::fromUtf8(e.what()));
  }
}

void Connection::runVersioning(const OpenOptions& options) {
  if (options.version <= 0) return;
  const int stored = int(executor_->firstInt(QStringLiteral("PRAGMA user_version")).value_or(0));
  if (stored == options.version) return;
  exec(handle_, "BEGIN EXCLUSIVE");
  try {
    if (stored == 0) {
      if (options.onCreate) options.onCreate(*executor_, options.version);
    } else if (stored < options.version) {
      if (options.onUpgrade) options.onUpgrade(*executor_, stored, options.version);
    } else if (options.onDowngrade) {
      options.onDowngrade(*executor_, stored, options.version);
    }
    executor_->execute(QStringLiteral("PRAGMA user_version = %1").arg(options.version));
    exec(handle_, "COMMIT");
  } catch (...) {
    if (sqlite3_get_autocommit(handle_) == 0) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

bool Database::isOpen() const { return conn_ && conn_->isOpen(); }

QString Database::path() const { return conn_ ? conn_->path() : QString(); }

void Database::post(std::function<void()> job) { DatabaseThread::get().post(std::move(job)); }

void Database::shutdown() { DatabaseThread::get().stop(); }

bool Database::isRunning() { return DatabaseThread::get().isRunning(); }

Executor& Database::executorOf(const std::shared_ptr<Connection>& conn) {
  if (!conn) throw DatabaseError(QStringLiteral("database is closed"));
  return conn->executor();
}

QFuture<Database> Database::open(const QString& path, OpenOptions options) {
  auto promise = std::make_shared<QPromise<Database>>();
  QFuture<Database> future = promise->future();
  promise->start();
  const QString key = registryKey(path);
  post([key, promise, options = std::move(options)] {
    auto& registry = DatabaseThread::get().registry();
    try {
      auto& slot = registry[key];
      if (!slot || !slot->isOpen()) {
        auto conn = std::make_shared<Connection>(key);
        slot = conn;
        try {
          conn->openWith(options);
        } catch (...) {
          registry.erase(key);
          throw;
        }
      }
      promise->addResult(Database(registry[key]));
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return future;
}

QFuture<void> Database::close() const {
  auto promise = std::make_shared<QPromise<void>>();
  QFuture<void> future = promise->future();
  promise->start();
  post([conn = conn_, promise] {
    if (conn) {
      auto& registry = DatabaseThread::get().registry();
      auto it = registry.find(conn->path());
      if (it != registry.end() && it->second == conn) registry.erase(it);
      conn->closeHandle();
    }
    promise->finish();
  });
  return future;
}

QFuture<void> Database::execute(const QString& sql, const QVariantList& args) const {
  return run([=](Executor& ex) { ex.execute(sql, args); });
}

QFuture<qint64> Database::insert(const QString& table, const QVariantMap& values, Conflict conflict) const {
  return run([=](Executor& ex) { return ex.insert(table, values, conflict); });
}

QFuture<int> Database::update(const QString& table, const QVariantMap& values, const QString& where,
                              const QVariantList& whereArgs, Conflict conflict) const {
  return run([=](Executor& ex) { return ex.update(table, values, where, whereArgs, conflict); });
}

QFuture<int> Database::remove(const QString& table, const QString& where, const QVariantList& whereArgs) const {
  return run([=](Executor& ex) { return ex.remove(table, where, whereArgs); });
}

QFuture<Rows> Database::query(const QString& table, const Query& q) const {
  return run([=](Executor& ex) { return ex.query(table, q); });
}

QFuture<Rows> Database::rawQuery(const QString& sql, const QVariantList& args) const {
  return run([=](Executor& ex) { return ex.rawQuery(sql, args); });
}

QFuture<std::optional<qint64>> Database::firstInt(const QString& sql, const QVariantList& args) const {
  return run([=](Executor& ex) { return ex.firstInt(sql, args); });
}

QFuture<QVariantList> Database::batch(const Batch& batch) const {
  return run([=](Executor& ex) { return ex.apply(batch); });
}

}  // namespace db
