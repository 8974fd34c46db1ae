// The rules of an operation's instalments that the instalments dialog and its
// plan, payment and instalment dialogs share, without widgets: when an
// instalment is paid, overdue or pending; reading its dates and amounts; the
// totals; the numbering; the first due date and the monthly series of a plan.
// "Today" is always given by the caller.
//
//   const QDate first = CuotaRules::firstDueDate(QDate(2025, 1, 31));          // 03/03/2025
//   QList<QVariantMap> plan = CuotaRules::buildPlan(12, 7, 4, 1500, base, first, 1);
//
// Pure functions; usable from any thread.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace CuotaRules {

enum class Status { Pagado, Vencido, Pendiente };

// The most instalments one plan may hold.
inline constexpr int kMaxPlanCount = 600;

// A row's FechaPay, present and not blank.
bool isPaid(const QVariantMap& cuota);
// Paid; else overdue when FechaVen is not empty and reads as a day before
// `today`; else pending (due today is pending, and so is an unreadable date).
Status statusOf(const QVariantMap& cuota, const QDate& today);

// "dd/MM/yyyy", else an ISO date or date-time; `now`'s date when neither.
QDate _parseDate(const QString& text, const QDate& now);
// As _parseDate, none when the text does not read.
std::optional<QDate> readDate(const QString& text);
QString _formatDate(const QDate& date);

// Amount fields: written "#,##0.00" in the Spanish style, read in the
// Spanish notation only (every "." removed, "," the decimal mark); 0 when
// unreadable.
QString formatAmountField(double amount);
double readAmountField(const QString& text);
// The trimmed text as a whole number, 0 when it is not one.
qint64 readWholeNumber(const QString& text);

struct Totals {
  double total = 0;
  double pagado = 0;
  double pendiente = 0;
};
// The sums of MontoCuo over all rows and over the paid ones, each amount
// rounded to the two decimals the dialog shows (roundHalfAway) before it is
// added; pending is the difference.
Totals totals(const QList<QVariantMap>& cuotas);
int paidCount(const QList<QVariantMap>& cuotas);

// The highest NroCuota (a missing one counts 0) plus 1; 1 for none.
qint64 nextNumber(const QList<QVariantMap>& cuotas);
// The "m" of "n / m": the larger of the row count and the highest NroCuota.
qint64 shownCount(const QList<QVariantMap>& cuotas);

// The base date moved one month on, the day carried over into the month
// after when the next month lacks it (31/01/2025 -> 03/03/2025).
QDate firstDueDate(const QDate& base);
// The i-th due date of a series from `first` (i from 0): the same day of the
// month, or the month's last day when the month is shorter.
QDate dueDate(const QDate& first, int i);

// The instalment maps of a plan: `count` instalments of `amount`, numbered
// from `firstNumber`, issued on `base`, falling due month after month from
// `first`; no CuotaID, no payment.
QList<QVariantMap> buildPlan(qint64 codigoCon, qint64 codigoCli, int count, double amount, const QDate& base,
                             const QDate& first, qint64 firstNumber);

}  // namespace CuotaRules
