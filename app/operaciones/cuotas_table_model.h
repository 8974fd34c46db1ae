// The instalments of the instalments dialog as one item model, read by its
// table and its cards, and the painting of both. data() makes the texts of
// the cells painted; the status of each row is worked out against the
// "today" the dialog gives. User-interface thread only.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "operaciones/cuota_rules.h"
#include "widgets/reference_list/reference_list_delegates.h"

class CuotasTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Id, Numero, FechaCuo, FechaVen, FechaPay, Monto, Estado, Opciones, ColumnCount };
  enum Role {
    SourceRowRole = Qt::UserRole + 1,  // the list pattern's role of the same meaning
    StatusRole,                        // CuotaRules::Status as an int
    SecondLineRole,                    // the payment cell's line under the date
  };

  explicit CuotasTableModel(QObject* parent = nullptr);

  void setRows(QList<QVariantMap> rows, const QDate& today);
  void setCurrency(const QString& code) { currency_ = code; }
  const QList<QVariantMap>& rows() const { return rows_; }
  const QVariantMap& rowAt(int row) const { return rows_.at(row); }
  CuotaRules::Status statusAt(int row) const;
  QDate today() const { return today_; }

  // "15.000,00 USD": the dialog's amount format.
  QString money(double amount) const;
  // "Cuota 3 / 12".
  QString numberLine(const QVariantMap& row) const;
  static QString statusText(CuotaRules::Status status);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QList<QVariantMap> rows_;
  QDate today_;
  QString currency_ = QStringLiteral("USD");
  qint64 shown_ = 0;
};

// The data cells of the table: the number circle, the red overdue date, the
// payment cell, the bold amount and the status chip.
class CuotaCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// One card per instalment on narrow windows; the status chip ("status") and
// the edit, print and delete buttons are its buttons.
class CuotaCardDelegate : public reflist::ButtonRowDelegate {
  Q_OBJECT
 public:
  CuotaCardDelegate(const CuotasTableModel* model, QObject* parent = nullptr);
  QRect buttonRect(const QRect& item, const QString& id) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  const CuotasTableModel* model_;
};

// The status chip's colours and the chip drawn at a place; returns its rect.
QRect paintStatusChip(QPainter* painter, const QPoint& topLeft, CuotaRules::Status status);
