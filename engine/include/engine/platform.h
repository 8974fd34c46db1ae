// Process-wide services of the engine library.
#pragma once

class QScreen;

namespace engine {

// The DPI of a monitor: 96 at a scale of 100 %, 144 at 150 %. A null screen
// stands for the primary one; without any screen the answer is 96.
int dpiForMonitor(const QScreen* screen);

// Brings the engine's output streams in line with the process's standard
// output and error after they were reopened, so diagnostics reach them.
void resyncOutputStreams();

}  // namespace engine
