// The bar at the top of a screen: primary colour, white title (18 pt,
// semi-bold, one line cut with an ellipsis), an optional button before the
// title and action buttons after it.
//
// Usage:
//   auto* bar = new AppBar(this);
//   bar->setTitle("Listado de Clientes");
//   bar->setLeading(AppBar::iconButton("menu", "Menú", "menuButton"));
//   bar->addAction(AppBar::iconButton("dashboard", "Ir al Dashboard", "goDashboardButton"));
#pragma once

#include <QFrame>
#include <QString>

class QHBoxLayout;
class QLabel;
class QToolButton;

class AppBar : public QFrame {
  Q_OBJECT

 public:
  explicit AppBar(QWidget* parent = nullptr);

  void setTitle(const QString& title);
  QString title() const { return fullTitle_; }
  void setLeading(QWidget* widget);  // replaces any earlier one; null removes it
  void addAction(QWidget* widget);
  void setShadow(bool on);

  // A flat white icon button for the bar.
  static QToolButton* iconButton(const QString& icon, const QString& tooltip, const QString& objectName);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  QHBoxLayout* row_;
  QLabel* title_;
  QWidget* leading_ = nullptr;
  QString fullTitle_;
};
