// The thread that documents are laid out and written on.
//
//   QFuture<QByteArray> pdf = ui::onDocumentWorker([data] { return build(*data); });
//
// A document's build is work of a millisecond or a few, over photographs,
// fonts and text it has just read. On the global thread pool every task goes
// to the thread that has waited longest: each build would start on another
// thread, with cold caches and heap, on whichever processor that thread last
// ran on, and take up to a third longer, more or less from one time to the
// next. The documents have one worker thread of their own instead, so that
// the next build (the same document again at another page size, or the
// next one asked for) finds it warm. Builds asked for together run one
// after the other. ui::finishPendingWork waits for it like the global pool.
#pragma once

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace ui {

QThreadPool& documentWorker();

template <typename Build>
auto onDocumentWorker(Build&& build) {
  return QtConcurrent::run(&documentWorker(), std::forward<Build>(build));
}

}  // namespace ui
