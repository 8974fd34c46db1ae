/*
 * Keeps a list of open tabs and a stack of their views in step, and redraws everything around them
 * after each change. Requests from the side menu or the dashboard go to _openOrSelectTab, which
 * finds or creates a tab; the selecting and closing methods then set _selectedIndex and the bar
 * title before calling _refreshChrome. That call shows the view, marks the menu entry and rebuilds
 * the chips from _tabs. _applyLayout handles the other input, the window's class, and decides
 * which menu, buttons and tab row are visible. Work that would destroy the widget being clicked is
 * put off or detaches that widget first.
 */
#include "home_page.h"

#include "app_drawer.h"
#include "count_provider.h"
#include "dashboard/dashboard_overview.h"
#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "view_registry.h"
#include "widgets/app_bar.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int kTabStep = 150;  // scroll offset per tab position

// The tab row scrolls sideways with the wheel as well.
class TabRowScroll : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  // Takes the vertical turn when there is one and the horizontal one otherwise. A delta of 120
  // lowers the scroll value by 120, and the bar itself keeps the result within its range.
  // Accepting the event stops it from reaching the parent widgets.
  void wheelEvent(QWheelEvent* e) override {
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta);
    e->accept();
  }
};

// The dimmed page behind the sliding side menu; a click closes the menu.
class Scrim : public QWidget {
 public:
  Scrim(QWidget* parent, std::function<void()> onClick) : QWidget(parent), onClick_(std::move(onClick)) {
    setObjectName("drawerScrim");
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138)); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    // Runs the handler after this event has returned, because the handler takes down the overlay
    // that owns this widget. With `this` as context, the call is dropped if the scrim is destroyed
    // first.
    if (onClick_) QTimer::singleShot(0, this, onClick_);
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

HomePage::HomePage(QWidget* parent) : QWidget(parent) {
  setObjectName("homePage");
  setProperty("screen", true);
  setAttribute(Qt::WA_StyledBackground);
  setFocusPolicy(Qt::StrongFocus);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  bar_ = new AppBar(this);
  dashboardButton_ = AppBar::iconButton("dashboard", QStringLiteral("Ir al Dashboard"), "goDashboardButton");
  bar_->addAction(dashboardButton_);
  connect(dashboardButton_, &QToolButton::clicked, this, [this] { _selectTab(0); });
  page->addWidget(bar_);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  page->addLayout(body, 1);
  // Exists in every layout and is merely hidden outside desktop; the sliding menu is a separate
  // AppDrawer made in openDrawer.
  fixedDrawer_ = new AppDrawer([this](const TabRequest& r) { _onMenuItemSelected(r); }, "dashboard", this);
  body->addWidget(fixedDrawer_);

  auto* main = new QVBoxLayout;
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  body->addLayout(main, 1);

  tabRowHolder_ = new QWidget(this);
  tabRowHolder_->setObjectName("tabRowHolder");
  tabRowHolder_->setAttribute(Qt::WA_StyledBackground);
  tabRowHolder_->setFixedHeight(42);
  // The chips scroll; the close-all button stays at the row's right end.
  tabRowHolder_->setContentsMargins(0, 0, 6, 0);
  auto* holderLayout = new QHBoxLayout(tabRowHolder_);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  holderLayout->setSpacing(4);
  tabRow_ = new TabRowScroll(tabRowHolder_);
  tabRow_->setObjectName("tabRow");
  tabRow_->setFrameShape(QFrame::NoFrame);
  tabRow_->setWidgetResizable(true);
  tabRow_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tabRow_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  holderLayout->addWidget(tabRow_, 1);
  main->addWidget(tabRowHolder_);

  views_ = new QStackedWidget(this);
  views_->setObjectName("viewStack");
  main->addWidget(views_, 1);

  // Tab 0 has to exist before the connections and calls below, since several methods read _tabs[0]
  // without a check. It stays there for the life of the page: it is not closable, and both closing
  // methods skip such tabs.
  _tabs.append(_dashboardTab());
  _tabs[0].content = createView("dashboard", [this](const TabRequest& r) { _openOrSelectTab(r); });
  views_->addWidget(_tabs[0].content);
  _currentAppBarTitle = _tabs[0].appBarTitle;

  watcher_ = new ResponsiveWatcher(this);
  connect(watcher_, &ResponsiveWatcher::screenTypeChanged, this, &HomePage::_applyLayout);
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &HomePage::_relabelDashboard);
  // The dashboard reads its figures anew when the counters notify while it
  // is shown; shown again later, it reads them anew then.
  connect(&CountProvider::instance(), &CountProvider::changed, this, [this] {
    if (_selectedIndex == 0) _followChangesOnDashboard(CountProvider::instance().notifiedLoadStart());
  });
  connect(DatabaseHelper::events(), &DatabaseEvents::databaseReplaced, this, &HomePage::_reloadAfterRestore);
  CountProvider::instance().loadCounts();
  // Must come before _refreshChrome, which reads the layoutType_ set here to decide on the
  // dashboard button.
  _applyLayout();
  _refreshChrome();
}

