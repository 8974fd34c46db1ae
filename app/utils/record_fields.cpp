#include "utils/record_fields.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <type_traits>

#include "utils/packed_rows.h"

RowView::RowView(const PackedBlock& rows, int row) : names_(&rows.names()), packed_(&rows), row_(row) {}

RowView::RowView(const RowView& other)
    : owned_(other.owned_),
      statement_(other.statement_),
      names_(other.names_),
      packed_(other.packed_),
      row_(other.row_) {
  map_ = owned_ ? &*owned_ : other.map_;
}

namespace {

QString columnText(sqlite3_stmt* statement, int column) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                           sqlite3_column_bytes(statement, column));
}

}  // namespace

namespace {

// Whether a column's UTF-8 name is the key: the bytes compared at once when
// the key is UTF-8 too (the records' keys are literals), else through Qt.
bool isNamed(const QByteArray& name, QAnyStringView key) {
  return key.visit([&name](auto view) {
    if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
      return view.size() == name.size() && std::memcmp(view.data(), name.constData(), name.size()) == 0;
    else
      return QAnyStringView::equal(view, QUtf8StringView(name));
  });
}

}  // namespace

int RowView::column(QAnyStringView key) const {
  const qsizetype count = names_->size();
  qsizetype i = next_ < count ? next_ : 0;
  for (qsizetype n = 0; n < count; ++n) {
    if (isNamed(names_->at(i), key)) {
      next_ = i + 1;
      return int(i);
    }
    if (++i == count) i = 0;
  }
  return -1;
}

QVariant RowView::value(QAnyStringView key) const {
  if (map_) return map_->value(key.toString());
  const int column = this->column(key);
  if (column < 0) return {};
  if (packed_) return packed_->value(row_, column);
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return QVariant(qint64(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(statement_, column));
    case SQLITE_TEXT:
      return QVariant(columnText(statement_, column));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
                                 sqlite3_column_bytes(statement_, column)));
    default:
      return {};
  }
}

std::optional<QString> RowView::text(QAnyStringView key) const {
  if (map_) {
    const QVariant v = map_->value(key.toString());
    if (!fields::isText(v)) return std::nullopt;
    return v.toString();
  }
  const int column = this->column(key);
  if (packed_) {
    if (column < 0 || packed_->type(row_, column) != PackedBlock::Text) return std::nullopt;
    return packed_->text(row_, column);
  }
  if (column < 0 || sqlite3_column_type(statement_, column) != SQLITE_TEXT) return std::nullopt;
  return columnText(statement_, column);
}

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

[[noreturn]] void fail(QAnyStringView key, const QVariant& v, const char* wanted) {
  throw RecordTypeError(QStringLiteral("type error: column '%1' holds %2, expected %3")
                            .arg(key.toString(), kindOf(v), QString::fromLatin1(wanted)));
}

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The whole part of a number; none for a real beyond the range of qint64 (or
// NaN), which a file from elsewhere may hold and no cast may convert.
std::optional<qint64> toInt(const QVariant& v) {
  if (isInteger(v)) return v.toLongLong();
  const double whole = std::trunc(v.toDouble());
  if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0)) return std::nullopt;
  return static_cast<qint64>(whole);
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

// The text readers take the direct path for a text and look at the value
// itself only when it is something else.
QString requiredText(const RowView& row, QAnyStringView key) {
  if (auto text = row.text(key)) return *std::move(text);
  fail(key, row.value(key), "text");
}

QString textOrEmpty(const RowView& row, QAnyStringView key) {
  if (auto text = row.text(key)) return *std::move(text);
  const QVariant v = row.value(key);
  if (isNull(v)) return QString("");
  fail(key, v, "text");
}

std::optional<QString> textOrNone(const RowView& row, QAnyStringView key) {
  if (auto text = row.text(key)) return text;
  const QVariant v = row.value(key);
  if (isNull(v)) return std::nullopt;
  fail(key, v, "text or null");
}

QString textFormOr(const RowView& row, QAnyStringView key, const QString& fallback) {
  const QVariant v = row.value(key);
  return isNull(v) ? fallback : textForm(v);
}

std::optional<QString> textFormOrNone(const RowView& row, QAnyStringView key) {
  const QVariant v = row.value(key);
  if (isNull(v)) return std::nullopt;
  return textForm(v);
}

std::optional<qint64> intOrNone(const RowView& row, QAnyStringView key) {
  const QVariant v = row.value(key);
  if (isNull(v)) return std::nullopt;
  if (!isInteger(v)) fail(key, v, "integer or null");
  return v.toLongLong();
}

qint64 requiredInt(const RowView& row, QAnyStringView key) {
  const QVariant v = row.value(key);
  if (!isInteger(v)) fail(key, v, "integer");
  return v.toLongLong();
}

qint64 requiredNumberToInt(const RowView& row, QAnyStringView key) {
  const QVariant v = row.value(key);
  if (!isNumber(v)) fail(key, v, "number");
  if (const auto n = toInt(v)) return *n;
  fail(key, v, "number within the integer range");
}

qint64 numberToIntOrThrow(const RowView& row, QAnyStringView key, qint64 fallback) {
  const QVariant v = row.value(key);
  if (isNull(v)) return fallback;
  if (!isNumber(v)) fail(key, v, "number or null");
  if (const auto n = toInt(v)) return *n;
  fail(key, v, "number within the integer range");
}

qint64 numberToIntOr(const RowView& row, QAnyStringView key, qint64 fallback) {
  const QVariant v = row.value(key);
  return isNumber(v) ? toInt(v).value_or(fallback) : fallback;
}

std::optional<qint64> numberToIntOrNone(const RowView& row, QAnyStringView key) {
  const QVariant v = row.value(key);
  if (!isNumber(v)) return std::nullopt;
  return toInt(v);
}

double numberToReal(const RowView& row, QAnyStringView key, double fallback) {
  const QVariant v = row.value(key);
  if (isNull(v)) return fallback;
  if (!isNumber(v)) fail(key, v, "number or null");
  return v.toDouble();
}

std::optional<double> numberToRealOrNone(const RowView& row, QAnyStringView key) {
  const QVariant v = row.value(key);
  if (isNull(v)) return std::nullopt;
  if (!isNumber(v)) fail(key, v, "number or null");
  return v.toDouble();
}

std::optional<double> numberToRealOrNoneLenient(const RowView& row, QAnyStringView key) {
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

CodedDescription readCoded(const RowView& row, QAnyStringView codeKey, QAnyStringView descriptionKey) {
  return {intOrNone(row, codeKey), requiredText(row, descriptionKey)};
}

QString codedText(const char* name, const char* codeKey, const std::optional<qint64>& code,
                  const char* descriptionKey, const QString& description) {
  return QStringLiteral("%1(%2: %3, %4: %5)")
      .arg(QString::fromLatin1(name), QString::fromLatin1(codeKey), optionalText(code),
           QString::fromLatin1(descriptionKey), description);
}

}  // namespace fields
