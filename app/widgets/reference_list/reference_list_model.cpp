/*
 * Serves the rows of a RowStore as a flat table and orders them through a proxy by the store's own
 * comparison. The heading list decides the column count, and its last entry is the column of
 * buttons, which has no cell data. The proxy gives source rows straight to compare, so sorting
 * does not go through data().
 */
#include "widgets/reference_list/reference_list_model.h"

namespace reflist {

ReferenceListModel::ReferenceListModel(QObject* parent) : QAbstractTableModel(parent) {
  buttons_.kind = ptable::Kind::Buttons;
}

void ReferenceListModel::setLooks(QList<ptable::ColumnLook> looks) { looks_ = std::move(looks); }

void ReferenceListModel::setRows(std::shared_ptr<const RowStore> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void ReferenceListModel::setHeadings(const QStringList& headings) {
  // Columns are counted from the headings, so a different number needs a full reset. With the same
  // number only the header is announced as changed, and the views need not start over.
  if (headings.size() != headings_.size()) {
    beginResetModel();
    headings_ = headings;
    endResetModel();
    return;
  }
  headings_ = headings;
  if (!headings_.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(headings_.size()) - 1);
}

int ReferenceListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !rows_) return 0;
  return rows_->size();
}

int ReferenceListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(headings_.size());
}

QVariant ReferenceListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !rows_ || index.row() >= rows_->size()) return {};
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() >= optionsColumn()) return {};
      return rows_->cell(index.row(), index.column());
    case ptable::CellRole:
      if (index.column() >= optionsColumn()) return {};
      return QVariant::fromValue(rows_->cellContent(index.row(), index.column()));
    case SourceRowRole:
      return index.row();
    default:
      return {};
  }
}

QVariant ReferenceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= headings_.size()) return {};
  if (role == Qt::DisplayRole) return headings_.at(section);
  if (role == ptable::LookRole) {
    if (section >= optionsColumn()) return QVariant::fromValue(&buttons_);
    // The pointer aims into looks_, so it holds only until setLooks replaces the list, which sends
    // no signal.
    if (section < looks_.size()) return QVariant::fromValue(&looks_.at(section));
  }
  return {};
}

ReferenceSortProxy::ReferenceSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
  setDynamicSortFilter(true);
}

bool ReferenceSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  auto* model = static_cast<const ReferenceListModel*>(sourceModel());
  const RowStore* rows = model ? model->rows() : nullptr;
  // False both ways round means equal, and the stable sort then leaves such rows in loaded order.
  if (!rows || left.column() >= model->optionsColumn()) return false;
  return rows->compare(left.row(), right.row(), left.column()) < 0;
}

}  // namespace reflist
