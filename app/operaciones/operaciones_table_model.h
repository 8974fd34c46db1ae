// The rows of the operations list as one item model, read by the desktop
// table and the mobile cards, and the painting of both.
//
// The model holds the loaded rows and the order shown (indices into them);
// display texts are made in data() for the cells painted. Each index carries
// its row's place in the loaded rows under SourceRowRole (the role the list
// pattern's button delegates read). User-interface thread only.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

#include "db/sqlite_executor.h"
#include "widgets/reference_list/reference_list_delegates.h"

class OperacionesTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Numero, Fecha, TipoOpe, TipoVen, Cliente, Moneda, Valor, Plan, Opciones, ColumnCount };
  enum Role {
    SourceRowRole = Qt::UserRole + 1,  // the list pattern's role of the same meaning
    DocRole,                           // the client's document line under the name
    KindRole,  // TipoOpe / TipoVen column: the stored word's kind (rental, instalments)
  };

  explicit OperacionesTableModel(QObject* parent = nullptr);

  // Replaces the rows shown (a reset).
  void setRows(std::shared_ptr<const db::Rows> rows, std::vector<int> order);
  void setLanguage(const QString& lang);
  void setSort(int column, bool ascending);

  const QVariantMap& rowAt(int shownRow) const { return rows_->at(order_.at(shownRow)); }
  int sourceRow(int shownRow) const { return order_.at(shownRow); }

  // The cell texts, as the table shows them.
  QString cellText(const QVariantMap& row, int column) const;
  QString valueText(const QVariantMap& row) const;
  QString planText(const QVariantMap& row) const;
  QString tipoOpeText(const QVariantMap& row) const;
  QString tipoVenText(const QVariantMap& row) const;
  static bool isRental(const QVariantMap& row);
  static bool isInstalments(const QVariantMap& row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::shared_ptr<const db::Rows> rows_;
  std::vector<int> order_;
  QString lang_ = QStringLiteral("es");
  int sortColumn_ = -1;
  bool ascending_ = true;
};

// The data cells: chips, the bold number and value, the client's two lines.
class OperacionCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// One card per operation, the row buttons at its foot on the right.
class OperacionCardDelegate : public reflist::ButtonRowDelegate {
  Q_OBJECT
 public:
  OperacionCardDelegate(const OperacionesTableModel* model, QObject* parent = nullptr);
  void setLabels(QString valueLabel, QString planLabel) {
    valueLabel_ = std::move(valueLabel);
    planLabel_ = std::move(planLabel);
  }
  QRect buttonRect(const QRect& item, const QString& id) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  QRect cardRect(const QRect& item) const;
  const OperacionesTableModel* model_;
  QString valueLabel_;
  QString planLabel_;
};

// A rounded chip of text in `fg` on `bg`, its left edge at `left`, centred
// on `centerY`; returns its width.
int paintChip(QPainter* painter, int left, int centerY, const QString& text, const QColor& fg,
              const QColor& bg, int pixelSize = 12);