AppTabItem HomePage::_dashboardTab() const {
  const TabRequest r = AppDrawer::requestFor("dashboard");
  AppTabItem t;
  t.id = r.id;
  t.title = r.title;
  t.appBarTitle = r.appBarTitle;
  t.icon = r.icon;
  t.isClosable = false;
  return t;
}

// Null when the index has no tab, because value() returns a default item instead of asserting.
QWidget* HomePage::currentView() const { return _tabs.value(_selectedIndex).content.data(); }

void HomePage::_relabelDashboard() {
  // Only the dashboard takes the new language; other tabs keep their labels.
  const AppTabItem fresh = _dashboardTab();
  _tabs[0].title = fresh.title;
  _tabs[0].appBarTitle = fresh.appBarTitle;
  if (_selectedIndex == 0) _currentAppBarTitle = fresh.appBarTitle;
  CountProvider::instance().loadCounts();
  _refreshChrome();
}

// The id is a tab's identity: a request whose id is already open selects that tab, and the title,
// icon and content it carries are ignored.
void HomePage::_openOrSelectTab(const TabRequest& request) {
  int index = -1;
  for (int i = 0; i < _tabs.size(); ++i)
    if (_tabs[i].id == request.id) index = i;
  if (index < 0) {
    AppTabItem t;
    t.id = request.id;
    t.title = request.title;
    t.appBarTitle = request.appBarTitle;
    t.icon = request.icon;
    t.isClosable = request.id != QLatin1String("dashboard");
    // The request's own factory goes first and the view registry second. If neither gives a view,
    // the method returns before anything has changed, so there is no empty tab and no tabsChanged.
    QWidget* view = request.content ? request.content() : nullptr;
    if (!view) view = createView(request.id);
    if (!view) return;
    t.content = view;
    views_->addWidget(view);
    _tabs.append(t);
    index = _tabs.size() - 1;
  }
  _selectedIndex = index;
  _currentAppBarTitle = _tabs[index].appBarTitle;
  _refreshChrome();
  _scrollToTab(index);
  emit tabsChanged();
}

void HomePage::_onMenuItemSelected(const TabRequest& request) {
  if (isDrawerOpen()) closeDrawer();
  _openOrSelectTab(request);
}

void HomePage::_selectTab(int index) {
  if (index < 0 || index >= _tabs.size()) return;
  _selectedIndex = index;
  _currentAppBarTitle = _tabs[index].appBarTitle;
  _refreshChrome();
  _scrollToTab(index);
  emit tabsChanged();
}

