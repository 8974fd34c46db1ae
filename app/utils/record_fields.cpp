#include "utils/record_fields.h"

#include <cmath>

RecordTypeError::RecordTypeError(const QString& message) : std::runtime_error(message.toStdString()) {}

RecordMap::RecordMap(std::initializer_list<std::pair<QString, QVariant>> entries) {
  for (const auto& [key, value] : entries) insert(key, value);
}

void RecordMap::insert(const QString& key, const QVariant& value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = value;
      return;
    }
  }
  entries_.append({key, value});
}

void RecordMap::remove(const QString& key) {
  entries_.removeIf([&](const auto& entry) { return entry.first == key; });
}

bool RecordMap::contains(const QString& key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return true;
  return false;
}

QVariant RecordMap::value(const QString& key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return entry.second;
  return {};
}

QVariant& RecordMap::operator[](const QString& key) {
  for (auto& entry : entries_)
    if (entry.first == key) return entry.second;
  entries_.append({key, QVariant()});
  return entries_.last().second;
}

QStringList RecordMap::keys() const {
  QStringList out;
  out.reserve(entries_.size());
  for (const auto& entry : entries_) out << entry.first;
  return out;
}

QVariantList RecordMap::values() const {
  QVariantList out;
  out.reserve(entries_.size());
  for (const auto& entry : entries_) out << entry.second;
  return out;
}

QVariantMap RecordMap::toVariantMap() const {
  QVariantMap out;
  for (const auto& entry : entries_) out.insert(entry.first, entry.second);
  return out;
}

namespace fields {
namespace {

QString kindOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QStringLiteral("null");
  if (isInteger(v)) return QStringLiteral("integer");
  if (isNumber(v)) return QStringLiteral("real");
  if (isText(v)) return QStringLiteral("text");
  return QString::fromUtf8(v.typeName());
}

[[noreturn]] void fail(const QString& key, const QVariant& v, const char* wanted) {
  throw RecordTypeError(QStringLiteral("type error: column '%1' holds %2, expected %3")
                            .arg(key, kindOf(v), QString::fromLatin1(wanted)));
}

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

qint64 toInt(const QVariant& v) {
  if (isInteger(v)) return v.toLongLong();
  return static_cast<qint64>(std::trunc(v.toDouble()));
}

}  // namespace

bool isInteger(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return !v.isNull();
    default:
      return false;
  }
}

bool isNumber(const QVariant& v) {
  if (isInteger(v)) return true;
  return (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) && !v.isNull();
}

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString && !v.isNull(); }

QString textForm(const QVariant& v) {
  if (isNull(v)) return QStringLiteral("null");
  return v.toString();
}

QString requiredText(const QVariantMap& row, const QString& key) {
  const QVariant v = row.value(key);
  if (!isText(v)) fail(key, v, "text");
  return v.toString();
}

QString textOrEmpty(const QVariantMap& row, const QString& key) {
  const QVariant v = row.value(key);
  if (isNull(v)) return QString("");
  if (!isText(v)) fail(key, v, "text");
  return v.toString();
}

std::optional<QString> textOrNone(const QVariantMap& row, const QString& key) {
  const QVariant v = row.value(key);
  if (isNull(v)) return std::nullopt;
  if (!isText(v)) fail(key, v, "text or null");
  return v.toString();
}

QString textFormOr(const QVariantMap& row, const QString& key, const QString& fallback) {
  const QVariant v = row.value(key);
  return isNull(v) ? fallback : textForm(v);
}

std::optional<QString> textFormOrNone(const QVariantMap& row, const QString& key) {
  const QVariant v = row.value(key);
  if (isNull(v)) return std::nullopt;
  return textForm(v);
}

std::optional<qint64> intOrNone(const QVariantMap& row, const QString& key) {
  const QVariant v = row.value(key);
  if (isNull(v)) return std::nullopt;
  if (!isInteger(v)) fail(key, v, "integer or null");
  return v.toLongLong();
}

qint64 requiredInt(const QVariantMap& row, const QString& key) {
  const QVariant v = row.value(key);
  if (!isInteger(v)) fail(key, v, "integer");
  return v.toLongLong();
}

qint64 requiredNumberToInt(const QVariantMap& row, const QString& key) {
  const QVariant v = row.value(key);
  if (!isNumber(v)) fail(key, v, "number");
  return toInt(v);
}

qint64 numberToIntOrThrow(const QVariantMap& row, const QString& key, qint64 fallback) {
  const QVariant v = row.value(key);
  if (isNull(v)) return fallback;
  if (!isNumber(v)) fail(key, v, "number or null");
  return toInt(v);
}

qint64 numberToIntOr(const QVariantMap& row, const QString& key, qint64 fallback) {
  const QVariant v = row.value(key);
  return isNumber(v) ? toInt(v) : fallback;
}

std::optional<qint64> numberToIntOrNone(const QVariantMap& row, const QString& key) {
  const QVariant v = row.value(key);
  if (!isNumber(v)) return std::nullopt;
  return toInt(v);
}

double numberToReal(const QVariantMap& row, const QString& key, double fallback) {
  const QVariant v = row.value(key);
  if (isNull(v)) return fallback;
  if (!isNumber(v)) fail(key, v, "number or null");
  return v.toDouble();
}

std::optional<double> numberToRealOrNone(const QVariantMap& row, const QString& key) {
  const QVariant v = row.value(key);
  if (isNull(v)) return std::nullopt;
  if (!isNumber(v)) fail(key, v, "number or null");
  return v.toDouble();
}

std::optional<double> numberToRealOrNoneLenient(const QVariantMap& row, const QString& key) {
  const QVariant v = row.value(key);
  if (!isNumber(v)) return std::nullopt;
  return v.toDouble();
}

QString optionalText(const std::optional<qint64>& v) {
  return v ? QString::number(*v) : QStringLiteral("null");
}

QString realText(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(v, 'f', 1);
  return QVariant(v).toString();  // shortest text that reads back the same value
}

CodedDescription readCoded(const QVariantMap& row, const QString& codeKey, const QString& descriptionKey) {
  return {intOrNone(row, codeKey), requiredText(row, descriptionKey)};
}

QString codedText(const char* name, const char* codeKey, const std::optional<qint64>& code,
                  const char* descriptionKey, const QString& description) {
  return QStringLiteral("%1(%2: %3, %4: %5)")
      .arg(QString::fromLatin1(name), QString::fromLatin1(codeKey), optionalText(code),
           QString::fromLatin1(descriptionKey), description);
}

}  // namespace fields
