// The asynchronous SQLite access layer against real files.
#include "db/sqlite_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "support/test_support.h"

using db::Conflict;
using db::Database;
using db::DatabaseError;
using db::Executor;
using zptest::await;

namespace {

// Opens a fresh file with one table for each test. The column named order is an SQL keyword, so it
// works only where identifiers are quoted, and the UNIQUE name column gives the tests an easy way
// to cause a conflict.
class AccessLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    path = QDir(zptest::makeTempDir("access")).filePath("t.db");
    db::OpenOptions options;
    options.version = 1;
    options.onCreate = [](Executor& ex, int) {
      ex.execute(
          "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, "
          "\"order\" INTEGER, amount REAL, data BLOB)");
    };
    database = await(Database::open(path, options));
  }
  void TearDown() override { await(database.close()); }

  QString path;
  Database database;
};

// Message of the DatabaseError a future ends with ("" when it succeeded).
template <typename T>
QString failureOf(QFuture<T> future) {
  // Only DatabaseError is turned into text; an exception of another type passes through and fails
  // the test.
  try {
    await(future);
  } catch (const DatabaseError& e) {
    return e.message();
  }
  return {};
}

TEST_F(AccessLayer, InsertReturnsRowIdAndQueryReturnsTypedValues) {
  // The explicit length makes the blob exactly two bytes, whatever they contain.
  EXPECT_EQ(await(database.insert("t", {{"name", "a"}, {"order", 3}, {"amount", 1.5}, {"data", QByteArray("\x01\x02", 2)}})), 1);
  EXPECT_EQ(await(database.insert("t", {{"name", "b"}, {"order", QVariant()}})), 2);

  const db::Rows rows = await(database.query("t", db::Query().orderBy("id")));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]["name"].toString(), "a");
  // An int goes in but a 64-bit integer comes back, the type SQLite integers are read as.
  EXPECT_EQ(rows[0]["order"].typeId(), QMetaType::LongLong);
  EXPECT_EQ(rows[0]["order"].toLongLong(), 3);
  EXPECT_EQ(rows[0]["amount"].toDouble(), 1.5);
  EXPECT_EQ(rows[0]["data"].toByteArray(), QByteArray("\x01\x02", 2));
  // The two NULLs arise differently: order was given an empty QVariant, while amount was left out
  // of the insert.
  EXPECT_TRUE(rows[1]["order"].isNull());
  EXPECT_TRUE(rows[1]["amount"].isNull());
}

TEST_F(AccessLayer, ConflictRules) {
  ASSERT_EQ(await(database.insert("t", {{"name", "a"}, {"order", 1}})), 1);
  // Ignore skips the row and says so with 0, not with the former row id.
  EXPECT_EQ(await(database.insert("t", {{"name", "a"}, {"order", 2}}, Conflict::Ignore)), 0);
  // Replace deletes the clashing row and inserts a new one.
  const qint64 replaced = await(database.insert("t", {{"name", "a"}, {"order", 3}}, Conflict::Replace));
  // The new id is above 1 because AUTOINCREMENT does not reuse the id of the row that Replace
  // deleted.
  EXPECT_GT(replaced, 1);
  // No rule: SQLite's own error text reaches the caller.
  EXPECT_EQ(failureOf(database.insert("t", {{"name", "a"}})), "UNIQUE constraint failed: t.name");
  const db::Rows rows = await(database.query("t"));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]["id"].toLongLong(), replaced);
  EXPECT_EQ(rows[0]["order"].toInt(), 3);
}

TEST_F(AccessLayer, UpdateAndRemoveCountRows) {
  for (const char* name : {"a", "b", "c"}) await(database.insert("t", {{"name", name}, {"order", 1}}));
  // Rows b and c get order 5 and a keeps 1, so the removal below deletes two rows and leaves one.
  // Column names in the value map are quoted by the layer, but the where text is plain SQL, so the
  // caller has to quote order there.
  EXPECT_EQ(await(database.update("t", {{"order", 5}}, "name <> ?", {"a"})), 2);
  EXPECT_EQ(await(database.update("t", {{"order", 5}}, "name = ?", {"zz"})), 0);
  EXPECT_EQ(await(database.remove("t", "\"order\" = ?", {5})), 2);
  EXPECT_EQ(await(database.firstInt("SELECT COUNT(*) FROM t")), 1);
}

