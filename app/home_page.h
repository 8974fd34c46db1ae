// The main screen after the login: the side menu, the row of tabs of the open
// views (the dashboard first, never closable) and the shown view. Its layout
// follows the window's class: a fixed side menu on desktop, a sliding one
// with the tab row on tablet, a sliding one and no tab row on mobile. The
// dashboard reads its figures anew each time its tab is shown again and
// whenever the counters notify while it is shown.
//
// Object names: "appBar", "menuButton", "goDashboardButton", "tabRow",
// "tab_<id>", "tab_<id>_close", "closeAllTabs", "viewStack", "appDrawer"
// (fixed), "slidingDrawer" (the sliding panel), "drawerScrim".
// Call from the user-interface thread only.
#pragma once

#include "app_tab_item.h"
#include "widgets/responsive_layout.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <chrono>

class AppBar;
class AppDrawer;
class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QPropertyAnimation;

class HomePage : public QWidget {
  Q_OBJECT

 public:
  explicit HomePage(QWidget* parent = nullptr);

  const QList<AppTabItem>& tabs() const { return _tabs; }
  int selectedIndex() const { return _selectedIndex; }
  QString currentAppBarTitle() const { return _currentAppBarTitle; }
  QWidget* currentView() const;
  ScreenType screenType() const { return layoutType_; }
  bool isDrawerOpen() const { return sliding_ != nullptr; }

  // The opener handed to the dashboard and the side menu.
  void _openOrSelectTab(const TabRequest& request);
  void _onMenuItemSelected(const TabRequest& request);
  void _selectTab(int index);
  void _closeTab(int index);
  void _closeAllSubitemTabs();
  // After a restore replaced the database: every open view that has an
  // invokable reloadAfterRestore() reloads, every other tab closes, and the
  // dashboard is made anew.
  void _reloadAfterRestore();

  // The platform's back action: shows the dashboard while another tab is
  // shown (true: handled); on the dashboard it is allowed (false).
  bool handleBack();

  void openDrawer();
  void closeDrawer();

 signals:
  void tabsChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _scrollToTab(int index);
  // Has the dashboard read anew what changed before `since`.
  void _followChangesOnDashboard(std::chrono::steady_clock::time_point since);
  void _applyLayout();
  void _relabelDashboard();
  void _refreshChrome();
  void _rebuildTabRow();
  AppTabItem _dashboardTab() const;

  QList<AppTabItem> _tabs;
  int _selectedIndex = 0;
  QString _currentAppBarTitle;

  ResponsiveWatcher* watcher_;
  ScreenType layoutType_ = ScreenType::desktop;
  AppBar* bar_;
  QToolButton* menuButton_ = nullptr;
  QToolButton* dashboardButton_;
  AppDrawer* fixedDrawer_;
  QWidget* tabRowHolder_;
  QScrollArea* tabRow_;
  QWidget* tabRowContent_ = nullptr;
  QPointer<QToolButton> closeAll_;
  QStackedWidget* views_;
  QPointer<QWidget> sliding_;
  QPointer<QPropertyAnimation> scrollAnimation_;
};
