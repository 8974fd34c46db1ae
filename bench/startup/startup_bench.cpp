// The start-up figure: the time from starting `pelvar` to the login screen's
// first frame, beside the same time for a bare Qt window, as a ratio (the
// goal is at most 1.25). Both programs report their first frame on standard
// error and quit; the clock stops at that line. Needs an X server.
// pelvar runs in a temporary home of its own (its database made by a first,
// untimed run) with the update check pointed at a closed local port.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "bench.h"

namespace {

// Milliseconds to the "first frame" line, or -1.
double timeToFirstFrame(const QString& program, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProgram(program);
  QElapsedTimer clock;
  double ms = -1;
  QByteArray err;
  QObject::connect(&p, &QProcess::readyReadStandardError, [&] {
    err += p.readAllStandardError();
    if (ms < 0 && err.contains("first frame")) ms = clock.nsecsElapsed() / 1e6;
  });
  clock.start();
  p.start();
  if (!p.waitForStarted(10000)) return -1;
  while (ms < 0 && p.state() != QProcess::NotRunning && clock.elapsed() < 30000) p.waitForReadyRead(50);
  if (!p.waitForFinished(10000)) p.kill();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // A start takes a few tens of milliseconds and either program's start
  // moves by up to a third from one to the next on an idle machine: the
  // median of 11 rounds moved the figure by up to 0.1 between runs.
  const int rounds = zpbench::rounds(argc, argv, 31);
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
  env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
  env.insert("ZP_BENCH_QUIT_AT_LOGIN", "1");
  env.insert("ZELOPRAX_VERSION_SERVER", "http://127.0.0.1:9");
  const QString pelvar = QDir(ZP_BUNDLE_DIR).filePath("pelvar");
  const QString bare = ZP_BARE_WINDOW;

  // The untimed first run of each creates the database and warms the caches.
  const auto c = zpbench::compare(
      rounds, [&] { return timeToFirstFrame(pelvar, env); }, [&] { return timeToFirstFrame(bare, env); });
  zpbench::ratio("startup.login_first_frame", c, 1.25);
  return 0;
}
