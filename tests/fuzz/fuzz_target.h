// Fuzz targets: each parser of text from outside the program (typed amounts
// and numbers, texts read from stored rows, documents fetched from a server,
// file names) has one, in a file <name>_fuzz.cpp of this folder, with seed
// inputs in corpus/<name>/ (one file each). A new target needs no other edit:
//
//   #include "fuzz_target.h"
//   #include "utils/number_format.h"
//
//   ZP_FUZZ_TARGET(date) {
//     const QDate d = parseDate(zpfuzz::text(data, size));
//     ZP_FUZZ_CHECK(!d.isValid() || parseDate(formatDate(d)) == d, formatDate(d));
//   }
//
// The body gets the input as `data` and `size`. ZP_FUZZ_CHECK states a property
// that must hold for every input. Every build runs each target on its seeds
// (test_fuzz); a build with -DZP_FUZZ=ON (clang, see scripts/fuzz.sh) also
// makes the libFuzzer program fuzz_<name>. An input that once broke a target
// goes into its corpus folder, so that the fault stays found.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zpfuzz {

using Target = void (*)(const uint8_t* data, size_t size);

struct Entry {
  std::string name;
  Target run;
};

bool registerTarget(const char* name, Target run);
const std::vector<Entry>& targets();

// A broken property. Under libFuzzer it aborts (the input is kept as a
// crash); on the seeds it is thrown and reported as a test failure.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
void setThrowOnFailure(bool on);
[[noreturn]] void fail(const char* file, int line, const char* condition, const QString& detail);

// The bytes as UTF-8 text (invalid sequences become U+FFFD).
QString text(const uint8_t* data, size_t size);

// Cuts the input into pieces at each byte `separator`, as UTF-8 texts.
std::vector<QString> pieces(const uint8_t* data, size_t size, char separator = '\n');

// Reads the input a few bytes at a time, for targets that need numbers;
// past the end every read gives zeros.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <typename T>
  T take() {
    T value{};
    unsigned char* out = reinterpret_cast<unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T) && pos_ < size_; ++i) out[i] = data_[pos_++];
    return value;
  }
  // The rest of the input as UTF-8 text.
  QString rest();

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace zpfuzz

#define ZP_FUZZ_TARGET(name)                                                                              \
  static void zpFuzz_##name(const uint8_t* data, size_t size);                                            \
  [[maybe_unused]] static const bool zpFuzzJoined_##name = zpfuzz::registerTarget(#name, &zpFuzz_##name); \
  static void zpFuzz_##name([[maybe_unused]] const uint8_t* data, [[maybe_unused]] size_t size)

#define ZP_FUZZ_CHECK(condition, detail)                                      \
  do {                                                                        \
    if (!(condition)) zpfuzz::fail(__FILE__, __LINE__, #condition, (detail)); \
  } while (0)
