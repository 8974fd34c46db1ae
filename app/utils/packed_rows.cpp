/*
 * Packs query rows into blocks of raw bytes, with the cells end to end and two parallel arrays
 * holding each cell's end offset and type. PackedRows appends to its last block and opens another
 * once that holds kBlockRows rows. Reading goes the other way, from row to block to cell, and the
 * stored type decides how the bytes are read.
 */
#include "utils/packed_rows.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "utils/record_fields.h"

// ---------------------------------------------------------------- block

PackedBlock::PackedBlock(const QByteArrayList* names, size_t bytes)
    : names_(names), data_(bytes ? new char[bytes] : nullptr), capacity_(bytes) {
  ends_.reserve(size_t(PackedRows::kBlockRows) * size_t(names->size()));
  types_.reserve(ends_.capacity());
}

QByteArrayView PackedBlock::bytes(int row, int column) const {
  const size_t c = cell(row, column);
  if (types_[c] != Text && types_[c] != Blob) return {};
  // A cell begins where the one before it ends: the cells 42, null and "abc" end at 8, 8 and 11,
  // so the text is bytes 8 to 11.
  const quint32 begin = c == 0 ? 0 : ends_[c - 1];
  return QByteArrayView(data_.get() + begin, qsizetype(ends_[c] - begin));
}

qint64 PackedBlock::number(size_t c) const {
  qint64 v;
  // Copied out because a number that follows text can sit at an unaligned offset. The caller
  // checks the type first, as eight bytes are read whatever the cell holds.
  std::memcpy(&v, data_.get() + ends_[c] - sizeof v, sizeof v);
  return v;
}

qint64 PackedBlock::integer(int row, int column) const {
  const size_t c = cell(row, column);
  // A real loses its fraction towards zero (2.9 gives 2); text, blobs and nulls give 0.
  if (types_[c] == Real) return qint64(real(row, column));
  return types_[c] == Integer ? number(c) : 0;
}

double PackedBlock::real(int row, int column) const {
  const size_t c = cell(row, column);
  if (types_[c] == Integer) return double(number(c));
  if (types_[c] != Real) return 0;
  const qint64 bits = number(c);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

QVariant PackedBlock::value(int row, int column) const {
  switch (type(row, column)) {
    case Integer:
      return QVariant(integer(row, column));
    case Real:
      return QVariant(real(row, column));
    case Text:
      return QVariant(text(row, column));
    case Blob:
      // A deep copy, so the variant stays valid after the block is gone.
      return QVariant(bytes(row, column).toByteArray());
    case Null:
      break;
  }
  return {};
}

RowView PackedBlock::row(int row) const { return RowView(*this, row); }

void PackedBlock::append(const void* bytes, size_t size) {
  if (size_ + size > capacity_) {
    // Doubling keeps repeated appends cheap. Growth moves the buffer, so views obtained earlier
    // from bytes() no longer hold.
    const size_t capacity = std::max({size_ + size, capacity_ * 2, size_t(64 * 1024)});
    // ends_ keeps 32-bit offsets; this throws before the buffer or its capacity changes.
    if (capacity > std::numeric_limits<quint32>::max())
      throw std::length_error("more than 4 GiB in a block of rows");
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (size_) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }
  // An empty blob comes from SQLite as a null pointer, which memcpy must not be given even for
  // zero bytes.
  if (size) std::memcpy(data_.get() + size_, bytes, size);
  size_ += size;
}

void PackedBlock::endCell(Type type) {
  ends_.push_back(quint32(size_));
  types_.push_back(type);
}

void PackedBlock::appendRow(sqlite3_stmt* statement) {
  const int n = columnCount();
  for (int i = 0; i < n; ++i) {
    // The column's value read once, on the statement's own thread (the
    // connection is used by one thread: no locking is needed).
    sqlite3_value* value = sqlite3_column_value(statement, i);
    switch (sqlite3_value_type(value)) {
      case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(value);
        append(&v, sizeof v);
        endCell(Integer);
        break;
      }
      case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(value);
        append(&v, sizeof v);
        endCell(Real);
        break;
      }
      case SQLITE_TEXT: {
        // The text is fetched before its length, since fetching may convert the value to UTF-8 and
        // change the byte count.
        const unsigned char* text = sqlite3_value_text(value);
        append(text, size_t(sqlite3_value_bytes(value)));
        endCell(Text);
        break;
      }
      case SQLITE_BLOB: {
        const void* blob = sqlite3_value_blob(value);
        append(blob, size_t(sqlite3_value_bytes(value)));
        endCell(Blob);
        break;
      }
      default:
        endCell(Null);
    }
  }
  ++rows_;
}

void PackedBlock::appendRow(const QVariantList& values) {
  for (int i = 0; i < columnCount(); ++i) {
    // value(i) is invalid past the end of a short list, so missing columns become nulls and each
    // row still gets columnCount() cells.
    const QVariant v = values.value(i);
    if (v.isNull() || !v.isValid()) {
      endCell(Null);
    } else if (fields::isInteger(v)) {
      const qint64 n = v.toLongLong();
      append(&n, sizeof n);
      endCell(Integer);
    } else if (fields::isNumber(v)) {
      const double d = v.toDouble();
      append(&d, sizeof d);
      endCell(Real);
    } else {
      // Whatever is neither null nor a number is stored as text; this overload never writes a Blob
      // cell.
      const QByteArray utf8 = v.toString().toUtf8();
      append(utf8.constData(), size_t(utf8.size()));
      endCell(Text);
    }
  }
  ++rows_;
}

// ---------------------------------------------------------------- rows

PackedRows::PackedRows(QByteArrayList names) : names_(std::make_unique<QByteArrayList>(std::move(names))) {}

// Case-sensitive; with duplicate names the first column wins.
int PackedRows::column(QAnyStringView name) const {
  for (qsizetype i = 0; i < names_->size(); ++i)
    if (QAnyStringView::equal(name, QUtf8StringView(names_->at(i)))) return int(i);
  return -1;
}

RowView PackedRows::row(int row) const { return RowView(block(row), row % kBlockRows); }

PackedBlock& PackedRows::openBlock() {
  if (blocks_.empty() || blocks_.back()->rowCount() == kBlockRows) {
    // Rows of one query are alike: the block before tells how much room this one needs.
    const size_t room = blocks_.empty() ? 0 : blocks_.back()->byteSize() + blocks_.back()->byteSize() / 8;
    // Each block is allocated on its own, so its address stays the same when blocks_ grows.
    blocks_.push_back(std::make_unique<PackedBlock>(names_.get(), room));
  }
  return *blocks_.back();
}

const PackedBlock* PackedRows::appendRow(sqlite3_stmt* statement) {
  PackedBlock& b = openBlock();
  b.appendRow(statement);
  ++rows_;
  // Only the row that fills a block returns it; a partly filled last block is never reported here.
  return b.rowCount() == kBlockRows ? &b : nullptr;
}

void PackedRows::appendRow(const QVariantList& values) {
  openBlock().appendRow(values);
  ++rows_;
}

// Walks every cell on each call and counts stored bytes, not characters; blobs are left out.
qsizetype PackedRows::textBytes() const {
  qsizetype total = 0;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (type(r, c) == PackedBlock::Text) total += bytes(r, c).size();
  return total;
}
