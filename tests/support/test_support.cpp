/*
 * Keeps test cases apart by giving each a new home folder and resetting the application's
 * singletons, and offers helpers to wait on events, inspect processes, script channel replies and
 * hold the database busy. The outer root has to be set before the first home is made, because home
 * paths are built from it. Temporary folders then land below the current home, so they change with
 * each reset.
 */
#include "support/test_support.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QUuid>
#include <optional>

#include "count_provider.h"
#include "database_helper.h"
#include "locale_provider.h"
#include "login_screen.h"
#include "services/version_service.h"
#include "utils/pending_work.h"

namespace zptest {

static QString g_outer;  // the program's temporary directory
static QString g_root;   // the case's home below it

void setOuterRoot(const QString& root) { g_outer = root; }

QString testRoot() { return g_root; }

void useFreshHome() {
  // Counts homes over the whole process. The program's start takes home-1, so the first case,
  // which resets again, runs in home-2.
  static int cases = 0;
  const QString home = QDir(g_outer).filePath(QString("home-%1").arg(++cases));
  const auto setDir = [&](const char* name, const QString& sub) {
    const QString path = QDir(home).filePath(sub);
    QDir().mkpath(path);
    qputenv(name, path.toUtf8());
  };
  QDir().mkpath(home);
  qputenv("HOME", home.toUtf8());
  setDir("XDG_DATA_HOME", ".local/share");
  setDir("XDG_CONFIG_HOME", ".config");
  setDir("XDG_CACHE_HOME", ".cache");
  setDir("XDG_STATE_HOME", ".local/state");
  setDir("XDG_RUNTIME_DIR", "runtime");
  // The XDG rules want the runtime folder open to its owner alone (mode 0700).
  QFile::setPermissions(QDir(home).filePath("runtime"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir().mkpath(QDir(home).filePath("Documents"));
  g_root = home;
}

void resetSharedState() {
  // Pending work may still use the database or the old home, so it is finished before either
  // changes; the close is waited for as well.
  ui::finishPendingWork();
  DatabaseHelper::instance().closeDatabase().waitForFinished();
  DatabaseHelper::instance().useDefaultPath();
  useFreshHome();
  LocaleProvider::instance().resetToDefault();
  QLocale::setDefault(QLocale::system());
  CountProvider::instance().reset();
  currentUser.reset();
  VersionService::instance().setConfig(VersionService::defaultConfig());
  // Drains whatever the resets above may have queued, so it cannot run inside the next case.
  ui::finishPendingWork();
}

QString makeTempDir(const QString& prefix) {
  const QString path =
      QDir(g_root).filePath(prefix + "-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
  QDir().mkpath(path);
  return path;
}

namespace {

// /proc/<pid>/stat: "pid (name) state ppid ..."; the name may hold spaces and parentheses.
struct ProcStat {
  QString name;
  char state = 0;
  qint64 parent = 0;
};

std::optional<ProcStat> readStat(qint64 pid) {
  QFile file(QString("/proc/%1/stat").arg(pid));
  if (pid <= 0 || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray text = file.readAll();
  const qsizetype open = text.indexOf('(');
  // The last parenthesis ends the name, even if the name holds one. For "12 (a) b) S 1", open is 3
  // and close is 8, so the name is "a) b" and the rest, from index 10, splits into "S" and "1".
  const qsizetype close = text.lastIndexOf(')');
  if (open < 0 || close < open) return std::nullopt;
  const QList<QByteArray> rest = text.mid(close + 2).split(' ');
  if (rest.size() < 2 || rest[0].isEmpty()) return std::nullopt;
  return ProcStat{QString::fromUtf8(text.mid(open + 1, close - open - 1)), rest[0][0], rest[1].toLongLong()};
}

}  // namespace

bool processAlive(qint64 pid) {
  const std::optional<ProcStat> stat = readStat(pid);
  // A zombie keeps its /proc entry until its parent reaps it, so an entry alone does not mean the
  // process still runs.
  return stat && stat->state != 'Z' && stat->state != 'X';
}

// Linux cuts the name in stat to 15 characters, so a longer name passed here never matches. A
// process that ends during the scan is skipped.
QList<qint64> childProcesses(qint64 parent, const QString& name) {
  QList<qint64> out;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const qint64 pid = entry.toLongLong(&number);
    if (!number) continue;
    const std::optional<ProcStat> stat = readStat(pid);
    if (stat && stat->parent == parent && stat->name == name) out << pid;
  }
  return out;
}

// The condition is tested before the deadline, so one that already holds succeeds even with a
// timeout of 0. It runs repeatedly and should have no side effects.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents leaves deleteLater objects alone when no event loop is running, so their
    // deletion is delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!condition()) QThread::msleep(1);
  }
  return true;
}

QString sourceDir() { return qEnvironmentVariable("ZP_SOURCE_DIR", ZP_DEFAULT_SOURCE_DIR); }
QString bundleDir() { return qEnvironmentVariable("ZP_BUNDLE_DIR", ZP_DEFAULT_BUNDLE_DIR); }

FakeChannel::FakeChannel(const QString& channel) : channel_(channel) {
  engine::Messenger::instance().setHandler(channel_,
                                           [this](const engine::MethodCall& call, engine::ReplyPtr reply) {
                                             // Recorded before the answer is looked up, so callsOf
                                             // also reports calls that got notImplemented.
                                             calls_.push_back(call);
                                             const auto it = answers_.constFind(call.method);
                                             if (it == answers_.constEnd()) {
                                               reply->notImplemented();
                                               return;
                                             }
                                             reply->answer(it.value()(call.arguments));
                                           });
}

// The handler captures this object, so it is replaced by an empty one before the object goes.
FakeChannel::~FakeChannel() { engine::Messenger::instance().setHandler(channel_, {}); }

void FakeChannel::answer(const QString& method, Answer answer) { answers_.insert(method, std::move(answer)); }

void FakeChannel::answerValue(const QString& method, const QVariant& value) {
  answer(method, [value](const QVariant&) { return engine::MethodResult::success(value); });
}

void FakeChannel::answerError(const QString& method, const QString& code, const QString& message) {
  answer(method, [code, message](const QVariant&) { return engine::MethodResult::error(code, message); });
}

std::vector<engine::MethodCall> FakeChannel::callsOf(const QString& method) const {
  std::vector<engine::MethodCall> out;
  for (const auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

std::function<void()> holdDatabase() {
  // Both semaphores are shared, so they outlive this function for the task and the returned
  // release function.
  auto gate = std::make_shared<QSemaphore>(0);
  auto held = std::make_shared<QSemaphore>(0);
  DatabaseHelper::instance().run([gate, held](db::Executor&) {
    held->release();
    gate->acquire();
  });
  // Waits until the task is really running; on return the database is already held. The task then
  // blocks until the returned function is called, so a test must call it before waiting on
  // database work queued behind it.
  held->acquire();
  return [gate] { gate->release(); };
}

}  // namespace zptest
