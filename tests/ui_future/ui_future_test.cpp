// The interface-thread continuations of utils/ui_future.h: values, exceptions
// and cancellation pass along a chain, handlers run on the interface thread,
// and a receiver deleted while its future finishes elsewhere drops them.
#include "utils/ui_future.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPromise>
#include <QThread>
#include <QtConcurrent>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "db/database_error.h"
#include "support/test_support.h"

namespace {

template <typename T>
QFuture<T> failedWith(std::exception_ptr error) {
  QPromise<T> promise;
  promise.start();
  promise.setException(error);
  promise.finish();
  return promise.future();
}

TEST(UiFutureTest, ValuesPassAlongAChainOfValueVoidAndNoArgumentHandlers) {
  QObject receiver;
  QString seen;
  QFuture<int> chain = ui::on(&receiver, QtConcurrent::run([] { return 20; }))
                           .then([](int v) { return QString::number(v + 1); })
                           .then([&seen](const QString& text) { seen = text; })
                           .then([] { return 7; })
                           .onFailed([] { return -1; });
  EXPECT_EQ(zptest::await(chain), 7);
  EXPECT_EQ(seen, QStringLiteral("21"));
}

TEST(UiFutureTest, HandlersRunOnTheInterfaceThreadWhenTheFutureFinishesElsewhere) {
  QObject receiver;
  QThread* ran = nullptr;
  QThread* failed = nullptr;
  zptest::await(ui::on(&receiver, QtConcurrent::run([] { QThread::msleep(5); }))
                    .then([&] { ran = QThread::currentThread(); })
                    .future());
  zptest::await(ui::on(&receiver, QtConcurrent::run([] { throw std::runtime_error("x"); }))
                    .onFailed([&](const std::exception&) { failed = QThread::currentThread(); })
                    .future());
  EXPECT_EQ(ran, qApp->thread());
  EXPECT_EQ(failed, qApp->thread());
}

// A future that is finished before a handler is attached (the database thread
// was quicker than the caller) still runs the handler on a later turn of the
// event loop, never inside the attaching call: a dialog that starts a load in
// its constructor gets its signals after the caller has connected to them.
TEST(UiFutureTest, HandlersOfAFinishedFutureRunOnALaterTurnOfTheEventLoop) {
  QObject receiver;
  int ran = 0;
  int failed = 0;
  QFuture<void> chain = ui::on(&receiver, QtFuture::makeReadyFuture(3))
                            .then([&](int v) { ran = v; })
                            .future();
  QFuture<int> failure = ui::on(&receiver, failedWith<int>(std::make_exception_ptr(std::runtime_error("x"))))
                             .onFailed([&](const std::exception&) { return ++failed; });
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(failed, 0);
  zptest::await(chain);
  EXPECT_EQ(zptest::await(failure), 1);
  EXPECT_EQ(ran, 3);
}

// Handlers attached in the very moment their futures finish on worker threads
// (a database answer is often that quick) run once each, and so do the steps
// after an unwrap, whose inner future finishes on a worker too. The toolkit's
// own continuation, attached in that moment, could run twice and crash.
TEST(UiFutureTest, HandlersAttachedWhileTheirFuturesFinishElsewhereRunOnceEach) {
  QObject receiver;
  constexpr int kChains = 4000;
  int plain = 0;
  int unwrapped = 0;
  QList<QFuture<void>> chains;
  for (int i = 0; i < kChains; ++i) {
    chains.append(ui::on(&receiver, QtConcurrent::run([i] { return i; }))
                      .then([&plain](int) { ++plain; })
                      .future());
    chains.append(ui::on(&receiver, QtConcurrent::run([] {}))
                      .then([i] { return QtConcurrent::run([i] { return i; }); })
                      .unwrap()
                      .then([&unwrapped](int) { ++unwrapped; })
                      .future());
  }
  for (const QFuture<void>& chain : chains) zptest::await(chain);
  EXPECT_EQ(plain, kChains);
  EXPECT_EQ(unwrapped, kChains);
}

// The steps of a chain off the interface thread run on the relay thread, once
// each, in order, also when attached in the very moment their futures finish
// on workers, and also from the relay itself (a step that starts the next
// read); waiting on such a chain needs no event loop on the waiting thread.
TEST(UiFutureTest, StepsOffTheInterfaceThreadRunOnceEachOnTheRelay) {
  constexpr int kChains = 4000;
  std::atomic<int> plain{0};
  std::atomic<int> unwrapped{0};
  std::atomic<int> elsewhere{0};
  QList<QFuture<void>> chains;
  for (int i = 0; i < kChains; ++i) {
    chains.append(ui::offThread(QtConcurrent::run([i] { return i; })).then([&plain](int) { ++plain; }).future());
    chains.append(ui::offThread(QtConcurrent::run([] {}))
                      .then([i] { return ui::offThread(QtConcurrent::run([i] { return i; })).future(); })
                      .unwrap()
                      .then([&](int) {
                        if (QThread::currentThread() != qApp->thread()) ++elsewhere;
                        ++unwrapped;
                      })
                      .future());
  }
  for (QFuture<void>& chain : chains) chain.waitForFinished();  // no event loop turns here
  EXPECT_EQ(plain.load(), kChains);
  EXPECT_EQ(unwrapped.load(), kChains);
  EXPECT_EQ(elsewhere.load(), kChains);
  // Exceptions and cancellation pass along as on the interface thread.
  QFuture<int> failed = ui::offThread(failedWith<int>(std::make_exception_ptr(std::runtime_error("x"))))
                            .then([](int v) { return v + 1; })
                            .onFailed([](const std::exception& e) { return QString::fromUtf8(e.what()) == "x" ? 7 : 0; });
  EXPECT_EQ(failed.result(), 7);
  QPromise<int> dropped;
  dropped.start();
  QFuture<int> next = ui::offThread(dropped.future()).then([](int v) { return v; });
  dropped.future().cancel();
  dropped.finish();
  next.waitForFinished();
  EXPECT_TRUE(next.isCanceled());
}

// Which onFailed handler of a chain sees which exception: the first whose type
// matches; a handler without an argument takes any.
struct FailureCase {
  const char* name;
  std::exception_ptr error;
  const char* handledBy;
};

class UiFutureFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(UiFutureFailureTest, TheFirstMatchingHandlerTakesTheException) {
  QObject receiver;
  QStringList calls;
  QFuture<int> chain = ui::on(&receiver, failedWith<int>(GetParam().error))
                           .then([&](int v) {
                             calls << "then";
                             return v;
                           })
                           .onFailed([&](const db::DatabaseError& e) {
                             calls << "database:" + e.message();
                             return 1;
                           })
                           .onFailed([&](const engine::ChannelError&) {
                             calls << "channel";
                             return 2;
                           })
                           .onFailed([&](const std::exception& e) {
                             calls << QString("std:") + e.what();
                             return 3;
                           })
                           .onFailed([&] {
                             calls << "any";
                             return 4;
                           });
  zptest::await(chain);
  EXPECT_EQ(calls, QStringList{GetParam().handledBy});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiFutureFailureTest,
    ::testing::Values(FailureCase{"database", std::make_exception_ptr(db::DatabaseError("disk I/O error")),
                                  "database:disk I/O error"},
                      FailureCase{"channel", std::make_exception_ptr(engine::ChannelError({})), "channel"},
                      FailureCase{"standard", std::make_exception_ptr(std::runtime_error("boom")),
                                  "std:boom"},
                      FailureCase{"other", std::make_exception_ptr(42), "any"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiFutureTest, AnExceptionNoHandlerTakesStaysInTheFutureAndAThrowingHandlerReplacesIt) {
  QObject receiver;
  QFuture<void> unhandled =
      ui::on(&receiver, failedWith<void>(std::make_exception_ptr(std::runtime_error("a"))))
          .onFailed([](const db::DatabaseError&) {});
  EXPECT_THROW(zptest::await(unhandled), std::runtime_error);

  QFuture<int> rethrown = ui::on(&receiver, QtConcurrent::run([] { return 1; }))
                              .then([](int) -> int { throw db::DatabaseError("locked"); })
                              .onFailed([](const std::exception&) -> int { throw std::logic_error("b"); });
  EXPECT_THROW(zptest::await(rethrown), std::logic_error);
}

TEST(UiFutureTest, AHandlerReturningAFutureUnwraps) {
  QObject receiver;
  QFuture<int> chain = ui::on(&receiver, QtConcurrent::run([] { return 2; }))
                           .then([](int v) { return QtConcurrent::run([v] { return v * 10; }); })
                           .unwrap()
                           .then([](int v) { return v + 1; });
  EXPECT_EQ(zptest::await(chain), 21);
}

TEST(UiFutureTest, AReceiverDeletedBeforeTheFutureFinishesDropsTheChainAndCancelsIt) {
  auto* receiver = new QObject;
  QPromise<int> promise;
  promise.start();
  bool ran = false;
  QFuture<int> chain = ui::on(receiver, promise.future())
                           .then([&](int v) {
                             ran = true;
                             return v;
                           })
                           .onFailed([&] {
                             ran = true;
                             return 0;
                           });
  delete receiver;
  promise.addResult(5);
  promise.finish();
  ASSERT_TRUE(zptest::waitUntil([&] { return chain.isFinished(); }));
  EXPECT_TRUE(chain.isCanceled());
  EXPECT_FALSE(ran);

  // An exception is dropped too.
  auto* other = new QObject;
  QPromise<void> failing;
  failing.start();
  bool handled = false;
  QFuture<void> dropped = ui::on(other, failing.future()).onFailed([&] { handled = true; });
  delete other;
  failing.setException(std::make_exception_ptr(std::runtime_error("late")));
  failing.finish();
  ASSERT_TRUE(zptest::waitUntil([&] { return dropped.isFinished(); }));
  EXPECT_TRUE(dropped.isCanceled());
  EXPECT_FALSE(handled);
}

TEST(UiFutureTest, AHandlerThatDeletesItsReceiverDropsTheRestOfTheChain) {
  auto* receiver = new QObject;
  QStringList calls;
  QFuture<void> chain = ui::on(receiver, QtConcurrent::run([] {}))
                            .then([&] {
                              calls << "first";
                              delete receiver;
                            })
                            .then([&] { calls << "second"; });
  ASSERT_TRUE(zptest::waitUntil([&] { return chain.isFinished(); }));
  EXPECT_EQ(calls, QStringList{"first"});
  EXPECT_TRUE(chain.isCanceled());
}

// The receiver is deleted on the interface thread at the very moment another
// thread finishes its future. Nothing may touch the freed receiver, and a
// handler of a deleted receiver never runs; one that lives on sees its value.
TEST(UiFutureTest, DeletingReceiversWhileTheirFuturesFinishOnAnotherThreadIsSafe) {
  constexpr int kRounds = 3000;
  int ranForDeleted = 0;
  int ranForKept = 0;
  std::vector<std::unique_ptr<QObject>> kept;
  std::vector<QFuture<void>> chains;
  for (int round = 0; round < kRounds; ++round) {
    const bool keep = round % 4 == 0;
    auto* receiver = new QObject;
    auto alive = std::make_shared<bool>(true);
    QObject::connect(receiver, &QObject::destroyed, [alive] { *alive = false; });
    QPromise<int> promise;
    promise.start();
    chains.push_back(ui::on(receiver, promise.future())
                         .then([&, alive, keep, round](int v) {
                           EXPECT_EQ(v, round);
                           if (!*alive || !keep)
                             ++ranForDeleted;
                           else
                             ++ranForKept;
                         })
                         .onFailed([&ranForDeleted] { ++ranForDeleted; }));
    std::atomic<bool> go{false};
    std::thread finisher([&promise, &go, round] {
      while (!go.load(std::memory_order_acquire)) {
      }
      promise.addResult(round);
      promise.finish();
    });
    go.store(true, std::memory_order_release);
    if (keep)
      kept.emplace_back(receiver);
    else
      delete receiver;
    finisher.join();
    if (round % 64 == 0) QCoreApplication::processEvents();
  }
  ASSERT_TRUE(zptest::waitUntil([&] {
    for (const QFuture<void>& f : chains)
      if (!f.isFinished()) return false;
    return true;
  }));
  EXPECT_EQ(ranForDeleted, 0);
  EXPECT_EQ(ranForKept, (kRounds + 3) / 4);
}

}  // namespace
