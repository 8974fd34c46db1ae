/*
 * Draws list rows as cards with icon buttons and turns clicks on them into callbacks. The height
 * that sizeHint reserves comes from topHeight and linesHeight, and paint walks down the card with
 * the same numbers, so a gap, font or line height changed in one place must change in the other.
 * buttonRect alone decides where the buttons lie, for painting, tooltips and clicks alike. A click
 * goes from editorEvent through buttonAt to activate, which passes on the loaded row, an id and a
 * screen position.
 */
#include "widgets/reference_list/reference_list_delegates.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/reference_list/reference_list_model.h"
#include "widgets/reference_list/list_views.h"

namespace reflist {

namespace {

constexpr int kButton = 34;     // side of one icon button
constexpr int kIcon = 20;       // icon size inside it
constexpr int kCardMarginX = 8;  // the reach of the card shadow
constexpr int kCardMarginY = 5;  // 10 between two cards
constexpr int kPad = 12;
constexpr int kLine = 20;

// The index may come from a sorting proxy, where row() is the place on screen. The role is
// answered by the source model with its own row, the number RowStore works with: a row loaded as 7
// and sorted to the top has row() 0 but gives 7 here.
int sourceRow(const QModelIndex& index) { return index.data(ReferenceListModel::SourceRowRole).toInt(); }

// Lays out `text` in at most `maxLines` lines of `width`, the last one cut
// with an ellipsis; returns the lines.
QStringList wrapped(const QString& text, const QFont& font, int width, int maxLines) {
  QStringList out;
  QFontMetrics fm(font);
  // This branch gives exactly one entry, which is why linesHeight can count a single-line text as
  // 1 without calling this function.
  if (maxLines <= 1 || width <= 0) {
    out << fm.elidedText(text, Qt::ElideRight, width);
    return out;
  }
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (out.size() < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // Setting the width is what breaks the line, so textLength() can be read only after it.
    line.setLineWidth(width);
    // The last permitted line takes all the text that is left, not just its own stretch, so the
    // ellipsis shows that something was cut. With maxLines 2, a text that needs three lines gives
    // its first line and then the elided rest.
    if (out.size() == maxLines - 1) {
      out << fm.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
    out << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return out;
}

// The widget whose coordinates the item rects are in: the view's viewport.
QPoint toGlobal(const QStyleOptionViewItem& option, const QPoint& local) {
  const QWidget* w = option.widget;
  if (auto* view = qobject_cast<const QAbstractItemView*>(w)) w = view->viewport();
  return w ? w->mapToGlobal(local) : local;
}

// Writes `pos` only when it returns true.
bool releaseIn(QEvent* event, QPoint* pos) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  auto* me = static_cast<QMouseEvent*>(event);
  if (me->button() != Qt::LeftButton) return false;
  *pos = me->position().toPoint();
  return true;
}

}  // namespace

void paintIcon(QPainter* painter, const QRect& rect, const QString& name, const QColor& color, int pixelSize) {
  Icons::paint(painter, rect, name, color, pixelSize);
}

// ---------------------------------------------------------------- button rows

bool ButtonRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip) {
    for (const IconButton& b : buttons_) {
      if (buttonRect(option.rect, b.id).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), b.tooltip, view);
        return true;
      }
    }
    // Off the buttons, a tooltip still showing is taken down. The event counts as handled here
    // too, so the base class is not asked for a tooltip of the item.
    QToolTip::hideText();
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void ButtonRowDelegate::paintButtons(QPainter* painter, const QRect& item) const {
  for (const IconButton& b : buttons_) paintIcon(painter, buttonRect(item, b.id), b.icon, b.color, kIcon);
}

// `released` tells the two null results apart: true means a left click ended off the buttons,
// false means some other event. The pointer aims into buttons_ and holds until setButtons replaces
// the list.
const IconButton* ButtonRowDelegate::buttonAt(QEvent* event, const QRect& item, QPoint* pos, bool* released) const {
  *released = releaseIn(event, pos);
  if (!*released) return nullptr;
  for (const IconButton& b : buttons_)
    if (buttonRect(item, b.id).contains(*pos)) return &b;
  return nullptr;
}

