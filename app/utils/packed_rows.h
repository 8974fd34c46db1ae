// The rows of one query kept as SQLite gives them: the values of a block of
// rows in one byte buffer (texts and blobs as their UTF-8 or raw bytes,
// numbers as their eight bytes), with one end offset and one type byte per
// cell. 100 000 rows take a few dozen allocations, not one per value; a text
// becomes a QString only when it is read. Records read a row through RowView
// (packed.row(i)).
//
// Filled on one thread (appendRow); a block that is full never changes
// again, so another thread may read it while later rows are appended (the
// data store builds records of full blocks meanwhile). Once filled, every
// const member may be called from any thread.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3_stmt;
class RowView;

// A run of rows of PackedRows, at most PackedRows::kBlockRows of them.
class PackedBlock {
 public:
  enum Type : quint8 { Null, Integer, Real, Text, Blob };

  // `bytes`: the room to make at once for the values (a guess from the block before).
  PackedBlock(const QByteArrayList* names, size_t bytes);
  size_t byteSize() const { return size_; }

  int rowCount() const { return rows_; }
  int columnCount() const { return int(names_->size()); }
  const QByteArrayList& names() const { return *names_; }

  Type type(int row, int column) const { return Type(types_[cell(row, column)]); }
  // The UTF-8 of a text (the bytes of a blob); empty for the other types.
  QByteArrayView bytes(int row, int column) const;
  QString text(int row, int column) const { return QString::fromUtf8(bytes(row, column)); }
  qint64 integer(int row, int column) const;
  double real(int row, int column) const;
  // The value as SQLite typed it (null, qint64, double, QString, QByteArray).
  QVariant value(int row, int column) const;
  RowView row(int row) const;

  void appendRow(sqlite3_stmt* statement);
  void appendRow(const QVariantList& values);

 private:
  size_t cell(int row, int column) const { return size_t(row) * size_t(names_->size()) + size_t(column); }
  void append(const void* bytes, size_t size);
  void endCell(Type type);
  qint64 number(size_t cell) const;

  const QByteArrayList* names_;
  std::unique_ptr<char[]> data_;
  size_t size_ = 0, capacity_ = 0;
  std::vector<quint32> ends_;  // per cell: the end of its bytes in data_
  std::vector<quint8> types_;  // per cell
  int rows_ = 0;
};

class PackedRows {
 public:
  using Type = PackedBlock::Type;
  static constexpr int kBlockRows = 4096;

  // `names` are the columns' UTF-8 names, in column order.
  explicit PackedRows(QByteArrayList names = {});
  PackedRows(PackedRows&&) noexcept = default;
  PackedRows& operator=(PackedRows&&) noexcept = default;

  int rowCount() const { return rows_; }
  int columnCount() const { return int(names_->size()); }
  const QByteArrayList& names() const { return *names_; }
  // The column of a name, or -1.
  int column(QAnyStringView name) const;

  Type type(int row, int column) const { return block(row).type(row % kBlockRows, column); }
  QByteArrayView bytes(int row, int column) const { return block(row).bytes(row % kBlockRows, column); }
  QString text(int row, int column) const { return block(row).text(row % kBlockRows, column); }
  qint64 integer(int row, int column) const { return block(row).integer(row % kBlockRows, column); }
  double real(int row, int column) const { return block(row).real(row % kBlockRows, column); }
  QVariant value(int row, int column) const { return block(row).value(row % kBlockRows, column); }
  RowView row(int row) const;

  int blockCount() const { return int(blocks_.size()); }
  const PackedBlock& blockAt(int index) const { return *blocks_[size_t(index)]; }

  // Appends the statement's current row (its columns as `names`); returns
  // the block that this row filled, or null while the block has room.
  const PackedBlock* appendRow(sqlite3_stmt* statement);
  // Appends a row of values (numbers, texts, null), for rows made in code.
  void appendRow(const QVariantList& values);
  // The bytes of every text, as the rows' share of memory is reckoned.
  qsizetype textBytes() const;

 private:
  const PackedBlock& block(int row) const { return *blocks_[size_t(row / kBlockRows)]; }
  PackedBlock& openBlock();

  std::unique_ptr<QByteArrayList> names_;  // blocks point at it: it stays put when the rows move
  std::vector<std::unique_ptr<PackedBlock>> blocks_;
  int rows_ = 0;
};
