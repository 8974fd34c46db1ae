#include "engine/platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSemaphore>
#include <QThreadPool>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <future>
#include <iostream>
#include <memory>
#include <thread>

namespace engine {

namespace {
std::future<void>& fontSystem() {
  static std::future<void> loading;
  return loading;
}
}  // namespace

void startFontSystem() {
  std::future<void>& loading = fontSystem();
  if (loading.valid()) return;
  // Fontconfig reads its configuration files and font caches once per
  // process; Qt's font database finds them loaded.
  loading = std::async(std::launch::async, [] { FcInit(); });
}

PaintWorkers::PaintWorkers() {
  worker_ = std::thread([] {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int count = pool->maxThreadCount();
    // Each task holds its thread until every one has started (or a few
    // milliseconds have passed), so that the pool makes a thread for each.
    auto started = std::make_shared<QSemaphore>();
    auto gate = std::make_shared<QSemaphore>();
    for (int i = 0; i < count; ++i)
      pool->start([started, gate] {
        started->release();
        gate->tryAcquire(1, 20);
      });
    started->tryAcquire(count, 100);
    gate->release(count);
  });
}

PaintWorkers::~PaintWorkers() {
  if (worker_.joinable()) worker_.join();
}

void fontSystemReady() {
  if (std::future<void>& loading = fontSystem(); loading.valid()) loading.wait();
}

int dpiForMonitor(const QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return 96;
  return qRound(96.0 * screen->devicePixelRatio());
}

void resyncOutputStreams() {
  // Qt's diagnostics go straight to the standard error descriptor; the C++
  // streams may carry a failure state from before the files were reopened.
  std::fflush(stdout);
  std::fflush(stderr);
  std::ios::sync_with_stdio(true);
  for (std::ostream* stream : {&std::cout, &std::cerr, &std::clog}) {
    stream->clear();
    stream->flush();
  }
}

}  // namespace engine
