/*
 * Answers a view's questions about the rows being shown: counts, the value of a cell for each
 * role, and headings with the sort arrow. Columns, cells and cards come from the subclass through
 * virtual calls, while this half keeps the count and the order that sourceRow() uses.
 */
#include "widgets/painted_table/table_model.h"

namespace ptable {

ColumnLook buttonsLook() {
  ColumnLook look;
  look.kind = Kind::Buttons;
  look.width = Width::Keeps;
  return look;
}

int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

int TableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns(); }

// Emits nothing, so the caller must wrap it in a model reset. Given an order, `count` is ignored:
// 100 loaded rows with order {4, 2} show two rows, and shown row 0 is loaded row 4. An empty order
// shows nothing, unlike no order at all.
void TableModel::setShown(int count, std::optional<std::vector<int>> order) {
  ordered_ = order.has_value();
  order_ = ordered_ ? std::move(*order) : std::vector<int>();
  count_ = ordered_ ? int(order_.size()) : count;
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count_) return {};
  switch (role) {
    case Qt::DisplayRole:
      return cellAt(index.row(), index.column()).text;
    case Qt::ToolTipRole: {
      const QString tip = cellAt(index.row(), index.column()).tooltip;
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case SourceRowRole:
      return sourceRow(index.row());
    case CellRole:
      return QVariant::fromValue(cellAt(index.row(), index.column()));
    case CardRole:
      return QVariant::fromValue(cardAt(index.row()));
    default:
      return {};
  }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns()) return {};
  if (role == LookRole) return QVariant::fromValue(&look(section));
  if (role != Qt::DisplayRole) return {};
  QString text = heading(section);
  if (section == sortColumn_) text += ascending_ ? QStringLiteral("  ▲") : QStringLiteral("  ▼");
  return text;
}

void TableModel::setSort(int column, bool ascending) {
  sortColumn_ = column;
  ascending_ = ascending;
  // Without columns the last section would be -1, so no signal goes out.
  if (columns() > 0) emit headerDataChanged(Qt::Horizontal, 0, columns() - 1);
}

void TableModel::retranslate() {
  if (columns() == 0) return;
  emit headerDataChanged(Qt::Horizontal, 0, columns() - 1);
  if (count_ > 0) emit dataChanged(index(0, 0), index(count_ - 1, columns() - 1));
}

}  // namespace ptable
