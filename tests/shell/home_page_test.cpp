// The home page's tabs, side menu and layouts (no database is opened: these
// tests look at the tabs and the menu, not at what the views show).
#include <gtest/gtest.h>

#include "app_drawer.h"
#include "shell_fixture.h"
#include "view_registry.h"
#include "widgets/app_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// A view with state of its own, to see that it lives on while hidden.
TabRequest testTab(const QString& id) {
  // The last member makes the view and runs only when the tab is really opened. It copies the id
  // because the request outlives this call. For P the tab reads T-P and the bar Bar P, so a mix-up
  // of the two shows.
  return {id, "T-" + id, "Bar " + id, "info", [id] {
            auto* edit = new QLineEdit;
            edit->setObjectName("view_" + id);
            return edit;
          }};
}

// Gives each test a new HomePage inside a 1280 by 720 shell. The current user and the language
// live outside the page and are reset first, because the page's texts depend on them. home is only
// borrowed from root and changes whenever root is replaced.
class HomePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    currentUser.reset();
    zptest::await(LocaleProvider::instance().setLocale("es"));
    root = std::make_unique<shelltest::Root>(new HomePage, 1280, 720);
    home = root->screen<HomePage>();
  }
  QStringList ids() const {
    QStringList out;
    for (const auto& t : home->tabs()) out << t.id;
    return out;
  }
  // Goes through the selected index, so an index left wrong after a tab was closed shows up as the
  // wrong id.
  QString shown() const { return home->tabs().at(home->selectedIndex()).id; }
  void clickChip(const QString& id) {
    root->click("tab_" + id);
    // Lets queued work, such as a change in the row of chips, finish before the test goes on.
    QCoreApplication::processEvents();
  }

  std::unique_ptr<shelltest::Root> root;
  HomePage* home = nullptr;
};

TEST_F(HomePageTest, StartsWithTheDashboardAloneUnderItsSpanishTitle) {
  EXPECT_EQ(ids(), QStringList{"dashboard"});
  EXPECT_EQ(home->currentAppBarTitle(), "Gestión de Clientes e Inmuebles");
  EXPECT_EQ(home->tabs().first().title, "Panel de Control");
  EXPECT_FALSE(home->tabs().first().isClosable);
  // A tab that cannot be closed gets no close button at all, not a disabled one.
  EXPECT_EQ(root->find("tab_dashboard_close"), nullptr);
}

