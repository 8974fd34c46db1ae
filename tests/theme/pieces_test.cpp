// The theme's pieces that screens set in code: a data table's heading tone,
// set on a table whose heading row is already made and shown, the rounded
// box painted under a label, and a card's shadow.
#include "theme_fixture.h"

#include "widgets/app_theme.h"
#include "widgets/shadow_card.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

class HeadingTone : public themetest::ThemeTest, public testing::WithParamInterface<const char*> {};

TEST_P(HeadingTone, TintsAHeadingRowThatIsAlreadyShown) {
  auto* table = new QTableWidget(2, 3, window());
  table->setHorizontalHeaderLabels({"Código", "Nombre", "Total"});
  window()->layout()->addWidget(table);
  QHeaderView* header = table->horizontalHeader();
  ASSERT_TRUE(zptest::waitUntil([&] { return header->isVisible() && header->height() > 0; }));
  const int x = header->sectionSize(0) - 3;
  ASSERT_EQ(themetest::pixel(themetest::drawn(header), x, 3).rgb(), AppTheme::tableHeading().rgb());

  AppTheme::setHeadingTone(table, GetParam());
  const QColor fill = AppTheme::headingTint(QString::fromLatin1(GetParam()));
  ASSERT_TRUE(fill.isValid());
  EXPECT_EQ(themetest::pixel(themetest::drawn(header), x, 3).rgb(), fill.rgb());
  // The data rows keep the table's white.
  EXPECT_EQ(themetest::pixel(themetest::drawn(table->viewport()), table->viewport()->width() - 4, 4),
            QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Tones, HeadingTone, testing::Values("brand", "overdue", "upcoming", "summary"));

class PaintedBox : public themetest::ThemeTest {};

TEST_F(PaintedBox, LiesUnderTheTextWithRoundCornersAndItsBorder) {
  auto* label = new QLabel(QStringLiteral("Método: Efectivo"), window());
  label->setContentsMargins(10, 10, 10, 10);
  label->setFixedSize(200, 60);
  const QColor fill = AppTheme::slate100(), border = AppTheme::danger();
  AppTheme::setBox(label, {fill, border, 8});
  window()->layout()->addWidget(label);
  ASSERT_TRUE(zptest::waitUntil([&] { return label->isVisible(); }));

  const QImage image = themetest::drawn(label);
  EXPECT_EQ(themetest::pixel(image, 5, 30), fill) << "face, in the padding";
  EXPECT_EQ(themetest::pixel(image, 100, 0), border) << "top edge";
  EXPECT_EQ(themetest::pixel(image, 0, 30), border) << "left edge";
  // The corner is round: the window's background shows there.
  EXPECT_EQ(themetest::pixel(image, 0, 0), window()->palette().color(QPalette::Window)) << "corner";
  // The text is painted over the box.
  bool inked = false;
  for (int x = 10; x < 190 && !inked; ++x)
    for (int y = 10; y < 50 && !inked; ++y) inked = qGray(image.pixel(x, y)) < 120;
  EXPECT_TRUE(inked) << "no text over the box";

  // Setting it again replaces the box, and paints it once.
  AppTheme::setBox(label, {AppTheme::surface(), QColor(), 8});
  const QImage again = themetest::drawn(label);
  EXPECT_EQ(themetest::pixel(again, 5, 30), AppTheme::surface());
  EXPECT_EQ(themetest::pixel(again, 100, 1), AppTheme::surface()) << "no border";
}

TEST(StyleSheet, EveryThemeColourNameIsFilledIn) {
  const QString sheet = AppTheme::styleSheet();
  EXPECT_FALSE(sheet.contains('@')) << "a colour name left in the sheet";
  EXPECT_TRUE(sheet.contains(AppTheme::primary().name()));
  // @tint(teal,0.10), the about screen's card.
  EXPECT_TRUE(sheet.contains(AppTheme::tint(AppTheme::teal(), 0.10).name()));
}

// A card's shadow and face drawn from the nine parts of a small card, beside
// the same card drawn ring by ring: the same pixels but for rounding, at every
// size the parts allow, at both whole pixel ratios, moved by the painter or not,
// the small card drawn at the first card or ahead on a worker.
TEST(CardShadowParts, DrawTheSamePixelsAsTheRings) {
  struct Case {
    QRect face;
    int ratio;
    QPoint offset;
    QColor fill;
    bool ahead = false;
  } cases[] = {
      {{20, 20, 21, 24}, 1, {}, Qt::white},        // the smallest face drawn in parts
      {{20, 20, 400, 520}, 1, {}, Qt::white},      // the login's card
      {{13, 9, 317, 96}, 1, {7, 31}, QColor(0xEC, 0xEF, 0xF1)},  // a list's card, painter moved
      {{20, 20, 21, 24}, 2, {}, Qt::white},
      {{16, 12, 250, 133}, 2, {3, 5}, QColor(0xE3, 0xF2, 0xFD)},
      {{20, 20, 400, 520}, 1, {}, QColor(0xFF, 0xF8, 0xE1), true},
      {{16, 12, 250, 133}, 2, {3, 5}, QColor(0xF1, 0xF8, 0xE9), true},
  };
  for (const auto& c : cases) {
    if (c.ahead) CardShadow::drawAhead(c.fill, c.ratio);
    const QSize size(c.face.right() + c.offset.x() + 40, c.face.bottom() + c.offset.y() + 40);
    QImage parts(size * c.ratio, QImage::Format_ARGB32_Premultiplied), rings(parts.size(), parts.format());
    for (QImage* img : {&parts, &rings}) {
      img->setDevicePixelRatio(c.ratio);
      img->fill(QColor(0xF8, 0xFA, 0xFB));
    }
    {
      QPainter p(&parts);
      p.translate(c.offset);
      CardShadow::paint(&p, QRectF(c.face), c.fill);
    }
    {
      QPainter p(&rings);
      p.translate(c.offset);
      CardShadow::paintDrawn(&p, QRectF(c.face), c.fill);
    }
    int worst = 0;
    for (int y = 0; y < parts.height(); ++y)
      for (int x = 0; x < parts.width(); ++x) {
        const QRgb a = parts.pixel(x, y), b = rings.pixel(x, y);
        const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        worst = std::max(worst, d);
      }
    // The small card's rings are blended together and then onto the ground,
    // the drawn ones onto the ground one by one: a level or two of rounding.
    EXPECT_LE(worst, 2) << "face " << c.face.width() << "x" << c.face.height() << " at ratio " << c.ratio;
    // A shadow was drawn at all: below the face it is darker than the ground.
    const QPoint below = (c.face.center() + c.offset) * c.ratio;
    EXPECT_LT(qGray(parts.pixel(below.x(), (c.face.bottom() + c.offset.y() + 4) * c.ratio)), 0xF8);
  }
}

}  // namespace
