// Work of a plug-in on a worker thread, answered on the thread of a context.
//
//   plugins::whenDone(this, QtConcurrent::run([] { return render(); }),
//                     [reply](const Result& r) { reply->success(...); });
//
// A watcher that is a child of `context` takes the end of the work: it is told
// of it under the future's own lock, once, and a context that goes first takes
// its watcher, and the answer, with it. The toolkit's QFuture::then(context, …)
// is not used: one attached in the instant the worker finishes can run twice
// on this Qt (6.4), and its second run crashes on the promise the first took.
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <utility>

namespace plugins {

template <typename T, typename Fn>
void whenDone(QObject* context, const QFuture<T>& work, Fn fn) {
  auto* watcher = new QFutureWatcher<T>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, fn = std::move(fn)]() mutable {
    watcher->disconnect();
    watcher->deleteLater();
    fn(watcher->result());
  });
  watcher->setFuture(work);
}

}  // namespace plugins