void ButtonRowDelegate::activate(const QStyleOptionViewItem& option, const QModelIndex& index, const QString& id,
                                 const QPoint& at) {
  if (activated_) activated_(sourceRow(index), id, toGlobal(option, at));
}

// ---------------------------------------------------------------- cards

CardDelegate::CardDelegate(std::function<const RowStore*()> rows, QObject* parent)
    : ButtonRowDelegate(parent), rows_(std::move(rows)) {}

QFont CardDelegate::titleFont() const { return AppTheme::font(15, titleWeight_); }

QRect CardDelegate::cardRect(const QRect& item) const {
  return item.adjusted(kCardMarginX, kCardMarginY, -kCardMarginX, -kCardMarginY);
}

// Buttons stand in list order, the last one ending at the card's inner right edge. QRect::right()
// is left + width - 1, hence the + 1: a card with left 8 and width 300 has right() 307, so two
// buttons start at 307 - 12 - 68 + 1 = 228 and at 262, and the second ends at 295 = 307 - 12.
QRect CardDelegate::buttonRect(const QRect& item, const QString& id) const {
  QRect card = cardRect(item);
  int x = card.right() - kPad - int(buttons_.size()) * kButton + 1;
  for (const IconButton& b : buttons_) {
    if (b.id == id) return QRect(x, card.top() + kPad - 4, kButton, kButton);
    x += kButton;
  }
  return {};
}

int CardDelegate::topHeight(int row) const {
  // The getter is asked anew on each call and its result is used directly, so it must return a
  // store whenever the view has items to measure or paint.
  const RowStore* store = rows_();
  int h = 24;  // the title line
  if (!store->subtitle(row).isEmpty()) h += 18;
  // The badge is 20 high with 3 above and 3 below.
  if (!store->badge(row).isEmpty()) h += 26;
  // Buttons start 4 above the title's top and are 34 high, so they reach 30 below it. A card with
  // just a title (24) is raised to 26, and the last 4 fall into the bottom padding.
  return std::max(h, kButton - 8);
}

