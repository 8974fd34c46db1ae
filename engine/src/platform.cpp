#include "engine/platform.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <iostream>

namespace engine {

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
