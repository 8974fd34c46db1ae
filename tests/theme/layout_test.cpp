// Where the theme's pieces sit: the empty-list text inside its card (or its
// page) at every width, the close-all tab button at the right end of the tab
// row however many tabs are open, and the weight of the cards' main line.
#include "theme_fixture.h"

#include "app_drawer.h"
#include "home_page.h"
#include "view_registry.h"
#include "widgets/reference_list/reference_list_delegates.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// ---------------------------------------------------------------- empty-list text

struct EmptyCase {
  const char* list;  // view id
  // Chooses what is measured: with true the box is the label's parent, which must be named
  // emptyCard, and with false the bare label itself.
  bool onCard;
  int width;
};

// Each case checks three nested fits: the words in the label, the label or its card in the list's
// body, and that body in the window.
class EmptyText : public themetest::ThemeTest, public testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyText, FitsWhollyInsideItsCardOrPage) {
  const EmptyCase& c = GetParam();
  auto* home = host(new HomePage);
  home->_openOrSelectTab(AppDrawer::requestFor(c.list));
  // The list is open before the window takes its width, so the text has to follow a resize and not
  // only a first layout.
  resizeWindow(c.width);

  QLabel* label = nullptr;
  // findChildren returns hidden labels too, such as those of a page that is not in front, so
  // visibility decides which one is measured.
  for (auto* l : window()->findChildren<QLabel*>("emptyText"))
    if (l->isVisible()) label = l;
  ASSERT_NE(label, nullptr) << "no empty-list text shown";
  QWidget* box = label;
  if (c.onCard) {
    box = label->parentWidget();
    ASSERT_EQ(box->objectName(), "emptyCard");
    // The text lies within the card's padding, with the height that its
    // lines take at the label's width.
    const QRect inner = box->rect().marginsRemoved(box->layout()->contentsMargins());
    // A widget's geometry is given in its parent's coordinates, the same ones as the card's own
    // rect, so no mapping is needed here.
    EXPECT_TRUE(inner.contains(label->geometry())) << c.width;
  }
  // The height of 10000 is only room to wrap in: the result is the height that the wrapped lines
  // really need at the label's present width.
  const QRect text = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                       Qt::TextWordWrap | Qt::AlignCenter, label->text());
  // Wrapping breaks between words only, so a single word longer than the label shows up here as a
  // text wider than it.
  EXPECT_LE(text.width(), label->width()) << c.width;
  EXPECT_LE(text.height(), label->height()) << c.width;
  // The label's own answer also counts its margins, which the bare font measurement above leaves
  // out.
  EXPECT_LE(label->heightForWidth(label->width()), label->height()) << c.width;
  // And the card (or the bare text) inside the list's body, which is on the screen.
  QWidget* page = box->parentWidget();
  EXPECT_TRUE(page->rect().contains(box->geometry())) << c.width;
  // A box inside its page proves little if the page itself runs past the window, so the page is
  // checked in window coordinates as well.
  const QRect onWindow(page->mapTo(window(), QPoint(0, 0)), page->size());
  EXPECT_TRUE(window()->rect().contains(onWindow)) << c.width;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EmptyText,
    testing::Values(EmptyCase{"clientes", true, themetest::kWidth}, EmptyCase{"clientes", true, 400},
                    EmptyCase{"conceptos", false, themetest::kWidth}, EmptyCase{"conceptos", false, 400},
                    EmptyCase{"inmuebles", true, themetest::kWidth}, EmptyCase{"inmuebles", true, 400},
                    EmptyCase{"facturas", false, themetest::kWidth}, EmptyCase{"facturas", false, 400},
                    EmptyCase{"operaciones", false, themetest::kWidth}, EmptyCase{"operaciones", false, 400}),
    [](const auto& info) { return std::string(info.param.list) + "_" + std::to_string(info.param.width); });

// ---------------------------------------------------------------- tab row

class CloseAllTabs : public themetest::ThemeTest, public testing::WithParamInterface<int> {};

TEST_P(CloseAllTabs, SitsAtTheRightEndOfTheTabRow) {
  const int tabs = GetParam();
  auto* home = host(new HomePage);
  for (int i = 0; i < tabs; ++i) {
    // Each pass has an id of its own, and the tab brings its own builder, so the row can be filled
    // without any real screen.
    const QString id = QString("tab%1").arg(i);
    home->_openOrSelectTab({id, "Pestaña " + id, "Vista " + id, "info", [id] {
                              auto* edit = new QLineEdit;
                              edit->setObjectName("view_" + id);
                              return edit;
                            }});
  }
  settle();
  auto* row = window()->findChild<QWidget*>("tabRowHolder");
  auto* chips = window()->findChild<QScrollArea*>("tabRow");
  auto* button = window()->findChild<QToolButton*>("closeAllTabs");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  const QRect onRow(button->mapTo(row, QPoint(0, 0)), button->size());
  // QRect::right() is left + width - 1 on both sides of this comparison, so equality means the
  // same last pixel column.
  EXPECT_EQ(onRow.right(), row->contentsRect().right()) << tabs << " tabs";
  EXPECT_TRUE(row->rect().contains(onRow)) << tabs << " tabs";
  // The chips scroll beside it, never under it.
  EXPECT_LE(chips->mapTo(row, QPoint(chips->width(), 0)).x(), onRow.left()) << tabs << " tabs";
  // Without this the case of twelve could pass with every chip in view, and would prove no more
  // than the case of two.
  if (tabs == 12) {
    EXPECT_GT(chips->horizontalScrollBar()->maximum(), 0) << "twelve chips overflow the row";
  }
}

INSTANTIATE_TEST_SUITE_P(Tabs, CloseAllTabs, testing::Values(2, 12));

// ---------------------------------------------------------------- cards' main line

struct TitleCase {
  const char* list;
  QFont::Weight weight;
};

class CardTitle : public themetest::ThemeTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(CardTitle, HasTheWeightItsListGives) {
  // The view is hosted directly, without the home page and its tabs.
  auto* view = host(createView(GetParam().list));
  resizeWindow(420);
  auto* cards = view->findChild<QListView*>("cardList");
  ASSERT_NE(cards, nullptr);
  // The cast gives null for any other delegate, and the assertion after it stops the test before
  // the font is asked for.
  auto* delegate = qobject_cast<reflist::CardDelegate*>(cards->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  EXPECT_EQ(delegate->titleFont().weight(), GetParam().weight);
}

INSTANTIATE_TEST_SUITE_P(Lists, CardTitle,
                         testing::Values(TitleCase{"conceptos", QFont::DemiBold},
                                         TitleCase{"clientes", QFont::Bold},
                                         TitleCase{"propietarios", QFont::Bold}),
                         [](const auto& info) { return std::string(info.param.list); });

}  // namespace
