#include "engine/platform.h"

#include <QGuiApplication>
#include <QScreen>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <future>
#include <iostream>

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
