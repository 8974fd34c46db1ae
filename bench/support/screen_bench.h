// What the benches of screens share: waiting for a future while the event loop
// turns, and noting a table's first painted rows.
//
//   PaintClock clock(view->findChild<QTableView*>("table"), &timer);
//   while (!clock.painted) QCoreApplication::processEvents();
//   const double ms = clock.paintedAt / 1e6;
#pragma once

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFuture>
#include <QObject>
#include <QTableView>
#include <type_traits>

namespace zpbench {

// The value of `f`, the event loop turning meanwhile (interface continuations
// of the database's work need it).
template <typename T>
T wait(QFuture<T> f) {
  while (!f.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if constexpr (!std::is_void_v<T>) return f.result();
}

// Notes when the table's viewport has painted rows: after that paint has run,
// with the clock's reading then (when a clock is given).
class PaintClock : public QObject {
 public:
  explicit PaintClock(QTableView* table, const QElapsedTimer* clock = nullptr)
      : table_(table), clock_(clock) {
    table->viewport()->installEventFilter(this);
  }
  bool painted = false;
  qint64 paintedAt = -1;  // nanoseconds of the clock

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted && table_->model()->rowCount() > 0 &&
        table_->isVisible()) {
      table_->viewport()->removeEventFilter(this);
      QCoreApplication::sendEvent(watched, event);  // paint first, then read the clock
      painted = true;
      if (clock_) paintedAt = clock_->nsecsElapsed();
      return true;
    }
    return false;
  }

 private:
  QTableView* table_;
  const QElapsedTimer* clock_;
};

}  // namespace zpbench
