// Images (or other values) drawn once per key, whichever thread asks first:
// ahead on a worker thread (drawAhead) or at their first use (get). Every
// member may be called from any thread.
//
// Usage:
//   static DrawnOnce<QString> shadows;
//   shadows.drawAhead(key, [=] { return drawShadow(width); });   // on a worker
//   const QImage shadow = shadows.get(key, [&] { return drawShadow(width); });
//
// A worker that draws with the toolkit's fonts must be done before the
// application object goes: finish() returns once no worker is drawing.
#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>

#include <future>
#include <optional>
#include <utility>
#include <vector>

template <typename Key, typename Value = QImage>
class DrawnOnce {
 public:
  // Starts drawing `key` on a worker, unless it is drawn or being drawn.
  template <typename Draw>
  void drawAhead(const Key& key, Draw draw) {
    QMutexLocker lock(&mutex_);
    if (values_.contains(key)) return;
    std::packaged_task<Value()> task(std::move(draw));
    values_.insert(key, task.get_future().share());
    workers_.push_back(std::async(std::launch::async, std::move(task)));
  }

  // The value drawn for `key`, waiting for its worker if it is being drawn;
  // none when it is neither. A failure of its drawing is thrown here.
  std::optional<Value> find(const Key& key) {
    std::shared_future<Value> value;
    {
      QMutexLocker lock(&mutex_);
      value = values_.value(key);
    }
    if (!value.valid()) return std::nullopt;
    return value.get();
  }

  // The value for `key`; drawn now, on this thread, when it is neither drawn
  // nor being drawn (should two threads draw it at once, the first kept).
  template <typename Draw>
  Value get(const Key& key, Draw draw) {
    if (std::optional<Value> value = find(key)) return *std::move(value);
    Value drawn = draw();
    QMutexLocker lock(&mutex_);
    if (!values_.contains(key)) {
      std::promise<Value> kept;
      kept.set_value(drawn);
      values_.insert(key, kept.get_future().share());
    }
    return drawn;
  }

  // Returns once no worker is drawing (waiting for a worker joins its thread).
  void finish() {
    std::vector<std::future<void>> workers;
    {
      QMutexLocker lock(&mutex_);
      workers.swap(workers_);
    }
    for (std::future<void>& worker : workers) worker.wait();
  }

 private:
  QMutex mutex_;
  QHash<Key, std::shared_future<Value>> values_;
  std::vector<std::future<void>> workers_;
};
