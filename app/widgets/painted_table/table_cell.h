// One painted cell of a table, and the pieces it is made of: a table declares
// the look of each column once (ColumnLook) and gives, for each row, what its
// cell shows (Cell); the kit lays the cell out, paints it and measures it.
// The cards of the narrow windows are drawn with the same pieces.
//
// A cell is one line, or two when it has a second line: from the left an
// optional number in a circle, an optional icon, the text (or, in a tag
// column, the text in a tag) and an optional small tag after it; the second
// line, smaller, under them. Text is cut with "…" where the column is too
// narrow; nothing is ever drawn over anything else.
//
//   ptable::ColumnLook look;  look.kind = ptable::Kind::Tag;  look.width = ptable::Width::Keeps;
//   ptable::Cell c;  c.text = "Alquiler";  c.tone = {purple, lightPurple};
//   ptable::paintCell(painter, look, c, cellRect);
//
// User-interface thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QMetaType>
#include <QRect>
#include <QString>

class QPainter;

namespace ptable {

// The roles of every model whose cells the kit paints (the kit's own and the
// reference lists').
enum Role {
  SourceRowRole = Qt::UserRole + 1,  // a shown row's place in the loaded rows (int)
  CellRole,                          // what a cell shows (Cell)
  LookRole,                          // of a heading: its column's look (const ColumnLook*)
  CardRole,                          // a row's card (CardContent, table_card.h)
};

// How a column takes its width when the table is sized (column_fitter.h).
enum class Width {
  Gives,  // text (names, addresses, notes): stretches, and gives way first, cut with "…"
  Keeps,  // figures, dates, tags, buttons: always their content's width
};

enum class Kind {
  Text,     // the cell's text
  Tag,      // the cell's text in a tag of the cell's tone
  Buttons,  // the table's row of icon buttons (the cell delegate's)
  Button,   // one filled button labelled with the cell's text
};

// The colours of a tag: its text, its fill and, when valid, a 1-pixel border.
struct Tone {
  Tone() = default;
  Tone(QColor text_, QColor fill_, QColor border_ = QColor())
      : text(std::move(text_)), fill(std::move(fill_)), border(std::move(border_)) {}
  QColor text;
  QColor fill;
  QColor border;
};

// A tag of a colour's own light fill, its text a shade darker.
Tone lightTone(const QColor& color);

// The shape of a tag.
struct TagLook {
  TagLook() = default;
  TagLook(int height_, int radius_, int pixelSize_, QFont::Weight weight_, int padding_ = 8)
      : height(height_), radius(radius_), pixelSize(pixelSize_), weight(weight_), padding(padding_) {}
  int height = 22;
  int radius = 11;
  int pixelSize = 12;
  QFont::Weight weight = QFont::DemiBold;
  int padding = 8;    // left and right of its text
  int iconSize = 14;  // an icon before its text
};

// What every cell of a column shares.
struct ColumnLook {
  Kind kind = Kind::Text;
  Width width = Width::Keeps;
  int pixelSize = 13;  // 0: the view's own font
  QFont::Weight weight = QFont::Normal;
  QColor color;  // invalid: the theme's text colour
  Qt::Alignment align = Qt::AlignLeft;
  TagLook tag;               // a Tag column's tags
  TagLook smallTag;          // the tag after a text
  int secondPixelSize = 11;  // the second line
  // A text column whose first line keeps its width (a date) while its second
  // line gives way (a note under it).
  bool keepsFirstLine = false;
  QString buttonIcon;  // a Button column's icon
  QColor buttonHover;  // a Button column's fill under the pointer
};

// What one cell shows; the empty members are not drawn.
struct Cell {
  Cell() = default;
  Cell(QString text_) : text(std::move(text_)) {}  // NOLINT: a cell of one plain text
  QString text;
  QColor color;     // the text's colour; invalid: the column's
  int weight = -1;  // the text's weight (QFont::Weight); -1: the column's
  bool italic = false;
  Tone tone;         // a Tag column's colours; a Button column's fill in `fill`
  QString icon;      // before the text (in a tag, inside it)
  QColor iconColor;  // invalid: the text's colour
  QString circled;   // before the text: this in a small circle
  QString tag;       // after the text: a small tag of `tagTone`
  Tone tagTone;
  QString second;      // a second, smaller line under the first
  QColor secondColor;  // invalid: muted
  QString tooltip;
};

// Where the pieces of a cell lie, and the texts as drawn (cut to fit).
struct CellLayout {
  QRect circle, icon, text, tag, second, button;
  QString shownText, shownTag, shownSecond;
  // Every piece drawn, in the order above (for checks that pieces never overlap).
  QList<QRect> pieces() const;
};

// Space between a cell's edges and its pieces.
constexpr int kInsetLeft = 6;
constexpr int kInsetRight = 6;

// The width a text takes in a font, rounded up: a text is cut with "…" only
// when less than this is left for it.
int textWidth(const QFont& font, const QString& text);

// The font of a column's text (the view's `base` when the column has no size of its own).
QFont textFont(const ColumnLook& look, const Cell& cell, const QFont& base);

// Lays the cell out in `rect` (the whole cell: the insets are taken here).
CellLayout layOut(const ColumnLook& look, const Cell& cell, const QRect& rect, const QFont& base);
// The width the cell needs to show everything whole, insets included.
int naturalWidth(const ColumnLook& look, const Cell& cell, const QFont& base);
// The width below which the cell never gives way: its first line's in a
// column that keeps its first line, else 0.
int leastWidth(const ColumnLook& look, const Cell& cell, const QFont& base);
// Paints the cell's pieces (not its background).
void paintCell(QPainter* painter, const ColumnLook& look, const Cell& cell, const QRect& rect,
               const QFont& base, bool hovered = false);

// A tag of `text`, its left edge at `left` and centred on `centerY`, at most
// `maxWidth` wide (its text cut with "…"); returns where it lies.
QRect tagRect(const TagLook& look, const QString& text, bool withIcon, int left, int centerY, int maxWidth);
void paintTag(QPainter* painter, const TagLook& look, const QRect& rect, const QString& text,
              const Tone& tone, const QString& icon = {});
// A tag's width with its whole text.
int tagWidth(const TagLook& look, const QString& text, bool withIcon);

}  // namespace ptable

Q_DECLARE_METATYPE(ptable::Cell)
Q_DECLARE_METATYPE(const ptable::ColumnLook*)
