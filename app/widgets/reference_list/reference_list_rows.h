// RowStoreOf<Record>: the loaded records of one screen read through its
// ListSpec. Sort keys are worked out once per column, on the first sort by
// it, so sorting 100 000 rows compares prepared keys. User-interface thread only.
#pragma once

#include "widgets/reference_list/reference_list_model.h"
#include "widgets/reference_list/reference_list_spec.h"

#include <QHash>

#include <vector>

namespace reflist {

template <typename Record>
class RowStoreOf final : public RowStore {
 public:
  RowStoreOf(const ListSpec<Record>* spec, QList<Record> records) : spec_(spec), records_(std::move(records)) {}

  const Record& record(int row) const { return records_.at(row); }
  const QList<Record>& records() const { return records_; }

  int size() const override { return int(records_.size()); }
  int columnCount() const override { return int(spec_->columns.size()); }
  QString cell(int row, int column) const override { return spec_->columns.at(column).cell(records_.at(row)); }
  bool paintsCell(int column) const override { return bool(spec_->columns.at(column).paint); }
  void paintCell(QPainter* painter, const QRect& rect, int row, int column) const override {
    spec_->columns.at(column).paint(painter, rect, records_.at(row));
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
    const std::vector<QString>& keys = textKeys(column);
    // QString's comparison is by UTF-16 code unit: character code order.
    return keys[a].compare(keys[b]);
  }

  QString chip(int row) const override { return call(spec_->card.chip, row); }
  QString title(int row) const override { return call(spec_->card.title, row); }
  QString subtitle(int row) const override { return call(spec_->card.subtitle, row); }
  QString badge(int row) const override { return call(spec_->card.badge, row); }
  QList<Line> lines(int row) const override {
    QList<Line> out;
    for (const CardLine<Record>& l : spec_->card.lines) {
      QString text = l.text(records_.at(row));
      if (!text.isEmpty()) out.append(Line{l.icon, text, l.maxLines});
    }
    return out;
  }
  void paintCardBody(QPainter* painter, const QRect& rect, int row) const override {
    if (spec_->card.paintBody) spec_->card.paintBody(painter, rect, records_.at(row));
  }

  QStringList reportRow(int row) const override {
    QStringList cells;
    for (const ReportColumn<Record>& c : spec_->reportColumns) cells << c.cell(records_.at(row));
    return cells;
  }

 private:
  QString call(const std::function<QString(const Record&)>& f, int row) const {
    return f ? f(records_.at(row)) : QString();
  }
  QVariant sortValue(const Column<Record>& c, const Record& r) const {
    return c.sortValue ? c.sortValue(r) : QVariant(c.cell(r));
  }
  const std::vector<double>& numberKeys(int column) const {
    auto it = numberKeys_.find(column);
    if (it != numberKeys_.end()) return *it;
    std::vector<double> keys;
    keys.reserve(records_.size());
    const Column<Record>& c = spec_->columns.at(column);
    for (const Record& r : records_) keys.push_back(sortValue(c, r).toDouble());
    return *numberKeys_.insert(column, std::move(keys));
  }
  const std::vector<QString>& textKeys(int column) const {
    auto it = textKeys_.find(column);
    if (it != textKeys_.end()) return *it;
    std::vector<QString> keys;
    keys.reserve(records_.size());
    const Column<Record>& c = spec_->columns.at(column);
    const bool lower = c.sortKey == SortKey::Text;
    for (const Record& r : records_) {
      QString text = sortValue(c, r).toString();
      keys.push_back(lower ? text.toLower() : text);
    }
    return *textKeys_.insert(column, std::move(keys));
  }

  const ListSpec<Record>* spec_;
  QList<Record> records_;
  mutable QHash<int, std::vector<double>> numberKeys_;
  mutable QHash<int, std::vector<QString>> textKeys_;
};

}  // namespace reflist
