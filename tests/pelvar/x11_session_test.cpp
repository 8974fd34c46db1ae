// The X server that a test starts ends with the test: when the session ends,
// and when the test's process is killed before it could end anything.
#include "x11_session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <iostream>

#include "support/test_support.h"

using e2e::X11Session;

using zptest::processAlive;

TEST(X11Session, TheServerAndTheProgramEndWithTheSession) {
  qint64 server = 0;
  qint64 program = 0;
  {
    X11Session session;
    ASSERT_TRUE(session.start("sleep", {"600"})) << session.errorOutput().toStdString();
    ASSERT_TRUE(session.connect());
    server = session.serverPid();
    program = session.programPid();
    ASSERT_TRUE(processAlive(server));
    ASSERT_TRUE(processAlive(program));
  }
  EXPECT_FALSE(processAlive(server));
  EXPECT_FALSE(processAlive(program));
}

// Run only by the next case, as a process of its own that it kills.
TEST(X11SessionChild, DISABLED_HoldsASessionUntilKilled) {
  X11Session session;
  ASSERT_TRUE(session.start("sleep", {"600"})) << session.errorOutput().toStdString();
  ASSERT_TRUE(session.connect());
  std::cout << "\npids " << session.serverPid() << ' ' << session.programPid() << std::endl;
  // The parent kills this process long before; the bound only ends one run by hand.
  QThread::sleep(600);
}

TEST(X11Session, TheServerAndTheProgramEndWhenTheTestProcessIsKilled) {
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({"--gtest_also_run_disabled_tests", "--gtest_filter=X11SessionChild.*"});
  child.start();
  ASSERT_TRUE(child.waitForStarted(60000));
  QByteArray out;
  QDeadlineTimer deadline(120000);
  while (!out.contains("pids ") || !out.mid(out.indexOf("pids ")).contains('\n')) {
    ASSERT_EQ(child.state(), QProcess::Running)
        << out.toStdString() << child.readAllStandardError().toStdString();
    ASSERT_FALSE(deadline.hasExpired()) << out.toStdString();
    child.waitForReadyRead(1000);
    out += child.readAllStandardOutput();
  }
  const QList<QByteArray> pids = out.mid(out.indexOf("pids ")).split('\n').first().split(' ');
  ASSERT_EQ(pids.size(), 3);
  const qint64 server = pids[1].toLongLong();
  const qint64 program = pids[2].toLongLong();
  ASSERT_TRUE(processAlive(server));
  ASSERT_TRUE(processAlive(program));

  child.kill();  // no destructor runs
  child.waitForFinished(-1);
  EXPECT_TRUE(zptest::waitUntil([&] { return !processAlive(server) && !processAlive(program); }, 60000))
      << "server " << server << (processAlive(server) ? " still runs" : " ended") << ", program " << program
      << (processAlive(program) ? " still runs" : " ended");
}
