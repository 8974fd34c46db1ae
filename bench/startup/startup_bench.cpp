// The start-up figure: the time from starting `pelvar` to the login screen's
// first frame, beside the same time for a bare Qt window, as a ratio (the
// goal is at most 1.3). Both programs report their first frame on standard
// error and quit; the clock stops at that line. Run under an X server:
//   xvfb-run -a build/bench/bench_startup [runs]
// pelvar runs in a temporary home of its own (its database made by a first,
// untimed run) with the update check pointed at a closed local port.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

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

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
  env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
  env.insert("ZP_BENCH_QUIT_AT_LOGIN", "1");
  env.insert("ZELOPRAX_VERSION_SERVER", "http://127.0.0.1:9");
  const QString pelvar = QDir(ZP_BUNDLE_DIR).filePath("pelvar");
  const QString bare = ZP_BARE_WINDOW;

  // Untimed first runs: the database is created, the caches are warm.
  if (timeToFirstFrame(pelvar, env) < 0 || timeToFirstFrame(bare, env) < 0) {
    std::fprintf(stderr, "a program did not reach its first frame (is there an X server?)\n");
    return 1;
  }
  std::vector<double> tp, tb;
  for (int i = 0; i < runs; ++i) {
    tp.push_back(timeToFirstFrame(pelvar, env));
    tb.push_back(timeToFirstFrame(bare, env));
  }
  const double mp = median(tp), mb = median(tb);
  std::printf("runs: %d\n", runs);
  std::printf("pelvar to the login's first frame: %.1f ms (median)\n", mp);
  std::printf("bare Qt window to its first frame:  %.1f ms (median)\n", mb);
  std::printf("ratio: %.2f (goal: at most 1.30)\n", mp / mb);
  return 0;
}
