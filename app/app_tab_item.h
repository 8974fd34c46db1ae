// One open tab of the home page, what an opener asks for, and the tab's chip
// in the tab row.
//
// Usage (the dashboard, or anything given the home page's opener):
//   onOpenTab({.id = "clientes", .title = "Clientes", .appBarTitle = "Listado de Clientes",
//              .icon = "groups", .content = [] { return createView("clientes"); }});
// The content is made only when no tab with that id is open.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

// Makes a tab's view when the tab is opened.
using ViewFactory = std::function<QWidget*()>;

struct TabRequest {
  QString id;
  QString title;
  QString appBarTitle;
  QString icon;  // Material icon name (widgets/icons.h)
  ViewFactory content;
};

// The home page's operation that opens a view as a tab, or selects the open
// tab with the same id.
using OpenTabFn = std::function<void(const TabRequest&)>;

struct AppTabItem {
  QString id;
  QString title;
  QString appBarTitle;
  QString icon;
  QPointer<QWidget> content;
  bool isClosable = true;
};

// The chip of one tab ("tab_" + id): icon, title (at most 160 wide, one line,
// cut with an ellipsis) and, for a closable tab, a small close button
// ("tab_" + id + "_close").
class TabChip : public QWidget {
  Q_OBJECT

 public:
  TabChip(const AppTabItem& item, bool selected, QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  QString title() const { return title_; }
  QToolButton* closeButton() const { return close_; }

 signals:
  void clicked();
  void closeClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
  bool hovered_ = false;
  QString title_;
  QToolButton* close_ = nullptr;
};
