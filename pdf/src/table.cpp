// Tables: a header row and body rows over flexible or fixed column widths.
#include "canvas.h"
#include "elements.h"

#include <algorithm>

namespace zpdf {
namespace detail {
namespace {

using Cells = std::vector<Node>;

// The rows of a table and their heights at the last width asked, shared by
// every part a table is split into.
struct RowStore {
  std::vector<Cells> rows;
  // The heights are mutable because the parts hold the store as const. Only one width is kept at a
  // time; -1 matches no real width, so the first request measures the rows.
  mutable float width = -1;
  mutable std::vector<float> prefix;  // prefix[i]: height of rows [0, i)
};

class TableElement final : public Element {
 public:
  // The header test in the last initializer reads the member header_, since the parameter has been
  // moved from by then. It relies on header_ being declared before showHeader_.
  TableElement(std::shared_ptr<const std::vector<TableColumn>> columns, std::shared_ptr<const Cells> header,
               std::shared_ptr<const RowStore> store, size_t begin, size_t end, std::shared_ptr<Cells> firstRow,
               std::shared_ptr<const TableStyle> style, bool showHeader)
      : columns_(std::move(columns)),
        header_(std::move(header)),
        store_(std::move(store)),
        begin_(begin),
        end_(end),
        firstRow_(std::move(firstRow)),
        style_(std::move(style)),
        showHeader_(showHeader && !header_->empty()) {}

  // The height of the store's rows comes from two prefix sums, so it costs the same for any number
  // of rows once they are measured. The header and a continued row are not in those sums and are
  // added apart.
  float measure(float width) const override {
    const std::vector<float> w = widths(width);
    float h = showHeader_ ? rowHeight(*header_, w) : 0;
    if (firstRow_) h += rowHeight(*firstRow_, w);
    const std::vector<float>& prefix = heights(width, w);
    return h + prefix[end_] - prefix[begin_];
  }

  float naturalWidth() const override {
    float w = 0;
    for (size_t i = 0; i < columns_->size(); ++i) {
      const TableColumn& c = (*columns_)[i];
      float natural = c.width >= 0 ? c.width : 0;
      // Only flexible columns look at their cells; a fixed width counts as it is, whatever the
      // cells would like.
      if (c.width < 0) {
        if (i < header_->size() && (*header_)[i]) natural = std::max(natural, (*header_)[i]->naturalWidth());
        for (size_t r = begin_; r < end_; ++r) {
          const Cells& row = store_->rows[r];
          if (i < row.size() && row[i]) natural = std::max(natural, row[i]->naturalWidth());
        }
      }
      w += natural;
    }
    return w;
  }

  void paint(Canvas& canvas, const Rect& area) const override {
    const std::vector<float> w = widths(area.w);
    const std::vector<float>& prefix = heights(area.w, w);
    const TableStyle& st = *style_;
    float y = area.y;
    if (showHeader_) {
      const float h = rowHeight(*header_, w);
      if (st.headerFill) canvas.fillRect({area.x, y, area.w, h}, *st.headerFill, st.headerRadius);
      paintCells(canvas, *header_, w, area.x, y, h);
      if (st.grid) gridRow(canvas, w, area.x, y, h);
      y += h;
    }
    // The continuation of a row split across pages keeps that row's fill.
    // Fills go first (one path per colour), then the cells, then the rules
    // (one path), so that the page carries few drawing operators.
    struct Body {
      const Cells* cells;
      size_t index;
      float y, h;
    };
    std::vector<Body> body;
    body.reserve(end_ - begin_ + 1);
    if (firstRow_) {
      const float h = rowHeight(*firstRow_, w);
      // A continued row was cut from the store's row just before begin_, so begin_ is at least 1
      // whenever firstRow_ is set.
      body.push_back({firstRow_.get(), begin_ - 1, y, h});
      y += h;
    }
    for (size_t i = begin_; i < end_; ++i) {
      const float h = prefix[i + 1] - prefix[i];
      body.push_back({&store_->rows[i], i, y, h});
      y += h;
    }
    // Fills are chosen by the row's index in the whole table, not in this part, so the striping
    // runs on across pages: with two fills, a part starting at row 5 begins with the second one.
    // Without fills the loop doesn't run and the modulo never sees zero.
    for (size_t f = 0; f < st.rowFills.size(); ++f) {
      std::vector<Rect> rects;
      for (const Body& b : body)
        if (b.index % st.rowFills.size() == f) rects.push_back({area.x, b.y, area.w, b.h});
      canvas.fillRects(rects, st.rowFills[f]);
    }
    for (const Body& b : body) paintCells(canvas, *b.cells, w, area.x, b.y, b.h);
    if (st.rowRule) {
      std::vector<Canvas::HLine> lines;
      lines.reserve(body.size());
      // The rule lies half its width above the row's bottom edge: a row at 100 of height 20 with a
      // rule of width 1 puts it at 119.5.
      for (const Body& b : body) lines.push_back({area.x, area.x + area.w, b.y + b.h - st.rowRuleWidth / 2});
      canvas.hlines(lines, *st.rowRule, st.rowRuleWidth);
    }
    if (st.grid)
      for (const Body& b : body) gridRow(canvas, w, area.x, b.y, b.h);
  }

