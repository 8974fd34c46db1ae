/*
 * Arranges items in wrapped lines at their size hints. One routine does both the measuring and the
 * placing, so the height promised for a width matches the lines later laid out in it. The layout
 * owns its items and deletes them when it is destroyed.
 */
#include "widgets/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int hSpacing, int vSpacing, Qt::Alignment align)
    : QLayout(parent), hSpacing_(hSpacing), vSpacing_(vSpacing), align_(align) {
  setContentsMargins(0, 0, 0, 0);
}

// The items must go here, while items_ still exists; the base destructor runs after that list is
// gone.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

// A dry run: the same line breaking, with no item moved.
int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  QSize size;
  // The widest and the tallest item set the minimum, since in the narrowest case each item has a
  // line to itself.
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    // Empty items, such as hidden widgets, take neither width nor spacing.
    if (item->isEmpty()) continue;
    if (width > 0) width += hSpacing_;
    width += item->sizeHint().width();
    height = qMax(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  // Break the items into lines first, then place each line.
  QList<QList<QLayoutItem*>> lines(1);
  int lineWidth = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const int w = item->sizeHint().width();
    // With 200 pixels, a spacing of 10 and items of 90, two fit (190) and the third wraps (290).
    // An item wider than the area is still placed, because the first of a line is never wrapped.
    if (!lines.last().isEmpty() && lineWidth + hSpacing_ + w > area.width()) {
      lines.append(QList<QLayoutItem*>());
      lineWidth = 0;
    }
    lineWidth += (lines.last().isEmpty() ? 0 : hSpacing_) + w;
    lines.last().append(item);
  }
  int y = area.y();
  bool first = true;
  for (const auto& line : lines) {
    if (line.isEmpty()) continue;
    if (!first) y += vSpacing_;
    first = false;
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : line) {
      width += item->sizeHint().width();
      height = qMax(height, item->sizeHint().height());
    }
    width += hSpacing_ * (line.size() - 1);
    int x = area.x();
    if (align_ & Qt::AlignRight)
      x = area.right() + 1 - width;
    else if (align_ & Qt::AlignHCenter)
      x = area.x() + (area.width() - width) / 2;
    if (apply) {
      for (QLayoutItem* item : line) {
        const QSize s = item->sizeHint();
        // Lower items are centred on the height of their line.
        item->setGeometry(QRect(QPoint(x, y + (height - s.height()) / 2), s));
        x += s.width() + hSpacing_;
      }
    }
    y += height;
  }
  // Measured from the outer rectangle, so the top margin is counted through area.y(); with no
  // items the result is the two vertical margins.
  return y - rect.y() + contentsMargins().bottom();
}
