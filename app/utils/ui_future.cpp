#include "utils/ui_future.h"

#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace ui::detail {

namespace {

QMutex relayMutex;
QThread* relayThread = nullptr;
std::atomic<QObject*> relayObject{nullptr};
std::atomic<quint64> relayedSteps{0};

// The end of the relay with the application object: its thread stops, and
// the watchers of futures that never ended go with its object. A relay asked
// for afterwards (a test's next application object) starts again.
void stopRelay() {
  QThread* thread = nullptr;
  QObject* object = nullptr;
  {
    QMutexLocker lock(&relayMutex);
    thread = std::exchange(relayThread, nullptr);
    object = relayObject.exchange(nullptr);
  }
  if (!thread) return;
  thread->quit();
  thread->wait();
  delete object;
  delete thread;
}

}  // namespace

QObject* relay() {
  QMutexLocker lock(&relayMutex);
  if (!relayObject) {
    relayThread = new QThread;
    relayThread->setObjectName(QStringLiteral("relay"));
    auto* object = new QObject;
    object->moveToThread(relayThread);
    relayObject = object;
    relayThread->start();
    qAddPostRoutine(stopRelay);
  }
  return relayObject;
}

void noteRelayed(QObject* home) {
  if (home && home == relayObject.load()) ++relayedSteps;
}

quint64 relayed() {
  if (QObject* object = relayObject.load())
    QMetaObject::invokeMethod(
        object, [] {}, Qt::BlockingQueuedConnection);
  return relayedSteps.load();
}

}  // namespace ui::detail
