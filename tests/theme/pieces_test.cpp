// The theme's pieces that screens set in code: a data table's heading tone,
// set on a table whose heading row is already made and shown, and the
// rounded box painted under a label.
#include "theme_fixture.h"

#include "widgets/app_theme.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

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

}  // namespace