TEST_F(AccessLayer, ValuesAndColumnNamesCannotChangeTheStatement) {
  // Pasted into the statement, this value would close the VALUES list and drop the table. As a
  // bound parameter it is stored and found again unchanged.
  const QString hostile = "x'); DROP TABLE t; --";
  await(database.insert("t", {{"name", hostile}}));
  EXPECT_EQ(await(database.query("t", db::Query().columns({"name"}).where("name = ?", {hostile})))
                .value(0)
                .value("name")
                .toString(),
            hostile);
  // A column name is an identifier, never SQL: this one simply does not exist.
  EXPECT_EQ(failureOf(database.insert("t", {{"name) VALUES ('y'); DROP TABLE t; --", "v"}})),
            "table t has no column named name) VALUES ('y'); DROP TABLE t; --");
  EXPECT_EQ(await(database.firstInt("SELECT COUNT(*) FROM t")), 1);
}

TEST_F(AccessLayer, QueryOptionsAndRawQuery) {
  // Odd numbers get order 1: n1, n3 and n5. Sorted descending they are n5, n3, n1; offset 1 skips
  // n5 and limit 2 keeps n3 and n1. Grouping gives two rows for key 0 and three for key 1.
  for (int i = 1; i <= 5; ++i) await(database.insert("t", {{"name", QString("n%1").arg(i)}, {"order", i % 2}}));
  const auto rows = await(database.query(
      "t", db::Query().columns({"name"}).where("\"order\" = ?", {1}).orderBy("name DESC").limit(2).offset(1)));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]["name"].toString(), "n3");
  EXPECT_EQ(rows[1]["name"].toString(), "n1");
  EXPECT_EQ(rows[0].size(), 1);

  const auto grouped = await(database.rawQuery("SELECT \"order\" AS k, COUNT(*) AS c FROM t GROUP BY k ORDER BY k"));
  ASSERT_EQ(grouped.size(), 2);
  EXPECT_EQ(grouped[1]["c"].toInt(), 3);
}

TEST_F(AccessLayer, FirstIntIsNoneWithoutRowOrValue) {
  // The table is still empty, so there is no row. A row holding NULL gives the same result, so
  // callers cannot tell the two apart. With several columns the first one counts.
  EXPECT_EQ(await(database.firstInt("SELECT id FROM t")), std::nullopt);
  EXPECT_EQ(await(database.firstInt("SELECT NULL")), std::nullopt);
  EXPECT_EQ(await(database.firstInt("SELECT 7, 8")), 7);
}

TEST_F(AccessLayer, TransactionCommitsOrRollsBackWhole) {
  await(database.transaction([](Executor& ex) {
    ex.insert("t", {{"name", "a"}});
    ex.insert("t", {{"name", "b"}});
  }));
  const QString failure = failureOf(database.transaction([](Executor& ex) {
    ex.insert("t", {{"name", "c"}});
    ex.insert("t", {{"name", "a"}});  // clashes: the whole function is undone
  }));
  EXPECT_EQ(failure, "UNIQUE constraint failed: t.name");
  EXPECT_EQ(await(database.firstInt("SELECT COUNT(*) FROM t")), 2);

  // A nested transaction is a savepoint: its failure undoes only its own part.
  const int count = await(database.transaction([](Executor& ex) {
    ex.insert("t", {{"name", "d"}});
    // The exception is caught inside the outer function; if it left that function, the outer
    // transaction would be undone as well. Row d therefore stays, and with a and b the count is 3.
    try {
      ex.transaction([](Executor& inner) { inner.insert("t", {{"name", "a"}}); });
    } catch (const DatabaseError&) {
    }
    return int(*ex.firstInt("SELECT COUNT(*) FROM t"));
  }));
  EXPECT_EQ(count, 3);
  // After a commit, a rollback and a nested failure, the connection must not be left inside a
  // transaction.
  EXPECT_FALSE(await(database.run([](Executor& ex) { return ex.inTransaction(); })));
}

