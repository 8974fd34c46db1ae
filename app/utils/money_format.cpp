/*
 * Every function here that takes a currency code gets its answer through isDollarCurrency, so
 * decimals, rounding and currency text agree for the same code.
 */
#include "utils/money_format.h"

#include "utils/number_format.h"

bool isDollarCurrency(const QString& currencyCode) {
  const QString upper = currencyCode.toUpper();
  return upper.contains(QLatin1String("USD")) || upper.contains(QLatin1String("U$D"));
}

QString currencyText(const QString& currencyCode) {
  return isDollarCurrency(currencyCode) ? QStringLiteral("USD ") : QStringLiteral("PYG ");
}

int currencyDecimals(const QString& currencyCode) { return isDollarCurrency(currencyCode) ? 2 : 0; }

double roundToCurrency(double amount, const QString& currencyCode) {
  return roundHalfAway(amount, currencyDecimals(currencyCode));
}

QString formatMoney(double amount, const QString& currencyCode) {
  return formatNumberEs(amount, currencyDecimals(currencyCode)) + QChar(0x00A0) + currencyText(currencyCode);
}

QString padNumber(qint64 number, int width) {
  // The sign is cut from the text rather than by negating, which the smallest qint64 would
  // overflow; -7 at width 3 gives "-007".
  if (number < 0) return QLatin1Char('-') + QString::number(number).mid(1).rightJustified(width, QLatin1Char('0'));
  return QString::number(number).rightJustified(width, QLatin1Char('0'));
}
