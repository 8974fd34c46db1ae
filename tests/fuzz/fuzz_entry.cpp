// libFuzzer's entry: the one target linked into this fuzz_<name> program.
// (Also compiled into test_fuzz, which never calls it.)
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const zpfuzz::Target target = [] {
    if (zpfuzz::targets().size() != 1) {
      std::fprintf(stderr, "a fuzz program holds exactly one target\n");
      std::abort();
    }
    return zpfuzz::targets().front().run;
  }();
  target(data, size);
  return 0;
}
