// Pieces shared by the backup and about screens: their dialogs (an icon
// beside a bold title, a body, and one row of buttons at the foot,
// right-aligned), labels, and cards.
//
// Usage:
//   auto* d = new ToolDialog(this, "restoreErrorDialog", "error", AppTheme::danger(), "Error al Restaurar");
//   d->body()->addWidget(new QLabel(...));
//   d->addButton("restoreErrorClose", "Cerrar", "text", QDialog::Rejected);
//   d->open();
//
// The object name of the title is "<name>Title". Deleted when closed.
// Call from the user-interface thread only.
#pragma once

#include <QColor>
#include <QLabel>

#include "widgets/app_theme.h"
#include "widgets/elided_label.h"  // one line cut with an ellipsis
#include "widgets/modal_dialog.h"

class ButtonRow;
class QHBoxLayout;
class QScrollArea;
class QPushButton;
class QVBoxLayout;
class ShadowCard;

// A label of plain text that wraps; with a text style of the theme's values.
QLabel* toolLabel(const QString& text, const QString& objectName = {});
QLabel* styledLabel(const QString& text, const AppTheme::Text& style, const QString& objectName = {});
// An icon of `size` logical pixels.
QLabel* iconLabel(const QString& icon, const QColor& color, int size);
// The shared card with the theme's shadow, named.
ShadowCard* toolCard(const QString& objectName);
// A card whose first row is `icon` beside a bold title of `titlePt` points
// ("<titleName>"); the layout below it, for the card's content.
QVBoxLayout* headedCard(ShadowCard* card, QWidget* icon, const QString& title, const QString& titleName,
                        qreal titlePt, const QColor& titleColor);

// A page that scrolls, holding a column at most `maxWidth` wide, centred:
// the scroll area ("<name>Scroll"), its page ("<name>Page") and the
// column's layout ("<name>Column").
struct ScrollingColumn {
  QScrollArea* scroll;
  QWidget* page;
  QVBoxLayout* column;
};
ScrollingColumn scrollingColumn(const QString& name, int maxWidth);

class ToolDialog : public ModalDialog {
  Q_OBJECT

 public:
  ToolDialog(QWidget* parent, const QString& objectName, const QString& icon, const QColor& iconColor,
             const QString& title, OutsideClick outsideClick = ClosesOnOutsideClick);

  QVBoxLayout* body() const { return body_; }
  // A button of the foot row (style class `variant`) that closes the dialog
  // with `result`: the first closing with Accepted is the primary button
  // (Enter), the first closing with Rejected the cancel button (Escape).
  QPushButton* addButton(const QString& objectName, const QString& text, const QString& variant, int result);

  // Side margins for the window: 40 on desktop-class windows, 12 otherwise.
  static int sideMargin(const QWidget* anyWidget);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QVBoxLayout* body_;
  ButtonRow* buttons_;
};
