// The application root: Qt's own texts in the language in force, the exit
// button, the change of screens, and the brand mark's drawing rules.
#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "widgets/zelo_prax_logo.h"

#include <QDialogButtonBox>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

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

TEST(RootTest, AFadedOutScreenStaysOverTheNewOneTakingNoInputUntilTheFadeEnds) {
  shelltest::Root root(new QWidget);
  QPointer<QWidget> former = root.app->currentScreen();
  auto* next = new QWidget(root.app.get());
  root.app->replaceScreen(next, 250);
  EXPECT_EQ(root.app->currentScreen(), next);
  ASSERT_FALSE(former.isNull()) << "the former screen is drawn over the new one while it fades";
  EXPECT_TRUE(former->isVisible());
  EXPECT_EQ(former->geometry(), root.app->rect());
  EXPECT_TRUE(former->testAttribute(Qt::WA_TransparentForMouseEvents));
  auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(former->graphicsEffect());
  ASSERT_NE(opacity, nullptr);
  EXPECT_DOUBLE_EQ(opacity->opacity(), 1.0) << "the first frame shows the former screen whole";
  // It follows the window while it fades.
  root.app->resize(1000, 700);
  EXPECT_EQ(former->geometry(), root.app->rect());
  ASSERT_TRUE(zptest::waitUntil([&] { return former.isNull() || opacity->opacity() < 1.0; }, 2000));
  EXPECT_TRUE(zptest::waitUntil([&] { return former.isNull(); }, 5000)) << "deleted once the fade is over";
  EXPECT_EQ(root.app->currentScreen(), next);
}

TEST(RootTest, WithoutAFadeTheFormerScreenGoesAtOnce) {
  shelltest::Root root(new QWidget);
  QPointer<QWidget> former = root.app->currentScreen();
  root.app->replaceScreen(new QWidget(root.app.get()));
  EXPECT_TRUE(former.isNull() || !former->isVisible());
  EXPECT_TRUE(zptest::waitUntil([&] { return former.isNull(); }, 2000));
}

// A first screen that gives way to the login as the window appears, as the
// splash does when the database opened before the window was shown.
class GivesWayWhenShown : public QWidget {
 protected:
  void showEvent(QShowEvent*) override {
    if (MyApp* app = MyApp::of(this); app && app->currentScreen() == this) {
      login = new LoginScreen(app);
      app->replaceScreen(login, 250);
    }
  }

 public:
  QPointer<LoginScreen> login;
};

TEST(RootTest, ANewScreenIsLaidOutWholeBeforeItsFirstFrame) {
  // Laid out at the window's size with its inner layouts settled (no scroll
  // bars on a window where everything fits) once the window is shown, before
  // anything is drawn: not at a new widget's size until the layouts' turn
  // comes after the first frame.
  shelltest::quietUpdateCheck();
  AppTheme::apply();
  auto* first = new GivesWayWhenShown;
  MyApp app(first);
  app.resize(1280, 720);
  app.show();
  ASSERT_FALSE(first->login.isNull());
  LoginScreen* login = first->login;
  EXPECT_EQ(app.currentScreen(), login);
  EXPECT_EQ(login->size(), app.size());
  auto* scroll = login->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_EQ(scroll->viewport()->width(), app.width());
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

// A logo over an opaque ground, at `size`, painted at a pixel ratio.
QImage renderOver(ZeloPraxLogo& logo, const QColor& ground, QSize size, qreal ratio) {
  logo.resize(size);
  QImage img(size * ratio, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(ratio);
  img.fill(ground);
  logo.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
  return img;
}

int largestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

TEST(LogoTest, ThePictureDrawnOnAWorkerIsTheLogoPaintedInPlace) {
  // At its own size a logo shows its picture, drawn on a worker; given more
  // room, it is painted in place. Over the same ground the two match.
  struct Case {
    ZeloPraxLogoOptions options;
    QColor ground;
  };
  const Case cases[] = {
      {{110, true, 34, true}, QColor(0x0A, 0x93, 0x96)},  // the splash's
      {{95, true, 30}, Qt::white},                        // the login's
      {{46, true, 18, true, "Gestión Vodizevudore"}, QColor(0x26, 0x32, 0x38)},
      {{36}, QColor(0xF5, 0xF7, 0xF8)},
  };
  for (const qreal ratio : {1.0, 2.0})
    for (const Case& c : cases) {
      ZeloPraxLogo::drawAhead({c.options}, ratio);
      ZeloPraxLogo pictured(c.options), inPlace(c.options);
      const QSize size = pictured.sizeHint();
      const QImage a = renderOver(pictured, c.ground, size, ratio);
      const QImage b = renderOver(inPlace, c.ground, size + QSize(0, 5), ratio).copy(QRect(QPoint(), a.size()));
      EXPECT_LE(largestDifference(a, b), 2) << c.options.size << " at " << ratio;
      QImage ground(a.size(), a.format());
      ground.fill(c.ground);
      EXPECT_NE(a, ground) << c.options.size;  // something is drawn
    }
}

}  // namespace
