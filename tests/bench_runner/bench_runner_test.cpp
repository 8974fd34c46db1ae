// scripts/bench.sh run on fake bench programs (small shell scripts listed in
// a manifest of their own): the figures it passes on, and every way a
// program can fail to give one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "support/test_support.h"

namespace {

// One manifest entry. `needs` becomes the third column and says where the program has to run; the
// tests use "offscreen", "display" and an unknown word.
struct FakeBench {
  const char* name;
  const char* script;  // body of a /bin/sh script
  const char* needs = "offscreen";
};

// The two streams are kept apart because the tests check which of them a line ends up on.
struct RunResult {
  int exitCode = -1;
  QString out, err;
};

// Writes each program as an executable script into a new temporary folder, lists them in a
// manifest in the given order, and runs scripts/bench.sh on it. `arguments` follow the script's
// name.
RunResult runBench(const std::vector<FakeBench>& programs, const QStringList& arguments = {}) {
  const QDir dir(zptest::makeTempDir("bench"));
  QByteArray manifest;
  for (const FakeBench& b : programs) {
    const QString path = dir.filePath(QString(b.name) + ".sh");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("#!/bin/sh\n") + b.script + "\n");
    f.close();
    // A newly written file is not executable; the owner needs that right for the script to be
    // started by its path.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    // One line per program, with the columns name, path and needs separated by tabs.
    manifest += QByteArray(b.name) + '\t' + path.toUtf8() + '\t' + b.needs + '\n';
  }
  QFile m(dir.filePath("benchmarks.tsv"));
  EXPECT_TRUE(m.open(QIODevice::WriteOnly));
  m.write(manifest);
  m.close();

  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ZP_BENCH_MANIFEST", m.fileName());
  // A platform chosen for this test run would otherwise be inherited by the bench programs and
  // hide what the script itself sets for them.
  env.remove("QT_QPA_PLATFORM");
  p.setProcessEnvironment(env);
  p.start("bash", QStringList{QDir(zptest::sourceDir()).filePath("scripts/bench.sh")} + arguments);
  // The limit of two minutes covers all the listed programs together.
  EXPECT_TRUE(p.waitForFinished(120000));
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// A sound program that also prints a remark and writes to standard error, so the tests can see
// figures separated from other output. Its ratio of 1.21 is within the goal of 1.30.
const FakeBench kGood{"bench_good",
                      "echo 'a remark of its own'\n"
                      "echo 'RATIO good.figure 1.21 1.30'\n"
                      "echo 'MEMORY good.figure 41.5'\n"
                      "echo 'times on standard error' >&2"};

TEST(BenchRunner, PassesOnTheFiguresOfProgramsThatRan) {
  // 2.40 is over its goal of 1.50, yet the expected exit status is 0: a missed goal is reported,
  // not treated as a failure.
  const RunResult r = runBench({kGood, {"bench_slow", "echo 'RATIO slow.figure 2.40 1.50'"}});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  // Only the figures reach standard output, in the programs' order; a missed
  // goal is measured all the same.
  EXPECT_EQ(r.out, "RATIO good.figure 1.21 1.30\nMEMORY good.figure 41.5\nRATIO slow.figure 2.40 1.50\n");
  EXPECT_TRUE(r.err.contains("[1/2] bench_good")) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("a remark of its own"));
  EXPECT_TRUE(r.err.contains("times on standard error"));
  EXPECT_TRUE(r.err.contains("goal missed: slow.figure"));
  EXPECT_FALSE(r.err.contains("goal missed: good.figure"));
}

