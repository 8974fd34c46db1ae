// The two delegates of the painted tables: one for every cell of a table
// (its look read from the model's LookRole, its contents from CellRole) and
// one for the cards of the narrow windows (CardRole). No widget per row:
// the buttons are painted and hit-tested here, and a click on one, on a
// Button cell or on a clickable cell is reported through setActivated()
// with the row's place in the loaded rows and the id ("edit", "status"...).
//
//   auto* cells = new ptable::CellDelegate(table);
//   cells->setButtons({{"edit", "edit", AppTheme::editAction(), "Modificar"}, ...});
//   cells->setActivated([this](int row, const QString& id, const QPoint&) { act(row, id); });
//   table->setItemDelegate(cells);
//
// elementRects() tells where the pieces of a painted cell or card lie, as
// they are painted (for checks that none overlaps another or leaves its
// cell). User-interface thread only.
#pragma once

#include "widgets/painted_table/table_card.h"
#include "widgets/painted_table/table_cell.h"
#include "widgets/reference_list/reference_list_delegates.h"

namespace ptable {

class CellDelegate : public reflist::ButtonRowDelegate {
  Q_OBJECT
 public:
  using ButtonRowDelegate::ButtonRowDelegate;

  // The width of the row buttons: the buttons column's contents.
  int buttonsWidth() const;
  // Where a row button lies in a cell of the buttons column.
  QRect buttonRect(const QRect& cell, const QString& id) const override;
  // The width below which the cell never gives way (table_cell.h's leastWidth).
  int leastWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  // The pieces of the cell as painted, in the view's viewport coordinates.
  QList<QRect> elementRects(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
};

class CardDelegate : public reflist::ButtonRowDelegate {
  Q_OBJECT
 public:
  explicit CardDelegate(CardLook look, QObject* parent = nullptr);

  const CardLook& look() const { return look_; }
  QRect buttonRect(const QRect& item, const QString& id) const override;
  // Where the top line's clickable tag of a card lies (empty when it has none).
  QRect clickRect(const QRect& item, const QModelIndex& index) const;
  QList<QRect> elementRects(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  CardLook look_;
};

}  // namespace ptable
