// Unpaid instalments read from the database file for the dashboard: any due
// date and amount text either reads or sets its row aside, a date read is
// written back as the same day, and the split on a day keeps every row once,
// each on its side of today and in order.
#include "dashboard/dashboard_data.h"
#include "fuzz_target.h"

ZP_FUZZ_TARGET(dashboard_row) {
  using namespace dashboard;
  const std::vector<QString> lines = zpfuzz::pieces(data, size);
  PendingReader reader;
  int n = 0;
  for (const QString& line : lines) {
    bool unreadable = false;
    const auto day = parseDay(line, &unreadable);
    ZP_FUZZ_CHECK(!(day && unreadable), line);
    if (day) {
      const QString written = day->toString("dd/MM/yyyy");
      ZP_FUZZ_CHECK(written.size() == 10, line + " -> " + written);
      ZP_FUZZ_CHECK(parseDay(written) == day, line + " -> " + written);
      ZP_FUZZ_CHECK(formatDate(line) == written, line);
    } else {
      ZP_FUZZ_CHECK(formatDate(line) == line, line);
    }
    // The line as the due date of one row and as the amount of the next.
    reader.add(QVariantMap{{"CuotaID", n},
                           {"codigoCon", n % 3},
                           {"codigocli", n % 2},
                           {"FechaVen", line},
                           {"NroCuota", n},
                           {"MontoCuo", n % 2 ? QVariant(line) : QVariant(1.5)},
                           {"Moneda", n % 4 ? QVariant("USD") : QVariant()}});
    ++n;
  }
  Cuotas cuotas = reader.take();
  ZP_FUZZ_CHECK(int(cuotas.rows.size() + cuotas.aside.size()) == n, QString::number(n));
  const int kept = int(cuotas.rows.size());
  const QDate today(2026, 3, 10);
  const CuotaSplit split = splitCuotas(std::move(cuotas), today);
  ZP_FUZZ_CHECK(int(split.vencidas.size() + split.porVencer.size()) == kept, QString::number(kept));
  for (size_t i = 0; i < split.vencidas.size(); ++i) {
    ZP_FUZZ_CHECK(
        split.vencidas[i].dias > 0 && split.vencidas[i].due.addDays(split.vencidas[i].dias) == today,
        QString::number(split.vencidas[i].dias));
    ZP_FUZZ_CHECK(i == 0 || split.vencidas[i - 1].dias >= split.vencidas[i].dias, QString::number(i));
  }
  for (size_t i = 0; i < split.porVencer.size(); ++i) {
    ZP_FUZZ_CHECK(split.porVencer[i].dias >= 0, QString::number(split.porVencer[i].dias));
    ZP_FUZZ_CHECK(i == 0 || split.porVencer[i - 1].dias <= split.porVencer[i].dias, QString::number(i));
  }
}
