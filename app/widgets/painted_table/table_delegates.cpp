/*
 * Joins the item views to the painting kit: each delegate reads a look and contents, passes them
 * with the item's rect to the layout and paint functions, and turns mouse events into activate()
 * calls. No position is stored; it is worked out again from the rect for every paint, click or
 * elementRects() call. CellDelegate chooses its path by the column's kind, with the row of buttons
 * handled apart from the cells, while CardDelegate holds one look for all its cards and reads only
 * the contents from the model.
 */
#include "widgets/painted_table/table_delegates.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/painted_table/table_model.h"
#include "widgets/reference_list/list_views.h"

namespace ptable {

namespace {

constexpr int kButton = 34;
constexpr int kButtonsInset = 4;  // on either side of the row of buttons

// A column's look as its model tells it; plain text in the view's font otherwise.
const ColumnLook& lookOf(const QModelIndex& index) {
  // Size 0 makes the kit use the view's own font. It is static because lookOf() returns a
  // reference.
  static const ColumnLook plain = [] {
    ColumnLook l;
    l.pixelSize = 0;
    return l;
  }();
  const auto* look =
      index.model()->headerData(index.column(), Qt::Horizontal, LookRole).value<const ColumnLook*>();
  // The look is not copied: the reference points to the object the model gave, which must outlive
  // its use by the caller. A model that answers LookRole with nothing yields a null pointer, and
  // so the plain look.
  return look ? *look : plain;
}

// The cell of a model of the kit, or a plain one of its display text.
Cell cellOf(const QModelIndex& index) {
  const QVariant v = index.data(CellRole);
  // An index without a Cell under CellRole gives a variant that cannot convert, and its display
  // text is used.
  if (v.canConvert<Cell>()) return v.value<Cell>();
  Cell c;
  c.text = index.data(Qt::DisplayRole).toString();
  return c;
}

bool isButtons(const ColumnLook& look) { return look.kind == Kind::Buttons; }

QPoint releasedAt(QEvent* event, bool* released) {
  *released = false;
  if (event->type() != QEvent::MouseButtonRelease) return {};
  auto* me = static_cast<QMouseEvent*>(event);
  *released = me->button() == Qt::LeftButton;
  return me->position().toPoint();
}

bool pressedIn(QEvent* event, const QRect& rect) {
  // Qt sends a double-click event in place of the second press, so both count as a press.
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
  auto* me = static_cast<QMouseEvent*>(event);
  return me->button() == Qt::LeftButton && rect.contains(me->position().toPoint());
}

}  // namespace

// ---------------------------------------------------------------- cells

int CellDelegate::buttonsWidth() const { return int(buttons_.size()) * kButton + 2 * kButtonsInset; }

QRect CellDelegate::buttonRect(const QRect& cell, const QString& id) const {
  int x = cell.left() + kButtonsInset;
  // QRect::center() rounds down for an even height, which the 1 makes up for: in a cell 42 high at
  // 0 the centre is 20, so the button starts at 4 and leaves 4 pixels above and below.
  const int y = cell.center().y() - kButton / 2 + 1;
  for (const reflist::IconButton& b : buttons_) {
    if (b.id == id) return QRect(x, y, kButton, kButton);
    x += kButton;
  }
  return {};
}

int CellDelegate::leastWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ColumnLook& look = lookOf(index);
  return isButtons(look) ? 0 : ptable::leastWidth(look, cellOf(index), option.font);
}

QList<QRect> CellDelegate::elementRects(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ColumnLook& look = lookOf(index);
  if (isButtons(look)) {
    QList<QRect> out;
    for (const reflist::IconButton& b : buttons_) out << buttonRect(option.rect, b.id);
    return out;
  }
  return layOut(look, cellOf(index), option.rect, option.font).pieces();
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  // The style's panel goes first, as the background under the pieces; paintCell() and
  // paintButtons() then draw over it.
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
  const ColumnLook& look = lookOf(index);
  if (isButtons(look)) {
    paintButtons(painter, option.rect);
    return;
  }
  // The hover flag belongs to the item, so a Button cell changes its fill even when the pointer is
  // beside the button.
  paintCell(painter, look, cellOf(index), option.rect, option.font, option.state & QStyle::State_MouseOver);
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ColumnLook& look = lookOf(index);
  if (isButtons(look)) return QSize(buttonsWidth(), kButton + 8);
  return QSize(naturalWidth(look, cellOf(index), option.font), kButton + 8);
}

