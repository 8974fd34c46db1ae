// The shared counters over a real database in a temporary folder.
#include <gtest/gtest.h>

#include "count_provider.h"
#include "database_helper.h"
#include "support/test_support.h"

#include <QDir>
#include <QSignalSpy>

namespace {

// Runs CountProvider against a new database file for each test and compares its counters with rows
// put in by plain SQL. The provider is a singleton that outlives the tests, while SetUp changes
// only the database under it. The counters therefore keep their last values until loadCounts is
// awaited, and a signal spy tells how often a load announced itself.
class CountProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zptest::await(DatabaseHelper::instance().initDb(zptest::makeTempDir("counts") + "/zeruze.db"));
  }
  static void sql(const QString& statement) {
    zptest::await(DatabaseHelper::instance().run([statement](db::Executor& ex) {
      ex.execute(statement);
      return true;
    }));
  }
  static void addClient(const QString& name) {
    sql(QString("INSERT INTO clients(nombreap, nrodocumento, direccion, ciudad, telefono, email) "
                "VALUES('%1', '1', 'd', 'c', 't', '%1@example.org')").arg(name));
  }
  static void addOwner(const QString& name) {
    sql(QString("INSERT INTO owners(nombreapellidoPro, nrodocumentoPro, direccionPro, ciudadPro, telefonoPro, "
                "emailPro) VALUES('%1', '1', 'd', 'c', 't', '%1@example.org')").arg(name));
  }
  CountProvider& counts = CountProvider::instance();
};

TEST_F(CountProviderTest, LoadsTheFiveCountsAndNotifiesOnce) {
  // This zero holds only while no earlier load in the same process has filled the singleton.
  EXPECT_EQ(counts.clientCount(), 0);  // before the first load
  addClient("Ana");
  addClient("Luis");
  addOwner("Eva");
  QSignalSpy changed(&counts, &CountProvider::changed);
  zptest::await(counts.loadCounts());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(counts.clientCount(), 2);
  EXPECT_EQ(counts.ownerCount(), 1);
  EXPECT_EQ(counts.propertyCount(), 0);
  EXPECT_EQ(counts.facturaCount(), 0);
  EXPECT_EQ(counts.operacionCount(), 0);

  sql("DELETE FROM clients WHERE nombreap = 'Ana'");
  zptest::await(counts.loadCounts());
  // Going from 2 to 1 shows that a load replaces the old value with what it reads.
  EXPECT_EQ(counts.clientCount(), 1);
}

TEST_F(CountProviderTest, AFailureKeepsWhatWasReadAndNotifiesNobody) {
  addClient("Ana");
  addOwner("Eva");
  zptest::await(counts.loadCounts());
  ASSERT_EQ(counts.ownerCount(), 1);
  addClient("Luis");
  sql("DROP TABLE owners");  // the third query fails
  // The spy is made after the successful load, so that load's signal is not counted here.
  QSignalSpy changed(&counts, &CountProvider::changed);
  zptest::await(counts.loadCounts());  // never fails towards its caller
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(counts.clientCount(), 2);  // read before the failure
  EXPECT_EQ(counts.ownerCount(), 1);   // the old value
}

TEST_F(CountProviderTest, TwoLoadsStartedTogetherBothComplete) {
  addClient("Ana");
  QSignalSpy changed(&counts, &CountProvider::changed);
  auto a = counts.loadCounts();
  // The second load starts before the first is awaited. Two signals at the end show that the calls
  // are not merged into one.
  auto b = counts.loadCounts();
  zptest::await(a);
  zptest::await(b);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(counts.clientCount(), 1);
}

}  // namespace