  // Tries, in order: the whole part, a cut between rows, and, only when forced, a cut through the
  // header or through the first row's cells. The parts share columns, header, store and style, so
  // a cut copies no rows. The 0.01 of slack keeps rounding in the summed heights from pushing out
  // a row that fits exactly.
  Split split(float width, float room, bool force) const override {
    const std::vector<float> w = widths(width);
    const std::vector<float>& prefix = heights(width, w);
    const float headerH = showHeader_ ? rowHeight(*header_, w) : 0;
    const float firstH = firstRow_ ? rowHeight(*firstRow_, w) : 0;
    if (headerH + firstH + prefix[end_] - prefix[begin_] <= room + 0.01f) return {shared_from_this(), nullptr};
    // The budget is expressed on the scale of the prefix sums, hence the added prefix[begin_].
    // With sums {0, 10, 30, 45}, begin_ 1, a header of 10 and room 42, it is 42.01; the first
    // larger sum is 45 at index 3, so fit is 2 and row 1 alone goes into the head.
    if (!firstRow_ || headerH + firstH <= room + 0.01f) {
      // The last row that still fits: binary search over the heights.
      const float budget = room + 0.01f - headerH - firstH + prefix[begin_];
      const auto from = prefix.begin() + static_cast<std::ptrdiff_t>(begin_);
      const auto it = std::upper_bound(from, prefix.begin() + static_cast<std::ptrdiff_t>(end_) + 1, budget);
      // rows [begin_, fit) fit; none when not even the header row fits
      const size_t fit = it == from ? begin_ : static_cast<size_t>(it - prefix.begin()) - 1;
      // A continued row that fits is progress even when no further row does. It stays with the
      // head, so the second part gets no firstRow_.
      if (fit > begin_ || (firstRow_ && fit == begin_)) {
        return {std::make_shared<TableElement>(columns_, header_, store_, begin_, fit, firstRow_, style_, showHeader_),
                std::make_shared<TableElement>(columns_, header_, store_, fit, end_, nullptr, style_,
                                               style_->repeatHeader)};
      }
    }
    if (!force) return {};
    // Not one whole row fits a page of its own: split the first row's cells.
    const float cellRoom = room - headerH;
    // The rows that follow a cut header are built without it; showing it again would bring the
    // next part back to this same case.
    if (cellRoom <= 0) {
      // The header row alone fills the page: it is cut there and the rows follow, not lost.
      if (!showHeader_ || (begin_ == end_ && !firstRow_)) return Element::split(width, room, force);
      auto headerOnly = std::make_shared<TableElement>(columns_, header_, store_, begin_, begin_, nullptr, style_, true);
      return {std::make_shared<Clipped>(std::move(headerOnly), room),
              std::make_shared<TableElement>(columns_, header_, store_, begin_, end_, firstRow_, style_, false)};
    }
    // Without firstRow_ there is a row at begin_ here: a part with no rows is only its header, and
    // one too tall for the room has already returned above.
    const Cells& first = firstRow_ ? *firstRow_ : store_->rows[begin_];
    // Both rows start with null cells, which measuring and painting skip. A cell that fits goes
    // whole into the head and leaves its column blank in the tail.
    auto head = std::make_shared<Cells>(first.size());
    auto tail = std::make_shared<Cells>(first.size());
    bool anyTail = false;
    for (size_t c = 0; c < first.size(); ++c) {
      const Node& cell = first[c];
      if (!cell) continue;
      const float cw = c < w.size() ? w[c] : 0;
      if (cell->measure(cw) <= cellRoom + 0.01f) {
        (*head)[c] = cell;
        continue;
      }
      const Split s = cell->split(cw, cellRoom, true);
      (*head)[c] = s.head;
      (*tail)[c] = s.tail;
      anyTail = anyTail || s.tail;
    }
    // The first row always comes from firstRow_ or from store_->rows[begin_].
    const size_t rest = firstRow_ ? begin_ : begin_ + 1;
    // The empty range [rest, rest) makes this part show the header and the cut row only. Starting
    // it at rest also keeps the cut row's fill, since its index is taken as rest - 1.
    auto headTable = std::make_shared<TableElement>(columns_, header_, store_, rest, rest, head, style_, showHeader_);
    if (!anyTail && rest == end_) return {headTable, nullptr};
    // When every cell ended in the head, no continued row is passed on, as it would be an empty
    // row with a fill and rules of its own.
    return {headTable, std::make_shared<TableElement>(columns_, header_, store_, rest, end_,
                                                      anyTail ? tail : nullptr, style_, style_->repeatHeader)};
  }

