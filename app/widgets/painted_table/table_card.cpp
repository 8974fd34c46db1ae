/*
 * Works out a rectangle for every part of a row's card, then paints the parts into them.
 * layOutCard() does all the measuring from the look, the contents and the item's rectangle;
 * paintCard() calls it afresh on each painting and keeps nothing between calls. A text without
 * content keeps an empty rectangle, which drawText() skips. Measuring and painting must agree on
 * the font of each text, so both take it from the same small helpers.
 */
#include "widgets/painted_table/table_card.h"

#include <QPainter>
#include <QPainterPath>

#include "widgets/app_theme.h"
#include "widgets/icons.h"

namespace ptable {

namespace {

constexpr int kPad = 12;
constexpr int kButton = 34;  // one row button (reflist::ButtonRowDelegate's)
constexpr int kTopLine = 24;
constexpr int kTagGap = 6;
// Line heights in pixels. layOutCard() never enlarges the item, so whoever sets the item's height
// must allow for a change made here.
constexpr int kName = 22;
constexpr int kNameSecond = 18;
constexpr int kLabel = 16;
constexpr int kValue = 22;
constexpr int kUnder = 20;
constexpr int kNote = 16;

// A weight of 0 or more set on the cell wins over the usual one of its place; a negative one means
// that the cell sets none.
QFont font(const Cell& cell, int pixelSize, QFont::Weight weight) {
  QFont f = AppTheme::font(pixelSize, cell.weight >= 0 ? QFont::Weight(cell.weight) : weight);
  f.setItalic(cell.italic);
  return f;
}

// The fonts of the card's texts.
QFont titleFont(const Cell& c) { return font(c, 13, QFont::DemiBold); }
QFont cornerFont(const Cell& c) { return font(c, 12, QFont::Normal); }
QFont personFont(const Cell& c) { return font(c, 14, QFont::Bold); }
QFont smallFont() { return AppTheme::font(12); }
QFont labelFont() { return AppTheme::font(11); }
QFont valueFont(const Cell& c) { return font(c, 14, QFont::Bold); }
QFont underFont(const Cell& c) { return font(c, 12, QFont::Normal); }
QFont noteFont(const Cell& c) { return font(c, 11, QFont::Normal); }

QColor inkOf(const Cell& c, const QColor& fallback) { return c.color.isValid() ? c.color : fallback; }

// Decides for the corner alone, between a tag and plain text; the cells of the tag row are laid
// out as tags or circles without this test.
bool isTag(const Cell& c) { return c.tone.fill.isValid(); }

// The text drawn in `rect` as wide as it is, cut with "…" to `room`.
QRect textRect(const QFont& f, const QString& text, int left, int top, int room, int height,
               bool right = false) {
  // Right-aligned, the rectangle ends where the room ends: with left 100, room 80 and a text 50
  // wide it runs from 130 to 180. A negative room ends up as width 0, thus as nothing to draw.
  const int w = std::min(room, textWidth(f, text));
  return QRect(right ? left + room - w : left, top, std::max(0, w), height);
}

void drawText(QPainter* p, const QRect& r, const QString& text, const QFont& f, const QColor& color,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  if (r.isEmpty()) return;
  p->setFont(f);
  p->setPen(color);
  // The extra pixel, in the box and in the cut alike, gives slack to a text whose rectangle is
  // exactly its measured width, so that rounding does not end it in "…".
  p->drawText(r.adjusted(0, 0, 1, 0), align, QFontMetrics(f).elidedText(text, Qt::ElideRight, r.width() + 1));
}

// A note in one line of `room`, or in two: broken after the last " • " (else
// the last space) that leaves the first line whole, the second cut with "…".
QStringList noteLines(const QFont& f, const QString& text, int room) {
  const QFontMetrics fm(f);
  if (textWidth(f, text) <= room) return {text};
  for (const QString& gap : {QStringLiteral(" • "), QStringLiteral(" ")}) {
    // Goes backwards, so the longest first line that fits wins. A bullet is preferred even when a
    // later space would fill the line better: "A B • C D" breaks into "A B" and "C D" though "A B
    // • C" might fit. The test at > 0 also keeps at - 1 from reaching -1, which lastIndexOf()
    // takes as the end of the text.
    for (qsizetype at = text.lastIndexOf(gap); at > 0; at = text.lastIndexOf(gap, at - 1)) {
      const QString first = text.left(at);
      if (textWidth(f, first) <= room)
        return {first, fm.elidedText(text.mid(at + gap.size()).trimmed(), Qt::ElideRight, room)};
    }
  }
  // Reached when no break leaves a first part that fits, as with one long word.
  return {fm.elidedText(text, Qt::ElideRight, room)};
}

}  // namespace

// The room between an item's edge and the card's face. DatedListFrame takes its left value to line
// up the filter bar and the table, so they move along with a change here.
QMargins cardMargins() { return QMargins(8, 5, 8, 5); }

// Tags and note lines go in untested, so a tag squeezed to no width is still listed; the other
// parts only when not empty. The card itself and the divider are left out.
QList<QRect> CardLayout::pieces() const {
  QList<QRect> out = tags;
  out += note;
  for (const QRect& r : {title, corner, personIcon, person, personSecond, leftLabel, leftValue, rightLabel,
                         rightValue, under, buttons})
    if (!r.isEmpty()) out << r;
  return out;
}

// `y` runs down the card, and a section left out does not move it, so the later ones close up. For
// an item at 0 the inner area starts at 5 + 12 = 17, the section after the top line at 17 + 24 + 8
// = 49, and what follows a person at 49 + 22 + 18 + 8 = 97.
CardLayout layOutCard(const CardLook& look, const CardContent& c, const QRect& item, int buttonCount) {
  CardLayout l;
  l.card = item.marginsRemoved(cardMargins());
  const QRect inner = l.card.adjusted(kPad, kPad, -kPad, -kPad);
  const int buttonsWidth = buttonCount * kButton;

  // 1. The top line.
  int y = inner.top();
  const int cy = y + kTopLine / 2;
  int x = inner.left();
  // QRect::right() is the last pixel inside; the + 1, here and below, gives the edge just past it,
  // from which widths can be subtracted.
  int right = inner.right() + 1;
  // The corner is placed first and takes the width it needs; the tags, then the title, share what
  // is left and may shrink to nothing.
  if (!c.corner.text.isEmpty()) {
    if (isTag(c.corner)) {
      const int w = tagWidth(look.tag, c.corner.text, !c.corner.icon.isEmpty());
      l.corner = tagRect(look.tag, c.corner.text, !c.corner.icon.isEmpty(), right - w, cy, w);
    } else {
      l.corner = textRect(cornerFont(c.corner), c.corner.text, x, y, right - x, kTopLine, true);
    }
  }
  const int tagsRight = l.corner.isEmpty() ? right : l.corner.left() - 8;
  for (const Cell& t : c.tags) {
    QRect r;
    if (!t.circled.isEmpty()) {
      // A circle keeps its 28 pixels even when the room runs out, and stands 2 pixels out of the
      // 24-pixel line above and below.
      r = QRect(x, cy - 14, 28, 28);
    } else {
      r = tagRect(look.tag, t.text, !t.icon.isEmpty(), x, cy, std::max(0, tagsRight - x));
    }
    l.tags << r;
    x = r.right() + 1 + (t.circled.isEmpty() ? kTagGap : 10);
  }
  if (!c.title.text.isEmpty())
    l.title = textRect(titleFont(c.title), c.title.text, x, y, std::max(0, tagsRight - x), kTopLine);
  y += kTopLine + 8;

  // The band under the top line: the buttons beside it, on its right.
  if (look.buttons == CardLook::Buttons::Beside)
    l.buttons = QRect(inner.right() + 1 - buttonsWidth, y - 2, buttonsWidth, kButton);
  // Where texts next to the buttons must end: three buttons take 3 * 34 = 102 pixels, and the gap
  // 6 more.
  const int bandRight = look.buttons == CardLook::Buttons::Beside ? l.buttons.left() - 6 : right;

  // 2. The person.
  if (!c.person.text.isEmpty()) {
    l.personIcon = QRect(inner.left(), y, 20, kName);
    const int left = inner.left() + 26;
    l.person = textRect(personFont(c.person), c.person.text, left, y, bandRight - left, kName);
    if (!c.person.second.isEmpty())
      l.personSecond = textRect(smallFont(), c.person.second, left, y + kName, bandRight - left, kNameSecond);
    // The second line's height is taken even when it is empty, so the figures stand at the same
    // height on cards with and without one.
    y += kName + kNameSecond + 8;
  }

  // 3. The note: beside the buttons when they stand in the band (and no
  // person takes it), centred on them; else across the card.
  if (look.noteBand || !c.note.text.isEmpty()) {
    const bool beside = look.buttons == CardLook::Buttons::Beside && c.person.text.isEmpty();
    const QFont f = noteFont(c.note);
    const int room = std::max(0, (beside ? bandRight : right) - inner.left());
    if (!c.note.text.isEmpty()) l.noteLines = noteLines(f, c.note.text, room);
    const int h = int(l.noteLines.size()) * kNote;
    // Beside the buttons a single line has h = 16 in a band of 34 and starts (34 - 16) / 2 = 9
    // pixels down; two lines start 1 down. With noteBand set and no note, the band still keeps the
    // buttons' 34.
    const int band = beside ? std::max(h, kButton) : h;
    const int top = beside ? y - 2 : y;
    for (int i = 0; i < l.noteLines.size(); ++i)
      l.note << textRect(f, l.noteLines[i], inner.left(), top + (band - h) / 2 + i * kNote, room, kNote);
    y = top + band + 6;
  }

  // 4. The divider.
  if (look.divider) {
    l.divider = QRect(inner.left(), y, inner.width(), 1);
    y += 9;
  }

  // 5. The figures.
  const int half = inner.width() / 2;
  const bool labels = !c.left.label.isEmpty() || !c.right.label.isEmpty();
  // One label is enough to lower both values, which keeps them level with each other.
  const int valueTop = labels ? y + kLabel + 2 : y;
  // Without a value on the right, the left value and the text under it may run on up to the
  // buttons; with one they stop at the middle.
  const int leftRoom = (c.right.value.text.isEmpty() ? bandRight - inner.left() : half);
  if (!c.left.label.isEmpty())
    l.leftLabel = textRect(labelFont(), c.left.label, inner.left(), y, half, kLabel);
  if (!c.right.label.isEmpty())
    l.rightLabel = textRect(labelFont(), c.right.label, inner.left() + half, y, half, kLabel, true);
  if (!c.left.value.text.isEmpty())
    l.leftValue =
        textRect(valueFont(c.left.value), c.left.value.text, inner.left(), valueTop, leftRoom, kValue);
  if (!c.right.value.text.isEmpty())
    l.rightValue = textRect(valueFont(c.right.value), c.right.value.text, inner.left() + half, valueTop,
                            inner.right() + 1 - inner.left() - half, kValue, true);
  if (!c.under.text.isEmpty())
    l.under =
        textRect(underFont(c.under), c.under.text, inner.left(), valueTop + kValue + 2, leftRoom, kUnder);

  // Placed from the card's bottom and not from `y`, reaching 4 pixels into the padding of 12.
  if (look.buttons == CardLook::Buttons::Foot)
    l.buttons = QRect(inner.right() + 1 - buttonsWidth, inner.bottom() + 5 - kButton, buttonsWidth, kButton);
  return l;
}

// Only keeps the buttons' room free and paints nothing in it. `buttonCount` must match the one
// used to lay out the same item elsewhere, or the texts end at a different place.
void paintCard(QPainter* p, const CardLook& look, const CardContent& c, const QRect& item, int buttonCount,
               bool hovered) {
  const CardLayout l = layOutCard(look, c, item, buttonCount);
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  const QColor face = hovered ? AppTheme::cardHover() : AppTheme::surface();
  if (c.border.isValid()) {
    QPainterPath path;
    path.addRoundedRect(QRectF(l.card), AppTheme::kCardRadius, AppTheme::kCardRadius);
    p->fillPath(path, face);
    // The pen is centred on the outline, so 0.6 pixels of the border fall outside the card's
    // rectangle.
    p->setPen(QPen(c.border, 1.2));
    p->drawPath(path);
  } else {
    AppTheme::paintCard(p, QRectF(l.card), face);
  }
  // The layout holds one rectangle for each tag, in the same order, so one index serves both
  // lists.
  for (int i = 0; i < c.tags.size(); ++i) {
    const Cell& t = c.tags[i];
    if (!t.circled.isEmpty()) {
      QPainterPath circle;
      circle.addEllipse(QRectF(l.tags[i]));
      p->fillPath(circle, AppTheme::chipFill());
      drawText(p, l.tags[i], t.circled, AppTheme::font(11, QFont::Bold), AppTheme::primary(),
               Qt::AlignCenter);
    } else {
      paintTag(p, look.tag, l.tags[i], t.text, t.tone, t.icon);
    }
  }
  drawText(p, l.title, c.title.text, titleFont(c.title), inkOf(c.title, AppTheme::text()));
  if (isTag(c.corner)) {
    paintTag(p, look.tag, l.corner, c.corner.text, c.corner.tone, c.corner.icon);
  } else {
    drawText(p, l.corner, c.corner.text, cornerFont(c.corner), inkOf(c.corner, AppTheme::mutedText()),
             Qt::AlignRight | Qt::AlignVCenter);
  }
  // The icon needs this test because, unlike drawText(), it is painted without a check for an
  // empty rectangle of its own.
  if (!l.person.isEmpty()) {
    Icons::paint(p, l.personIcon, c.personIcon, AppTheme::mutedText(), 18);
    drawText(p, l.person, c.person.text, personFont(c.person), inkOf(c.person, AppTheme::text()));
    drawText(p, l.personSecond, c.person.second, smallFont(), AppTheme::mutedText());
  }
  for (int i = 0; i < l.note.size(); ++i)
    drawText(p, l.note[i], l.noteLines[i], noteFont(c.note), inkOf(c.note, AppTheme::mutedText()));
  if (!l.divider.isEmpty()) {
    p->setPen(AppTheme::divider());
    p->drawLine(l.divider.left(), l.divider.top(), l.divider.right(), l.divider.top());
  }
  drawText(p, l.leftLabel, c.left.label, labelFont(), AppTheme::mutedText());
  drawText(p, l.rightLabel, c.right.label, labelFont(), AppTheme::mutedText(),
           Qt::AlignRight | Qt::AlignVCenter);
  drawText(p, l.leftValue, c.left.value.text, valueFont(c.left.value), inkOf(c.left.value, AppTheme::text()));
  drawText(p, l.rightValue, c.right.value.text, valueFont(c.right.value),
           inkOf(c.right.value, AppTheme::text()), Qt::AlignRight | Qt::AlignVCenter);
  drawText(p, l.under, c.under.text, underFont(c.under), inkOf(c.under, AppTheme::text()));
  p->restore();
}

}  // namespace ptable
