// Draws a list's rows as entries of a picker: a main line (the item's text)
// and, when the item has one, a second, smaller grey line below it; before
// them a small circular badge (a short text such as "#5") or the item's
// icon; after them, when asked for, a trailing arrow. Long lines are cut with
// an ellipsis. Rows are white, the hovered or selected one tinted, with a thin
// line between them.
//
// Usage:
//   list->setItemDelegate(new EntryRowDelegate(list));
//   item->setText("#5 - Alquiler");
//   item->setData(EntryRowDelegate::SubtitleRole, "Código: 5 | Impuesto: 10.0%");
//   item->setData(EntryRowDelegate::BadgeRole, "#5");
//   item->setData(EntryRowDelegate::ArrowRole, true);
//
// A row is as high as its item's size hint, else 50 with a second line and
// 36 without. User-interface thread only.
#pragma once

#include <QStyledItemDelegate>

class EntryRowDelegate : public QStyledItemDelegate {
 public:
  enum Role { SubtitleRole = Qt::UserRole + 100, BadgeRole, ArrowRole };

  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