TEST_F(HomePageTest, TabRules) {
  enum Op { Open, Select, Close, CloseAll };
  struct Step {
    Op op;
    QString arg;  // an id for Open, an index for Select and Close
    // Left empty when the step checks only the shown tab.
    QStringList tabs;
    QString shown;
  };
  struct Case {
    const char* name;
    QList<Step> steps;
  };
  // Two cases traced: with dashboard, P, Q, R and Q shown at 2, closing 2 leaves dashboard, P, R,
  // and index 2 now means R. With R shown at 3, closing 1 moves R to 2, so the selected index has
  // to go down by one to stay on it.
  const QList<Case> cases = {
      {"open appends and selects; reopening only selects",
       {{Open, "P", {"dashboard", "P"}, "P"},
        {Open, "Q", {"dashboard", "P", "Q"}, "Q"},
        {Open, "P", {"dashboard", "P", "Q"}, "P"}}},
      {"closing the shown last tab shows the one before",
       {{Open, "P", {}, "P"}, {Open, "Q", {}, "Q"}, {Open, "R", {}, "R"}, {Close, "3", {"dashboard", "P", "Q"}, "Q"}}},
      {"closing the shown tab shows the one that followed",
       {{Open, "P", {}, "P"}, {Open, "Q", {}, "Q"}, {Open, "R", {}, "R"}, {Select, "2", {}, "Q"},
        {Close, "2", {"dashboard", "P", "R"}, "R"}}},
      {"closing a tab before the shown one keeps the shown one",
       {{Open, "P", {}, "P"}, {Open, "Q", {}, "Q"}, {Open, "R", {}, "R"}, {Close, "1", {"dashboard", "Q", "R"}, "R"}}},
      {"closing a tab after the shown one keeps the shown one",
       {{Open, "P", {}, "P"}, {Open, "Q", {}, "Q"}, {Select, "1", {}, "P"}, {Close, "2", {"dashboard", "P"}, "P"}}},
      {"the dashboard cannot be closed; bad indexes are ignored",
       {{Open, "P", {}, "P"}, {Close, "0", {"dashboard", "P"}, "P"}, {Close, "7", {"dashboard", "P"}, "P"},
        {Select, "-1", {}, "P"}, {Select, "2", {}, "P"}}},
      {"close all leaves the dashboard and shows it",
       {{Open, "P", {}, "P"}, {Open, "Q", {}, "Q"}, {CloseAll, "", {"dashboard"}, "dashboard"}}},
  };
  for (const Case& c : cases) {
    // Called again by hand so that each case starts from a new page with the dashboard alone; root
    // and home are both replaced.
    SetUp();
    for (const Step& s : c.steps) {
      if (s.op == Open) home->_openOrSelectTab(testTab(s.arg));
      if (s.op == Select) home->_selectTab(s.arg.toInt());
      if (s.op == Close) home->_closeTab(s.arg.toInt());
      if (s.op == CloseAll) home->_closeAllSubitemTabs();
      if (!s.tabs.isEmpty()) {
        EXPECT_EQ(ids(), s.tabs) << c.name;
      }
      EXPECT_EQ(shown(), s.shown) << c.name;
      // The title must come from the shown tab, and the next check makes sure the visible bar got
      // it too.
      EXPECT_EQ(home->currentAppBarTitle(), home->tabs().at(home->selectedIndex()).appBarTitle) << c.name;
      EXPECT_EQ(root->find<AppBar>("appBar")->title(), home->currentAppBarTitle()) << c.name;
      EXPECT_TRUE(home->currentView()->isVisible()) << c.name;
    }
  }
}

TEST_F(HomePageTest, ChipsSelectAndCloseAndTheCloseAllButtonNeedsTwoClosableTabs) {
  home->_openOrSelectTab(testTab("P"));
  QCoreApplication::processEvents();
  // P is the only closable tab so far; the dashboard does not count towards the two.
  EXPECT_EQ(root->find("closeAllTabs"), nullptr);
  home->_openOrSelectTab(testTab("Q"));
  QCoreApplication::processEvents();
  ASSERT_NE(root->find("closeAllTabs"), nullptr);
  EXPECT_EQ(root->find("closeAllTabs")->toolTip(), "Cerrar pestañas abiertas");

  clickChip("P");
  EXPECT_EQ(shown(), "P");
  root->click("tab_P_close");
  // The click is handled through the event loop, so the new number of tabs is waited for.
  ASSERT_TRUE(zptest::waitUntil([&] { return home->tabs().size() == 2; }));
  // P was shown at index 1, and Q, which followed it, has moved into its place.
  EXPECT_EQ(shown(), "Q");
  // One closable tab is left, so the button has to go again.
  ASSERT_TRUE(zptest::waitUntil([&] { return root->find("closeAllTabs") == nullptr; }));

  home->_openOrSelectTab(testTab("R"));
  QCoreApplication::processEvents();
  root->click("closeAllTabs");
  ASSERT_TRUE(zptest::waitUntil([&] { return home->tabs().size() == 1; }));
  EXPECT_EQ(shown(), "dashboard");
}

TEST_F(HomePageTest, ViewsKeepTheirStateWhileHiddenAndAClosedViewStartsAnew) {
  home->_openOrSelectTab(testTab("P"));
  root->find<QLineEdit>("view_P")->setText("Asunción");
  home->_openOrSelectTab(testTab("Q"));
  clickChip("dashboard");
  // Hidden but still there: find returns the edit, which a page that rebuilt its views would have
  // lost.
  EXPECT_FALSE(root->find<QLineEdit>("view_P")->isVisible());
  home->_openOrSelectTab(testTab("P"));  // only selects: the new view is never made
  EXPECT_EQ(root->app->findChildren<QLineEdit*>("view_P").size(), 1);
  EXPECT_EQ(root->find<QLineEdit>("view_P")->text(), "Asunción");

  home->_closeTab(1);
  // The old view is deleted a little later. Opening P before that would leave two edits of the
  // same name.
  ASSERT_TRUE(zptest::waitUntil([&] { return root->find("view_P") == nullptr; }));
  home->_openOrSelectTab(testTab("P"));
  // Empty again, since closing threw the old edit away and the request made a new one.
  EXPECT_EQ(root->find<QLineEdit>("view_P")->text(), "");
}

