// The card that stands for a row of a painted table on narrow windows: what
// one card shows (CardContent, given per row by the table's declaration) and
// the shape shared by every card of a list (CardLook). From the top:
//
//   1. the top line: its tags from the left (a Cell each; one with `circled`
//      is a number in a circle), then `title` cut with "…", and `corner` at
//      the right end (a tag when its tone has a fill, else a small text);
//   2. `person`, when it has a text: an icon, the bold line and a small line
//      under it;
//   3. `note`, when it has a text: a small line, or two where one line is
//      too short (broken after a " • " or a space, the second cut with "…"),
//      in the band beside the buttons when they stand there;
//   4. a divider, when the look asks for one;
//   5. the figures: `left` and `right`, each a small label over its value,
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
  Cell note;  // its colour; muted when invalid
  Figure left;
  Figure right;
  Cell under;
  QColor border;  // a coloured edge in place of the card's shadow; invalid: the shadow
};

struct CardLook {
  int height = 0;
  bool divider = true;
  enum class Buttons { Foot, Beside } buttons = Buttons::Foot;
  // Every card keeps the note's band, with a note or without, so that the
  // cards of the list line up.
  bool noteBand = false;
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
  QList<QRect> note;      // a line each
  QStringList noteLines;  // as drawn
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
