/*
 * Measures and paints list rows straight from the item's data roles, keeping no state of its own.
 * Painting works inwards from both ends: the badge or icon moves the left edge, the arrow moves
 * the right edge, and the text is cut to what remains between them.
 */
#include "widgets/entry_row_delegate.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>

#include "widgets/app_theme.h"
#include "widgets/icons.h"

QSize EntryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize own = index.data(Qt::SizeHintRole).toSize();
  // An item without a size hint yields an invalid size of height -1, which falls through to the
  // default heights.
  if (own.height() > 0) return QSize(option.rect.width(), own.height());
  const bool two = !index.data(SubtitleRole).toString().isEmpty();
  return QSize(option.rect.width(), two ? 50 : 36);
}

void EntryRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // The view uses one painter for many rows, so pen, font and render hint are put back at the end.
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  const QRect r = option.rect;
  const bool current = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
  p->fillRect(r, current ? AppTheme::rowHover() : AppTheme::surface());
  p->setPen(AppTheme::divider());
  p->drawLine(r.bottomLeft(), r.bottomRight());
  int x = r.left() + 10;
  const QString badge = index.data(BadgeRole).toString();
  const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
  // A badge takes precedence: an item that has both shows no icon.
  if (!badge.isEmpty()) {
    QFont bf = QApplication::font();
    bf.setPixelSize(10);
    bf.setBold(true);
    // Short texts get a circle of 28 pixels; a text 30 pixels wide gets 38 and becomes a pill, as
    // the corner radius stays 14.
    const int d = std::max(28, QFontMetrics(bf).horizontalAdvance(badge) + 8);
    const QRect circle(x, r.center().y() - 14, d, 28);
    QPainterPath path;
    path.addRoundedRect(QRectF(circle), 14, 14);
    p->fillPath(path, AppTheme::chipFill());
    p->setFont(bf);
    p->setPen(AppTheme::primary());
    p->drawText(circle, Qt::AlignCenter, badge);
    x = circle.right() + 10;
  } else if (!icon.isNull()) {
    const QRect at(x, r.center().y() - 12, 24, 24);
    icon.paint(p, at);
    x = at.right() + 10;
  }
  // In a row spanning 0 to 299, right is 291; an arrow then starts at 273 and leaves the text
  // ending at 265.
  int right = r.right() - 8;
  if (index.data(ArrowRole).toBool()) {
    const QRect arrow(right - 18, r.center().y() - 9, 18, 18);
    p->drawPixmap(arrow, Icons::pixmap(QStringLiteral("chevron_right"), AppTheme::mutedText(), 18));
    right = arrow.left() - 8;
  }
  const QString subtitle = index.data(SubtitleRole).toString();
  QFont tf = QApplication::font();
  tf.setPixelSize(13);
  const QRect textRect(x, r.top(), right - x, r.height());
  p->setFont(tf);
  p->setPen(AppTheme::text());
  const QString title =
      QFontMetrics(tf).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
  if (subtitle.isEmpty()) {
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, title);
  } else {
    // The two lines stand together about the row's middle.
    QFont sf = tf;
    sf.setPixelSize(11);
    const int th = QFontMetrics(tf).height(), sh = QFontMetrics(sf).height();
    // With a row of 50 and lines of 16 and 14, the 2-pixel gap leaves 18, so the title starts 9
    // below the top and the subtitle at 27.
    const int top = r.top() + (r.height() - th - sh - 2) / 2;
    p->drawText(QRect(x, top, textRect.width(), th), Qt::AlignLeft | Qt::AlignVCenter, title);
    p->setFont(sf);
    p->setPen(AppTheme::mutedText());
    p->drawText(QRect(x, top + th + 2, textRect.width(), sh), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(sf).elidedText(subtitle, Qt::ElideRight, textRect.width()));
  }
  p->restore();
}
