/*
 * Times our side against a baseline in alternating rounds, reduces both to medians and prints the
 * result lines that a script can collect. compare() gathers the times, the comparison form of
 * ratio() reports the spread and hands the quotient to the plain form, and unusable figures end in
 * fail(). For growth figures runEachSize() starts the same executable again with a row count as
 * second argument, which rowsArgument() reads back in the child. Settings come from the arguments
 * and the environment, and memory figures from /proc/self.
 */
#include "bench.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace zpbench {

int rounds(int argc, char** argv, int fallback) {
  int n = fallback;
  if (argc > 1 && std::atoi(argv[1]) > 0) {
    n = std::atoi(argv[1]);
  } else if (const char* env = std::getenv("ZP_BENCH_ROUNDS"); env && std::atoi(env) > 0) {
    n = std::atoi(env);
  }
  // The floor holds for a requested count too: an argument of 3 gives 5 rounds.
  return std::max(5, n);
}

// Takes a copy because it sorts. An even count averages the middle two, so 1, 2, 4, 9 gives 3; an
// empty list gives NAN, which ratio() refuses.
double median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

namespace {
double checked(double ms, const char* side, int round) {
  if (!std::isfinite(ms) || ms < 0) fail("%s side failed in round %d", side, round);
  return ms;
}

}  // namespace

double sideMs() {
  // Zero is accepted: compare() then adds no rounds to those asked for.
  if (const char* env = std::getenv("ZP_BENCH_SIDE_MS"); env && std::atof(env) >= 0) return std::atof(env);
  return 1500;
}

Comparison compare(int rounds, const std::function<double()>& ours, const std::function<double()>& baseline) {
  constexpr double kWarmUpMs = 100;
  double warmOurs = 0, warmBaseline = 0, lastOurs = 0, lastBaseline = 0;
  do {
    warmOurs += lastOurs = checked(ours(), "our", 0);
    warmBaseline += lastBaseline = checked(baseline(), "the baseline", 0);
  } while (warmOurs < kWarmUpMs || warmBaseline < kWarmUpMs);
  const double quicker = std::min(lastOurs, lastBaseline);
  // With last warm-up calls of 4 ms and 10 ms, 1500 / 4 asks for 375 rounds. The cap of 20000 is
  // applied before the conversion to int and limits only this derived count, not a larger
  // requested one. A time of zero skips the division.
  if (quicker > 0) rounds = std::max(rounds, int(std::min(std::ceil(sideMs() / quicker), 20000.0)));
  Comparison c;
  for (int i = 1; i <= rounds; ++i) {
    c.ours.push_back(checked(ours(), "our", i));
    c.baseline.push_back(checked(baseline(), "the baseline", i));
  }
  return c;
}

void ratio(const std::string& name, const Comparison& c, double goal) {
  const auto [oursMin, oursMax] = std::minmax_element(c.ours.begin(), c.ours.end());
  const auto [baseMin, baseMax] = std::minmax_element(c.baseline.begin(), c.baseline.end());
  std::fprintf(stderr,
               "%s: ours %.3f ms (min %.3f, max %.3f), baseline %.3f ms (min %.3f, max %.3f); "
               "medians of %zu interleaved rounds\n",
               name.c_str(), c.oursMs(), *oursMin, *oursMax, c.baselineMs(), *baseMin, *baseMax,
               c.ours.size());
  ratio(name, c.ratio(), goal);
}

void ratio(const std::string& name, double measured, double goal) {
  // Also catches the infinity or NAN that a baseline median of zero produces.
  if (!std::isfinite(measured) || measured <= 0) fail("%s: no sound figure (%g)", name.c_str(), measured);
  std::printf("RATIO %s %.2f %.2f\n", name.c_str(), measured, goal);
  std::fflush(stdout);
}

void memory(const std::string& name, double mib) {
  if (!std::isfinite(mib) || mib <= 0) fail("%s: no sound memory figure (%g)", name.c_str(), mib);
  std::printf("MEMORY %s %.1f\n", name.c_str(), mib);
  std::fflush(stdout);
}

std::vector<int> growthSizes() {
  std::vector<int> sizes{10000, 100000};
  if (const char* large = std::getenv("ZP_BENCH_LARGE"); large && std::strcmp(large, "1") == 0)
    sizes.push_back(1000000);
  return sizes;
}

std::string sizeName(int rows) {
  // Millions go first, since 1000000 also divides by 1000 and would become "1000k".
  if (rows % 1000000 == 0) return std::to_string(rows / 1000000) + "m";
  if (rows % 1000 == 0) return std::to_string(rows / 1000) + "k";
  return std::to_string(rows);
}

int rowsArgument(int argc, char** argv) { return argc > 2 ? std::max(0, std::atoi(argv[2])) : 0; }

int runEachSize(int argc, char** argv, int rounds, const std::vector<int>& sizes) {
  (void)argc;
  int status = 0;
  for (int rows : sizes) {
    std::string roundsText = std::to_string(rounds), rowsText = std::to_string(rows);
    char* args[] = {argv[0], roundsText.data(), rowsText.data(), nullptr};
    // Empties our buffer before the child writes to the same output, which keeps the lines in
    // order.
    std::fflush(stdout);
    pid_t child = 0;
    int ended = 0;
    // The tests run in this order: waitpid needs a started child, and the exit status means
    // something only after a normal exit. A child killed by a signal counts as failed, and the
    // next size still runs.
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args, environ) != 0 ||
        waitpid(child, &ended, 0) != child || !WIFEXITED(ended) || WEXITSTATUS(ended) != 0) {
      std::fprintf(stderr, "bench: %s could not measure %d rows\n", argv[0], rows);
      status = 1;
    }
  }
  return status;
}

namespace {
// A "Vm...:  <n> kB" line of /proc/self/status, in MiB.
double statusMiB(const char* key) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return NAN;
  char line[256];
  double kib = NAN;
  const size_t len = std::strlen(key);
  while (std::fgets(line, sizeof line, f)) {
    // The colon test stops a key from matching a longer name that begins with it.
    if (std::strncmp(line, key, len) == 0 && line[len] == ':') {
      kib = std::atof(line + len + 1);
      break;
    }
  }
  std::fclose(f);
  return kib / 1024.0;
}
}  // namespace

double rssMiB() { return statusMiB("VmRSS"); }
double peakRssMiB() { return statusMiB("VmHWM"); }

void resetPeakRss() {
  // "5" resets the peak to the present resident size (Linux 4.0 and later).
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

void fail(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::fputs("bench: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
  std::fflush(stdout);
  std::exit(1);
}

}  // namespace zpbench
