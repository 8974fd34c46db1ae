#include "bench.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zpbench {

int rounds(int argc, char** argv, int fallback) {
  int n = fallback;
  if (argc > 1 && std::atoi(argv[1]) > 0) {
    n = std::atoi(argv[1]);
  } else if (const char* env = std::getenv("ZP_BENCH_ROUNDS"); env && std::atoi(env) > 0) {
    n = std::atoi(env);
  }
  return std::max(5, n);
}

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

Comparison compare(int rounds, const std::function<double()>& ours, const std::function<double()>& baseline) {
  checked(ours(), "our", 0);
  checked(baseline(), "the baseline", 0);
  Comparison c;
  for (int i = 1; i <= rounds; ++i) {
    c.ours.push_back(checked(ours(), "our", i));
    c.baseline.push_back(checked(baseline(), "the baseline", i));
  }
  return c;
}

void ratio(const char* name, const Comparison& c, double goal) {
  std::fprintf(stderr, "%s: ours %.2f ms, baseline %.2f ms (medians of %zu interleaved rounds)\n", name,
               c.oursMs(), c.baselineMs(), c.ours.size());
  ratio(name, c.ratio(), goal);
}

void ratio(const char* name, double measured, double goal) {
  if (!std::isfinite(measured) || measured <= 0) fail("%s: no sound figure (%g)", name, measured);
  std::printf("RATIO %s %.2f %.2f\n", name, measured, goal);
  std::fflush(stdout);
}

void memory(const char* name, double mib) {
  if (!std::isfinite(mib) || mib <= 0) fail("%s: no sound memory figure (%g)", name, mib);
  std::printf("MEMORY %s %.1f\n", name, mib);
  std::fflush(stdout);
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