TEST_F(HomePageTest, MenuOpensEveryViewOnceAndSelectsItAfterwards) {
  // The entries of a category can be clicked only once it is open.
  root->click("drawer_category_0");
  root->click("drawer_item_clientes");
  EXPECT_EQ(shown(), "clientes");
  EXPECT_EQ(home->currentAppBarTitle(), "Listado de Clientes");
  EXPECT_EQ(home->tabs().last().title, "Ver Clientes");
  root->click("drawer_item_clientes");
  // The second click on the same entry added no tab.
  EXPECT_EQ(ids(), (QStringList{"dashboard", "clientes"}));

  // Every id of the menu has a view.
  for (const QString& id : viewIds()) {
    // Already open since the page was made, and not one of the menu's entries.
    if (id == "dashboard") continue;
    home->_openOrSelectTab(AppDrawer::requestFor(id));
    EXPECT_EQ(shown(), id);
    // Each view carries its own id as a property, which proves that the content fits the tab and
    // not just the label.
    EXPECT_EQ(home->currentView()->property("viewId").toString(), id);
  }
  // clientes was open before the loop, so equal sizes also mean that it was not opened twice.
  EXPECT_EQ(home->tabs().size(), viewIds().size());
  root->click("drawer_dashboard");
  EXPECT_EQ(shown(), "dashboard");
  EXPECT_EQ(home->tabs().size(), viewIds().size());
}

TEST_F(HomePageTest, OneCategoryOpenAtATimeAndTheShownTabOpensItsCategory) {
  auto* drawer = root->find<AppDrawer>("appDrawer");
  // -1 stands for no open category.
  EXPECT_EQ(drawer->expandedIndex(), -1);
  root->click("drawer_category_0");
  EXPECT_EQ(drawer->expandedIndex(), 0);
  EXPECT_TRUE(root->find("drawer_item_facturas")->isVisible());
  root->click("drawer_category_1");
  EXPECT_EQ(drawer->expandedIndex(), 1);
  EXPECT_FALSE(root->find("drawer_item_facturas")->isVisible());
  // A click on the open category closes it and opens no other.
  root->click("drawer_category_1");
  EXPECT_EQ(drawer->expandedIndex(), -1);

  root->click("drawer_category_0");
  home->_openOrSelectTab(AppDrawer::requestFor("propietarios"));
  // clientes belongs to category 0, so the step after this has to switch from 0 to 1.
  home->_openOrSelectTab(AppDrawer::requestFor("clientes"));
  clickChip("propietarios");  // through the tab row, with category 0 open
  EXPECT_EQ(drawer->expandedIndex(), 1);
  clickChip("dashboard");
  // The dashboard belongs to no category, so choosing it leaves the menu as it was.
  EXPECT_EQ(drawer->expandedIndex(), 1);
  EXPECT_TRUE(root->find("drawer_dashboard")->property("selected").toBool());
}

