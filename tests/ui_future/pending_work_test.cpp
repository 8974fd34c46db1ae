// The end of the background work (utils/pending_work.h): nothing of it is
// left behind for the application object's destruction.
#include "utils/pending_work.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

#include "db/sqlite_database.h"
#include "support/test_support.h"
#include "utils/document_worker.h"
#include "utils/ui_future.h"

namespace {

TEST(PendingWork, EveryQueuedOperationAndContinuationHasEndedAfterwards) {
  const QString path = QDir(zptest::makeTempDir("pending")).filePath("p.db");
  const db::Database database = zptest::await(db::Database::open(path, {}));
  auto receiver = std::make_unique<QObject>();
  std::atomic<int> slowDone{0};
  bool handled = false;
  // Work still running, and a chain of three steps waiting for it whose
  // receiver goes first: each step is cancelled in turn, round after round.
  QFuture<void> gone = ui::on(receiver.get(), database.run([&slowDone](db::Executor&) {
                         QThread::msleep(100);
                         ++slowDone;
                         return 1;
                       }))
                           .then([](int v) { return v + 1; })
                           .then([](int) {})
                           .then([&handled] { handled = true; });
  // A chain whose receiver stays runs whole.
  QObject kept;
  int seen = 0;
  QFuture<void> runs =
      ui::on(&kept, database.run([](db::Executor& ex) { return int(*ex.firstInt("SELECT 6")); }))
          .then([](int v) { return v + 1; })
          .then([&seen](int v) { seen = v; });
  receiver.reset();

  ui::finishPendingWork();

  EXPECT_EQ(slowDone, 1);
  EXPECT_TRUE(gone.isFinished());
  EXPECT_TRUE(gone.isCanceled());
  EXPECT_FALSE(handled);
  EXPECT_TRUE(runs.isFinished());
  EXPECT_EQ(seen, 7);
  EXPECT_FALSE(db::Database::isRunning());
  EXPECT_FALSE(database.isOpen());
  // The data store starts again when it is next used.
  const db::Database again = zptest::await(db::Database::open(path, {}));
  EXPECT_EQ(zptest::await(again.firstInt("SELECT 5")), 5);
}

TEST(PendingWork, DocumentBuildsStillRunningOrQueuedHaveEndedAfterwards) {
  // One build holds the documents' worker while a second waits behind it,
  // each with a continuation for the interface thread.
  QObject receiver;
  std::atomic<int> built{0};
  QList<QByteArray> delivered;
  for (const char* name : {"first", "second"}) {
    ui::on(&receiver, ui::onDocumentWorker([&built, name] {
      QThread::msleep(50);
      ++built;
      return QByteArray(name);
    })).then([&delivered](const QByteArray& bytes) { delivered << bytes; });
  }

  ui::finishPendingWork();

  EXPECT_EQ(built, 2);
  EXPECT_EQ(delivered, (QList<QByteArray>{"first", "second"}));
  EXPECT_EQ(ui::documentWorker().activeThreadCount(), 0);
}

}  // namespace
