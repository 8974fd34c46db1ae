// What the property screens read from outside: the form's typed numbers, a
// feature's typed quantity, and the names and addresses of chosen photograph
// files. Whatever the text, a number is finite, not negative and shows again
// as itself; a quantity is a whole number from 1 to 2 147 483 647; a copy's
// name stays one plain file name in the photo folder.
#include "fuzz_target.h"
#include "inmuebles/property_feature_dialogs.h"
#include "inmuebles/property_form_rules.h"
#include "inmuebles/property_photo_files.h"

#include <cmath>

ZP_FUZZ_TARGET(property_inputs) {
  const QString typed = zpfuzz::text(data, size);

  if (const std::optional<double> n = property_form::parseNumber(typed)) {
    ZP_FUZZ_CHECK(std::isfinite(*n) && *n >= 0, typed);
    const QString shown = property_form::fieldText(*n);
    ZP_FUZZ_CHECK(shown.isEmpty() == (*n <= 0) && (shown.isEmpty() || property_form::parseNumber(shown)), typed);
  }
  ZP_FUZZ_CHECK(std::isfinite(property_form::valueOf(typed)), typed);

  if (const std::optional<qint64> q = parseFeatureQuantity(typed))
    ZP_FUZZ_CHECK(*q >= 1 && *q <= 2147483647, typed);
  ZP_FUZZ_CHECK(featureQuantityError(typed).isEmpty() == parseFeatureQuantity(typed).has_value(), typed);

  const QString name = photo_files::copyName("temp_prop", 1700000000000000, typed);
  ZP_FUZZ_CHECK(!name.contains('/') && name.startsWith("temp_prop_1700000000000000.") && name != "." && name != "..",
                typed + " -> " + name);
  photo_files::localPathOf(typed);  // must not crash on any address
}
