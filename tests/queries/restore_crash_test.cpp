// A restore killed in the middle: a child process (this test program again)
// restores a backup and stops for good at one step of the swap; it is killed
// with SIGKILL there, and the next opening of the file must find the former
// rows (none when there was no former file), or the restored ones once the
// restore had committed, and keep what is written from then on.
#include <sqlite3.h>

#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>

#include "queries_fixture.h"

namespace {

using Step = DatabaseHelper::RestoreStep;

const char* const kChildDb = "ZP_RESTORE_CHILD_DB";
const char* const kChildSource = "ZP_RESTORE_CHILD_SOURCE";
const char* const kChildStep = "ZP_RESTORE_CHILD_STEP";
const char* const kChildNoFormer = "ZP_RESTORE_CHILD_NO_FORMER";
const QByteArray kStopped = "restore child stopped";

// A small backup of this program at version 22 with one client.
void makeBackup(const QString& file) {
  zptest::await(DatabaseHelper::instance().initDb(file));
  zptest::await(DatabaseHelper::instance().insertClient(
      {std::nullopt, "Cliente restaurado", "9", "d", "c", "t", "restaurado@x"}));
  zptest::await(DatabaseHelper::instance().closeDatabase());
}

QStringList clientNames() {
  QStringList out;
  for (const auto& c : zptest::await(DatabaseHelper::instance().getClients())) out << c.nombreap;
  return out;
}

}  // namespace

// Only as the child of the test below: restores and stops at the step asked for.
TEST(RestoreCrashChild, RestoresAndStopsAtAStep) {
  const QString db = qEnvironmentVariable(kChildDb);
  if (db.isEmpty()) GTEST_SKIP() << "started by RestoreCrash only";
  const int stopAt = qEnvironmentVariableIntValue(kChildStep);
  DatabaseHelper::setRestoreStepObserver([stopAt](Step step) {
    if (int(step) != stopAt) return;
    std::printf("\n%s\n", kStopped.constData());
    std::fflush(stdout);
    for (;;) QThread::sleep(60);  // until the parent kills this process
  });
  zptest::await(DatabaseHelper::instance().initDb(db));
  if (qEnvironmentVariableIsSet(kChildNoFormer)) {  // a restore into a folder without a database
    zptest::await(DatabaseHelper::instance().closeDatabase());
    ASSERT_TRUE(QFile::remove(db));
  }
  zptest::await(DatabaseHelper::instance().restoreBackup(qEnvironmentVariable(kChildSource)));
  FAIL() << "the restore passed the step it should stop at";
}

TEST_F(QueriesTest, RestoreKilledInTheMiddleKeepsTheFormerRowsOrTheCommittedOnes) {
  struct Case {
    const char* name;
    Step step;
    bool former;  // a database file was there before the restore
    bool aside;   // the former file lies as ".bak_temp" when the process dies
    bool marked;  // the mark of an uncommitted swap is there when the process dies
    QStringList expected;
  };
  const QStringList before{"Cliente anterior"}, after{"Cliente restaurado"};
  const std::vector<Case> cases{
      {"chosen file copied beside the database", Step::SourceStaged, true, false, false, before},
      {"swap marked, nothing renamed yet", Step::SwapMarked, true, false, true, before},
      {"former file moved aside, chosen file not yet in place", Step::FormerMovedAside, true, true, true,
       before},
      {"chosen file in place, not yet opened", Step::RestoredInPlace, true, true, true, before},
      {"restored file opened and upgraded, not yet committed", Step::RestoredOpened, true, true, true,
       before},
      {"committed, safety copy not yet removed", Step::Committed, true, true, false, after},
      {"committed and its safety copy removed", Step::SafetyCopyRemoved, true, false, false, after},
      {"no former file: chosen file in place, not yet opened", Step::RestoredInPlace, false, false, true, {}},
      {"no former file: committed", Step::Committed, false, false, false, after},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString dir = zptest::makeTempDir("crash");
    const QString db = QDir(dir).filePath("zeruze.db");
    const QString source = QDir(dir).filePath("miback.db");
    makeBackup(source);
    await(helper().initDb(db));
    await(helper().insertClient({std::nullopt, "Cliente anterior", "1", "d", "c", "t", "anterior@x"}));
    await(helper().closeDatabase());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildDb, db);
    env.insert(kChildSource, source);
    env.insert(kChildStep, QString::number(int(c.step)));
    if (!c.former) env.insert(kChildNoFormer, "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QByteArray out;
    QObject::connect(&child, &QProcess::readyReadStandardOutput,
                     [&] { out += child.readAllStandardOutput(); });
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=RestoreCrashChild.RestoresAndStopsAtAStep"});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(zptest::waitUntil([&] {
      return out.contains(kStopped) || child.state() == QProcess::NotRunning;
    })) << out.toStdString();
    ASSERT_TRUE(out.contains(kStopped)) << out.toStdString() << child.readAllStandardError().toStdString();
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(QFileInfo::exists(db + ".bak_temp"), c.aside);
    EXPECT_EQ(QFileInfo::exists(db + ".restore_in_progress"), c.marked);
    if (c.step == Step::FormerMovedAside) {
      EXPECT_FALSE(QFileInfo::exists(db));
    }

    // The next start, a write, and the start after it.
    await(helper().initDb(db));
    EXPECT_EQ(clientNames(), c.expected);
    EXPECT_EQ(scalar("PRAGMA user_version"), 22);
    EXPECT_EQ(rows("PRAGMA integrity_check").value(0).first().toString(), "ok");
    for (const char* suffix : {".bak_temp", ".restore_new", ".restore_in_progress"})
      EXPECT_FALSE(QFileInfo::exists(db + suffix)) << suffix;
    await(helper().insertClient({std::nullopt, "Cliente nuevo", "2", "d", "c", "t", "nuevo@x"}));
    await(helper().closeDatabase());
    await(helper().initDb(db));
    EXPECT_EQ(clientNames(), c.expected + QStringList{"Cliente nuevo"});
    // And a later restore works on the recovered file.
    await(helper().restoreBackup(source));
    EXPECT_EQ(clientNames(), after);
    await(helper().closeDatabase());
  }
}
