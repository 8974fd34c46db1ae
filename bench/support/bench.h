// What every bench program shares: rounds timed interleaved with their
// baseline, the median, the peak resident memory, and the two kinds of line
// that scripts/bench.sh collects:
//
//   RATIO <name> <measured> <goal>    our time divided by the baseline's
//   MEMORY <name> <MiB>               peak resident memory of our side
//
// Everything else a bench says goes to standard error. A measurement that
// cannot be taken ends the program through fail(), never with a made-up figure.
#pragma once

#include <QElapsedTimer>
#include <functional>
#include <vector>

namespace zpbench {

// The number of timed rounds: the first argument, else ZP_BENCH_ROUNDS, else
// `fallback`; never fewer than five.
int rounds(int argc, char** argv, int fallback = 7);

// Milliseconds taken by a call.
template <typename F>
double timeMs(F&& call) {
  QElapsedTimer clock;
  clock.start();
  call();
  return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values);

// The rounds of one comparison, in milliseconds.
struct Comparison {
  std::vector<double> ours, baseline;
  double oursMs() const { return median(ours); }
  double baselineMs() const { return median(baseline); }
  double ratio() const { return oursMs() / baselineMs(); }
};

// One untimed warm-up of each side, then `rounds` rounds taken in turn (ours,
// baseline, ours, ...), so that a change of load on the machine falls on both.
// Each side returns its own time in milliseconds (a side that needs its own
// clock, such as a first paint, measures itself; wrap the others in timeMs);
// a negative or non-finite time ends the program through fail().
Comparison compare(int rounds, const std::function<double()>& ours, const std::function<double()>& baseline);

// Prints the RATIO line of a comparison, and its times on standard error.
void ratio(const char* name, const Comparison& c, double goal);
// Prints a RATIO line of a figure measured otherwise (for example a memory ratio).
void ratio(const char* name, double measured, double goal);
// Prints a MEMORY line.
void memory(const char* name, double mib);

// Resident memory of this process in MiB: now, and its peak since the start
// or since the last resetPeakRss() (where the kernel allows the reset).
double rssMiB();
double peakRssMiB();
void resetPeakRss();

// Says why a figure could not be measured and ends the program with status 1.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zpbench