// Each case puts one faulty program before a sound one, so it also shows that a failure does not
// stop the programs after it.
TEST(BenchRunner, FailsNamingEveryProgramWithoutASoundFigure) {
  struct Case {
    const char* what;
    const char* script;
    const char* reason;
  };
  // Several cases print a sound RATIO line first, so the failure can only come from what follows:
  // the exit status, the bad MEMORY line, the glued keyword or the repeated name. The last reason
  // names no number, as only the failure to start matters.
  const Case cases[] = {
      {"exits non-zero", "echo 'RATIO x.y 1.00 1.30'; exit 3", "exit status 3"},
      {"prints nothing", "true", "no RATIO figure"},
      {"prints only memory", "echo 'MEMORY x.y 10.0'", "no RATIO figure"},
      {"a word for a number", "echo 'RATIO x.y fast 1.30'", "malformed figure \"RATIO x.y fast 1.30\""},
      {"no goal", "echo 'RATIO x.y 1.10'", "malformed figure"},
      {"a field too many", "echo 'RATIO x.y 1.10 1.30 ms'", "malformed figure"},
      {"not a number", "echo 'RATIO x.y nan 1.30'", "malformed figure"},
      {"a zero time", "echo 'RATIO x.y 0 1.30'", "malformed figure"},
      {"a negative figure", "echo 'RATIO x.y -1.2 1.30'", "malformed figure"},
      {"memory without a size", "echo 'RATIO x.y 1.00 1.30'; echo 'MEMORY x.y'", "malformed figure"},
      {"a glued keyword", "echo 'RATIO x.y 1.00 1.30'; echo 'RATIOx.z 1.00 1.30'", "malformed figure"},
      {"a figure twice", "echo 'RATIO x.y 1.00 1.30'; echo 'RATIO x.y 1.10 1.30'",
       "figure x.y printed twice"},
      {"cannot start", "exec /nonexistent/program", "exit status"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = runBench({{"bench_broken", c.script}, kGood});
    EXPECT_NE(r.exitCode, 0);
    // The reason has to follow the program's own name, so a message about the other program cannot
    // satisfy the test.
    EXPECT_TRUE(r.err.contains(QString("bench_broken: ") + c.reason)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("failed: bench_broken")) << r.err.toStdString();
    // The other program still ran and its figures are there.
    EXPECT_TRUE(r.out.contains("RATIO good.figure 1.21 1.30\n")) << r.out.toStdString();
  }
}

// The scripts test their own environment: each prints its figure only if the conditions before it
// hold, so a figure in the output proves the program was started in the right place.
TEST(BenchRunner, StartsDisplayProgramsUnderAnXServerAndTheOthersOffscreen) {
  const RunResult r =
      runBench({{"bench_window",
                 "[ -n \"$DISPLAY\" ] && [ -z \"$QT_QPA_PLATFORM\" ] && echo 'RATIO window.figure 1.00 1.30'",
                 "display"},
                {"bench_list", "[ \"$QT_QPA_PLATFORM\" = offscreen ] && echo 'RATIO list.figure 1.00 1.30'"},
                {"bench_odd", "echo 'RATIO odd.figure 1.00 1.30'", "somehow"}});
  // Caused by bench_odd, whose need is unknown. Its script would print a sound figure if run, so
  // the missing figure below matters as much as the failure.
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(r.out.contains("RATIO window.figure 1.00 1.30\n")) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RATIO list.figure 1.00 1.30\n")) << r.err.toStdString();
  EXPECT_FALSE(r.out.contains("odd.figure"));
  EXPECT_TRUE(r.err.contains("failed: bench_odd")) << r.err.toStdString();
}

// bench_broken would make the whole run fail, so exit status 0 shows that the pattern "good" kept
// it out.
TEST(BenchRunner, RunsOnlyTheProgramsNamedByThePattern) {
  const RunResult r = runBench({kGood, {"bench_broken", "exit 1"}}, {"good"});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "RATIO good.figure 1.21 1.30\nMEMORY good.figure 41.5\n");
}

// Starts the script directly, because runBench always writes a manifest. The folder exists here,
// but the file named in it does not.
TEST(BenchRunner, AMissingListIsAnError) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ZP_BENCH_MANIFEST", zptest::makeTempDir("bench") + "/none.tsv");
  p.setProcessEnvironment(env);
  p.start("bash", {QDir(zptest::sourceDir()).filePath("scripts/bench.sh")});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_NE(p.exitCode(), 0);
  EXPECT_TRUE(p.readAllStandardError().contains("no list of bench programs"));
}

}  // namespace

