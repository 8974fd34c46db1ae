// Helpers shared by every test program.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QString>
#include <QVariant>

#include "engine/messenger.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace zptest {

// The temporary folder that stands in for the user's home in this process;
// HOME and every XDG folder point below it.
QString testRoot();

// A new, empty folder below testRoot().
QString makeTempDir(const QString& prefix = "case");

// Spins the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 60000);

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