 private:
  // Fixed columns take their width first and flexible ones share what is left by flex. At width
  // 500, a fixed 100 with flex 1 and flex 3 gives 100, 100 and 300. If the fixed columns use up
  // the width, or no flex is positive, the flexible ones get 0.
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

  // Measures all rows of the store, not just this part's, so that other parts at the same width
  // reuse the result. Rows of 10, 20 and 15 give {0, 10, 30, 45}. The size test also covers a
  // table without rows, whose sums must still hold the one 0 that measure() reads. The returned
  // reference is overwritten by a call at another width.
  const std::vector<float>& heights(float width, const std::vector<float>& w) const {
    if (store_->width != width || store_->prefix.size() != store_->rows.size() + 1) {
      store_->prefix.assign(store_->rows.size() + 1, 0);
      for (size_t i = 0; i < store_->rows.size(); ++i)
        store_->prefix[i + 1] = store_->prefix[i] + rowHeight(store_->rows[i], w);
      store_->width = width;
    }
    return store_->prefix;
  }

  // The tallest cell sets the height. Null cells and cells beyond the last column add nothing, so
  // a row without any is 0 high.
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

  // Call it only when the style has a grid, as the colour is read without a check. The right edge
  // is the sum of the column widths, which can differ from the area's width used for fills and row
  // rules when all columns are fixed.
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
  std::shared_ptr<const RowStore> store_;
  size_t begin_, end_;         // rows of the store in this part
  std::shared_ptr<Cells> firstRow_;  // the rest of a row split at a page break, shown first
  std::shared_ptr<const TableStyle> style_;
  bool showHeader_;
};

}  // namespace
}  // namespace detail

Node table(std::vector<TableColumn> columns, std::vector<Node> header, std::vector<std::vector<Node>> rows,
           const TableStyle& style) {
  // Without given columns, the longest row or the header decides how many default ones there are,
  // so that no cell falls beyond the last column and goes unpainted.
  if (columns.empty()) {
    size_t n = header.size();
    for (const auto& r : rows) n = std::max(n, r.size());
    columns.assign(n, TableColumn{});
  }
  auto store = std::make_shared<detail::RowStore>();
  store->rows = std::move(rows);
  // The count is read from the store because `rows` has been moved into it; the first part covers
  // all rows, [0, n).
  const size_t n = store->rows.size();
  return std::make_shared<detail::TableElement>(std::make_shared<const std::vector<TableColumn>>(std::move(columns)),
                                                std::make_shared<const std::vector<Node>>(std::move(header)),
                                                std::move(store), 0, n, nullptr,
                                                std::make_shared<const TableStyle>(style), true);
}

}  // namespace zpdf
