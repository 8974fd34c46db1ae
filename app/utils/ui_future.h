// Continuations on the interface thread that are safe when their receiver goes
// away while the future is still running.
//
// The thread rule. QFuture::then(context, fn) and onFailed(context, fn) (Qt 6.4)
// turn a QPointer to `context` into a raw pointer and post the continuation to it
// FROM THE THREAD THAT FINISHES THE FUTURE (the database thread, a worker). A
// screen, dialog or tab the interface thread deletes at that moment is touched
// after it is freed. Never pass a widget as the context of then/onFailed.
//
// These helpers post to the application object instead, which lives on the
// interface thread for the whole run, and check a QPointer to the receiver
// THERE, on the interface thread, where the receiver is deleted too, right
// before the handler runs. A receiver that is gone drops the handler, and the
// future that follows is cancelled (the handlers after it do not run either).
//
//   ui::on(this, DatabaseHelper::instance().listCities(search))
//       .then([this](const QList<City>& cities) { show(cities); })
//       .onFailed([this](const db::DatabaseError& e) { fail(e.message()); })
//       .onFailed([this] { fail(QStringLiteral("Error")); });
//
// A then handler takes the value (or nothing); an onFailed handler takes the
// exception type it handles (or nothing: every exception) and returns the
// future's type. Results, exceptions and cancellation pass along the chain as
// with QFuture. A chain converts to its QFuture, for a caller that waits on it.
// ui::then / ui::onFailed do one step for a receiver of its own.
//
// Continuations that touch no widget, the steps of a document's or a save's
// own chain, run on the relay thread instead, one thread of the program's that
// only runs such steps:
//
//   ui::offThread(DatabaseHelper::instance().getEmpresa())
//       .then([](const std::optional<Empresa>& e) { return build(e); });
//
// Never attach the toolkit's own continuations (QFuture::then, onFailed,
// unwrap, with or without a context) to a future another thread may be
// finishing: on this Qt (6.4) one attached in the instant the other thread
// finishes the future can run twice, and its second run crashes on the promise
// the first took (whenFinished below).
#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace ui {

template <typename T>
class Chain;

namespace detail {

// The object of the relay thread: made with its thread the first time it is
// asked for; both end when the application object goes.
QObject* relay();
// Counts a step handed on by a watcher of `home` (relayed() reads it).
void noteRelayed(QObject* home);
// How many steps the relay has handed on so far, once every step queued for
// it before the call has run.
quint64 relayed();

// The parameter of a handler's call operator (void when it takes none): what an
// onFailed handler catches.
template <typename F>
struct HandlerArg : HandlerArg<decltype(&F::operator())> {};
template <typename C, typename R>
struct HandlerArg<R (C::*)() const> {
  using type = void;
};
template <typename C, typename R>
struct HandlerArg<R (C::*)()> {
  using type = void;
};
template <typename C, typename R, typename A>
struct HandlerArg<R (C::*)(A) const> {
  using type = A;
};
template <typename C, typename R, typename A>
struct HandlerArg<R (C::*)(A)> {
  using type = A;
};

// What a then handler gives for a future of T.
template <typename T, typename Fn, typename = void>
struct ThenResult {
  using type = std::decay_t<std::invoke_result_t<Fn&>>;
};
template <typename T, typename Fn>
struct ThenResult<T, Fn, std::enable_if_t<!std::is_void_v<T> && std::is_invocable_v<Fn&, T&&>>> {
  using type = std::decay_t<std::invoke_result_t<Fn&, T&&>>;
};

template <typename F>
struct FutureValue;
template <typename X>
struct FutureValue<QFuture<X>> {
  using type = X;
};

template <typename R, typename Fn>
struct Step {
  QPointer<QObject> receiver;
  Fn fn;
  QPromise<R> promise;
};

template <typename T>
T valueOf(QFuture<T>& parent) {
  if constexpr (std::is_copy_constructible_v<T>)
    return parent.result();
  else
    return parent.takeResult();
}

// Calls `fn(future)` on the thread of `home` (the interface thread, the relay),
// on a later turn of its event loop, once `future` has finished, also when it
// had finished already. A future
// cancelled without an exception drops `fn` instead.
//
// A QFutureWatcher is told of the end under the future's own lock, so it learns
// of it exactly once. The toolkit's continuations (QFuture::then) are not safe
// here: one attached from this thread in the instant another thread finishes
// the future can run twice, and its second run crashes on the promise the first
// took. A database answer is often that quick.
template <typename T, typename Fn>
void whenFinished(QObject* home, const QFuture<T>& future, Fn fn) {
  Q_ASSERT(home);
  auto handler = std::make_shared<Fn>(std::move(fn));
  auto watch = [home, future, handler]() mutable {
    // A child of `home` (the application object, the relay), so that a future
    // that never ends leaves nothing behind it.
    auto* watcher = new QFutureWatcher<T>(home);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, handler]() mutable {
      watcher->disconnect();
      watcher->deleteLater();
      noteRelayed(watcher->parent());
      QFuture<T> done = watcher->future();
      if (done.isCanceled()) {  // failed futures count as cancelled too
        bool failed = false;
        try {
          done.waitForFinished();
        } catch (...) {
          failed = true;
        }
        if (!failed) {
          handler.reset();
          return;
        }
      }
      auto call = std::move(handler);
      (*call)(done);
    });
    watcher->setFuture(future);
  };
  if (QThread::currentThread() == home->thread())
    watch();
  else  // the watcher is made and set on its own thread
    QMetaObject::invokeMethod(home, std::move(watch), Qt::QueuedConnection);
}