void HomePage::_closeTab(int index) {
  if (index < 0 || index >= _tabs.size() || !_tabs[index].isClosable) return;
  // Taken before removeAt, which destroys the tab item holding the pointer.
  QPointer<QWidget> view = _tabs[index].content;
  _tabs.removeAt(index);
  // Keeps the same view selected where possible. With tabs 0 to 3 and 2 selected, closing 1 moves
  // the selection to 1, which is the same view; closing 2 leaves 2, now the next tab. With 3
  // selected, closing 3 falls back to 2. The dashboard cannot close, so the list never becomes
  // empty here.
  if (index == _selectedIndex) {
    if (_selectedIndex >= _tabs.size()) _selectedIndex = _tabs.size() - 1;
  } else if (index < _selectedIndex) {
    --_selectedIndex;
  }
  _currentAppBarTitle = _tabs[_selectedIndex].appBarTitle;
  if (view) {
    // Removing a view from the stack does not delete it, hence the deleteLater that follows.
    views_->removeWidget(view);
    view->deleteLater();  // the view goes with its state
  }
  _refreshChrome();
  emit tabsChanged();
}

void HomePage::_closeAllSubitemTabs() {
  // Goes backwards so that a removal does not shift the indexes still to be visited.
  for (int i = _tabs.size() - 1; i >= 0; --i) {
    if (!_tabs[i].isClosable) continue;
    if (QWidget* view = _tabs[i].content) {
      views_->removeWidget(view);
      view->deleteLater();
    }
    _tabs.removeAt(i);
  }
  _selectedIndex = 0;
  _currentAppBarTitle = _tabs[0].appBarTitle;
  _refreshChrome();
  emit tabsChanged();
}

void HomePage::_reloadAfterRestore() {
  // The rows every view loaded are the former file's: a view that can load
  // again does so, the tab of any other view closes, and the dashboard is made anew.
  for (int i = _tabs.size() - 1; i >= 0; --i) {
    QWidget* view = _tabs[i].content;
    // Looks the method up by its exact signature, so views need no common base class; one takes
    // part by declaring reloadAfterRestore() as a slot or Q_INVOKABLE.
    if (view && view->metaObject()->indexOfMethod("reloadAfterRestore()") >= 0) {
      QMetaObject::invokeMethod(view, "reloadAfterRestore");
    } else if (_tabs[i].isClosable) {
      _closeTab(i);
    } else {
      QWidget* fresh = createView(_tabs[i].id, [this](const TabRequest& r) { _openOrSelectTab(r); });
      // When no new view can be made, the old one keeps its place in the tab and the stack.
      if (!fresh) continue;
      // Views enter and leave the stack together with their tabs, so tab i belongs at position i;
      // the old view moves one place on until it is removed below.
      views_->insertWidget(i, fresh);
      _tabs[i].content = fresh;
      if (view) {
        views_->removeWidget(view);
        view->deleteLater();
      }
    }
  }
  _refreshChrome();
  emit tabsChanged();
}

bool HomePage::handleBack() {
  if (_selectedIndex == 0) return false;
  _selectTab(0);
  return true;
}

void HomePage::_scrollToTab(int index) {
  // After the next frame, and only while the tab row is on the screen.
  QTimer::singleShot(0, this, [this, index] {
    if (!tabRowHolder_->isVisible()) return;
    QScrollBar* bar = tabRow_->horizontalScrollBar();
    // Positions are estimated by a fixed step, not measured. Index 3 aims at 450, but with a bar
    // maximum of 320 it stops at 320; a row that fits has a maximum of 0 and does not move.
    const int target = qBound(0, index * kTabStep, bar->maximum());
    // Two running animations would both write the bar's value. The stopped one deletes itself,
    // which is why scrollAnimation_ is a QPointer.
    if (scrollAnimation_) scrollAnimation_->stop();
    auto* anim = new QPropertyAnimation(bar, "value", this);
    anim->setDuration(250);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    anim->setStartValue(bar->value());
    anim->setEndValue(target);
    scrollAnimation_ = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
  });
}

void HomePage::_followChangesOnDashboard(std::chrono::steady_clock::time_point since) {
  // Does nothing when the first tab's view is missing or is not a DashboardOverview.
  if (auto* dashboard = qobject_cast<DashboardOverview*>(_tabs.value(0).content.data()))
    dashboard->followChanges(since);
}