TEST_F(HomePageTest, TheMenuKeepsItsScrollPositionOnAChoiceAndACategoryToggle) {
  // A low window makes the list taller than its viewport; the ASSERT below stops the test if it
  // still fits.
  root->app->resize(1280, 520);
  QCoreApplication::processEvents();
  root->click("drawer_category_1");  // "Inmuebles", six entries
  auto* scroll = root->find<QScrollArea>("drawerScroll");
  QScrollBar* bar = scroll->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the menu fits: nothing to scroll";
  bar->setValue(bar->maximum());
  const int scrolled = bar->value();

  root->click("drawer_item_ciudades");
  EXPECT_EQ(shown(), "ciudades");
  // The same object, not just one of the same name: a rebuilt menu would lose its position.
  ASSERT_EQ(root->find<QScrollArea>("drawerScroll"), scroll) << "a new scroll area, back at its top";
  EXPECT_EQ(bar->value(), scrolled);
  auto* ciudades = root->find<QPushButton>("drawer_item_ciudades");
  EXPECT_TRUE(ciudades->property("selected").toBool());
  // The entry's rectangle in the viewport's coordinates, so that it can be compared with the
  // visible part.
  const QRect inViewport(ciudades->mapTo(scroll->viewport(), QPoint()), ciudades->size());
  EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport)) << "the highlighted entry is out of sight";

  // Opening category 0 closes category 1: the list gets shorter, the position stays where it can.
  bar->setValue(bar->maximum() / 2);
  const int before = bar->value();
  ASSERT_GT(before, 0);
  root->click("drawer_category_0");
  EXPECT_EQ(root->find<AppDrawer>("appDrawer")->expandedIndex(), 0);
  // A shorter list may end above the old position. With 120 before and a new maximum of 90 the bar
  // must stand at 90; with a maximum of 200 it stays at 120.
  EXPECT_EQ(bar->value(), std::min(before, bar->maximum()));
  EXPECT_GT(bar->value(), 0);
}

TEST_F(HomePageTest, FooterWithoutAUserReadsAdministrador) {
  // SetUp has cleared the current user, so these are the footer's fallback texts.
  EXPECT_EQ(root->find<QLabel>("drawerUserName")->text(), "Administrador");
  EXPECT_EQ(root->find<QLabel>("drawerUserCode")->text(), "@admin");
}

TEST_F(HomePageTest, ANewLanguageRelabelsOnlyTheDashboard) {
  home->_openOrSelectTab(AppDrawer::requestFor("clientes"));
  zptest::await(LocaleProvider::instance().setLocale("en"));
  EXPECT_EQ(home->tabs().at(0).title, "Dashboard");
  // An open tab keeps the title it got when it was opened, and so does its app bar title; only the
  // dashboard's are made again for the new language.
  EXPECT_EQ(home->tabs().at(1).title, "Ver Clientes");
  EXPECT_EQ(home->currentAppBarTitle(), "Listado de Clientes");
  home->_selectTab(0);
  EXPECT_EQ(home->currentAppBarTitle(), "Client & Property Management");
  zptest::await(LocaleProvider::instance().setLocale("pt"));
  // The dashboard is the shown tab now, so the visible bar has to change along with the language
  // and without another selection.
  EXPECT_EQ(root->find<AppBar>("appBar")->title(), "Gestão de Clientes e Imóveis");
  EXPECT_EQ(root->find<QPushButton>("drawer_category_1")->text(), "Imóveis");
  // The provider outlives this test, so Spanish is put back for whatever runs next.
  zptest::await(LocaleProvider::instance().setLocale("es"));
}

TEST_F(HomePageTest, WidthsSwitchTheLayoutAndTheTabsStayOpen) {
  home->_openOrSelectTab(testTab("P"));
  // The widths sit on both sides of each limit: 1100 is still desktop and 1099 tablet, 768 is
  // still tablet and 767 mobile. The last case goes back to 1280 to show that the wide layout
  // returns.
  struct Case {
    int width;
    ScreenType type;
    bool fixedMenu;
    bool tabRow;
  } cases[] = {{1100, ScreenType::desktop, true, true}, {1099, ScreenType::tablet, false, true},
               {768, ScreenType::tablet, false, true},  {767, ScreenType::mobile, false, false},
               {1280, ScreenType::desktop, true, true}};
  for (const auto& c : cases) {
    root->resize(c.width);
    EXPECT_EQ(home->screenType(), c.type) << c.width;
    EXPECT_EQ(root->find("appDrawer")->isVisible(), c.fixedMenu) << c.width;
    EXPECT_EQ(root->find("tabRowHolder")->isVisible(), c.tabRow) << c.width;
    // The button may be missing altogether in the wide layout, so it is tested for null before its
    // visibility is asked.
    EXPECT_EQ(root->find("menuButton") != nullptr && root->find("menuButton")->isVisible(), !c.fixedMenu) << c.width;
    EXPECT_EQ(root->find("goDashboardButton")->isVisible(), !c.fixedMenu) << c.width;  // P is shown
    // dashboard and P: a change of layout must neither close nor duplicate a tab.
    EXPECT_EQ(home->tabs().size(), 2) << c.width;
    if (c.tabRow) {
      EXPECT_TRUE(root->find("tab_P")->isVisible()) << c.width;
    }
  }
}

