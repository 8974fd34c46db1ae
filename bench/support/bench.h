// What every bench program shares: rounds timed interleaved with their
// baseline, the median and spread, the peak resident memory, the row counts
// of a growth figure, and the two kinds of line that scripts/bench.sh
// collects:
//
//   RATIO <name> <measured> <goal>    our time divided by the baseline's
//   MEMORY <name> <MiB>               peak resident memory of our side
//
// Everything else a bench says goes to standard error. A measurement that
// cannot be taken ends the program through fail(), never with a made-up figure.
#pragma once

#include <QElapsedTimer>
#include <functional>
#include <string>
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

// The least time each side's timed rounds take together: ZP_BENCH_SIDE_MS,
// else 1500.
double sideMs();

// A warm-up of each side, then rounds taken in turn (ours, baseline, ours,
// ...), so that a change of load on the machine falls on both. The warm-up
// calls each side in turn until both have run for 100 ms (once at least),
// so that the processor has come up to speed. There are `rounds` rounds, or
// more where the quicker side's last warm-up call says that fewer would run
// each side for less than sideMs(): the median of a figure of a few
// milliseconds is then taken over enough rounds to be the program's, not the
// clock's or the scheduler's. Every round calls each side once, so that
// each time is that of one call, as a user meets it.
// Each side returns its own time in milliseconds (a side that needs its own
// clock, such as a first paint, measures itself; wrap the others in timeMs);
// a negative or non-finite time ends the program through fail().
Comparison compare(int rounds, const std::function<double()>& ours, const std::function<double()>& baseline);

// Prints the RATIO line of a comparison, and on standard error the medians
// with the spread (least, median, most) of each side's rounds.
void ratio(const std::string& name, const Comparison& c, double goal);
// Prints a RATIO line of a figure measured otherwise (for example a memory ratio).
void ratio(const std::string& name, double measured, double goal);
// Prints a MEMORY line.
void memory(const std::string& name, double mib);

// --- growth figures ---

// The row counts a growth figure is measured at: 10 000 and 100 000, and
// 1 000 000 as well when ZP_BENCH_LARGE=1.
std::vector<int> growthSizes();
// The part of a figure's name for a row count: "10k", "100k", "1m".
std::string sizeName(int rows);
// The row count this program was started for (its second argument), or 0.
int rowsArgument(int argc, char** argv);
// Starts this program once per row count, one after the other, each in a
// process of its own (one size's heap and peak memory never weigh on the
// next), as `program <rounds> <rows>`; their output passes through. Returns
// 0 when every one ended with 0, else 1.
int runEachSize(int argc, char** argv, int rounds, const std::vector<int>& sizes);

// Resident memory of this process in MiB: now, and its peak since the start
// or since the last resetPeakRss() (where the kernel allows the reset).
double rssMiB();
double peakRssMiB();
void resetPeakRss();

// Says why a figure could not be measured and ends the program with status 1.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zpbench