TEST_F(AccessLayer, BatchRunsAsOneTransaction) {
  db::Batch batch;
  batch.insert("t", {{"name", "a"}});
  batch.insert("t", {{"name", "a"}}, Conflict::Ignore);
  batch.update("t", {{"order", 9}}, "name = ?", {"a"});
  batch.rawQuery("SELECT name FROM t");
  // There is one result per operation, in the order added: the new row id, 0 for the ignored row,
  // the number of updated rows, and the list of rows read.
  const QVariantList results = await(database.batch(batch));
  ASSERT_EQ(results.size(), 4);
  EXPECT_EQ(results[0].toLongLong(), 1);
  EXPECT_EQ(results[1].toLongLong(), 0);
  EXPECT_EQ(results[2].toInt(), 1);
  EXPECT_EQ(results[3].toList().value(0).toMap().value("name").toString(), "a");

  db::Batch failing;
  // This insert succeeds on its own, but the clash that follows undoes it, so the count stays at
  // 1.
  failing.insert("t", {{"name", "b"}});
  failing.insert("t", {{"name", "a"}});
  EXPECT_EQ(failureOf(database.batch(failing)), "UNIQUE constraint failed: t.name");
  EXPECT_EQ(await(database.firstInt("SELECT COUNT(*) FROM t")), 1);
}

TEST_F(AccessLayer, OperationsRunInOrderOnOneThreadOffTheCaller) {
  QList<QFuture<qint64>> inserts;
  // The futures are collected without waiting, so many operations can be queued at once.
  for (int i = 0; i < 200; ++i) inserts << database.insert("t", {{"name", QString::number(i)}, {"order", i}});
  // Asked for after the inserts, so it sees all of them without waiting first.
  const auto count = await(database.firstInt("SELECT COUNT(*) FROM t"));
  EXPECT_EQ(count, 200);
  // The count was queued last, so once it is done the inserts are done too and result() has
  // nothing to wait for. The ids i + 1 show that they ran in the order they were asked for.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(inserts[i].result(), i + 1);

  QThread* first = await(database.run([](Executor&) { return QThread::currentThread(); }));
  QThread* second = await(database.run([](Executor&) { return QThread::currentThread(); }));
  EXPECT_EQ(first, second);
  EXPECT_NE(first, QThread::currentThread());
}

TEST_F(AccessLayer, SamePathSharesOneConnection) {
  int creates = 0;
  db::OpenOptions options;
  options.version = 1;
  options.onCreate = [&creates](Executor&, int) { ++creates; };
  auto a = Database::open(path, options);
  // The same file spelled another way, with "./" in the path, must lead to the same connection.
  // Both openings are started before either is awaited, while the fixture still holds its own
  // handle.
  auto b = Database::open(QDir(QFileInfo(path).path()).filePath("./t.db"), options);
  EXPECT_TRUE(await(a) == database);
  EXPECT_TRUE(await(b) == database);
  EXPECT_EQ(creates, 0);
}

TEST_F(AccessLayer, ClosedHandleFailsAndReopeningGivesANewConnection) {
  await(database.insert("t", {{"name", "a"}}));
  await(database.close());
  EXPECT_FALSE(database.isOpen());
  EXPECT_EQ(failureOf(database.query("t")), "database is closed");
  await(database.close());  // twice is harmless

  // The row inserted before closing is found through the new connection, so it did reach the file.
  Database again = await(Database::open(path, {}));
  EXPECT_FALSE(again == database);
  EXPECT_EQ(await(again.firstInt("SELECT COUNT(*) FROM t")), 1);
  // Hands the new connection to the fixture so that TearDown closes it.
  database = again;
}

// One starting situation: the version already stored in the file, with 0 standing for no file yet,
// and the callback log expected when it is opened as version 5. The name becomes the end of the
// test's name.
struct VersionCase {
  const char* name;
  int stored;
  const char* expectedCalls;
};

class Versioning : public ::testing::TestWithParam<VersionCase> {};

