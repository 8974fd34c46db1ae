/*
 * Collects the targets that register themselves before main, cuts raw input into texts for them
 * and reports broken properties. One process-wide flag decides whether a failed check throws or
 * prints and aborts.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

namespace zpfuzz {

namespace {
std::vector<Entry>& registry() {
  // Built on first use, so a registration from another file's static initialiser finds it ready in
  // whatever order those run.
  static std::vector<Entry> entries;
  return entries;
}
bool g_throw = false;
}  // namespace

bool registerTarget(const char* name, Target run) {
  registry().push_back({name, run});
  return true;
}

const std::vector<Entry>& targets() { return registry(); }

void setThrowOnFailure(bool on) { g_throw = on; }

void fail(const char* file, int line, const char* condition, const QString& detail) {
  const std::string message = std::string(file) + ":" + std::to_string(line) + ": " + condition +
                              " does not hold (" + detail.toStdString() + ")";
  if (g_throw) throw Failure(message);
  std::fprintf(stderr, "%s\n", message.c_str());
  std::abort();
}

QString text(const uint8_t* data, size_t size) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

std::vector<QString> pieces(const uint8_t* data, size_t size, char separator) {
  std::vector<QString> out;
  size_t start = 0;
  // Runs one step past the last byte to close the final piece: "a\n" gives "a" and "", and empty
  // input gives one empty text.
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == uint8_t(separator)) {
      out.push_back(text(data + start, i - start));
      start = i + 1;
    }
  }
  return out;
}

QString Reader::rest() {
  const QString out = text(data_ + pos_, size_ - pos_);
  pos_ = size_;
  return out;
}

}  // namespace zpfuzz
