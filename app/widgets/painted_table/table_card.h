// The card that stands for a row of a painted table on narrow windows: what
// one card shows (CardContent, given per row by the table's declaration) and
// the shape shared by every card of a list (CardLook). From the top:
//
//   1. the top line: its tags from the left (a Cell each; one with `circled`
//      is a number in a circle), then `title` cut with "…", and `corner` at
//      the right end (a tag when its tone has a fill, else a small text);
//   2. `person`, when it has a text: an icon, the bold line and a small line
//      under it;
//   3. a divider, when the look asks for one;
//   4. the figures: `left` and `right`, each a small label over its value,
//      and `under` beneath the left value;
//
// and the row's buttons, at the card's foot on the right or at the right of
// the band under the top line. User-interface thread only.
#pragma once

#include "widgets/painted_table/table_cell.h"

namespace ptable {

struct Figure {
  QString label;
  Cell value;
};

struct CardContent {
  QList<Cell> tags;
  Cell title;
  Cell corner;
  Cell person;
  QString personIcon = QStringLiteral("person");
  Figure left;
  Figure right;
  Cell under;
  QColor border;  // a coloured edge in place of the card's shadow; invalid: the shadow
};

struct CardLook {
  int height = 0;
  bool divider = true;
  enum class Buttons { Foot, Beside } buttons = Buttons::Foot;
  TagLook tag;  // the top line's tags
  // A tap on the top line's tag at this place (-1: the corner) is reported as `clickId`.
  int clickTag = -2;
  QString clickId;
};

// Where the pieces of a card lie in the item's rect.
struct CardLayout {
  QRect card;
  QList<QRect> tags;
  QRect title, corner, personIcon, person, personSecond, divider;
  QRect leftLabel, leftValue, rightLabel, rightValue, under;
  QRect buttons;  // the row of buttons
  QList<QRect> pieces() const;
};

// The margins around a card in its item: the reach of the card's shadow.
QMargins cardMargins();

CardLayout layOutCard(const CardLook& look, const CardContent& content, const QRect& item, int buttonCount);
// Paints the card (not its buttons).
void paintCard(QPainter* painter, const CardLook& look, const CardContent& content, const QRect& item,
               int buttonCount, bool hovered);

}  // namespace ptable

Q_DECLARE_METATYPE(ptable::CardContent)