TEST_F(HomePageTest, SlidingMenuOpensItsViewAndCloses) {
  // Tablet width, where the menu is not fixed and has to be opened with the button.
  root->resize(900);
  root->click("menuButton");
  ASSERT_TRUE(home->isDrawerOpen());
  auto* sliding = root->find("slidingDrawer");
  ASSERT_NE(sliding, nullptr);
  EXPECT_EQ(sliding->findChild<AppDrawer*>()->expandedIndex(), -1);  // made anew, all closed
  // Searched within the sliding menu, because the hidden fixed menu has entries of the same names
  // and root could find those first.
  QTest::mouseClick(sliding->findChild<QWidget*>("drawer_category_2"), Qt::LeftButton);
  QTest::mouseClick(sliding->findChild<QWidget*>("drawer_item_monedas"), Qt::LeftButton);
  // Choosing an entry closes the menu without a wait, unlike the click on the scrim further down.
  EXPECT_FALSE(home->isDrawerOpen());
  EXPECT_EQ(shown(), "monedas");
  EXPECT_EQ(home->currentAppBarTitle(), "Monedas para Operaciones");

  root->click("goDashboardButton");
  EXPECT_EQ(shown(), "dashboard");
  // The button leads to the dashboard, so it is hidden while the dashboard is shown.
  EXPECT_FALSE(root->find("goDashboardButton")->isVisible());

  root->click("menuButton");
  ASSERT_TRUE(home->isDrawerOpen());
  QTest::mouseClick(root->find("drawerScrim"), Qt::LeftButton, {}, QPoint(600, 300));
  ASSERT_TRUE(zptest::waitUntil([&] { return !home->isDrawerOpen(); }));
}

TEST_F(HomePageTest, TheTabRowScrollsTowardTheSelectedTab) {
  root->resize(800);
  // Twelve tabs after the dashboard, so the last one has index 12 and the row aims at 12 * 150 =
  // 1800, or its end if that comes first.
  for (int i = 0; i < 12; ++i) home->_openOrSelectTab(testTab(QString("tab%1").arg(i)));
  auto* bar = root->find<QScrollArea>("tabRow")->horizontalScrollBar();
  // Without room to scroll, each target below would be clamped to 0 and the waits would prove
  // nothing.
  ASSERT_GT(bar->maximum(), 0);
  // 150 per position, clamped to the row's end.
  ASSERT_TRUE(zptest::waitUntil([&] { return bar->value() == qMin(12 * 150, bar->maximum()); }, 5000));
  home->_selectTab(1);
  // Index 1 aims at 150. The bar is given time to get there, since it need not jump at once.
  ASSERT_TRUE(zptest::waitUntil([&] { return bar->value() == qMin(150, bar->maximum()); }, 5000));
  home->_selectTab(0);
  ASSERT_TRUE(zptest::waitUntil([&] { return bar->value() == 0; }, 5000));
}

TEST_F(HomePageTest, BackShowsTheDashboardFirst) {
  home->_openOrSelectTab(testTab("P"));
  // True means that the page used up the back step by showing the dashboard.
  EXPECT_TRUE(home->handleBack());
  EXPECT_EQ(shown(), "dashboard");
  // With the dashboard already shown there is nothing left to go back to, and false leaves the
  // step to the caller.
  EXPECT_FALSE(home->handleBack());
  // Going back only selects: P stays open behind the dashboard.
  EXPECT_EQ(ids(), (QStringList{"dashboard", "P"}));
}

}  // namespace
