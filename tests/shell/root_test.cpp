// The application root: Qt's own texts in the language in force, the exit
// button, and the brand mark's drawing rules.
#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "widgets/zelo_prax_logo.h"

#include <QDialogButtonBox>
#include <QImage>

namespace {

TEST(RootTest, QtsOwnControlTextsFollowTheLanguage) {
  shelltest::Root root(new QWidget);
  struct Case {
    const char* code;
    const char* cancel;
    const char* decimal;
  } cases[] = {{"es", "Cancelar", ","}, {"en", "Cancel", "."}, {"pt", "Cancelar", ","}};
  for (const auto& c : cases) {
    zptest::await(LocaleProvider::instance().setLocale(c.code));
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), c.cancel) << c.code;
    EXPECT_EQ(QLocale().decimalPoint(), c.decimal) << c.code;
  }
  zptest::await(LocaleProvider::instance().setLocale("es"));
}

TEST(RootTest, ExitClosesTheWindow) {
  shelltest::Root root(new LoginScreen);
  ASSERT_TRUE(root.app->isVisible());
  root.click("exitButton");
  EXPECT_FALSE(root.app->isVisible());
}

QImage render(ZeloPraxLogo& logo) {
  logo.resize(logo.sizeHint());
  QImage img(logo.size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  logo.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
  return img;
}

TEST(LogoTest, TheMarkIsARoundedTealSquareWithAWhiteStroke) {
  ZeloPraxLogo logo(ZeloPraxLogoOptions(110));
  const QImage img = render(logo);
  ASSERT_EQ(img.size(), QSize(110, 110));
  const QColor teal(0x0A, 0x93, 0x96);
  // Corner radius 30 at size 110: (4, 4) lies outside the rounded corner,
  // (12, 12) inside it; the stroke 11 wide runs up x = 32.5.
  EXPECT_LT(img.pixelColor(4, 4).alpha(), 200);
  EXPECT_EQ(img.pixelColor(12, 12), teal);
  EXPECT_EQ(img.pixelColor(33, 55), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(40, 55), teal);  // 7.5 from the stroke's centre: outside its 5.5 half-width
}

TEST(LogoTest, WithoutTheWordMarkNoSubtitleEitherAndOnDarkChangesOnlyTheWords) {
  ZeloPraxLogo bare({46, false, 18, true, "Gestión Vodizevudore"});
  EXPECT_EQ(bare.sizeHint(), QSize(46, 46));
  ZeloPraxLogo normal({46, true, 18, false});
  ZeloPraxLogo dark({46, true, 18, true});
  EXPECT_EQ(normal.zeloColor(), QColor(0x44, 0x44, 0x44));
  EXPECT_EQ(normal.praxColor(), QColor(0x0A, 0x93, 0x96));
  EXPECT_EQ(dark.zeloColor(), QColor(Qt::white));
  EXPECT_EQ(dark.praxColor(), QColor(0x2D, 0xD4, 0xBF));
  const QImage a = render(normal), b = render(dark);
  EXPECT_EQ(a.copy(0, 0, 46, 46), b.copy(0, 0, 46, 46));  // the same mark
  EXPECT_NE(a, b);
  ZeloPraxLogo titled({46, true, 18, true, "Gestión Vodizevudore"});
  EXPECT_GT(titled.sizeHint().height(), dark.sizeHint().height() + 3);
}

}  // namespace
