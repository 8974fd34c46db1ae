/*
 * Turns a cell and its column's look into rectangles and cut texts, then paints or measures with
 * them. layOut() is the centre: it places the pieces from left to right, and paintCell() calls it
 * afresh for each paint. naturalWidth() and leastWidth() do not lay anything out; they add up the
 * same sizes through firstLineWidth(), so a gap or a piece changed in one place has to change in
 * the other. Nothing is kept between calls.
 */
#include "widgets/painted_table/table_cell.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "widgets/app_theme.h"
#include "widgets/icons.h"

namespace ptable {

namespace {

constexpr int kLine = 20;    // a line of text
constexpr int kCircle = 26;  // the number's circle
constexpr int kCircleGap = 8;
constexpr int kIconBox = 18;  // an icon before the text
constexpr int kIconGap = 4;
constexpr int kIconSize = 16;
constexpr int kTagGap = 8;   // between the text and its tag
constexpr int kLineGap = 2;  // between the two lines
constexpr int kButtonHeight = 32;
constexpr int kButtonIcon = 16;

// The weight is set on both paths, so `base` lends its family and size but never its weight.
QFont sized(int pixelSize, QFont::Weight weight, const QFont& base) {
  QFont f = pixelSize > 0 ? AppTheme::font(pixelSize, weight) : base;
  f.setWeight(weight);
  return f;
}

QFont tagFont(const TagLook& look, const QFont& base) { return sized(look.pixelSize, look.weight, base); }

QFont secondFont(const ColumnLook& look, const QFont& base) {
  return sized(look.secondPixelSize, QFont::Normal, base);
}

// Four pixels over the font's size, but at least 16: the default size 11 gives max(16, 15) = 16, a
// size of 14 gives 18.
int secondHeight(const ColumnLook& look) { return std::max(16, look.secondPixelSize + 4); }

QColor textColor(const ColumnLook& look, const Cell& cell) {
  if (cell.color.isValid()) return cell.color;
  return look.color.isValid() ? look.color : AppTheme::text();
}

// The height of the first line: the text's, the tag's or the circle's.
int firstHeight(const ColumnLook& look, const Cell& cell) {
  // The tallest piece decides: plain text gives 20, a default tag column 22, and a circle raises
  // either to 26. The small tag counts only in a Text column, since a Tag column never lays one
  // out.
  int h = look.kind == Kind::Tag ? look.tag.height : kLine;
  if (!cell.circled.isEmpty()) h = std::max(h, kCircle);
  if (look.kind == Kind::Text && !cell.tag.isEmpty()) h = std::max(h, look.smallTag.height);
  return h;
}

// The button's content: its icon, a gap and its label.
int buttonContent(const ColumnLook& look, const Cell& cell, const QFont& base) {
  // paintCell() places the label with the same 6 pixels after the icon, so the two must stay
  // equal. A label 50 wide gives 16 + 6 + 50 = 72.
  return kButtonIcon + 6 + textWidth(textFont(look, cell, base), cell.text);
}

}  // namespace

// darker(115) divides the colour's brightness by 1.15, so a value of 230 becomes 200; the fill is
// asked for at 36/255, about 14 %.
Tone lightTone(const QColor& color) { return {color.darker(115), AppTheme::tint(color, 36.0 / 255)}; }

QList<QRect> CellLayout::pieces() const {
  QList<QRect> out;
  // A piece that was not placed has an empty rect and is left out, so a rect's position in the
  // list does not tell which piece it is.
  for (const QRect& r : {circle, icon, text, tag, second, button})
    if (!r.isEmpty()) out << r;
  return out;
}

int textWidth(const QFont& font, const QString& text) {
  if (text.isEmpty()) return 0;
  // Rounded up with one pixel to spare: an advance of 40.2 gives 42. Without it, a text given
  // exactly its own width could still be cut when it is measured in whole pixels.
  return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

QFont textFont(const ColumnLook& look, const Cell& cell, const QFont& base) {
  QFont f = sized(look.pixelSize, cell.weight >= 0 ? QFont::Weight(cell.weight) : look.weight, base);
  // Set either way, so an italic `base` turns upright unless the cell asks for italics.
  f.setItalic(cell.italic);
  return f;
}

int tagWidth(const TagLook& look, const QString& text, bool withIcon) {
  // With the default look a text 50 wide needs 50 + 16 = 66, or 84 with an icon (14 + 4 more).
  // paintTag() takes the same amounts off again before it draws the text.
  return textWidth(tagFont(look, QFont()), text) + 2 * look.padding + (withIcon ? look.iconSize + 4 : 0);
}

QRect tagRect(const TagLook& look, const QString& text, bool withIcon, int left, int centerY, int maxWidth) {
  // `maxWidth` is negative when the pieces before the tag have used up the cell; the width is then
  // 0, and paintTag() draws nothing in an empty rect.
  const int w = std::max(0, std::min(tagWidth(look, text, withIcon), maxWidth));
  return QRect(left, centerY - look.height / 2, w, look.height);
}

void paintTag(QPainter* painter, const TagLook& look, const QRect& rect, const QString& text,
              const Tone& tone, const QString& icon) {
  if (rect.isEmpty()) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // Half a pixel inwards, so that the 1-pixel border, which is centred on the path, covers whole
  // pixels and stays inside `rect`.
  path.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), look.radius, look.radius);
  painter->fillPath(path, tone.fill);
  if (tone.border.isValid()) {
    painter->setPen(QPen(tone.border, 1));
    painter->drawPath(path);
  }
  QRect inner = rect.adjusted(look.padding, 0, -look.padding, 0);
  if (!icon.isEmpty()) {
    // For a default tag starting at 100, `inner` starts at 108, the icon's box runs from 106 to
    // 122 and the text's room begins at 126.
    Icons::paint(painter, QRect(inner.left() - 2, rect.top(), look.iconSize + 2, rect.height()), icon,
                 tone.text, look.iconSize);
    inner.setLeft(inner.left() + look.iconSize + 4);
  }
  const QFont f = tagFont(look, painter->font());
  painter->setFont(f);
  painter->setPen(tone.text);
  painter->drawText(inner, Qt::AlignCenter,
                    QFontMetrics(f).elidedText(text, Qt::ElideRight, inner.width() + 1));
  painter->restore();
}