TEST_P(Versioning, CallbacksFollowTheStoredVersion) {
  const VersionCase c = GetParam();
  const QString path = QDir(zptest::makeTempDir("version")).filePath("v.db");
  if (c.stored > 0) {
    Database seed = await(Database::open(path, {}));
    await(seed.execute(QString("PRAGMA user_version = %1").arg(c.stored)));
    // The seed connection is closed first because a second opening of the same path would
    // otherwise share it instead of starting from the file.
    await(seed.close());
  }
  // The log is shared by pointer because the callbacks keep their own copies of it and run on the
  // database thread. It is read after open has finished.
  auto calls = std::make_shared<QStringList>();
  db::OpenOptions options;
  options.version = 5;
  options.onCreate = [calls](Executor& ex, int v) {
    *calls << QString("create %1 tx=%2").arg(v).arg(ex.inTransaction());
  };
  options.onUpgrade = [calls](Executor& ex, int from, int to) {
    *calls << QString("upgrade %1 %2 tx=%3").arg(from).arg(to).arg(ex.inTransaction());
  };
  options.onOpen = [calls](Executor& ex) { *calls << QString("open tx=%1").arg(ex.inTransaction()); };
  Database database = await(Database::open(path, options));
  EXPECT_EQ(calls->join(", "), c.expectedCalls);
  // This holds for all four cases, so a file stored as version 9 is marked as 5 after opening,
  // although neither create nor upgrade ran for it.
  EXPECT_EQ(await(database.firstInt("PRAGMA user_version")), 5);
  await(database.close());
}

// Create and upgrade run inside a transaction (tx=1) and the open callback outside one (tx=0). A
// file that is already current, or newer, gets just the open callback.
INSTANTIATE_TEST_SUITE_P(
    AccessLayer, Versioning,
    ::testing::Values(VersionCase{"New", 0, "create 5 tx=1, open tx=0"},
                      VersionCase{"Older", 3, "upgrade 3 5 tx=1, open tx=0"},
                      VersionCase{"Same", 5, "open tx=0"},
                      VersionCase{"Newer", 9, "open tx=0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccessLayerOpen, FailingCreateRollsBackAndTheNextOpeningTriesAgain) {
  const QString path = QDir(zptest::makeTempDir("failing")).filePath("f.db");
  bool fail = true;
  db::OpenOptions options;
  options.version = 2;
  options.onCreate = [&fail](Executor& ex, int) {
    ex.execute("CREATE TABLE a (x)");
    // The second CREATE fails after the first has succeeded. If the first were not rolled back,
    // the retry below would fail on it as well, so its success shows that nothing was left behind.
    // fail is captured by reference, so clearing it changes what the same options do.
    if (fail) ex.execute("CREATE TABLE a (x)");
  };
  EXPECT_EQ(failureOf(Database::open(path, options)), "table a already exists");

  fail = false;
  Database database = await(Database::open(path, options));
  EXPECT_EQ(await(database.firstInt("PRAGMA user_version")), 2);
  EXPECT_EQ(await(database.firstInt("SELECT COUNT(*) FROM sqlite_master WHERE name = 'a'")), 1);
  await(database.close());
}

TEST(AccessLayerOpen, FileThatIsNoDatabaseFailsToOpen) {
  const QString path = QDir(zptest::makeTempDir("junk")).filePath("junk.db");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file has content but no SQLite header; an empty file would count as a new database.
  file.write(QByteArray(4096, 'x'));
  file.close();
  db::OpenOptions options;
  options.version = 1;
  EXPECT_EQ(failureOf(Database::open(path, options)), "file is not a database");
}

// Work still queued when the program ends runs out on the one database
// thread: an operation that a finishing job asks for meanwhile runs there
// too, not on a second thread beside the one that is closing the files.
TEST(AccessLayerShutdown, OperationsAskedForWhileStoppingStayOnTheDatabaseThread) {
  // The test plays two roles. Without the variable it starts its own program again with the
  // variable set and checks the report; with it, it is that child, which queues work and returns
  // without waiting or closing.
  const QString report = qEnvironmentVariable("ZP_SHUTDOWN_REPORT");
  if (!report.isEmpty()) {
    // In the child program: a job is still running when main() returns.
    const QString path = QDir(zptest::makeTempDir("shutdown")).filePath("s.db");
    Database database = await(Database::open(path, {}));
    database
        .run([](Executor&) {
          QThread::msleep(300);  // keeps the queue busy past the end of main()
          return QThread::currentThread();
        })
        .then([database, report](QThread* first) {
          // The captured handle keeps the database reachable after the test function has returned.
          // The report records which thread ran this operation and whether the connection could
          // still answer a query.
          database.run([first, report](Executor& ex) {
            QFile file(report);
            if (!file.open(QIODevice::WriteOnly)) return;
            file.write(QThread::currentThread() == first ? "same thread " : "other thread ");
            file.write(QByteArray::number(*ex.firstInt("SELECT 7")));
          });
        });
    return;
  }
  const QString reportPath = QDir(zptest::makeTempDir("shutdown-report")).filePath("report.txt");
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ZP_SHUTDOWN_REPORT", reportPath);
  child.setProcessEnvironment(env);
  // The filter limits the child to this one test.
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=AccessLayerShutdown.OperationsAskedForWhileStoppingStayOnTheDatabaseThread"});
  ASSERT_TRUE(child.waitForStarted());
  ASSERT_TRUE(zptest::waitUntil([&] { return child.state() == QProcess::NotRunning; }));
  // A crash while stopping counts as a failure too, even if the report was already written.
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
  QFile file(reportPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), "same thread 7");
}

}  // namespace

