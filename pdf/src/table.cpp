// Tables: a header row and body rows over flexible or fixed column widths.
#include "canvas.h"
#include "elements.h"

#include <algorithm>

namespace zpdf {
namespace detail {
namespace {

using Cells = std::vector<Node>;

class TableElement final : public Element {
 public:
  TableElement(std::shared_ptr<const std::vector<TableColumn>> columns, std::shared_ptr<const Cells> header,
               std::vector<Cells> rows, std::shared_ptr<const TableStyle> style, size_t firstIndex, bool showHeader)
      : columns_(std::move(columns)),
        header_(std::move(header)),
        rows_(std::move(rows)),
        style_(std::move(style)),
        firstIndex_(firstIndex),
        showHeader_(showHeader && !header_->empty()) {}

  float measure(float width) const override {
    const std::vector<float> w = widths(width);
    float h = showHeader_ ? rowHeight(*header_, w) : 0;
    for (const Cells& r : rows_) h += rowHeight(r, w);
    return h;
  }

  float naturalWidth() const override {
    float w = 0;
    for (size_t i = 0; i < columns_->size(); ++i) {
      const TableColumn& c = (*columns_)[i];
      float natural = c.width >= 0 ? c.width : 0;
      if (c.width < 0) {
        if (i < header_->size() && (*header_)[i]) natural = std::max(natural, (*header_)[i]->naturalWidth());
        for (const Cells& r : rows_)
          if (i < r.size() && r[i]) natural = std::max(natural, r[i]->naturalWidth());
      }
      w += natural;
    }
    return w;
  }

  void paint(Canvas& canvas, const Rect& area) const override {
    const std::vector<float> w = widths(area.w);
    const TableStyle& st = *style_;
    float y = area.y;
    if (showHeader_) {
      const float h = rowHeight(*header_, w);
      if (st.headerFill) canvas.fillRect({area.x, y, area.w, h}, *st.headerFill, st.headerRadius);
      paintCells(canvas, *header_, w, area.x, y, h);
      if (st.grid) gridRow(canvas, w, area.x, y, h);
      y += h;
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
      const float h = rowHeight(rows_[i], w);
      if (!st.rowFills.empty())
        canvas.fillRect({area.x, y, area.w, h}, st.rowFills[(firstIndex_ + i) % st.rowFills.size()]);
      paintCells(canvas, rows_[i], w, area.x, y, h);
      if (st.rowRule) canvas.hline(area.x, area.x + area.w, y + h - st.rowRuleWidth / 2, *st.rowRule, st.rowRuleWidth);
      if (st.grid) gridRow(canvas, w, area.x, y, h);
      y += h;
    }
  }

  Split split(float width, float room, bool force) const override {
    const std::vector<float> w = widths(width);
    const float headerH = showHeader_ ? rowHeight(*header_, w) : 0;
    float y = headerH;
    size_t fit = 0;
    while (fit < rows_.size()) {
      const float h = rowHeight(rows_[fit], w);
      if (y + h > room + 0.01f) break;
      y += h;
      ++fit;
    }
    if (fit == rows_.size()) return {shared_from_this(), nullptr};
    if (fit > 0) {
      return {part(0, fit, showHeader_, nullptr), part(fit, rows_.size(), style_->repeatHeader, nullptr)};
    }
    if (!force) return {};
    // Not one whole row fits a page of its own: split the first row's cells.
    const float cellRoom = room - headerH;
    if (cellRoom <= 0) return Element::split(width, room, force);
    Cells head(rows_[0].size()), tail(rows_[0].size());
    bool anyTail = false;
    for (size_t c = 0; c < rows_[0].size(); ++c) {
      const Node& cell = rows_[0][c];
      if (!cell) continue;
      const float cw = c < w.size() ? w[c] : 0;
      if (cell->measure(cw) <= cellRoom + 0.01f) {
        head[c] = cell;
        continue;
      }
      const Split s = cell->split(cw, cellRoom, true);
      head[c] = s.head;
      tail[c] = s.tail;
      anyTail = anyTail || s.tail;
    }
    auto headTable = part(0, 0, showHeader_, &head);
    if (!anyTail && rows_.size() == 1) return {headTable, nullptr};
    std::vector<Cells> rest;
    if (anyTail) rest.push_back(std::move(tail));
    rest.insert(rest.end(), rows_.begin() + 1, rows_.end());
    return {headTable, std::make_shared<TableElement>(columns_, header_, std::move(rest), style_,
                                                      firstIndex_ + (anyTail ? 0 : 1), style_->repeatHeader)};
  }