CellLayout layOut(const ColumnLook& look, const Cell& cell, const QRect& rect, const QFont& base) {
  CellLayout out;
  const QRect area = rect.adjusted(kInsetLeft, 0, -kInsetRight, 0);
  const int h1 = firstHeight(look, cell);
  const bool two = !cell.second.isEmpty();
  const int total = two ? h1 + kLineGap + secondHeight(look) : h1;
  // The lines are centred as one block: in a cell 48 high, 20 + 2 + 16 = 38 puts the top at 5 and
  // the first line's centre `cy` at 15.
  const int top = rect.top() + (rect.height() - total) / 2;
  const int cy = top + h1 / 2;
  if (look.kind == Kind::Button) {
    const int h = std::min(kButtonHeight, rect.height() - 8);
    // The 28 is 14 on each side of the content, as naturalWidth() counts it. The text is stored
    // whole because paintCell() cuts the label itself, and the return below means a Button cell
    // gets no other piece.
    const int w = std::min(area.width(), buttonContent(look, cell, base) + 28);
    out.button = QRect(area.left(), rect.center().y() - h / 2, std::max(0, w), h);
    out.shownText = cell.text;
    return out;
  }
  int x = area.left();
  // QRect::right() is the last pixel inside the rect; one more makes it an edge, so that `right -
  // x` is a width.
  const int right = area.right() + 1;
  if (!cell.circled.isEmpty()) {
    out.circle = QRect(x, cy - kCircle / 2, kCircle, kCircle);
    x += kCircle + kCircleGap;
  }
  const bool tagKind = look.kind == Kind::Tag;
  // In a tag column the icon is painted inside the tag and its room is part of the tag's width, so
  // it gets no rect here.
  if (!cell.icon.isEmpty() && !tagKind) {
    out.icon = QRect(x, cy - kLine / 2, kIconBox, kLine);
    x += kIconBox + kIconGap;
  }
  if (tagKind) {
    out.shownText = cell.text;
    out.text = tagRect(look.tag, cell.text, !cell.icon.isEmpty(), x, cy, right - x);
    if (out.text.width() < tagWidth(look.tag, cell.text, !cell.icon.isEmpty()))
      out.shownText = QFontMetrics(tagFont(look.tag, base))
                          .elidedText(cell.text, Qt::ElideRight, out.text.width() - 2 * look.tag.padding);
  } else if (!cell.text.isEmpty()) {
    const QFont f = textFont(look, cell, base);
    // The text is offered all the room left, so the small tag after it gives way first: with 100
    // left and a text 80 wide, the tag gets 100 - 80 - 8 = 12.
    const int room = std::max(0, right - x);
    out.shownText = QFontMetrics(f).elidedText(cell.text, Qt::ElideRight, room);
    const int w = std::min(room, textWidth(f, out.shownText));
    const int left = look.align & Qt::AlignRight ? right - w : x;
    out.text = QRect(left, cy - h1 / 2, w, h1);
    x = left + w;
  }
  if (!tagKind && !cell.tag.isEmpty()) {
    const int left = x + kTagGap;
    out.tag = tagRect(look.smallTag, cell.tag, false, left, cy, right - left);
    out.shownTag = QFontMetrics(tagFont(look.smallTag, base))
                       .elidedText(cell.tag, Qt::ElideRight, out.tag.width() - 2 * look.smallTag.padding);
    // A tag with fewer than 4 pixels between its paddings (under 20 wide by default) is dropped
    // rather than painted as an empty pill.
    if (out.tag.width() < 2 * look.smallTag.padding + 4) out.tag = QRect();
  }
  if (two) {
    const QFont f = secondFont(look, base);
    out.shownSecond = QFontMetrics(f).elidedText(cell.second, Qt::ElideRight, area.width());
    const int w = std::min(area.width(), textWidth(f, out.shownSecond));
    // Measured from the whole area and not from `x`: the second line starts under the circle or
    // icon, not under the text.
    const int left = look.align & Qt::AlignRight ? area.right() + 1 - w : area.left();
    out.second = QRect(left, top + h1 + kLineGap, w, secondHeight(look));
  }
  return out;
}