// Runs `body` on the thread of `home` once `parent` is done, unless the receiver
// is gone by then; a cancelled parent cancels the step without running it.
//
// The body always runs on a later turn of the event loop, never inside the call
// that attaches it: a future that is already finished (the database thread can
// be quicker than the caller) would otherwise run its handler in the middle of
// the caller, e.g. a constructor that starts a load, before anyone is connected
// to the signals the handler emits.
template <typename T, typename R, typename Fn, typename Body>
QFuture<R> post(QObject* home, QFuture<T> parent, QPointer<QObject> receiver, Fn&& fn, Body body) {
  auto step = std::make_shared<Step<R, std::decay_t<Fn>>>(
      Step<R, std::decay_t<Fn>>{std::move(receiver), std::forward<Fn>(fn), QPromise<R>()});
  step->promise.start();
  QFuture<R> out = step->promise.future();
  // Destroying the step unfinished (a cancelled parent) cancels `out`.
  whenFinished(home, parent, [step, body](QFuture<T> done) {
    if (!step->receiver) {
      step->promise.future().cancel();
    } else {
      try {
        body(*step, done);
      } catch (...) {
        step->promise.setException(std::current_exception());
      }
    }
    step->promise.finish();
  });
  return out;
}

// The inner future of `outer`, followed as `post` does
// (QFuture::unwrap attaches a toolkit continuation to the inner future), on
// the thread of `home`.
template <typename U>
QFuture<U> unwrap(QObject* home, const QFuture<QFuture<U>>& outer) {
  auto promise = std::make_shared<QPromise<U>>();
  promise->start();
  QFuture<U> out = promise->future();
  whenFinished(home, outer, [home, promise](QFuture<QFuture<U>> done) {
    QFuture<U> inner;
    try {
      inner = done.result();
    } catch (...) {
      promise->setException(std::current_exception());
      promise->finish();
      return;
    }
    whenFinished(home, inner, [promise](QFuture<U> innerDone) {
      try {
        if constexpr (std::is_void_v<U>) {
          innerDone.waitForFinished();
        } else {
          U value = valueOf(innerDone);
          promise->addResult(std::move(value));
        }
      } catch (...) {
        promise->setException(std::current_exception());
      }
      promise->finish();
    });
  });
  return out;
}

}  // namespace detail

