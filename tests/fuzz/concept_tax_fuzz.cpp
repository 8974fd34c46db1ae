// A concept's typed tax rate: read or refused, never negative or infinite,
// and the form's text of a rate reads back as the same rate.
#include <cmath>

#include "fuzz_target.h"
#include "operaciones/concept_tax.h"

ZP_FUZZ_TARGET(concept_tax) {
  const QString typed = zpfuzz::text(data, size);
  const std::optional<double> rate = concept_tax::parse(typed);
  if (!rate) return;
  ZP_FUZZ_CHECK(std::isfinite(*rate) && *rate >= 0, typed);
  const QString field = concept_tax::fieldText(*rate);
  ZP_FUZZ_CHECK(concept_tax::parse(field) == rate, typed + " -> " + field);
  ZP_FUZZ_CHECK(concept_tax::displayText(*rate).endsWith('%'), typed);
}
