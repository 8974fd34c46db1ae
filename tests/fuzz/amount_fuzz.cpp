// Typed amounts and numbers: whatever the text, the parsed value is a finite
// number that survives being written as the fields show it and read again.
#include <cmath>

#include "fuzz_target.h"
#include "utils/number_format.h"

namespace {

// Read, written with two decimals, read again: the value moves by at most
// the rounding to cents, and a second round changes nothing.
void roundTrips(double (*parse)(const QString&), const QString& typed) {
  const double first = parse(typed);
  ZP_FUZZ_CHECK(std::isfinite(first), typed);
  const QString shown = formatAmount(first);
  const double again = parse(shown);
  ZP_FUZZ_CHECK(std::fabs(again - first) <= 0.005 + std::fabs(first) * 1e-15, typed + " -> " + shown);
  ZP_FUZZ_CHECK(formatAmount(again) == shown, typed + " -> " + shown + " -> " + formatAmount(again));
}

}  // namespace

ZP_FUZZ_TARGET(amount) {
  const QString typed = zpfuzz::text(data, size);
  roundTrips(&parseAmount, typed);
  roundTrips(&parseAmountEs, typed);
  double plain = 0;
  if (parsePlainNumber(typed, &plain)) {
    ZP_FUZZ_CHECK(std::isfinite(plain), typed);
    double back = 0;
    const QString written = QString::number(plain, 'g', 17);
    ZP_FUZZ_CHECK(parsePlainNumber(written, &back) && back == plain, typed + " -> " + written);
  }
}
