#include "operaciones/concept_tax.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "utils/number_format.h"

namespace concept_tax {

namespace {

bool isWhole(double rate) { return std::isfinite(rate) && std::floor(rate) == rate; }

// -0 would otherwise be written "-0".
double withoutNegativeZero(double rate) { return rate == 0.0 ? 0.0 : rate; }

}  // namespace

std::optional<double> parse(const QString& text) {
  static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
  QString candidate = text;
  candidate.replace(QLatin1Char(','), QLatin1Char('.'));
  candidate = candidate.trimmed();
  if (!number.match(candidate).hasMatch()) return std::nullopt;
  bool ok = false;
  // The C locale reads a point as the decimal separator whatever the system's.
  const double rate = QLocale::c().toDouble(candidate, &ok);
  // toDouble refuses values out of range (1e400); check finiteness anyway.
  if (!ok || !std::isfinite(rate) || rate < 0.0) return std::nullopt;
  return withoutNegativeZero(rate);
}

QString displayText(double rate) {
  rate = withoutNegativeZero(rate);
  const QString digits = isWhole(rate) ? QString::number(rate, 'f', 0) : formatPlain(rate, 2);
  return digits + QLatin1Char('%');
}

QString fieldText(double rate) {
  rate = withoutNegativeZero(rate);
  if (isWhole(rate)) return QString::number(rate, 'f', 0);
  return QString::number(rate, 'g', QLocale::FloatingPointShortest);
}

}  // namespace concept_tax
