// DatabaseHelper: the shared instance, its cached connection and the restore gate.
#include "database_helper.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "utils/password_hash.h"

using zptest::await;

namespace {

// Each case runs in its own process, so the shared instance starts fresh.
QString freshPath() { return QDir(zptest::makeTempDir("helper")).filePath("zeruze.db"); }

TEST(DatabaseHelper, WithoutInitDbTheFileLiesInTheDocumentsFolder) {
  auto& helper = DatabaseHelper::instance();
  const QString expected =
      QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("zeruze.db");
  EXPECT_EQ(helper.getDatabasePath(), expected);
  EXPECT_FALSE(QFileInfo::exists(expected));  // asking for the path opens nothing
  EXPECT_TRUE(expected.startsWith(zptest::testRoot()));
}

TEST(DatabaseHelper, InitDbOpensAndCachesTheFile) {
  auto& helper = DatabaseHelper::instance();
  const QString path = freshPath();
  await(helper.initDb(path));
  EXPECT_EQ(helper.getDatabasePath(), path);
  db::Database database = await(helper.database());
  EXPECT_TRUE(database.isOpen());
  EXPECT_EQ(database.path(), path);
  EXPECT_EQ(await(database.firstInt("PRAGMA user_version")), 22);
}

TEST(DatabaseHelper, TwoCallersAtOnceShareOneConnection) {
  auto& helper = DatabaseHelper::instance();
  const QString path = freshPath();
  {
    // Set the path without keeping the connection.
    await(helper.initDb(path));
    await(helper.closeDatabase());
  }
  auto first = helper.database();
  auto second = helper.database();
  const db::Database a = await(first);
  const db::Database b = await(second);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(await(helper.database()) == a);
}

TEST(DatabaseHelper, CloseDatabaseTwiceAndReopenOnNextUse) {
  auto& helper = DatabaseHelper::instance();
  await(helper.initDb(freshPath()));
  const db::Database before = await(helper.database());
  await(helper.closeDatabase());
  EXPECT_FALSE(before.isOpen());
  await(helper.closeDatabase());
  const db::Database after = await(helper.database());
  EXPECT_TRUE(after.isOpen());
  EXPECT_FALSE(after == before);
}

TEST(DatabaseHelper, CheckpointNeverFails) {
  auto& helper = DatabaseHelper::instance();
  await(helper.initDb(freshPath()));
  await(helper.checkpoint());  // not in WAL mode: still fine

  // A file that cannot be opened: the checkpoint swallows that too.
  const QString dir = zptest::makeTempDir("nodb");
  QFile junk(QDir(dir).filePath("zeruze.db"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(200, 'x'));
  junk.close();
  await(helper.closeDatabase());
  EXPECT_THROW(await(helper.initDb(junk.fileName())), db::DatabaseError);
  await(helper.checkpoint());
  // Other operations get the opening's own error.
  try {
    await(helper.run([](db::Executor& ex) { return ex.firstInt("SELECT 1"); }));
    ADD_FAILURE() << "no error";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.message(), "file is not a database");
  }
}

TEST(DatabaseHelper, RunUsesTheSharedDatabase) {
  auto& helper = DatabaseHelper::instance();
  await(helper.initDb(freshPath()));
  const auto count = await(helper.run([](db::Executor& ex) { return ex.firstInt("SELECT COUNT(*) FROM moneda"); }));
  EXPECT_EQ(count, 10);
  const QString hash = await(helper.run([](db::Executor& ex) {
    return ex.rawQuery("SELECT password FROM users WHERE codigoUsu = 'admin'").value(0).value("password").toString();
  }));
  EXPECT_TRUE(password::verify(hash, "597"));
  EXPECT_FALSE(password::verify(hash, "598"));
}

TEST(DatabaseHelper, CallsRunInTheOrderAskedForWhileTheFileOpens) {
  auto& helper = DatabaseHelper::instance();
  await(helper.initDb(freshPath()));
  await(helper.closeDatabase());
  // The first calls find the database closed and open it; later ones find it
  // open. All of them still run in the order they were made.
  auto order = std::make_shared<QList<int>>();
  QList<QFuture<void>> calls;
  for (int i = 0; i < 300; ++i) calls << helper.run([order, i](db::Executor&) { order->append(i); });
  for (auto& call : calls) await(call);
  QList<int> expected;
  for (int i = 0; i < 300; ++i) expected << i;
  EXPECT_EQ(*order, expected);
}

TEST(RestoreGate, EveryWaiterGoesOnWhenItOpens) {
  db::RestoreGate gate;
  auto first = gate.wait();
  auto second = gate.wait();
  EXPECT_FALSE(first.isFinished());
  EXPECT_FALSE(second.isFinished());
  gate.open();
  EXPECT_TRUE(first.isFinished());
  EXPECT_TRUE(second.isFinished());
  EXPECT_TRUE(gate.wait().isFinished());
  gate.open();  // harmless
}

}  // namespace