void HomePage::_refreshChrome() {
  bar_->setTitle(_currentAppBarTitle);
  if (QWidget* v = currentView()) {
    // Has to be worked out before setCurrentWidget, after which the stack would already hold v. A
    // refresh while the dashboard is in front thus causes no new read, nor does the first one: the
    // stack makes its first widget current when it is added.
    const bool shownAgain = _selectedIndex == 0 && views_->currentWidget() != v;
    views_->setCurrentWidget(v);
    if (shownAgain) _followChangesOnDashboard(std::chrono::steady_clock::now());
  }
  const QString selectedId = _tabs.value(_selectedIndex).id;
  fixedDrawer_->setSelectedTabId(selectedId);
  // The sliding menu exists only while open, so it is looked up in the overlay each time instead
  // of being kept in a field.
  if (auto* d = sliding_ ? sliding_->findChild<AppDrawer*>() : nullptr) d->setSelectedTabId(selectedId);
  dashboardButton_->setVisible(layoutType_ != ScreenType::desktop && _selectedIndex != 0);
  _rebuildTabRow();
}

void HomePage::_rebuildTabRow() {
  // The row's whole content is replaced below, so the offset is saved here and put back at the
  // end; otherwise selecting a tab would lose the user's place.
  const int scroll = tabRow_->horizontalScrollBar()->value();
  if (tabRowContent_) {
    tabRowContent_->hide();
    tabRowContent_->setParent(nullptr);  // out of the tree at once: a chip may have asked for this
    tabRowContent_->deleteLater();
  }
  tabRowContent_ = new QWidget;
  tabRowContent_->setObjectName("tabRowContent");
  auto* row = new QHBoxLayout(tabRowContent_);
  row->setContentsMargins(8, 5, 8, 5);
  row->setSpacing(6);
  int closable = 0;
  for (int i = 0; i < _tabs.size(); ++i) {
    if (_tabs[i].isClosable) ++closable;
    auto* chip = new TabChip(_tabs[i], i == _selectedIndex, tabRowContent_);
    // The timer lets the chip finish its own signal first, since selecting or closing rebuilds the
    // row and discards that chip. The captured i matches _tabs because the row is rebuilt after
    // every change to the list, and both methods ignore an index out of range.
    connect(chip, &TabChip::clicked, this, [this, i] { QTimer::singleShot(0, this, [this, i] { _selectTab(i); }); });
    connect(chip, &TabChip::closeClicked, this,
            [this, i] { QTimer::singleShot(0, this, [this, i] { _closeTab(i); }); });
    row->addWidget(chip);
  }
  row->addStretch(1);
  if (closeAll_) {
    closeAll_->hide();
    closeAll_->setParent(nullptr);  // out of the tree at once
    closeAll_->deleteLater();
    closeAll_ = nullptr;
  }
  // The dashboard is not counted: with one other tab open its own close button is enough, and with
  // two the close-all button appears.
  if (closable >= 2) {
    closeAll_ = new QToolButton(tabRowHolder_);
    closeAll_->setObjectName("closeAllTabs");
    closeAll_->setToolTip(QStringLiteral("Cerrar pestañas abiertas"));
    closeAll_->setIcon(Icons::icon("close_fullscreen", AppTheme::danger()));
    closeAll_->setIconSize(QSize(18, 18));
    closeAll_->setFixedSize(30, 30);
    closeAll_->setCursor(Qt::PointingHandCursor);
    connect(closeAll_, &QToolButton::clicked, this,
            [this] { QTimer::singleShot(0, this, &HomePage::_closeAllSubitemTabs); });
    tabRowHolder_->layout()->addWidget(closeAll_);
    closeAll_->show();
  }
  tabRow_->setWidget(tabRowContent_);
  tabRow_->horizontalScrollBar()->setValue(scroll);
}

