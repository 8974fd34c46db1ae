/*
 * Paints one line of text, first in a smaller font if a floor allows it and then cut with an
 * ellipsis. Font and cut are worked out afresh from the present width at each paint, so nothing
 * has to be refreshed when text, font or size changes.
 */
#include "widgets/elided_label.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

ElidedLabel::ElidedLabel(const QString& text, QSizePolicy::Policy vertical) : ElidedLabel(text) {
  setSizePolicy(QSizePolicy::Ignored, vertical);
}

QFont ElidedLabel::shownFont() const {
  QFont f = font();
  const int room = contentsRect().width();
  // No floor means no shrinking, and a font set in pixels reports a point size of -1 and stays as
  // it is. From 12 points with a floor of 10, the smallest size tried is 10, as 9.5 would pass the
  // floor.
  if (shrinkFloor_ <= 0 || f.pointSizeF() <= 0) return f;
  // Half a point at a time, down to the floor, until the whole line fits.
  while (QFontMetrics(f).horizontalAdvance(text()) > room && f.pointSizeF() - 0.5 >= shrinkFloor_)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  return f;
}

QString ElidedLabel::elidedText() const {
  return QFontMetrics(shownFont()).elidedText(text(), Qt::ElideRight, std::max(0, contentsRect().width()));
}

QSize ElidedLabel::sizeHint() const {
  const QMargins m = contentsMargins();
  const QFontMetrics fm = fontMetrics();
  // Measured with the full font, not the shrunken one, so the hint does not depend on the width
  // the label has now.
  return {fm.horizontalAdvance(text()) + m.left() + m.right() + 1, fm.height() + m.top() + m.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const {
  const int floor = minimumWidth() > 0 ? minimumWidth() : 40;
  return {std::min(floor, sizeHint().width()), sizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(shownFont());
  const QRect area = contentsRect();
  Qt::Alignment align = alignment();
  if (!(align & Qt::AlignVertical_Mask)) align |= Qt::AlignVCenter;
  style()->drawItemText(&painter, area, int(align), palette(), isEnabled(), elidedText(), foregroundRole());
}
