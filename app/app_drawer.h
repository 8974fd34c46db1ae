// The side menu of the home page: the brand, the dashboard entry, five
// collapsible categories of view entries (at most one open), and a footer
// with the logged-in user and the sign-out button.
//
// The menu is built once; a choice, a category toggle or a new language
// changes its entries in place, so its list keeps its scroll position.
//
// Object names: "drawer_dashboard", "drawer_category_<0..4>",
// "drawer_item_<view id>", "drawerScroll", "drawerUserName", "drawerUserCode",
// "signOutButton".
// Call from the user-interface thread only.
#pragma once

#include "app_tab_item.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ZeloPraxLogo;

class AppDrawer : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kWidth = 260;

  AppDrawer(OpenTabFn onItemSelected, const QString& selectedTabId, QWidget* parent = nullptr);

  // The id of the tab the home page shows; opens the category that holds it.
  void setSelectedTabId(const QString& id);
  QString selectedTabId() const { return selectedTabId_; }
  int expandedIndex() const { return _expandedIndex; }

  // The request an entry sends, in the language in force ("dashboard" too).
  static TabRequest requestFor(const QString& id);
  // The category that holds a view id, or -1.
  static int categoryOf(const QString& id);

 private:
  void _buildDashboardButton(QVBoxLayout* into);
  void _buildAccordionCategory(QVBoxLayout* into, int index);
  QPushButton* _buildDrawerItem(const QString& id, bool nested);
  QWidget* _buildUserFooter();
  void _autoExpandTileForTab(const QString& id);
  void _toggleCategory(int index);
  void _signOut();
  // Shows the open category and the selected entry.
  void _showState();
  // Puts every text in the language in force.
  void _retranslate();

  OpenTabFn onItemSelected_;
  QString selectedTabId_;
  int _expandedIndex = -1;
  ZeloPraxLogo* logo_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* entries_ = nullptr;
  QHash<QString, QPushButton*> items_;  // by view id, "dashboard" included
  QList<QPushButton*> heads_;           // category headers, by index
  QList<QLabel*> arrows_;
  QList<QWidget*> bands_;  // a category's entries
  QPushButton* signOut_ = nullptr;
};