bool CellDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  const ColumnLook& look = lookOf(index);
  if (isButtons(look)) {
    QPoint pos;
    bool released = false;
    const reflist::IconButton* b = buttonAt(event, option.rect, &pos, &released);
    if (!b) return false;
    // The button's lower left corner is passed instead of the pointer's place, so the point is the
    // same wherever the button was hit.
    activate(option, index, b->id, buttonRect(option.rect, b->id).bottomLeft());
    return true;
  }
  const auto* model = qobject_cast<const TableModel*>(index.model());
  // Only a TableModel can name a clickable column; with another model, or an empty id, the event
  // is left unhandled.
  const QString id = model ? model->clickId(index.column()) : QString();
  if (id.isEmpty()) return false;
  // A Button cell takes clicks on its button; another clickable cell, anywhere.
  const QRect target =
      look.kind == Kind::Button ? layOut(look, cellOf(index), option.rect, option.font).button : option.rect;
  // The press is reported as handled but activates nothing; that waits for a left release inside
  // the same target.
  if (pressedIn(event, target)) return true;
  bool released = false;
  const QPoint pos = releasedAt(event, &released);
  if (!released || !target.contains(pos)) return false;
  activate(option, index, id, pos);
  return true;
}

bool CellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
  if (isButtons(lookOf(index))) return ButtonRowDelegate::helpEvent(event, view, option, index);
  // Goes past ButtonRowDelegate to Qt's own handling, which shows the index's ToolTipRole text.
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---------------------------------------------------------------- cards

CardDelegate::CardDelegate(CardLook look, QObject* parent)
    : ButtonRowDelegate(parent), look_(std::move(look)) {}

QRect CardDelegate::buttonRect(const QRect& item, const QString& id) const {
  // Laid out with empty contents, since no index is given here. The row of buttons must therefore
  // depend only on the look, the rect and the number of buttons, never on what a card shows.
  const QRect row = layOutCard(look_, CardContent(), item, int(buttons_.size())).buttons;
  int x = row.left();
  for (const reflist::IconButton& b : buttons_) {
    if (b.id == id) return QRect(x, row.top(), kButton, kButton);
    x += kButton;
  }
  return {};
}

QRect CardDelegate::clickRect(const QRect& item, const QModelIndex& index) const {
  // -2, the default, means that no tag is clickable; -1 is the corner and 0 the first tag.
  if (look_.clickTag < -1) return {};
  const CardLayout l =
      layOutCard(look_, index.data(CardRole).value<CardContent>(), item, int(buttons_.size()));
  if (look_.clickTag == -1) return l.corner;
  // Cards of one list may have different numbers of tags: with `clickTag` 1, a card with a single
  // tag has nothing to click.
  return look_.clickTag < l.tags.size() ? l.tags[look_.clickTag] : QRect();
}

QList<QRect> CardDelegate::elementRects(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  CardLayout l =
      layOutCard(look_, index.data(CardRole).value<CardContent>(), option.rect, int(buttons_.size()));
  // Left in, it would overlap each of the button rects added below.
  l.buttons = QRect();  // the row of buttons, given one by one
  QList<QRect> out = l.pieces();
  for (const reflist::IconButton& b : buttons_) out << buttonRect(option.rect, b.id);
  return out;
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  paintCard(painter, look_, index.data(CardRole).value<CardContent>(), option.rect, int(buttons_.size()),
            option.state & QStyle::State_MouseOver);
  paintButtons(painter, option.rect);
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The index is ignored: all cards of a list have the look's height, whatever they show.
  return QSize(reflist::cardWidth(option), look_.height);
}

bool CardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  QPoint pos;
  bool released = false;
  const reflist::IconButton* b = buttonAt(event, option.rect, &pos, &released);
  // Presses are left unhandled here, unlike in CellDelegate; a card acts on the release alone.
  if (!released) return false;
  if (b) {
    activate(option, index, b->id, buttonRect(option.rect, b->id).bottomLeft());
    return true;
  }
  // Tested after the buttons, so a button wins where the two meet. An empty rect contains no
  // point, so a card without a clickable tag falls through to false.
  if (clickRect(option.rect, index).contains(pos)) {
    activate(option, index, look_.clickId, pos);
    return true;
  }
  return false;
}

}  // namespace ptable
