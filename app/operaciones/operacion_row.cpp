#include "operaciones/operacion_row.h"

#include <QMetaType>
#include <cmath>

namespace oprow {

bool isNumber(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

QVariant first(const QVariantMap& row, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    auto it = row.constFind(QLatin1String(key));
    if (it != row.constEnd() && it->isValid() && !it->isNull()) return *it;
  }
  return {};
}

QString textForm(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
    const double d = v.toDouble();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
  }
  return v.toString();
}

QString text(const QVariantMap& row, std::initializer_list<const char*> keys, const QString& fallback) {
  const QVariant v = first(row, keys);
  return v.isValid() ? textForm(v) : fallback;
}

double number(const QVariantMap& row, std::initializer_list<const char*> keys, double fallback) {
  for (const char* key : keys) {
    const QVariant v = row.value(QLatin1String(key));
    if (isNumber(v)) {
      const double d = v.toDouble();
      return std::isfinite(d) ? d : fallback;
    }
    if (v.isValid() && !v.isNull()) return fallback;
  }
  return fallback;
}

qint64 integer(const QVariantMap& row, std::initializer_list<const char*> keys, qint64 fallback) {
  for (const char* key : keys) {
    const QVariant v = row.value(QLatin1String(key));
    if (isNumber(v)) {
      if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
        const double d = std::trunc(v.toDouble());
        return std::isfinite(d) && std::fabs(d) < 9e18 ? qint64(d) : fallback;
      }
      return v.toLongLong();
    }
    if (v.isValid() && !v.isNull()) return fallback;
  }
  return fallback;
}

bool isPaid(const QVariantMap& cuota) {
  const QVariant v = cuota.value(QStringLiteral("FechaPay"));
  return v.isValid() && !v.isNull() && !textForm(v).trimmed().isEmpty();
}

}  // namespace oprow
