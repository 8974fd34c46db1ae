// The table of the overdue and of the upcoming instalments: one model over
// the rows of a load (nothing copied; the search keeps a list of indexes),
// and one delegate that paints the tags, the two-line client cell and the
// "Gestionar" button of each row (no widget per row).
//
// Usage:
//   auto* model = new CuotasModel(CuotasModel::Vencidas, this);
//   model->setRows(split, split->vencidas.size(), "garc");
//   auto* delegate = new CuotaCellDelegate(view);
//   connect(delegate, &CuotaCellDelegate::manageClicked, this, [model](int row) { model->cuotaAt(row); });
//
// User-interface thread only.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <memory>
#include <vector>

#include "dashboard/dashboard_data.h"

namespace dashboard {

class CuotasModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Kind { Vencidas, PorVencer };
  enum Column { Cuota, Operacion, Cliente, Vencimiento, Dias, Monto, Accion, ColumnCount };
  enum Role {
    SubTextRole = Qt::UserRole + 1,  // the operation's tag, the client's phone line
    AccentRole,                      // colour of a tag
  };

  explicit CuotasModel(Kind kind, QObject* parent = nullptr);

  // The first `count` rows of the kind's list that pass `query` (trimmed,
  // lower case).
  void setRows(std::shared_ptr<const CuotaSplit> split, int count, const QString& query);
  // The header's texts follow the language in force.
  void retranslate();

  // The width a column takes at least; the client column also takes what
  // the viewport leaves over (see fitColumns).
  static int columnWidth(int column);

  const DashboardCuota& cuotaAt(int row) const;
  const CuotaOperation& operationAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const std::vector<DashboardCuota>& list() const;
  int sourceRow(int row) const { return filtered_ ? shown_[row] : row; }

  Kind kind_;
  std::shared_ptr<const CuotaSplit> split_;
  int count_ = 0;
  bool filtered_ = false;
  std::vector<int> shown_;
};

// Sets the columns of a table over a CuotasModel to their widths, the
// client column widened to fill the viewport: the table is never narrower
// than its page, and a narrower page scrolls it sideways instead of
// squeezing the client names. Call again when the viewport is resized.
void fitColumns(QTableView* table);

class CuotaCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Where the manage button lies in a cell of the action column.
  static QRect buttonRect(const QRect& cell);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 signals:
  void manageClicked(int row);
};

}  // namespace dashboard
