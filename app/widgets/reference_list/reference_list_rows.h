// RowStoreOf<Record>: the loaded rows of one screen read through its
// ListSpec. The rows are either the member's records or, for a member with
// `loadRows`, the data store's packed rows: those stay UTF-8 bytes in a few
// blocks, and a row becomes a Record (Record::fromMap) only when one of its
// cells is painted or it is acted on; a few such records are kept for the
// next paint. Sort keys are worked out once per column, on the first sort by
// it, and kept compact: a number per row, or for text the row's rank.
// User-interface thread only.
#pragma once

#include <QHash>
#include <algorithm>
#include <array>
#include <concepts>
#include <memory>
#include <numeric>
#include <vector>

#include "utils/packed_rows.h"
#include "utils/record_fields.h"
#include "widgets/reference_list/reference_list_model.h"
#include "widgets/reference_list/reference_list_spec.h"

namespace reflist {

// A record type that reads itself from a row (every data store record does).
template <typename Record>
concept ReadsRows = requires(const RowView& row) {
  { Record::fromMap(row) } -> std::convertible_to<Record>;
};

// The record of a packed row.
template <typename Record>
Record recordOf(const PackedRows& rows, int row) {
  if constexpr (ReadsRows<Record>) {
    return Record::fromMap(rows.row(row));
  } else {
    return Record();  // never: such a member has no packed rows to give
  }
}

template <typename Record>
class RowStoreOf final : public RowStore {
 public:
  RowStoreOf(const ListSpec<Record>* spec, QList<Record> records)
      : spec_(spec), records_(std::move(records)) {}
  RowStoreOf(const ListSpec<Record>* spec, std::shared_ptr<const PackedRows> packed)
      : spec_(spec), packed_(std::move(packed)) {}

  // The record of a loaded row (made from its packed row when the rows are packed).
  Record record(int row) const { return at(row); }
  // Every loaded record, in the data store's order.
  QList<Record> records() const {
    if (!packed_) return records_;
    QList<Record> out;
    out.reserve(size());
    for (int r = 0; r < size(); ++r) out.append(recordOf<Record>(*packed_, r));
    return out;
  }

  int size() const override { return packed_ ? packed_->rowCount() : int(records_.size()); }
  int columnCount() const override { return int(spec_->columns.size()); }
  QString cell(int row, int column) const override { return spec_->columns.at(column).cell(at(row)); }
  ptable::Cell cellContent(int row, int column) const override {
    const Column<Record>& c = spec_->columns.at(column);
    const Record& record = at(row);
    ptable::Cell cell(c.cell(record));
    if (c.tag) cell.tone = c.tag(record);
    return cell;
  }
  bool sortable(int column) const override {
    return column >= 0 && column < columnCount() && spec_->columns.at(column).sortKey != SortKey::None;
  }

  int compare(int a, int b, int column) const override {
    if (!sortable(column)) return 0;
    const Column<Record>& c = spec_->columns.at(column);
    if (c.sortKey == SortKey::Numeric) {
      const std::vector<double>& keys = numberKeys(column);
      return keys[a] < keys[b] ? -1 : (keys[b] < keys[a] ? 1 : 0);
    }
    const std::vector<int>& ranks = textRanks(column);
    return ranks[a] - ranks[b];
  }

  QString chip(int row) const override { return call(spec_->card.chip, row); }
  QString title(int row) const override { return call(spec_->card.title, row); }
  QString subtitle(int row) const override { return call(spec_->card.subtitle, row); }
  QString badge(int row) const override { return call(spec_->card.badge, row); }
  QList<Line> lines(int row) const override {
    QList<Line> out;
    const Record& record = at(row);
    for (const CardLine<Record>& l : spec_->card.lines) {
      QString text = l.text(record);
      if (!text.isEmpty()) out.append(Line{l.icon, text, l.maxLines});
    }
    return out;
  }
  int cardBodyHeight(int row) const override {
    return spec_->card.bodyHeight ? spec_->card.bodyHeight(at(row)) : 0;
  }
  void paintCardBody(QPainter* painter, const QRect& rect, int row) const override {
    if (spec_->card.paintBody) spec_->card.paintBody(painter, rect, at(row));
  }

  QStringList reportRow(int row) const override {
    QStringList cells;
    const Record& record = at(row);
    for (const ReportColumn<Record>& c : spec_->reportColumns) cells << c.cell(record);
    return cells;
  }

 private:
  // The record of a row. For packed rows the reference holds until the next
  // call for another row: use it at once, one row at a time.
  const Record& at(int row) const {
    if (!packed_) return records_.at(row);
    Made& slot = made_[size_t(row) % made_.size()];
    if (slot.row != row) {
      slot.record = recordOf<Record>(*packed_, row);
      slot.row = row;
    }
    return slot.record;
  }
  QString call(const std::function<QString(const Record&)>& f, int row) const {
    return f ? f(at(row)) : QString();
  }
  QVariant sortValue(const Column<Record>& c, const Record& r) const {
    return c.sortValue ? c.sortValue(r) : QVariant(c.cell(r));
  }
  const std::vector<double>& numberKeys(int column) const {
    auto it = numberKeys_.find(column);
    if (it != numberKeys_.end()) return *it;
    std::vector<double> keys;
    keys.reserve(size_t(size()));
    const Column<Record>& c = spec_->columns.at(column);
    for (int r = 0; r < size(); ++r) keys.push_back(sortValue(c, at(r)).toDouble());
    return *numberKeys_.insert(column, std::move(keys));
  }
  // Each row's place among the column's text keys (equal keys, equal places):
  // the keys themselves are dropped once the places are known.
  const std::vector<int>& textRanks(int column) const {
    auto it = textRanks_.find(column);
    if (it != textRanks_.end()) return *it;
    std::vector<QString> keys;
    keys.reserve(size_t(size()));
    const Column<Record>& c = spec_->columns.at(column);
    const bool lower = c.sortKey == SortKey::Text;
    for (int r = 0; r < size(); ++r) {
      QString text = sortValue(c, at(r)).toString();
      keys.push_back(lower ? text.toLower() : text);
    }
    // QString's comparison is by UTF-16 code unit: character code order.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    std::vector<int> ranks(keys.size());
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
      if (i > 0 && keys[size_t(order[i])] != keys[size_t(order[i - 1])]) rank = int(i);
      ranks[size_t(order[i])] = rank;
    }
    return *textRanks_.insert(column, std::move(ranks));
  }

  struct Made {
    int row = -1;
    Record record;
  };

  const ListSpec<Record>* spec_;
  QList<Record> records_;
  std::shared_ptr<const PackedRows> packed_;
  mutable std::array<Made, 64> made_;  // the rows made last, by row number
  mutable QHash<int, std::vector<double>> numberKeys_;
  mutable QHash<int, std::vector<int>> textRanks_;
};

}  // namespace reflist
