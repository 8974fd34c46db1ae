// The shared record counters that the dashboard shows: properties, clients,
// owners, invoices and operations. One instance; call from the
// user-interface thread only.
//
// Usage:
//   CountProvider& counts = CountProvider::instance();
//   counts.loadCounts();                       // after changing records; never fails, do not wait
//   connect(&counts, &CountProvider::changed, this, &Dashboard::redraw);
//   counts.clientCount();
#pragma once

#include <QFuture>
#include <QObject>

#include <chrono>
#include <memory>

struct CountLoad;

class CountProvider : public QObject {
  Q_OBJECT

 public:
  static CountProvider& instance();

  int propertyCount() const { return propertyCount_; }
  int clientCount() const { return clientCount_; }
  int ownerCount() const { return ownerCount_; }
  int facturaCount() const { return facturaCount_; }
  int operacionCount() const { return operacionCount_; }

  // Asks the data store for the five counts, one after the other, keeping
  // each as it arrives, then notifies once. A failure ends the load
  // silently: the counts read so far keep their new values, the others their
  // old ones, and nobody is notified. The future completes either way.
  QFuture<void> loadCounts();

  // Every count back to 0, as at start, without notifying.
  void reset();

  // When the load that notified last was asked for: every change it tells
  // of was made before then, so a screen that read its own rows after that
  // instant has them already.
  std::chrono::steady_clock::time_point notifiedLoadStart() const { return notifiedLoadStart_; }

 signals:
  void changed();

 private:
  CountProvider() = default;
  void _loadStep(const std::shared_ptr<CountLoad>& load, int step);

  int propertyCount_ = 0;
  int clientCount_ = 0;
  int ownerCount_ = 0;
  int facturaCount_ = 0;
  int operacionCount_ = 0;
  std::chrono::steady_clock::time_point notifiedLoadStart_;
};
