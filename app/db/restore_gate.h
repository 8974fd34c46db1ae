// A gate that callers wait on while the database file is being replaced.
//
// Thread rules: every member may be called from any thread.
#pragma once

#include <QFuture>
#include <QMutex>
#include <QPromise>

#include <memory>
#include <vector>

namespace db {

class RestoreGate {
 public:
  // A future that completes when the gate opens; a ready one when it is open.
  QFuture<void> wait();
  // Opens the gate and completes every waiting future. Opening twice is harmless.
  void open();
  bool isOpen() const;

 private:
  mutable QMutex mutex_;
  bool open_ = false;
  std::vector<std::shared_ptr<QPromise<void>>> waiters_;
};

}  // namespace db
