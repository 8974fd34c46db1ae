// Process-wide services of the engine library.
#pragma once

#include <thread>

class QScreen;

namespace engine {

// The DPI of a monitor: 96 at a scale of 100 %, 144 at 150 %. A null screen
// stands for the primary one; without any screen the answer is 96.
int dpiForMonitor(const QScreen* screen);

// Loads the system's font configuration on a worker thread, so that it is
// ready by the time the application lays out its first text: the program
// calls it once, first thing, and the engine waits for it (fontSystemReady)
// before it runs the application's entry routine.
void startFontSystem();
// Returns once the font configuration that startFontSystem() began loading
// is there; at once when it was never started.
void fontSystemReady();

// Makes the threads of the toolkit's global thread pool on a worker thread
// and leaves them idle there. The raster paint engine splits large fills
// across that pool, and would otherwise make its threads on the first frame,
// one by one, on the interface thread. Made once the application object
// exists, it returns at once; it waits for its worker when it goes, so it
// must go before the application object does (the pool is stopped and
// destroyed as the program ends, and must not be handed work meanwhile).
class PaintWorkers {
 public:
  PaintWorkers();
  ~PaintWorkers();
  PaintWorkers(const PaintWorkers&) = delete;
  PaintWorkers& operator=(const PaintWorkers&) = delete;

 private:
  std::thread worker_;
};

// Brings the engine's output streams in line with the process's standard
// output and error after they were reopened, so diagnostics reach them.
void resyncOutputStreams();

}  // namespace engine
