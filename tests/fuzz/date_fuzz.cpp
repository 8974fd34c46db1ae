// Dates read from stored rows and typed: a date that is read is written as
// "dd/MM/yyyy" and reads back as the same day.
#include "fuzz_target.h"
#include "utils/number_format.h"

ZP_FUZZ_TARGET(date) {
  const QString stored = zpfuzz::text(data, size);
  const QDate date = parseDate(stored);
  if (!date.isValid()) return;
  const QString written = formatDate(date);
  ZP_FUZZ_CHECK(written.size() == 10, stored + " -> " + written);
  ZP_FUZZ_CHECK(parseDate(written) == date, stored + " -> " + written);
  ZP_FUZZ_CHECK(!formatDateTime(QDateTime(date, QTime(0, 0))).isEmpty(), written);
}
