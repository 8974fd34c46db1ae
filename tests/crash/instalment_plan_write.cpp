// An instalment plan: its twelve instalments are inserted in one batch.
#include "crash_write.h"

namespace {
// Both the save and the check use this count; if they differed, a fully saved plan would be judged
// Partial.
constexpr int kInstalments = 12;
}

ZP_CRASH_WRITE(instalmentPlan) {
  crashtest::Write w;
  w.save = [](qint64 unit) {
    QList<QVariantMap> plan;
    for (int n = 1; n <= kInstalments; ++n) {
      // The unit number goes in as codigoCon, the key by which the check finds these rows again.
      plan << QVariantMap{{"codigoCon", unit},        {"codigocli", 1}, {"FechaCuo", "01/01/2030"},
                          {"FechaVen", "10/01/2030"}, {"NroCuota", n},  {"MontoCuo", 1500000.0}};
    }
    crashtest::wait(DatabaseHelper::instance().insertBatchCuotas(plan));
  };
  w.check = [](db::Executor& ex, qint64 unit) {
    // Counts different instalment numbers, so 12 gives Whole, 0 Absent and 7 Partial.
    const qint64 rows =
        ex.firstInt("SELECT COUNT(DISTINCT NroCuota) FROM opecuotas WHERE codigoCon = ?", {unit}).value_or(0);
    return crashtest::stateOfCount(rows, kInstalments);
  };
  return w;
}
