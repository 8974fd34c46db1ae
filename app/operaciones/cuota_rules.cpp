/*
 * Turns instalment maps into dates, statuses, totals and new plans, with no changing state kept
 * between calls. Status, totals and paid count share one test of payment, so they agree on which
 * rows are settled. For a new plan, firstDueDate proposes the start and buildPlan asks dueDate for
 * the day of each row.
 */
#include "operaciones/cuota_rules.h"

#include <QRegularExpression>
#include <algorithm>

#include "operaciones/ope_cuota_model.h"
#include "operaciones/operacion_row.h"
#include "utils/number_format.h"

namespace CuotaRules {

bool isPaid(const QVariantMap& cuota) { return oprow::isPaid(cuota); }

std::optional<QDate> readDate(const QString& text) {
  const QDate d = parseDate(text);
  if (!d.isValid()) return std::nullopt;
  return d;
}

QDate _parseDate(const QString& text, const QDate& now) { return readDate(text).value_or(now); }

QString _formatDate(const QDate& date) { return formatDate(date); }

Status statusOf(const QVariantMap& cuota, const QDate& today) {
  if (isPaid(cuota)) return Status::Pagado;
  const QString due = oprow::text(cuota, {"FechaVen"});
  if (due.isEmpty()) return Status::Pendiente;
  const std::optional<QDate> d = readDate(due);
  return d && *d < today ? Status::Vencido : Status::Pendiente;
}

QString formatAmountField(double amount) { return formatAmount(amount); }

double readAmountField(const QString& text) { return parseAmountEs(text); }

qint64 readWholeNumber(const QString& text) {
  // Eighteen digits at most stay below the qint64 limit of about 9.2e18, so toLongLong cannot
  // overflow; a longer number reads as 0.
  static const QRegularExpression kWhole(QStringLiteral("^[+-]?\\d{1,18}$"));
  const QString t = text.trimmed();
  return kWhole.match(t).hasMatch() ? t.toLongLong() : 0;
}

Totals totals(const QList<QVariantMap>& cuotas) {
  Totals t;
  for (const QVariantMap& c : cuotas) {
    // Each amount as the dialog shows it, with its two decimals: the totals
    // are the sums of the rows as shown.
    const double amount = roundHalfAway(oprow::number(c, {"MontoCuo"}, 0), 2);
    // Rounding after each addition keeps binary fractions from piling up over many rows.
    t.total = roundHalfAway(t.total + amount, 2);
    if (isPaid(c)) t.pagado = roundHalfAway(t.pagado + amount, 2);
  }
  t.pendiente = roundHalfAway(t.total - t.pagado, 2);
  return t;
}

int paidCount(const QList<QVariantMap>& cuotas) {
  return int(std::count_if(cuotas.begin(), cuotas.end(), [](const QVariantMap& c) { return isPaid(c); }));
}

qint64 nextNumber(const QList<QVariantMap>& cuotas) {
  qint64 highest = 0;
  for (const QVariantMap& c : cuotas) highest = std::max(highest, oprow::integer(c, {"NroCuota"}, 0));
  return highest + 1;
}

qint64 shownCount(const QList<QVariantMap>& cuotas) {
  return std::max<qint64>(cuotas.size(), nextNumber(cuotas) - 1);
}

QDate firstDueDate(const QDate& base) {
  // Starting from day 1 avoids the clamping of addMonths: 31/01/2025 becomes 01/02/2025, and 30
  // days more give 03/03/2025.
  return QDate(base.year(), base.month(), 1).addMonths(1).addDays(base.day() - 1);
}

QDate dueDate(const QDate& first, int i) {
  // k counts months from January of the first year. From 30/11/2025 with i = 3, k is 13, so the
  // year is 2026, the month 2 and the day 28; i = 4 returns to day 30, as each date starts from
  // `first`.
  const int k = (first.month() - 1) + i;
  const int year = first.year() + k / 12;
  const int month = k % 12 + 1;
  const int day = std::min(first.day(), QDate(year, month, 1).daysInMonth());
  return QDate(year, month, day);
}

QList<QVariantMap> buildPlan(qint64 codigoCon, qint64 codigoCli, int count, double amount, const QDate& base,
                             const QDate& first, qint64 firstNumber) {
  QList<QVariantMap> plan;
  plan.reserve(count);
  const QString issued = formatDate(base);
  for (int i = 0; i < count; ++i) {
    OpeCuota c;
    c.codigoCon = codigoCon;
    c.codigocli = codigoCli;
    c.FechaCuo = issued;
    c.FechaVen = formatDate(dueDate(first, i));
    c.NroCuota = firstNumber + i;
    c.MontoCuo = amount;
    plan << c.toMap().toVariantMap();
  }
  return plan;
}

}  // namespace CuotaRules
