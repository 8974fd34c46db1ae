// Reading and writing the fields of record types from and to table rows.
//
// A row arrives as a RowView: a QVariantMap of column name to value
// (integers, reals, texts or null, as SQLite gives them), or a statement's
// current row. The readers below implement the few
// conversion rules the record types use; a value of the wrong kind throws
// RecordTypeError, which the caller's failure handler receives like any other
// database error. A missing column reads as null.
//
// A record writes itself as a RecordMap: like a QVariantMap, but the keys
// keep the order in which they were inserted (the column order of the
// record), and it converts to a QVariantMap where a plain map is wanted.
// Pure value code: usable from any thread.
#pragma once

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <stdexcept>
#include <utility>

struct sqlite3_stmt;
class PackedBlock;

// The row a record reads itself from: a QVariantMap, the current row of a
// prepared statement (read in place, without building a map), or a row of
// PackedRows (utils/packed_rows.h). A missing column reads as null. Cheap to make; it owns neither
// the statement nor the packed rows.
class RowView {
 public:
  RowView(const QVariantMap& map) : map_(&map) {}  // NOLINT: implicit on purpose
  RowView(std::initializer_list<std::pair<const QString, QVariant>> entries)
      : owned_(QVariantMap(entries)), map_(&*owned_) {}
  // `names` are the statement's column names (UTF-8), in column order.
  RowView(sqlite3_stmt* statement, const QByteArrayList& names) : statement_(statement), names_(&names) {}
  RowView(const PackedBlock& rows, int row);
  RowView(const RowView& other);
  RowView& operator=(const RowView&) = delete;

  QVariant value(QAnyStringView key) const;
  // The value when it is a text, read without a QVariant in between; none
  // for any other value (null, a number, a missing column).
  std::optional<QString> text(QAnyStringView key) const;

 private:
  int column(QAnyStringView key) const;  // -1 when the statement has no such column

  std::optional<QVariantMap> owned_;
  const QVariantMap* map_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  const QByteArrayList* names_ = nullptr;
  const PackedBlock* packed_ = nullptr;
  int row_ = 0;
  mutable qsizetype next_ = 0;  // records read their columns in order: look there first
};

class RecordTypeError : public std::runtime_error {
 public:
  explicit RecordTypeError(const QString& message);
};

// A map of column name to value that keeps its keys in insertion order.
class RecordMap {
 public:
  RecordMap() = default;
  RecordMap(std::initializer_list<std::pair<QString, QVariant>> entries);

  // Sets the value; a key already present keeps its place.
  void insert(const QString& key, const QVariant& value);
  void remove(const QString& key);
  bool contains(const QString& key) const;
  QVariant value(const QString& key) const;
  QVariant& operator[](const QString& key);
  QStringList keys() const;
  QVariantList values() const;
  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  const QList<std::pair<QString, QVariant>>& entries() const { return entries_; }

  QVariantMap toVariantMap() const;
  operator QVariantMap() const { return toVariantMap(); }
  bool operator==(const RecordMap& other) const { return entries_ == other.entries_; }

 private:
  QList<std::pair<QString, QVariant>> entries_;
};

namespace fields {

// True for integer and real values (not texts of digits, not booleans).
bool isNumber(const QVariant& v);
bool isInteger(const QVariant& v);
bool isText(const QVariant& v);

// The ordinary text form of a value: 5 -> "5", 2.5 -> "2.5".
QString textForm(const QVariant& v);

// A text; missing, null or any other type throws.
QString requiredText(const RowView& row, QAnyStringView key);
// Null or missing gives ""; otherwise a text is required.
QString textOrEmpty(const RowView& row, QAnyStringView key);
// Null or missing gives none; otherwise a text is required.
std::optional<QString> textOrNone(const RowView& row, QAnyStringView key);
// Null or missing gives the fallback; any other value its text form.
QString textFormOr(const RowView& row, QAnyStringView key, const QString& fallback);
// Null or missing gives none; any other value its text form.
std::optional<QString> textFormOrNone(const RowView& row, QAnyStringView key);

// An integer value; null or missing gives none; any other type throws.
std::optional<qint64> intOrNone(const RowView& row, QAnyStringView key);
// An integer value; anything else throws.
qint64 requiredInt(const RowView& row, QAnyStringView key);
// A number (integer or real, cut towards zero); anything else, and a real
// beyond the integer range, throws.
qint64 requiredNumberToInt(const RowView& row, QAnyStringView key);
// A number gives its integer (real cut towards zero); null or missing gives the fallback; other types,
// and a real beyond the integer range, throw.
qint64 numberToIntOrThrow(const RowView& row, QAnyStringView key, qint64 fallback);
// A number gives its integer (real cut towards zero); any other value, null included, and a real beyond
// the integer range give the fallback.
qint64 numberToIntOr(const RowView& row, QAnyStringView key, qint64 fallback);
// As numberToIntOr, with none as the fallback.
std::optional<qint64> numberToIntOrNone(const RowView& row, QAnyStringView key);
// A number gives its real; null or missing gives the fallback; any other type throws.
double numberToReal(const RowView& row, QAnyStringView key, double fallback);
// A number gives its real; null or missing gives none; any other type throws.
std::optional<double> numberToRealOrNone(const RowView& row, QAnyStringView key);
// A number gives its real; anything else gives none.
std::optional<double> numberToRealOrNoneLenient(const RowView& row, QAnyStringView key);

// The value to write for an optional field: the value, or null.
template <typename T>
QVariant orNull(const std::optional<T>& v) {
  return v ? QVariant::fromValue(*v) : QVariant();
}

// Text forms used by the records' toString: none prints "null", reals keep a
// decimal point ("16.0").
QString optionalText(const std::optional<qint64>& v);
QString realText(double v);

// The catalogues made of a code assigned by SQLite and a description
// (property types, statuses and features) share these.
struct CodedDescription {
  std::optional<qint64> code;
  QString description;
};
CodedDescription readCoded(const RowView& row, QAnyStringView codeKey, QAnyStringView descriptionKey);
// "Name(codeKey: code, descriptionKey: description)"
QString codedText(const char* name, const char* codeKey, const std::optional<qint64>& code,
                  const char* descriptionKey, const QString& description);

}  // namespace fields
