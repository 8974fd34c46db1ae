#include "utils/pending_work.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>
#include <utility>

#include "db/sqlite_database.h"
#include "utils/document_worker.h"
#include "utils/ui_future.h"

namespace ui {

namespace {

// Counts the events delivered while it is installed on the application.
class EventCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    ++count;
    return false;
  }
};

}  // namespace

void finishPendingWork() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    db::Database::shutdown();
    QThreadPool::globalInstance()->waitForDone();
    documentWorker().waitForDone();
    return;
  }
  EventCounter counter;
  app->installEventFilter(&counter);
  // A delivered continuation may ask for more work, or cancel the next step
  // of its chain, which queues that step: go on until two rounds in a row
  // deliver nothing and leave no work running.
  quint64 relayed = detail::relayed();
  for (int quiet = 0, round = 0; quiet < 2 && round < 10000; ++round) {
    db::Database::shutdown();
    QThreadPool::globalInstance()->waitForDone();
    documentWorker().waitForDone();
    const quint64 relayedBefore = std::exchange(relayed, detail::relayed());  // the relay's steps run too
    counter.count = 0;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool idle = counter.count == 0 && relayed == relayedBefore && !db::Database::isRunning() &&
                      QThreadPool::globalInstance()->activeThreadCount() == 0 &&
                      documentWorker().activeThreadCount() == 0;
    quiet = idle ? quiet + 1 : 0;
  }
  app->removeEventFilter(&counter);
}

}  // namespace ui
