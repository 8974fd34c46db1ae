// The note of a painted card, on its own: one small line where it fits, else
// two broken at a " • " (or a space), the second cut with "…"; beside the
// buttons when they stand in the band under the top line, never over them;
// and a list that keeps the band lines its cards up with a note or without.
#include "widgets/painted_table/table_card.h"

#include <gtest/gtest.h>

#include "widgets/app_theme.h"

namespace {

using ptable::CardContent;
using ptable::CardLayout;
using ptable::CardLook;
using ptable::Cell;

constexpr int kButtons = 1;

CardLook bandLook() {
  CardLook look;
  look.height = 154;
  look.buttons = CardLook::Buttons::Beside;
  look.noteBand = true;
  return look;
}

CardContent content(const QString& note) {
  CardContent c;
  Cell badge("#5 (Venta)");
  badge.tone = {AppTheme::primary(), AppTheme::chipFill()};
  c.tags = {badge};
  c.title = Cell("Cuota 2 / 3");
  c.note = Cell(note);
  c.left = {"Monto", Cell("1.000,00 USD")};
  c.right = {"Saldo", Cell("0,00 USD")};
  return c;
}

void expectApart(const CardLayout& l, const std::string& where) {
  const QList<QRect> pieces = l.pieces();
  for (int i = 0; i < pieces.size(); ++i) {
    EXPECT_TRUE(l.card.contains(pieces[i])) << where << " piece " << i;
    for (int j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(pieces[i].intersects(pieces[j])) << where << " pieces " << i << " and " << j;
  }
  if (!l.divider.isEmpty()) {
    for (const QRect& r : l.note) EXPECT_LT(r.bottom(), l.divider.top()) << where;
    EXPECT_LT(l.buttons.bottom(), l.divider.top()) << where;
  }
}

TEST(CardNote, TakesOneLineOrTwoBesideTheButtons) {
  const QString paid = "Vencimiento: 01/02/2025 • Pagado: 01/02/2025 (Transferencia)";
  const struct Case {
    const char* what;
    int width;
    QString note;
    QStringList lines;  // whole
    bool cut;           // the last line is cut with "…"
  } cases[] = {
      {"a note that fits", 700, paid, {paid}, false},
      {"broken after its bullet",
       320,
       paid,
       {"Vencimiento: 01/02/2025", "Pagado: 01/02/2025 (Transferencia)"},
       false},
      {"the second line cut",
       250,
       paid,
       {"Vencimiento: 01/02/2025", "Pagado: 01/02/2025 (Transferencia)"},
       true},
      {"broken at a space without a bullet",
       270,
       "Pagado el 01/02/2025 con una transferencia",
       {"Pagado el 01/02/2025 con una", "transferencia"},
       false},
  };
  for (const Case& c : cases) {
    const QRect item(0, 0, c.width, bandLook().height);
    const CardLayout l = ptable::layOutCard(bandLook(), content(c.note), item, kButtons);
    ASSERT_EQ(l.noteLines.size(), c.lines.size()) << c.what << ": " << l.noteLines.join(" / ").toStdString();
    for (int i = 0; i < c.lines.size(); ++i) {
      const QString& shown = l.noteLines[i];
      if (c.cut && i == c.lines.size() - 1) {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && c.lines[i].startsWith(shown.chopped(1)))
            << c.what << ": " << shown.toStdString();
      } else {
        EXPECT_EQ(shown, c.lines[i]) << c.what;
      }
      EXPECT_LE(l.note[i].right(), l.buttons.left()) << c.what << " line " << i;
    }
    expectApart(l, c.what);
  }
}

TEST(CardNote, AListThatKeepsTheBandLinesItsCardsUpWithANoteOrWithout) {
  const QRect item(0, 0, 360, bandLook().height);
  const CardLayout with = ptable::layOutCard(bandLook(), content("06/03/2025 • Efectivo"), item, kButtons);
  const CardLayout without = ptable::layOutCard(bandLook(), content(QString()), item, kButtons);
  EXPECT_TRUE(without.note.isEmpty());
  EXPECT_EQ(with.divider, without.divider);
  EXPECT_EQ(with.leftValue.top(), without.leftValue.top());
  expectApart(with, "with a note");
  expectApart(without, "without a note");
  // The figures end inside the card the list gives every row.
  EXPECT_LE(with.rightValue.bottom(), with.card.bottom());
}

}  // namespace
