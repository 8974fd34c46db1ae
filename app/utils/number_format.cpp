#include "utils/number_format.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>

namespace {

// Inserts "." between groups of three digits of a run of digits.
QString groupThousands(const QString& digits) {
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.append(QLatin1Char('.'));
    out.append(digits.at(i));
  }
  return out;
}

}  // namespace

QString formatNumberEs(double value, int decimals) {
  decimals = qBound(0, decimals, 12);
  if (!std::isfinite(value)) value = 0.0;

  // Round halves away from zero on the decimal scale of the presentation, as
  // the decimal digits read (1.005 shows as 1,01, like roundHalfAway).
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::round(roundHalfAway(value, decimals) * scale);
  QString plain;  // digits with an optional "." before the decimals, no sign
  bool negative = false;
  if (std::fabs(scaled) < 9.0e15) {
    const qint64 units = static_cast<qint64>(scaled);
    negative = units < 0;
    QString digits = QString::number(negative ? -units : units);
    if (decimals > 0) {
      if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
      digits.insert(digits.size() - decimals, QLatin1Char('.'));
    }
    plain = digits;
  } else {
    negative = value < 0;
    plain = QString::number(std::fabs(value), 'f', decimals);
  }

  const qsizetype point = plain.indexOf(QLatin1Char('.'));
  const QString whole = point < 0 ? plain : plain.left(point);
  QString out = groupThousands(whole);
  if (point >= 0) out += QLatin1Char(',') + plain.mid(point + 1);
  if (negative) out.prepend(QLatin1Char('-'));
  return out;
}

double roundHalfAway(double value, int decimals) {
  decimals = qBound(0, decimals, 12);
  if (!std::isfinite(value)) return 0.0;
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  if (std::fabs(scaled) >= 9.0e15) return value;  // no fraction left to round at this size
  double units = std::round(scaled);
  // A product within a few units in its last place of a half is that half:
  // 1.005 is 1.00499999999999989 in binary and its cents 100.49999999999999,
  // which stand for 100.5. Reading an amount, scaling it and a sum or two
  // move it by fewer units than that, while two amounts written with up to
  // 15 significant digits lie further apart, so every such amount rounds as
  // its digits read and no other moves by more than the rounding. From 10^13
  // on those few units reach across the fraction's own steps: the binary
  // value is rounded as it is.
  if (std::fabs(scaled) < 1e13) {
    const double below = std::floor(scaled);
    if (std::fabs(scaled - below - 0.5) <= std::fabs(scaled) * 4 * std::numeric_limits<double>::epsilon())
      units = scaled > 0 ? below + 1 : below;
  }
  const double rounded = units / scale;
  return rounded == 0.0 ? 0.0 : rounded;  // no negative zero
}

QString formatAmount(double value) { return formatNumberEs(value, 2); }

QString formatPlain(double value, int decimals) {
  decimals = qBound(0, decimals, 12);
  return QString::number(roundHalfAway(value, decimals), 'f', decimals);
}

bool parsePlainNumber(const QString& text, double* out) {
  static const QRegularExpression kNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  const QString t = text.trimmed();
  if (!kNumber.match(t).hasMatch()) return false;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  if (out) *out = v;
  return true;
}

double parseAmount(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return 0.0;
  const bool hasDot = t.contains(QLatin1Char('.'));
  const bool hasComma = t.contains(QLatin1Char(','));
  if (hasDot && hasComma) {
    if (t.lastIndexOf(QLatin1Char(',')) > t.lastIndexOf(QLatin1Char('.'))) {
      t.remove(QLatin1Char('.'));
      t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
      t.remove(QLatin1Char(','));
    }
  } else if (hasComma) {
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  } else if (hasDot) {
    const QStringList parts = t.split(QLatin1Char('.'));
    bool thousands = parts.size() > 2;
    if (parts.size() == 2 && parts.at(1).size() == 3) {
      static const QRegularExpression kWhole(QStringLiteral("^[+-]?\\d+$"));
      thousands = kWhole.match(parts.at(1)).hasMatch();
    }
    if (thousands) t.remove(QLatin1Char('.'));
  }
  double v = 0.0;
  return parsePlainNumber(t, &v) ? v : 0.0;
}

double parseAmountEs(const QString& text) {
  QString t = text.trimmed();
  t.remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  double v = 0.0;
  return parsePlainNumber(t, &v) ? v : 0.0;
}

QString formatDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString formatDateTime(const QDateTime& dateTime) {
  return dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QDate parseDate(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression kDayFirst(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s.*)?$"));
  if (const auto m = kDayFirst.match(t); m.hasMatch()) {
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  }
  static const QRegularExpression kIso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ].*)?$"));
  if (const auto m = kIso.match(t); m.hasMatch()) {
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  }
  return {};
}
