// What the owner and feature link dialogs of a property share: the title row
// (an icon in a tinted square, the title on one line cut with an ellipsis,
// the action button 36 pixels high), the content area (a progress indicator
// while loading, the grey empty text, or a card with the table whose heading
// row is in the brand colour), and the text button that closes the dialog.
//
// Object names: "linksTitle", "linksAction", "linksLoading", "linksEmpty",
// "linksTable", "linksClose". User-interface thread only.
#pragma once

#include <QStringList>

#include "widgets/modal_dialog.h"

class ElidedLabel;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

class PropertyLinksDialog : public ModalDialog {
  Q_OBJECT
 public:
  struct Look {
    QString icon;
    QString title;
    QString actionIcon;
    QString actionText;
    QString emptyText;
    QStringList headings;
    int desktopHeight = 380;
    int otherHeight = 380;
    QString closeText;
  };

  bool isLoading() const { return loading_; }
  QTableWidget* table() const { return table_; }
  QPushButton* actionButton() const { return action_; }

 signals:
  // A load of the rows has been applied.
  void rowsLoaded();

 protected:
  PropertyLinksDialog(QWidget* parent, const Look& look);

  void showLoading();
  // `rows` rows of cells; the last column holds the row's buttons.
  void showRows(const QList<QStringList>& rows, const std::function<QList<QToolButton*>(int row)>& buttons);
  QToolButton* rowButton(const QString& name, const QString& icon, const QColor& color,
                         const QString& tooltip);

 private:
  bool loading_ = true;
  ElidedLabel* title_;
  QPushButton* action_;
  QStackedWidget* body_;
  QWidget* loadingPage_;
  QLabel* empty_;
  QWidget* tableCard_;
  QTableWidget* table_;
};
