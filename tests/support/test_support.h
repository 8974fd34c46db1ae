// Helpers shared by every test program.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/messenger.h"

namespace zptest {

// The temporary folder that stands in for the user's home in this case;
// HOME and every XDG folder point below it. Each case has a new one.
QString testRoot();

// Points HOME and the XDG folders at a new, empty folder (with its
// "Documents") below the program's temporary directory.
void useFreshHome();

// Before each case (test_main.cpp): ends the former case's database work and
// continuations, closes the data store and forgets its path, gives the case a
// fresh home, and puts the language ("es", also QLocale's default), the
// record counters, the logged-in user and the update check's server back as
// a new process has them.
void resetSharedState();

// A new, empty folder below testRoot().
QString makeTempDir(const QString& prefix = "case");

// Spins the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 60000);

// Holds the data store's thread until the returned call releases it: what is
// asked of it meanwhile waits in its queue, whatever the machine's pace.
std::function<void()> holdDatabase();

// The process runs: it exists and is not a zombie (one whose parent is gone
// may wait long to be reaped).
bool processAlive(qint64 pid);
// The processes whose parent is `parent` and whose command name is `name`.
QList<qint64> childProcesses(qint64 parent, const QString& name);

// Spins the event loop until the future is done; rethrows its exception.
template <typename T>
T await(QFuture<T> future, int timeoutMs = 60000) {
  if (!waitUntil([&] { return future.isFinished(); }, timeoutMs))
    throw std::runtime_error("timed out waiting for a future");
  if constexpr (std::is_void_v<T>) {
    future.waitForFinished();  // rethrows a stored exception
  } else {
    return future.result();
  }
}

// The source tree's root and the folder with pelvar, for tests that need files.
QString sourceDir();
QString bundleDir();

// A fake native service on one channel: answers prepared per method, every
// call recorded. Unprepared methods answer "not implemented". The handler is
// removed when the fake goes.
class FakeChannel {
 public:
  using Answer = std::function<engine::MethodResult(const QVariant& arguments)>;
  explicit FakeChannel(const QString& channel);
  ~FakeChannel();
  FakeChannel(const FakeChannel&) = delete;
  FakeChannel& operator=(const FakeChannel&) = delete;

  void answer(const QString& method, Answer answer);
  void answerValue(const QString& method, const QVariant& value);
  void answerError(const QString& method, const QString& code, const QString& message);

  const std::vector<engine::MethodCall>& calls() const { return calls_; }
  std::vector<engine::MethodCall> callsOf(const QString& method) const;

 private:
  QString channel_;
  std::vector<engine::MethodCall> calls_;
  QHash<QString, Answer> answers_;
};

}  // namespace zptest