// scripts/with_x_server.sh, which starts the display programs.
namespace {

QString xServerScript() { return QDir(zptest::sourceDir()).filePath("scripts/with_x_server.sh"); }

}  // namespace

// The command's status has to come through unchanged. Status 7 appears only if xdpyinfo reached
// the server first; a failed connection would give xdpyinfo's own status instead.
TEST(XServerScript, RunsTheCommandOnAServerOfItsOwnAndEndsWithItsStatus) {
  struct Case {
    const char* command;
    int status;
  };
  // xdpyinfo connects with the cookie the script made.
  const Case cases[] = {{"xdpyinfo >/dev/null", 0}, {"xdpyinfo >/dev/null && exit 7", 7}, {"exit 3", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    QProcess p;
    p.start("bash", {xServerScript(), "sh", "-c", c.command});
    ASSERT_TRUE(p.waitForFinished(180000));
    // Checked apart from the code, as an exit code means little for a process ended by a signal.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.status) << p.readAllStandardError().toStdString();
  }
}

// Whichever way the script ends, neither the X server nor the command may outlive it. The process
// ids are collected while everything runs, then one of the three stops is applied and both
// processes are watched until they are gone.
TEST(XServerScript, TheServerAndTheCommandEndWhenTheCommandEndsOrTheScriptIsStopped) {
  enum class Stop { CommandEnds, Terminated, Killed };
  struct Case {
    Stop stop;
    const char* name;
  };
  const Case cases[] = {
      {Stop::CommandEnds, "the command ends"},
      {Stop::Terminated, "the script gets SIGTERM"},  // handled at once, with the command still running
      {Stop::Killed, "the script gets SIGKILL"},      // no trap runs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QProcess script;
    // The command reports that it is up, then blocks on its input, so it keeps running until the
    // test stops it.
    script.start("bash", {xServerScript(), "sh", "-c", "echo up; read line"});
    ASSERT_TRUE(script.waitForStarted(60000));
    // Also stops waiting when the script has ended, so a failed start shows up at once and not
    // after three minutes.
    ASSERT_TRUE(zptest::waitUntil([&] { return script.canReadLine() || script.state() != QProcess::Running; },
                                  180000));
    ASSERT_EQ(script.readLine(), "up\n") << script.readAllStandardError().toStdString();
    // Looked up before the stop: once the script has ended, its children can no longer be found
    // through its process id.
    const QList<qint64> servers = zptest::childProcesses(script.processId(), "Xvfb");
    const QList<qint64> commands = zptest::childProcesses(script.processId(), "sh");
    ASSERT_EQ(servers.size(), 1);
    ASSERT_EQ(commands.size(), 1);
    ASSERT_TRUE(zptest::processAlive(servers[0]));
    switch (c.stop) {
      case Stop::CommandEnds:
        // The newline lets `read` return with status 0, which becomes the command's status and
        // then the script's, as checked below.
        script.write("\n");
        script.closeWriteChannel();
        break;
      case Stop::Terminated:
        script.terminate();
        break;
      case Stop::Killed:
        script.kill();
        break;
    }
    ASSERT_TRUE(script.waitForFinished(180000));
    if (c.stop == Stop::CommandEnds) {
      EXPECT_EQ(script.exitCode(), 0);
    } else if (c.stop == Stop::Terminated) {
      // 143 is 128 + 15, the shell's usual status for SIGTERM. After SIGKILL no status is checked,
      // as the script cannot choose one.
      EXPECT_EQ(script.exitCode(), 143);
    }
    // Polled and not checked once, because the two processes may end a little later than the
    // script.
    EXPECT_TRUE(zptest::waitUntil(
        [&] { return !zptest::processAlive(servers[0]) && !zptest::processAlive(commands[0]); }, 60000))
        << "server " << (zptest::processAlive(servers[0]) ? "runs" : "ended") << ", command "
        << (zptest::processAlive(commands[0]) ? "runs" : "ended");
  }
}
