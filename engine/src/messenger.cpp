/*
 * Routes calls by channel name through one process-wide hash of handlers. Messenger::invoke wraps
 * the caller's callback in a shared MethodReply, which the handler may answer at once or keep and
 * answer later. Success, error, not implemented and a dropped reply all end in
 * MethodReply::answer, which delivers the result. The future overload adapts that callback to a
 * QPromise.
 */
#include "engine/messenger.h"

#include <QHash>
#include <QPromise>

namespace engine {

MethodResult MethodResult::success(const QVariant& v) {
  MethodResult r;
  r.kind = Kind::Success;
  r.value = v;
  return r;
}

MethodResult MethodResult::error(const QString& code, const QString& message, const QVariant& details) {
  MethodResult r;
  r.kind = Kind::Error;
  r.code = code;
  r.message = message;
  r.details = details;
  return r;
}

MethodResult MethodResult::notImplemented() { return MethodResult{}; }

// The text for what(): an error with code "busy" and an empty message reads "busy"; with the
// message "Try later" it reads "Try later".
static std::string describe(const MethodResult& r) {
  if (r.kind == MethodResult::Kind::NotImplemented) return "not implemented";
  return (r.message.isEmpty() ? r.code : r.message).toStdString();
}

ChannelError::ChannelError(const MethodResult& r) : std::runtime_error(describe(r)), result_(r) {}

QString ChannelError::text() const { return QString::fromStdString(what()); }

MethodReply::MethodReply(std::function<void(const MethodResult&)> deliver) : deliver_(std::move(deliver)) {}

// invoke() holds a reference of its own while the handler runs, so a reply the handler drops is
// answered here only as invoke() ends.
MethodReply::~MethodReply() {
  if (!answered_) answer(MethodResult::error("no-reply", "The service did not answer."));
}

void MethodReply::success(const QVariant& value) { answer(MethodResult::success(value)); }

void MethodReply::error(const QString& code, const QString& message, const QVariant& details) {
  answer(MethodResult::error(code, message, details));
}

void MethodReply::notImplemented() { answer(MethodResult::notImplemented()); }

void MethodReply::answer(const MethodResult& result) {
  if (answered_) return;
  // Marked before delivery, so a second answer from inside the callback returns early. Moving the
  // callback to a local frees what it captured when this call ends, even if the reply lives on.
  answered_ = true;
  auto deliver = std::move(deliver_);
  deliver_ = nullptr;
  if (deliver) deliver(result);
}

struct Messenger::Impl {
  QHash<QString, MethodHandler> handlers;
};

Messenger& Messenger::instance() {
  static Messenger messenger;
  return messenger;
}

Messenger::Impl& Messenger::impl() {
  if (!impl_) impl_ = std::make_shared<Impl>();
  return *impl_;
}

void Messenger::setHandler(const QString& channel, MethodHandler handler) {
  if (handler)
    impl().handlers.insert(channel, std::move(handler));
  else
    impl().handlers.remove(channel);
}

bool Messenger::hasHandler(const QString& channel) const {
  return impl_ && impl_->handlers.contains(channel);
}

void Messenger::invoke(const QString& channel, const QString& method, const QVariant& arguments,
                       std::function<void(const MethodResult&)> onResult) {
  auto reply = std::make_shared<MethodReply>(std::move(onResult));
  const auto it = impl().handlers.constFind(channel);
  if (it == impl().handlers.constEnd()) {
    reply->notImplemented();
    return;
  }
  // Copy: the handler may replace itself while it runs.
  MethodHandler handler = it.value();
  try {
    handler(MethodCall{method, arguments}, reply);
  } catch (const std::exception& e) {
    // Ignored when the handler had answered before it threw; the first result stands.
    reply->error("exception", QString::fromUtf8(e.what()));
  }
}

QFuture<QVariant> Messenger::invoke(const QString& channel, const QString& method, const QVariant& arguments) {
  auto promise = std::make_shared<QPromise<QVariant>>();
  QFuture<QVariant> future = promise->future();
  promise->start();
  // The callback shares the promise and keeps it alive until the reply is answered. Without a
  // handler the future is already finished on return.
  invoke(channel, method, arguments, [promise](const MethodResult& r) {
    if (r.ok()) {
      promise->addResult(r.value);
    } else {
      promise->setException(std::make_exception_ptr(ChannelError(r)));
    }
    promise->finish();
  });
  return future;
}

}  // namespace engine
