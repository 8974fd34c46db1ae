// Screen-size classes and the pieces that follow them.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "widgets/responsive_layout.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// Checks the widths at which the screen class changes and how form rows and search cards rearrange
// themselves. The layout tests put a piece in a real window, let Qt's events run and then read
// positions and sizes. Running the events matters, because layouts settle through posted events
// and the geometry read earlier would be stale.
TEST(ResponsiveTest, ClassesByWidth) {
  struct Case {
    int width;
    ScreenType type;
  } cases[] = {{0, ScreenType::mobile},     {767, ScreenType::mobile},   {768, ScreenType::tablet},
               {1099, ScreenType::tablet},  {1100, ScreenType::desktop}, {4000, ScreenType::desktop}};
  for (const auto& c : cases) EXPECT_EQ(screenTypeForWidth(c.width), c.type) << c.width;
  EXPECT_EQ(ResponsiveContext::forSize(900, 600).responsive(24, 12), 12);  // tablet takes the mobile value
  // The first argument is the desktop value, taken from a width of 1100 on.
  EXPECT_EQ(ResponsiveContext::forSize(1100, 600).responsive(24, 12), 24);
}

// A screen inside a window, the way the home page holds its views.
struct Window {
  Window(int width) {
    top.resize(width, 700);
    layout = new QVBoxLayout(&top);
    top.show();
  }
  // The height stays at 700, so only the width can cause a change.
  void resize(int width) {
    top.resize(width, 700);
    QCoreApplication::processEvents();
  }
  QWidget top;
  // Belongs to top, which deletes it.
  QVBoxLayout* layout;
};

TEST(ResponsiveTest, WatcherReportsClassChangesOfTheWindowNotOfTheScreen) {
  Window w(1200);
  auto* screen = new QWidget;
  // Made while the screen has no window yet, so the watcher has to find the one the screen joins
  // later.
  auto* watcher = new ResponsiveWatcher(screen);
  w.layout->addWidget(screen);
  screen->show();
  // Listens only from here, so a class change while the screen joins its window isn't counted.
  QSignalSpy types(watcher, &ResponsiveWatcher::screenTypeChanged);
  EXPECT_EQ(watcher->screenType(), ScreenType::desktop);
  // Starting from desktop at 1200, 1100 changes nothing, 1099 gives tablet, 800 and 768 stay
  // there, 767 gives mobile, 500 stays, and 1300 goes straight to desktop: seven resizes, three
  // signals.
  for (int width : {1100, 1099, 800, 768, 767, 500, 1300}) w.resize(width);
  ASSERT_EQ(types.count(), 3);
  EXPECT_EQ(types.at(0).first().value<ScreenType>(), ScreenType::tablet);
  EXPECT_EQ(types.at(1).first().value<ScreenType>(), ScreenType::mobile);
  EXPECT_EQ(types.at(2).first().value<ScreenType>(), ScreenType::desktop);
}

TEST(ResponsiveTest, FormRowStacksOnMobileAndSharesTheWidthOtherwise) {
  Window w(1000);
  auto* a = new QLineEdit;
  auto* b = new QLineEdit;
  auto* row = new ResponsiveFormRow({a, b});
  w.layout->addWidget(row);
  QCoreApplication::processEvents();
  // A width of 1000 is tablet class, so a row stacks on mobile alone.
  EXPECT_FALSE(row->isStacked());
  EXPECT_EQ(a->y(), b->y());
  // An odd number of pixels can't be halved, hence the tolerance of 1.
  EXPECT_NEAR(a->width(), b->width(), 1);
  EXPECT_EQ(b->x() - (a->x() + a->width()), ResponsiveFormRow::kGap);

  w.resize(700);
  EXPECT_TRUE(row->isStacked());
  EXPECT_EQ(a->x(), b->x());
  EXPECT_EQ(a->width(), row->width());
  EXPECT_EQ(b->y() - (a->y() + a->height()), ResponsiveFormRow::kGap);
}

TEST(ResponsiveTest, FormRowOfOneFieldGivesItTheWholeWidth) {
  Window w(1200);
  auto* a = new QLineEdit;
  auto* row = new ResponsiveFormRow({a});
  w.layout->addWidget(row);
  QCoreApplication::processEvents();
  // No gap or empty second column may be kept for a missing field.
  EXPECT_EQ(a->width(), row->width());
}

TEST(ResponsiveTest, SearchCardPutsActionsUnderTheFieldOnMobile) {
  Window w(1200);
  auto* search = new QLineEdit;
  auto* add = new QPushButton("Nuevo");
  auto* print = new QPushButton("Imprimir");
  auto* card = new ResponsiveSearchCard(search, {add, print});
  w.layout->addWidget(card);
  w.layout->addStretch(1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(card->isStacked());
  EXPECT_LT(search->geometry().right(), add->x());
  EXPECT_EQ(add->geometry().center().y(), search->geometry().center().y());

  w.resize(600);
  EXPECT_TRUE(card->isStacked());
  EXPECT_EQ(search->width(), card->width() - 16);
  EXPECT_GE(add->y(), search->geometry().bottom() + 10);
  // Flowing from the right edge.
  EXPECT_EQ(print->geometry().right(), card->width() - 8 - 1);
  EXPECT_LT(add->x(), print->x());
}

TEST(ResponsiveTest, SearchCardWithoutActionsOnMobileIsJustTheField) {
  Window w(600);
  auto* search = new QLineEdit;
  auto* card = new ResponsiveSearchCard(search, {});
  w.layout->addWidget(card);
  // The stretch takes the spare height; without it the card could grow and the exact height below
  // would not hold.
  w.layout->addStretch(1);
  QCoreApplication::processEvents();
  // Only 16 pixels may be added to the field, so an empty row for actions would show as extra
  // height.
  EXPECT_EQ(card->height(), search->height() + 16);
}

}  // namespace
