/*
 * Keeps callers' promises until the gate opens, then finishes them; the flag and the list change
 * under one lock, so no waiter slips between them.
 */
#include "db/restore_gate.h"

namespace db {

QFuture<void> RestoreGate::wait() {
  QMutexLocker lock(&mutex_);
  if (open_) return QtFuture::makeReadyFuture();
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  waiters_.push_back(promise);
  return promise->future();
}

void RestoreGate::open() {
  std::vector<std::shared_ptr<QPromise<void>>> waiters;
  {
    QMutexLocker lock(&mutex_);
    open_ = true;
    waiters.swap(waiters_);
  }
  // Finished after unlocking, since a continuation run here may call back into the gate.
  for (auto& promise : waiters) promise->finish();
}

bool RestoreGate::isOpen() const {
  QMutexLocker lock(&mutex_);
  return open_;
}

}  // namespace db