 private:
  std::shared_ptr<const Element> part(size_t from, size_t to, bool withHeader, const Cells* extra) const {
    std::vector<Cells> rows;
    if (extra) rows.push_back(*extra);
    rows.insert(rows.end(), rows_.begin() + static_cast<std::ptrdiff_t>(from),
                rows_.begin() + static_cast<std::ptrdiff_t>(to));
    return std::make_shared<TableElement>(columns_, header_, std::move(rows), style_, firstIndex_ + from, withHeader);
  }

  std::vector<float> widths(float width) const {
    std::vector<float> w(columns_->size(), 0);
    float left = width, shares = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      const TableColumn& c = (*columns_)[i];
      if (c.width >= 0) {
        w[i] = c.width;
        left -= c.width;
      } else {
        shares += std::max(0.0f, c.flex);
      }
    }
    left = std::max(0.0f, left);
    for (size_t i = 0; i < w.size(); ++i) {
      const TableColumn& c = (*columns_)[i];
      if (c.width < 0) w[i] = shares > 0 ? left * std::max(0.0f, c.flex) / shares : 0;
    }
    return w;
  }

  static float rowHeight(const Cells& cells, const std::vector<float>& w) {
    float h = 0;
    for (size_t c = 0; c < cells.size() && c < w.size(); ++c)
      if (cells[c]) h = std::max(h, cells[c]->measure(w[c]));
    return h;
  }

  static void paintCells(Canvas& canvas, const Cells& cells, const std::vector<float>& w, float x, float y, float h) {
    for (size_t c = 0; c < w.size(); ++c) {
      if (c < cells.size() && cells[c]) cells[c]->paint(canvas, {x, y, w[c], h});
      x += w[c];
    }
  }

  void gridRow(Canvas& canvas, const std::vector<float>& w, float x, float y, float h) const {
    const Color color = *style_->grid;
    const float lw = style_->gridWidth;
    float right = x;
    for (float cw : w) right += cw;
    canvas.hline(x, right, y + lw / 2, color, lw);
    canvas.hline(x, right, y + h - lw / 2, color, lw);
    float cx = x;
    canvas.vline(cx + lw / 2, y, y + h, color, lw);
    for (float cw : w) {
      cx += cw;
      canvas.vline(cx - lw / 2, y, y + h, color, lw);
    }
  }

  std::shared_ptr<const std::vector<TableColumn>> columns_;
  std::shared_ptr<const Cells> header_;
  std::vector<Cells> rows_;
  std::shared_ptr<const TableStyle> style_;
  size_t firstIndex_;
  bool showHeader_;
};

}  // namespace
}  // namespace detail

Node table(std::vector<TableColumn> columns, std::vector<Node> header, std::vector<std::vector<Node>> rows,
           const TableStyle& style) {
  if (columns.empty()) {
    size_t n = header.size();
    for (const auto& r : rows) n = std::max(n, r.size());
    columns.assign(n, TableColumn{});
  }
  return std::make_shared<detail::TableElement>(
      std::make_shared<const std::vector<TableColumn>>(std::move(columns)),
      std::make_shared<const std::vector<Node>>(std::move(header)), std::move(rows),
      std::make_shared<const TableStyle>(style), 0, true);
}

}  // namespace zpdf
