#include "database_helper.h"

#include <QDir>
#include <QStandardPaths>

DatabaseHelper& DatabaseHelper::instance() {
  static DatabaseHelper* instance = new DatabaseHelper;  // never freed: lives with the process
  return *instance;
}

db::OpenOptions DatabaseHelper::openOptions() {
  db::OpenOptions options;
  options.version = kVersion;
  options.onCreate = &DatabaseHelper::_onCreate;
  options.onUpgrade = &DatabaseHelper::_onUpgrade;
  options.onOpen = &DatabaseHelper::_onOpen;
  return options;
}

QString DatabaseHelper::getDatabasePath() const {
  {
    QMutexLocker lock(&mutex_);
    if (customPath_) return *customPath_;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).filePath(QString::fromLatin1(kFileName));
}

QFuture<db::Database> DatabaseHelper::_initDatabase() {
  return db::Database::open(getDatabasePath(), openOptions());
}

std::optional<db::Database> DatabaseHelper::_readyDatabase() {
  QMutexLocker lock(&mutex_);
  if ((gate_ && !gate_->isOpen()) || !cached_.isOpen()) return std::nullopt;
  return cached_;
}

QFuture<db::Database> DatabaseHelper::database() {
  std::shared_ptr<db::RestoreGate> gate;
  db::Database cached;
  {
    QMutexLocker lock(&mutex_);
    gate = gate_;
    cached = cached_;
  }
  if (gate && !gate->isOpen()) {
    // A restore clears its gate before it opens it, so looking again ends.
    return gate->wait().then(QtFuture::Launch::Sync, [this] { return database(); }).unwrap();
  }
  if (cached.isOpen()) return QtFuture::makeReadyFuture(cached);
  try {
    recoverInterruptedRestore(getDatabasePath());
  } catch (const db::DatabaseError& e) {
    return QtFuture::makeExceptionalFuture<db::Database>(e);
  }
  // The steps of the opening run on the database's thread as it finishes, in
  // the order they were attached: the calls made while the file opens are
  // queued before any call that finds it open (a relayed step would run later
  // and let those overtake them). Each is attached as soon as its opening is
  // asked for, long before that can end.
  return _initDatabase().then(QtFuture::Launch::Sync, [this](db::Database opened) {
    _setCachedDatabase(opened);
    return opened;
  });
}

QFuture<void> DatabaseHelper::initDb(const QString& path) {
  {
    QMutexLocker lock(&mutex_);
    customPath_ = path;
  }
  try {
    recoverInterruptedRestore(path);
  } catch (const db::DatabaseError& e) {
    return QtFuture::makeExceptionalFuture<void>(e);
  }
  return _initDatabase().then(QtFuture::Launch::Sync,
                              [this](db::Database opened) { _setCachedDatabase(opened); });
}

void DatabaseHelper::_setCachedDatabase(const db::Database& database) {
  QMutexLocker lock(&mutex_);
  cached_ = database;
}

QFuture<void> DatabaseHelper::closeDatabase() {
  db::Database cached;
  {
    QMutexLocker lock(&mutex_);
    cached = cached_;
    cached_ = db::Database();
  }
  if (!cached.isValid()) return QtFuture::makeReadyFuture();
  return cached.close();
}

void DatabaseHelper::useDefaultPath() {
  QMutexLocker lock(&mutex_);
  customPath_.reset();
  cached_ = db::Database();
}

QFuture<void> DatabaseHelper::checkpoint() {
  return ui::offThread(
             run([](db::Executor& ex) { ex.rawQuery(QStringLiteral("PRAGMA wal_checkpoint(FULL)")); }))
      .onFailed([] {});
}

std::shared_ptr<db::RestoreGate> DatabaseHelper::_beginRestore() {
  auto gate = std::make_shared<db::RestoreGate>();
  QMutexLocker lock(&mutex_);
  gate_ = gate;
  return gate;
}

void DatabaseHelper::_endRestore(const std::shared_ptr<db::RestoreGate>& gate) {
  {
    QMutexLocker lock(&mutex_);
    if (gate_ == gate) gate_.reset();
  }
  if (gate) gate->open();
}
