// Icons drawn from the built-in icon font, and the built-in type faces.
#include <gtest/gtest.h>

#include "widgets/app_fonts.h"
#include "widgets/icons.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

namespace {

// Draws icons and fonts from the built-in faces and judges them by the pixels that come out. Each
// icon is painted into a pixmap or a transparent image, and the tests then count painted pixels or
// compare whole images. The count here takes only alpha above 128, so the faint edge pixels of a
// glyph don't add to it.
int opaquePixels(const QPixmap& pm) {
  const QImage img = pm.toImage();
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 128) ++n;
  return n;
}

TEST(IconsTest, NamedIconsDrawAGlyph) {
  for (const char* name : {"dashboard", "receipt_long", "holiday_village", "person_pin_circle", "groups",
                           "real_estate_agent", "logout", "visibility_off", "system_update", "new_releases"}) {
    ASSERT_TRUE(Icons::has(name)) << name;
    const QPixmap pm = Icons::pixmap(name, Qt::black, 24);
    EXPECT_GT(opaquePixels(pm), 20) << name;
  }
  EXPECT_FALSE(Icons::has("no_such_icon"));
  EXPECT_TRUE(Icons::icon("no_such_icon", Qt::black).isNull());
  EXPECT_EQ(opaquePixels(Icons::pixmap("no_such_icon", Qt::black)), 0);
}

TEST(IconsTest, AnIconLargerThanItsRectangleIsCutToIt) {
  // Covers pixels 12 to 27 both ways on a canvas of 40, leaving 12 free pixels on every side where
  // a glyph of 30 could spill.
  const QRect rect(12, 12, 16, 16);
  QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before alpha is counted.
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    Icons::paint(&p, rect, "person", Qt::black, 30);
  }
  int inside = 0, outside = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 0) ++(rect.contains(x, y) ? inside : outside);
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

TEST(IconsTest, AnIconDrawnAheadOnAWorkerIsThePixmapDrawnOnTheSpot) {
  struct Case {
    const char* name;
    QColor color;
    int side;
  } cases[] = {{"person", QColor(0x60, 0x7D, 0x8B), 16}, {"lock", QColor(0x60, 0x7D, 0x8B), 32},
               {"visibility", Qt::red, 20}};
  for (const Case& c : cases) {
    // Rendered before drawAhead is called for this name, colour and side, so the two pictures come
    // by different routes.
    const QIcon onTheSpot = Icons::icon(c.name, c.color);
    const QImage expected = onTheSpot.pixmap(QSize(c.side, c.side), 1.0).toImage();
    Icons::drawAhead(c.name, c.color, c.side);
    Icons::finishDrawing();
    const QImage ahead = Icons::icon(c.name, c.color).pixmap(QSize(c.side, c.side), 1.0).toImage();
    // QImages of different formats don't compare equal, so both are brought to one format first.
    EXPECT_EQ(ahead.convertToFormat(expected.format()), expected) << c.name;
    // Another colour or size is not the one drawn ahead.
    EXPECT_NE(Icons::icon(c.name, Qt::blue).pixmap(QSize(c.side, c.side), 1.0).toImage().convertToFormat(expected.format()),
              expected) << c.name;
  }
}

TEST(IconsTest, WordMarkFacesAreBuiltIn) {
  // QFontInfo tells the font actually matched, so a missing face would show up as a substitute's
  // family.
  EXPECT_EQ(QFontInfo(AppFonts::roboto(20, QFont::Light)).family(), "Roboto");
  EXPECT_EQ(QFontInfo(AppFonts::roboto(20, QFont::Black)).family(), "Roboto");
  EXPECT_EQ(QFontInfo(AppFonts::iconFont(24)).family(), AppFonts::iconFamily());
}

}  // namespace
