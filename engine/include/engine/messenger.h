// Named message channels between the application and the native services.
//
// A channel has at most one handler. Every call is answered exactly once:
// by the handler (success, error or not implemented), by "not implemented"
// when no handler is set, or by an error when a handler drops its reply
// without answering. Call from the user-interface thread only; results are
// delivered on that thread.
#pragma once

#include <QFuture>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

namespace engine {

struct MethodCall {
  QString method;
  QVariant arguments;
};

struct MethodResult {
  enum class Kind { Success, Error, NotImplemented };
  Kind kind = Kind::NotImplemented;
  QVariant value;    // Success
  QString code;      // Error
  QString message;   // Error
  QVariant details;  // Error

  bool ok() const { return kind == Kind::Success; }
  static MethodResult success(const QVariant& v = {});
  static MethodResult error(const QString& code, const QString& message, const QVariant& details = {});
  static MethodResult notImplemented();
};

// Thrown through a QFuture when a call does not succeed.
class ChannelError : public std::runtime_error {
 public:
  explicit ChannelError(const MethodResult& r);
  const MethodResult& result() const { return result_; }
  // The error's own text, as screens show it after their prefix.
  QString text() const;

 private:
  MethodResult result_;
};

// The reply of one call. The first answer counts; later ones are ignored.
// Dropping the last reference without an answer answers with the error
// "no-reply".
class MethodReply {
 public:
  explicit MethodReply(std::function<void(const MethodResult&)> deliver);
  ~MethodReply();
  MethodReply(const MethodReply&) = delete;
  MethodReply& operator=(const MethodReply&) = delete;

  void success(const QVariant& value = {});
  void error(const QString& code, const QString& message, const QVariant& details = {});
  void notImplemented();
  void answer(const MethodResult& result);
  bool answered() const { return answered_; }

 private:
  std::function<void(const MethodResult&)> deliver_;
  bool answered_ = false;
};

using ReplyPtr = std::shared_ptr<MethodReply>;
using MethodHandler = std::function<void(const MethodCall&, ReplyPtr)>;

class Messenger {
 public:
  static Messenger& instance();

  // Sets or, with an empty handler, removes the handler of a channel.
  void setHandler(const QString& channel, MethodHandler handler);
  bool hasHandler(const QString& channel) const;

  // Calls a method; onResult runs exactly once.
  void invoke(const QString& channel, const QString& method, const QVariant& arguments,
              std::function<void(const MethodResult&)> onResult);

  // The same call as a future: the value on success, ChannelError otherwise.
  QFuture<QVariant> invoke(const QString& channel, const QString& method,
                           const QVariant& arguments = {});

 private:
  Messenger() = default;
  struct Impl;
  std::shared_ptr<Impl> impl_;
  Impl& impl();
};

}  // namespace engine