int CardDelegate::linesHeight(int row, int width) const {
  const RowStore* store = rows_();
  // 17 is the 8 above and 9 below the divider in paint; without a divider paint leaves 6.
  if (hasBody_) return store->cardBodyHeight(row) + (bodyDivider_ ? 17 : 6);
  const QList<RowStore::Line> lines = store->lines(row);
  if (lines.isEmpty()) return 0;
  QFont font = AppTheme::font(13);
  int h = 17;  // the divider and its gaps
  for (const RowStore::Line& l : lines) {
    // The 26 is the icon's column. Font and width must match those in paint, or the text could
    // wrap into a different number of lines than the height allows for.
    int n = l.maxLines > 1 ? int(wrapped(l.text, font, width - 26, l.maxLines).size()) : 1;
    // Lines of one entry are 17 apart and the entry ends with 3 more. Three lines take 3 * 20 - 2
    // * 3 = 54, the same as 3 * 17 + 3 in paint.
    h += n * kLine - (n - 1) * 3;
  }
  return h;
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int row = sourceRow(index);
  const int width = reflist::cardWidth(option);
  // A width of 340 leaves 340 - 16 - 24 = 300 inside. With only a title and one single-line entry
  // the height is 10 + 24 + 26 + 37 = 97.
  const int inner = width - 2 * kCardMarginX - 2 * kPad;
  return QSize(width, 2 * kCardMarginY + 2 * kPad + topHeight(row) + linesHeight(row, inner));
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const RowStore* store = rows_();
  const int row = sourceRow(index);
  // The view uses the same painter for other items, so the font, pen and antialiasing set below
  // must be undone; an early return added here would need its own restore().
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  const QRect card = cardRect(option.rect);
  const bool hover = option.state & QStyle::State_MouseOver;
  AppTheme::paintCard(painter, QRectF(card), hover ? AppTheme::cardHover() : AppTheme::surface());

  const QRect inner = card.adjusted(kPad, kPad, -kPad, -kPad);

  // Chip with the key.
  QFont chipFont = AppTheme::font(12, QFont::Bold);
  QFontMetrics chipFm(chipFont);
  const QString chip = store->chip(row);
  QRect chipRect(inner.left(), inner.top() + 1, chipFm.horizontalAdvance(chip) + 16, 22);
  QPainterPath chipPath;
  chipPath.addRoundedRect(QRectF(chipRect), 11, 11);
  painter->fillPath(chipPath, AppTheme::chipFill());
  painter->setFont(chipFont);
  painter->setPen(AppTheme::primary());
  painter->drawText(chipRect, Qt::AlignCenter, chip);

  // Title, subtitle and badge.
  const int textLeft = chipRect.right() + 10;
  const int textRight = inner.right() - int(buttons_.size()) * kButton - 6;
  // The chip is as wide as its text needs, so a long one, or many buttons, can use up the row; the
  // clamp keeps the width from going negative.
  const int textWidth = std::max(0, textRight - textLeft);
  int y = inner.top();
  const QFont title = titleFont();
  painter->setFont(title);
  painter->setPen(AppTheme::text());
  painter->drawText(QRect(textLeft, y, textWidth, 24), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(title).elidedText(store->title(row), Qt::ElideRight, textWidth));
  y += 24;
  const QString subtitle = store->subtitle(row);
  if (!subtitle.isEmpty()) {
    QFont f = AppTheme::font(12);
    painter->setFont(f);
    painter->setPen(AppTheme::mutedText());
    painter->drawText(QRect(textLeft, y, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(f).elidedText(subtitle, Qt::ElideRight, textWidth));
    y += 18;
  }
  const QString badge = store->badge(row);
  if (!badge.isEmpty()) {
    QFont f = AppTheme::font(12, QFont::DemiBold);
    QFontMetrics fm(f);
    // The tag has 14 of room around its text but elides only to its width less 8, so a text that
    // fits is not cut: 60 wide gives a tag of 74 and a limit of 66.
    QRect b(textLeft, y + 3, std::min(textWidth, fm.horizontalAdvance(badge) + 14), 20);
    QPainterPath bp;
    bp.addRoundedRect(QRectF(b), 6, 6);
    painter->fillPath(bp, AppTheme::badgeFill());
    painter->setFont(f);
    painter->setPen(AppTheme::badgeText());
    painter->drawText(b, Qt::AlignCenter, fm.elidedText(badge, Qt::ElideRight, b.width() - 8));
  }

  paintButtons(painter, option.rect);

  // Divider and the secondary lines, or the member's own body.
  y = inner.top() + topHeight(row);
  const bool hasBody = hasBody_;
  const QList<RowStore::Line> lines = hasBody ? QList<RowStore::Line>() : store->lines(row);
  if (hasBody || !lines.isEmpty()) {
    if (!hasBody || bodyDivider_) {
      y += 8;
      painter->setPen(AppTheme::divider());
      painter->drawLine(inner.left(), y, inner.right(), y);
      y += 9;
    } else {
      y += 6;
    }
  }
  if (hasBody) {
    store->paintCardBody(painter, QRect(inner.left(), y, inner.width(), store->cardBodyHeight(row)), row);
  } else {
    QFont f = AppTheme::font(13);
    for (const RowStore::Line& l : lines) {
      QStringList parts = wrapped(l.text, f, inner.width() - 26, l.maxLines);
      paintIcon(painter, QRect(inner.left(), y, 18, kLine), l.icon, AppTheme::lineIcon(), 16);
      painter->setFont(f);
      painter->setPen(AppTheme::lineText());
      for (const QString& part : parts) {
        painter->drawText(QRect(inner.left() + 26, y, inner.width() - 26, kLine), Qt::AlignLeft | Qt::AlignVCenter,
                          part);
        y += kLine - 3;
      }
      y += 3;
    }
  }
  painter->restore();
}

bool CardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  QPoint pos;
  bool released = false;
  const IconButton* b = buttonAt(event, option.rect, &pos, &released);
  // The item's rect includes the margin around the card, and a release there is left unhandled, as
  // are presses and moves.
  if (!released || !cardRect(option.rect).contains(pos)) return false;
  if (b) {
    // A button reports its own bottom left corner wherever in it the click fell, while "open"
    // reports the click point.
    activate(option, index, b->id, buttonRect(option.rect, b->id).bottomLeft());
  } else {
    activate(option, index, QStringLiteral("open"), pos);
  }
  return true;
}

}  // namespace reflist