namespace detail {

// `fn` with the value of `future` on the thread of `home`, if `receiver` is still there.
template <typename T, typename Fn>
auto thenOn(QObject* home, const QFuture<T>& future, QObject* receiver, Fn&& fn) {
  using R = typename ThenResult<T, std::decay_t<Fn>>::type;
  return post<T, R>(home, future, receiver, std::forward<Fn>(fn), [](auto& step, QFuture<T>& done) {
    if constexpr (std::is_void_v<T>) {
      done.waitForFinished();  // rethrows the parent's exception
      if constexpr (std::is_void_v<R>) {
        step.fn();
      } else {
        step.promise.addResult(step.fn());
      }
    } else {
      T value = valueOf(done);  // rethrows the parent's exception
      auto call = [&]() -> decltype(auto) {
        if constexpr (std::is_invocable_v<decltype(step.fn)&, T&&>)
          return std::invoke(step.fn, std::move(value));
        else
          return std::invoke(step.fn);
      };
      if constexpr (std::is_void_v<R>) {
        call();
      } else {
        step.promise.addResult(call());
      }
    }
  });
}

// `fn` with the exception of `future` on the thread of `home`, if `receiver` is
// still there and the exception is the type `fn` takes (any when it takes none);
// otherwise the value or exception passes on.
template <typename T, typename Fn>
QFuture<T> onFailedOn(QObject* home, const QFuture<T>& future, QObject* receiver, Fn&& fn) {
  using Arg = typename HandlerArg<std::decay_t<Fn>>::type;
  return post<T, T>(home, future, receiver, std::forward<Fn>(fn), [](auto& step, QFuture<T>& done) {
    auto handle = [&](auto&&... error) {
      if constexpr (std::is_void_v<T>) {
        step.fn(error...);
      } else {
        step.promise.addResult(step.fn(error...));
      }
    };
    try {
      if constexpr (std::is_void_v<T>) {
        done.waitForFinished();
      } else {
        step.promise.addResult(valueOf(done));
      }
    } catch (const std::decay_t<std::conditional_t<std::is_void_v<Arg>, std::exception, Arg>>& error) {
      if constexpr (std::is_void_v<Arg>)
        handle();
      else
        handle(error);
    } catch (...) {
      if constexpr (std::is_void_v<Arg>)
        handle();
      else
        throw;
    }
  });
}

}  // namespace detail

// `fn` with the value of `future` on the interface thread, if `receiver` is still there.
template <typename T, typename Fn>
auto then(const QFuture<T>& future, QObject* receiver, Fn&& fn) {
  return detail::thenOn(QCoreApplication::instance(), future, receiver, std::forward<Fn>(fn));
}

// `fn` with the exception of `future` on the interface thread, if `receiver` is
// still there and the exception is the type `fn` takes (any when it takes none);
// otherwise the value or exception passes on.
template <typename T, typename Fn>
QFuture<T> onFailed(const QFuture<T>& future, QObject* receiver, Fn&& fn) {
  return detail::onFailedOn(QCoreApplication::instance(), future, receiver, std::forward<Fn>(fn));
}

// A chain of continuations for one receiver: ui::on(this, future).then(...).onFailed(...),
// each run on the thread of `home`.
template <typename T>
class Chain {
 public:
  Chain(QObject* home, QPointer<QObject> receiver, QFuture<T> future)
      : home_(home), receiver_(std::move(receiver)), future_(std::move(future)) {}

  template <typename Fn>
  auto then(Fn&& fn) const {
    auto next = detail::thenOn(home_, future_, receiver_.data(), std::forward<Fn>(fn));
    return Chain<typename detail::FutureValue<decltype(next)>::type>(home_, receiver_, std::move(next));
  }
  template <typename Fn>
  Chain<T> onFailed(Fn&& fn) const {
    return Chain<T>(home_, receiver_,
                    detail::onFailedOn(home_, future_, receiver_.data(), std::forward<Fn>(fn)));
  }
  // For a chain of a future of a future: the inner future.
  auto unwrap() const {
    auto inner = detail::unwrap(home_, QFuture<T>(future_));
    return Chain<typename detail::FutureValue<decltype(inner)>::type>(home_, receiver_, std::move(inner));
  }

  QFuture<T> future() const { return future_; }
  operator QFuture<T>() const { return future_; }

 private:
  QObject* home_;
  QPointer<QObject> receiver_;
  QFuture<T> future_;
};

template <typename T>
Chain<T> on(QObject* receiver, QFuture<T> future) {
  return Chain<T>(QCoreApplication::instance(), receiver, std::move(future));
}

// A chain whose steps run on the relay thread: for the steps of work that
// touch no widget (a document's reads, a save's answer), in place of the
// toolkit's QFuture::then. Steps run in order, each once its future is done.
template <typename T>
Chain<T> offThread(QFuture<T> future) {
  QObject* relay = detail::relay();
  return Chain<T>(relay, relay, std::move(future));
}

}  // namespace ui