namespace {

int firstLineWidth(const ColumnLook& look, const Cell& cell, const QFont& base) {
  int first = 0;
  if (!cell.circled.isEmpty()) first += kCircle + kCircleGap;
  if (look.kind == Kind::Tag) {
    // A tag's icon is already counted in tagWidth(), so it is added separately only in the other
    // branch.
    first += tagWidth(look.tag, cell.text, !cell.icon.isEmpty());
  } else {
    if (!cell.icon.isEmpty()) first += kIconBox + kIconGap;
    first += textWidth(textFont(look, cell, base), cell.text);
    if (!cell.tag.isEmpty()) first += kTagGap + tagWidth(look.smallTag, cell.tag, false);
  }
  return first;
}

}  // namespace

int leastWidth(const ColumnLook& look, const Cell& cell, const QFont& base) {
  // The second line is left out on purpose of the sum: a long note does not hold the column open.
  return look.keepsFirstLine ? kInsetLeft + kInsetRight + firstLineWidth(look, cell, base) : 0;
}

int naturalWidth(const ColumnLook& look, const Cell& cell, const QFont& base) {
  // The reverse of layOut()'s button: a label 50 wide needs 12 + 72 + 28 = 112 to be shown whole.
  if (look.kind == Kind::Button) return kInsetLeft + kInsetRight + buttonContent(look, cell, base) + 28;
  const int first = firstLineWidth(look, cell, base);
  const int second = cell.second.isEmpty() ? 0 : textWidth(secondFont(look, base), cell.second);
  return kInsetLeft + kInsetRight + std::max(first, second);
}

void paintCell(QPainter* painter, const ColumnLook& look, const Cell& cell, const QRect& rect,
               const QFont& base, bool hovered) {
  const CellLayout l = layOut(look, cell, rect, base);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QColor ink = textColor(look, cell);
  if (!l.button.isEmpty()) {
    QPainterPath path;
    path.addRoundedRect(QRectF(l.button), 6, 6);
    painter->fillPath(path, hovered && look.buttonHover.isValid() ? look.buttonHover : cell.tone.fill);
    const QFont f = textFont(look, cell, base);
    const QFontMetrics fm(f);
    const int content = buttonContent(look, cell, base);
    // Centred while it fits. A content of 72 in a button 60 wide would start at -6, so 6 is taken
    // instead and the label is cut at its end.
    const int x = l.button.left() + std::max(6, (l.button.width() - content) / 2);
    Icons::paint(painter, QRect(x, l.button.top(), kButtonIcon, l.button.height()), look.buttonIcon, ink,
                 kButtonIcon);
    const QRect label(x + kButtonIcon + 6, l.button.top(), l.button.right() - x - kButtonIcon - 6,
                      l.button.height());
    painter->setFont(f);
    painter->setPen(ink);
    painter->drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                      fm.elidedText(cell.text, Qt::ElideRight, label.width() - 2));
    painter->restore();
    return;
  }
  if (!l.circle.isEmpty()) {
    QPainterPath circle;
    circle.addEllipse(QRectF(l.circle));
    painter->fillPath(circle, AppTheme::chipFill());
    painter->setFont(AppTheme::font(11, QFont::Bold));
    painter->setPen(AppTheme::primary());
    painter->drawText(l.circle, Qt::AlignCenter, cell.circled);
  }
  if (!l.icon.isEmpty())
    Icons::paint(painter, l.icon, cell.icon, cell.iconColor.isValid() ? cell.iconColor : ink, kIconSize);
  if (look.kind == Kind::Tag) {
    paintTag(painter, look.tag, l.text, l.shownText, cell.tone, cell.icon);
  } else if (!l.text.isEmpty()) {
    painter->setFont(textFont(look, cell, base));
    painter->setPen(ink);
    // Right alignment is already in the rect's place, hence AlignLeft here; the extra pixel leaves
    // room for a glyph that reaches past its measured width.
    painter->drawText(l.text.adjusted(0, 0, 1, 0), Qt::AlignVCenter | Qt::AlignLeft, l.shownText);
  }
  if (!l.tag.isEmpty()) paintTag(painter, look.smallTag, l.tag, l.shownTag, cell.tagTone);
  if (!l.second.isEmpty()) {
    painter->setFont(secondFont(look, base));
    painter->setPen(cell.secondColor.isValid() ? cell.secondColor : AppTheme::mutedText());
    painter->drawText(l.second.adjusted(0, 0, 1, 0), Qt::AlignVCenter | Qt::AlignLeft, l.shownSecond);
  }
  painter->restore();
}

}  // namespace ptable
