#include "utils/document_worker.h"

#include <QCoreApplication>

namespace ui {

QThreadPool& documentWorker() {
  // Made once and never destroyed: its thread ends on its own when idle,
  // finishPendingWork waits for a build still queued, and so does the end
  // of the application object, as it does for the global pool's tasks (a
  // build never runs on into the program's exit).
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(1);
    qAddPostRoutine([] { documentWorker().waitForDone(); });
    return p;
  }();
  return *pool;
}

}  // namespace ui
