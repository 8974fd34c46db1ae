#include "support/test_support.h"

#include <QDir>
#include <QEventLoop>
#include <QThread>
#include <QUuid>

namespace zptest {

static QString g_root;

void setTestRoot(const QString& root) { g_root = root; }

QString testRoot() { return g_root; }

QString makeTempDir(const QString& prefix) {
  const QString path = QDir(g_root).filePath(prefix + "-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
  QDir().mkpath(path);
  return path;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!condition()) QThread::msleep(1);
  }
  return true;
}

QString sourceDir() { return qEnvironmentVariable("ZP_SOURCE_DIR", ZP_DEFAULT_SOURCE_DIR); }
QString bundleDir() { return qEnvironmentVariable("ZP_BUNDLE_DIR", ZP_DEFAULT_BUNDLE_DIR); }

FakeChannel::FakeChannel(const QString& channel) : channel_(channel) {
  engine::Messenger::instance().setHandler(channel_, [this](const engine::MethodCall& call, engine::ReplyPtr reply) {
    calls_.push_back(call);
    const auto it = answers_.constFind(call.method);
    if (it == answers_.constEnd()) {
      reply->notImplemented();
      return;
    }
    reply->answer(it.value()(call.arguments));
  });
}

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

}  // namespace zptest