// Runs once from the constructor and then whenever the watcher reports another screen type, so
// each step has to work from any former layout.
void HomePage::_applyLayout() {
  layoutType_ = watcher_->screenType();
  const bool desktop = layoutType_ == ScreenType::desktop;
  fixedDrawer_->setVisible(desktop);
  // The menu button that slides the side menu in, on narrower windows only.
  if (!desktop && !menuButton_) {
    menuButton_ = AppBar::iconButton("menu", QString(), "menuButton");
    connect(menuButton_, &QToolButton::clicked, this, &HomePage::openDrawer);
    bar_->setLeading(menuButton_);
  } else if (desktop && menuButton_) {
    bar_->setLeading(nullptr);
    // Cleared so that a later change to a narrower window makes a new button instead of finding a
    // stale pointer.
    menuButton_ = nullptr;
  }
  tabRowHolder_->setVisible(layoutType_ != ScreenType::mobile);
  bar_->setShadow(layoutType_ == ScreenType::mobile);
  // The fixed menu is visible now, so the sliding one would be a second copy over the page.
  if (desktop && isDrawerOpen()) closeDrawer();
  // Same rule as in _refreshChrome, repeated because the layout can change without the selection
  // changing.
  dashboardButton_->setVisible(!desktop && _selectedIndex != 0);
}

void HomePage::openDrawer() {
  if (isDrawerOpen()) return;
  // A new menu each time it slides in, every category closed.
  auto* overlay = new QWidget(this);
  overlay->setObjectName("slidingDrawer");
  overlay->setGeometry(rect());
  // Created before the drawer, so it lies beneath it: later siblings are stacked on top. The
  // overlay owns both.
  new Scrim(overlay, [this] { closeDrawer(); });
  overlay->findChild<QWidget*>("drawerScrim")->setGeometry(overlay->rect());
  auto* drawer = new AppDrawer([this](const TabRequest& r) { _onMenuItemSelected(r); },
                               _tabs.value(_selectedIndex).id, overlay);
  // Starts just outside the left edge; the animation then brings x from -kWidth to 0.
  drawer->setGeometry(-AppDrawer::kWidth, 0, AppDrawer::kWidth, height());
  overlay->show();
  overlay->raise();
  // Owned by the overlay, so closing the menu in mid-slide also ends the animation with it.
  auto* slide = new QPropertyAnimation(drawer, "pos", overlay);
  slide->setDuration(250);
  slide->setEasingCurve(QEasingCurve::OutCubic);
  slide->setStartValue(QPoint(-AppDrawer::kWidth, 0));
  slide->setEndValue(QPoint(0, 0));
  slide->start(QAbstractAnimation::DeleteWhenStopped);
  sliding_ = overlay;
}

void HomePage::closeDrawer() {
  if (!sliding_) return;
  QWidget* overlay = sliding_;
  // Cleared before the overlay is taken down, so isDrawerOpen() is false at once and a second call
  // returns early, although the deletion itself comes later.
  sliding_.clear();
  overlay->hide();
  overlay->setParent(nullptr);  // out of the tree at once: its own button may have asked
  overlay->deleteLater();
}

void HomePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (sliding_) {
    sliding_->setGeometry(rect());
    // The overlay has no layout, so its children are sized by hand. Only direct children count, as
    // the widgets inside the drawer are its own concern. The drawer is resized but not moved,
    // which leaves a running slide undisturbed.
    for (QWidget* child : sliding_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child->objectName() == QLatin1String("drawerScrim")) child->setGeometry(rect());
      else child->resize(AppDrawer::kWidth, height());
    }
  }
}

void HomePage::keyPressEvent(QKeyEvent* event) {
  // On the dashboard handleBack() returns false and the key goes on to the base class, so the
  // platform can act on it.
  if (event->key() == Qt::Key_Back && handleBack()) return event->accept();
  QWidget::keyPressEvent(event);
}

void HomePage::mousePressEvent(QMouseEvent* event) {
  // The mouse's back button follows the same rule as the back key.
  if (event->button() == Qt::BackButton && handleBack()) return event->accept();
  QWidget::mousePressEvent(event);
}
