// Painting of the reference list rows: the cards of the narrow list and the
// row of icon buttons that they and the painted tables (widgets/painted_table/)
// share. No widget per row:
// buttons are painted and hit-tested by the delegates.
// User-interface thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QStyledItemDelegate>

#include <functional>

namespace reflist {

class RowStore;

// One painted icon button.
struct IconButton {
  QString id;  // "edit", "delete" or the member's action id
  QString icon;
  QColor color;
  QString tooltip;
};

// Called with the row's index in the loaded rows, the button id (or "open"
// for a tap elsewhere on a card) and the button's position on the screen.
using RowActivated = std::function<void(int sourceRow, const QString& id, const QPoint& globalPos)>;

// A delegate with a row of painted icon buttons in every item: paints them,
// shows their tooltips and reports a click on one.
class ButtonRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void setButtons(QList<IconButton> buttons) { buttons_ = std::move(buttons); }
  void setActivated(RowActivated activated) { activated_ = std::move(activated); }

  // Where a button lies in an item's rect; an empty rect when there is no such button.
  virtual QRect buttonRect(const QRect& item, const QString& id) const = 0;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void paintButtons(QPainter* painter, const QRect& item) const;
  // The button under a click release in the item, or none (with `released` false
  // for any other event).
  const IconButton* buttonAt(QEvent* event, const QRect& item, QPoint* pos, bool* released) const;
  void activate(const QStyleOptionViewItem& option, const QModelIndex& index, const QString& id, const QPoint& at);

  QList<IconButton> buttons_;
  RowActivated activated_;
};

// One card per row; a click off the buttons is reported as "open".
class CardDelegate : public ButtonRowDelegate {
  Q_OBJECT
 public:
  CardDelegate(std::function<const RowStore*()> rows, QObject* parent = nullptr);
  // Whether the member paints a body of its own (its height per row from the rows).
  void setBody(bool hasBody, bool divider) {
    hasBody_ = hasBody;
    bodyDivider_ = divider;
  }

  // The weight of the main line: bold, or semi-bold for lists that ask for it.
  void setTitleWeight(QFont::Weight weight) { titleWeight_ = weight; }
  QFont titleFont() const;

  QRect buttonRect(const QRect& item, const QString& id) const override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  QRect cardRect(const QRect& item) const;
  int topHeight(int row) const;
  int linesHeight(int row, int width) const;

  std::function<const RowStore*()> rows_;
  bool hasBody_ = false;
  bool bodyDivider_ = true;
  QFont::Weight titleWeight_ = QFont::Bold;
};

// Paints a Material icon by name, centred in the rect.
void paintIcon(QPainter* painter, const QRect& rect, const QString& name, const QColor& color, int pixelSize);

}  // namespace reflist
