#include "count_provider.h"

#include <QPromise>
#include <QFuture>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The data store's count queries are wired in here.
QFuture<int> noCount() { return QtFuture::makeReadyFuture(0); }

}  // namespace

CountProvider& CountProvider::instance() {
  static CountProvider* provider = new CountProvider;  // lives until the process ends
  return *provider;
}

QFuture<void> CountProvider::loadCounts() {
  struct Step {
    std::function<QFuture<int>()> query;
    int* field;
  };
  auto steps = std::make_shared<std::vector<Step>>(std::vector<Step>{
      {noCount, &propertyCount_},
      {noCount, &clientCount_},
      {noCount, &ownerCount_},
      {noCount, &facturaCount_},
      {noCount, &operacionCount_},
  });
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto next = std::make_shared<std::function<void(size_t)>>();
  *next = [this, steps, promise, next](size_t i) {
    if (i == steps->size()) {
      emit changed();
      promise->finish();
      *next = nullptr;  // breaks the cycle
      return;
    }
    QFuture<int> f;
    try {
      f = (*steps)[i].query();
    } catch (...) {
      promise->finish();
      *next = nullptr;
      return;
    }
    f.then(this, [steps, next, i](int value) {
       *(*steps)[i].field = value;
       (*next)(i + 1);
     }).onFailed(this, [promise, next] {
      promise->finish();
      *next = nullptr;
    });
  };
  (*next)(0);
  return promise->future();
}
