// The rows of the invoice list as one item model read by the table and the
// card list, and the painting of their cells and cards (type and payment
// badges, two-line cells, the card layout). No widget per row: 50 000
// invoices open and scroll at once. User-interface thread only.
#pragma once

#include "clientes/factura_row.h"
#include "widgets/reference_list/reference_list_delegates.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <memory>

class FacturaListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Role {
    SourceRowRole = Qt::UserRole + 1,  // index into the loaded rows (the options delegate reads it)
  };
  using Rows = std::shared_ptr<const QList<FacturaRow>>;

  explicit FacturaListModel(QObject* parent = nullptr);

  // Replaces what is shown: `shown` are indices into `rows`.
  void setRows(Rows rows, QList<int> shown);
  void retranslate();  // headings and texts in the language in force

  const FacturaRow& row(int shownRow) const { return rows_->at(shown_.at(shownRow)); }
  int sourceRow(int shownRow) const { return shown_.at(shownRow); }
  const QList<FacturaRow>* rows() const { return rows_.get(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Texts of a row, in the language in force.
  static QString tipoBadge(const FacturaRow& r);
  static QString estadoBadge(const FacturaRow& r);
  static QString estadoLine(const FacturaRow& r);     // "fecha • metodo" of a paid invoice
  static QString estadoTooltip(const FacturaRow& r);
  static QString totalText(const FacturaRow& r);      // "1.815,00"

 private:
  Rows rows_;
  QList<int> shown_;
  QStringList headings_;
};

// The table's data cells: badges and two-line cells.
class FacturaCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// One card per invoice (the narrow layout); a tap on the payment badge is
// reported as "estado", the buttons as "edit", "print" and "delete".
class FacturaCardDelegate : public reflist::ButtonRowDelegate {
  Q_OBJECT
 public:
  explicit FacturaCardDelegate(const FacturaListModel* model, QObject* parent = nullptr);
  QRect buttonRect(const QRect& item, const QString& id) const override;
  // Where the payment badge of the card lies.
  QRect estadoRect(const QRect& item, const FacturaRow& row) const;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  QRect cardRect(const QRect& item) const;

  const FacturaListModel* model_;
};
