#include "count_provider.h"

#include "shell_data.h"

#include <QPromise>

// One run of loadCounts: the next query to ask and the caller's future.
struct CountLoad {
  QPromise<void> promise;
};

CountProvider& CountProvider::instance() {
  static CountProvider* provider = new CountProvider;  // lives until the process ends
  return *provider;
}

QFuture<void> CountProvider::loadCounts() {
  auto load = std::make_shared<CountLoad>();
  load->promise.start();
  QFuture<void> future = load->promise.future();
  _loadStep(load, 0);
  return future;
}

void CountProvider::_loadStep(const std::shared_ptr<CountLoad>& load, int step) {
  // In this order, each query after the previous one has answered
  // (selectors of shell_data::count).
  static int CountProvider::*const fields[] = {&CountProvider::propertyCount_, &CountProvider::clientCount_,
                                               &CountProvider::ownerCount_, &CountProvider::facturaCount_,
                                               &CountProvider::operacionCount_};
  if (step == int(std::size(fields))) {
    emit changed();
    load->promise.finish();
    return;
  }
  shell_data::count(step)
      .then(this,
            [this, load, step](qint64 value) {
              this->*fields[step] = int(value);
              _loadStep(load, step + 1);
            })
      .onFailed(this, [load] { load->promise.finish(); });  // silently: nobody is notified
}
