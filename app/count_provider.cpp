#include "count_provider.h"

#include "database_helper.h"
#include "utils/ui_future.h"

#include <QPromise>

// One run of loadCounts: the future its caller holds.
struct CountLoad {
  QPromise<void> promise;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

CountProvider& CountProvider::instance() {
  static CountProvider* provider = new CountProvider;  // lives until the process ends
  return *provider;
}

void CountProvider::reset() {
  propertyCount_ = clientCount_ = ownerCount_ = facturaCount_ = operacionCount_ = 0;
  notifiedLoadStart_ = {};
}

QFuture<void> CountProvider::loadCounts() {
  auto load = std::make_shared<CountLoad>();
  load->promise.start();
  QFuture<void> future = load->promise.future();
  _loadStep(load, 0);
  return future;
}

void CountProvider::_loadStep(const std::shared_ptr<CountLoad>& load, int step) {
  // In this order, each query after the previous one has answered.
  using Query = QFuture<qint64> (DatabaseHelper::*)();
  static const std::pair<Query, int CountProvider::*> steps[] = {
      {&DatabaseHelper::getPropertyCount, &CountProvider::propertyCount_},
      {&DatabaseHelper::getClientCount, &CountProvider::clientCount_},
      {&DatabaseHelper::getOwnerCount, &CountProvider::ownerCount_},
      {&DatabaseHelper::getFacturaCount, &CountProvider::facturaCount_},
      {&DatabaseHelper::getOperacionCount, &CountProvider::operacionCount_},
  };
  if (step == int(std::size(steps))) {
    notifiedLoadStart_ = load->started;
    emit changed();
    load->promise.finish();
    return;
  }
  const auto query = steps[step].first;
  const auto field = steps[step].second;  // not a structured binding: clang 14 cannot capture one
  ui::on(this, (DatabaseHelper::instance().*query)())
      .then([this, load, step, field](qint64 value) {
        this->*field = int(value);
        _loadStep(load, step + 1);
      })
      .onFailed([load] { load->promise.finish(); });  // silently: nobody is notified
}