namespace {

// Another connection to the file (a second window, another program) that
// takes the write lock and lets it go when told.
class OtherWriter {
 public:
  // Uses the C API directly because Database::open would hand back the shared connection for this
  // path, which cannot block itself.
  explicit OtherWriter(const QString& path) {
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle_), SQLITE_OK);
  }
  ~OtherWriter() { sqlite3_close(handle_); }
  // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN would take no lock until
  // the first statement that needs one.
  void lock() { EXPECT_EQ(sqlite3_exec(handle_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); }
  void release() { EXPECT_EQ(sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); }

 private:
  sqlite3* handle_ = nullptr;
};

}  // namespace

TEST_F(AccessLayer, AWriteWaitsForAnotherConnectionsShortLock) {
  OtherWriter other(path);
  other.lock();
  QFuture<qint64> single = database.insert("t", {{"name", "uno"}});
  // Queued behind the single insert, so a transaction of 600 rows waits its turn as well. With the
  // single row that makes 601.
  QFuture<void> plan = database.transaction([](Executor& ex) {
    for (int i = 0; i < 600; ++i) ex.insert("t", {{"name", QString("cuota %1").arg(i)}});
  });
  // Still waiting while the lock is held (without the wait it fails at once).
  EXPECT_FALSE(zptest::waitUntil([&] { return single.isFinished(); }, 300));
  other.release();
  EXPECT_EQ(await(single), 1);
  await(plan);
  EXPECT_EQ(await(database.firstInt("SELECT COUNT(*) FROM t")), 601);
}

TEST(AccessLayerLocks, ALockHeldPastTheWaitFailsWithItsMessageAndTheNextTryWorks) {
  const QString path = QDir(zptest::makeTempDir("locks")).filePath("t.db");
  db::OpenOptions options;
  options.version = 1;
  options.onCreate = [](Executor& ex, int) {
    ex.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)");
  };
  // Shorter than the lock is held, so both attempts below run out of time and fail.
  options.busyTimeoutMs = 200;
  Database database = await(Database::open(path, options));
  OtherWriter other(path);
  other.lock();
  EXPECT_EQ(failureOf(database.insert("t", {{"name", "uno"}})), "database is locked");
  EXPECT_EQ(failureOf(database.transaction([](Executor& ex) {
              ex.insert("t", {{"name", "dos"}});
            })),
            "database is locked");
  other.release();
  // Id 1 shows that the table was still empty, so neither failed attempt left a row, and the
  // connection remains usable after them.
  EXPECT_EQ(await(database.insert("t", {{"name", "uno"}})), 1);
  await(database.close());
}
