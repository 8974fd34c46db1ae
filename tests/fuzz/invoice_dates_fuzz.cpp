// The invoice form's dates and credit days, read from stored rows and from
// what is typed: every text gives a date (today when unreadable), a date
// written "dd/MM/yyyy" reads back as the same day, and credit days that read
// stay within their bound, so the due date never leaves the calendar.
#include "clientes/facturacion_fechas.h"
#include "fuzz_target.h"
#include "utils/number_format.h"

ZP_FUZZ_TARGET(invoice_dates) {
  const std::vector<QString> parts = zpfuzz::pieces(data, size);
  const QDate today(2025, 3, 10);
  FacturacionFechas f(today);
  for (const QString& text : parts) {
    const QDate d = f.parseDate(text);
    ZP_FUZZ_CHECK(d.isValid(), text);
    ZP_FUZZ_CHECK(f.parseDate(formatDate(d)) == d || d.year() > 9999 || d.year() < 1, text);
    const std::optional<qint64> days = FacturacionFechas::readDias(text);
    ZP_FUZZ_CHECK(!days || (*days >= -FacturacionFechas::kMaxDiasCredito && *days <= FacturacionFechas::kMaxDiasCredito),
                  text);
    f.chooseTipo(QStringLiteral("Credito"));
    f.editDiasC(text);
    ZP_FUZZ_CHECK(f.parseDate(f.fechaVen()).isValid(), text + " -> " + f.fechaVen());
    f.pickFechaVen(f.parseDate(text));
    ZP_FUZZ_CHECK(!f.diasCError().isEmpty() || FacturacionFechas::readDias(f.diasC()).has_value(), f.diasC());
  }
}
