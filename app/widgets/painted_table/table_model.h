// One item model for every painted table: a screen declares its columns
// (heading, look, the cell of a row, what a click on it means) and its card,
// and gives the model its loaded rows with the order they are shown in. The
// model keeps the rows as they were loaded (nothing copied); cells and cards
// are made in data() for what is painted.
//
//   using Model = ptable::TableModelOf<QVariantMap>;
//   auto* model = new Model({
//       {{"Fecha", "Date", "Data"}, dateLook, [](const QVariantMap& r) { return
//       ptable::Cell{r["Fecha"].toString()}; }},
//       {{"Opciones", "Options", "Opções"}, ptable::buttonsLook(), {}},
//   }, cardOf, this);
//   model->setRows(rows, shownIndexes);        // rows: std::shared_ptr<const QList<QVariantMap>>
//   table->setModel(model);  ptable::keepFitted(table);
//
// Roles: Qt::DisplayRole (the cell's text), Qt::ToolTipRole, and the kit's
// SourceRowRole, CellRole, CardRole; a heading answers LookRole. Headings
// follow the language in force (retranslate() after a change); the sorted
// column's heading ends in an arrow. User-interface thread only.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "widgets/painted_table/table_card.h"
#include "widgets/painted_table/table_cell.h"
#include "widgets/reference_list/reference_list_spec.h"

namespace ptable {

using reflist::Text3;

template <typename Row>
struct Column {
  using CellOf = std::function<Cell(const Row&)>;
  Column(Text3 heading_, ColumnLook look_, CellOf cell_, QString clickId_ = QString())
      : heading(std::move(heading_)),
        look(std::move(look_)),
        cell(std::move(cell_)),
        clickId(std::move(clickId_)) {}
  Text3 heading;
  ColumnLook look;
  CellOf cell;      // none for the buttons column
  QString clickId;  // a click on the cell is reported with this id; empty: none
};

// The look of the column of row buttons (its buttons are the cell delegate's).
ColumnLook buttonsLook();

class TableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The arrow after the heading of the column sorted by (-1: none).
  void setSort(int column, bool ascending);
  // Headings and cells anew, in the language in force.
  void retranslate();
  // A shown row's place in the loaded rows.
  int sourceRow(int shownRow) const { return ordered_ ? order_[size_t(shownRow)] : shownRow; }
  // What a click on a cell of the column means; empty for none.
  virtual QString clickId(int column) const = 0;
  virtual Cell cellAt(int shownRow, int column) const = 0;
  virtual CardContent cardAt(int shownRow) const = 0;

 protected:
  using QAbstractTableModel::QAbstractTableModel;
  virtual QString heading(int column) const = 0;
  virtual const ColumnLook& look(int column) const = 0;
  virtual int columns() const = 0;
  // Within a reset: `count` rows shown in their order, or those of `order`.
  void setShown(int count, std::optional<std::vector<int>> order);

 private:
  int count_ = 0;
  bool ordered_ = false;
  std::vector<int> order_;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

// `Rows` is the container of the loaded rows: any type with size() and an
// operator[] that gives a Row (or a view of one, made on the spot).
template <typename Row, typename Rows = QList<Row>>
class TableModelOf final : public TableModel {
 public:
  using CardOf = std::function<CardContent(const Row&)>;

  TableModelOf(QList<Column<Row>> columns, CardOf card, QObject* parent = nullptr)
      : TableModel(parent), columns_(std::move(columns)), card_(std::move(card)) {}

  // Shows every row of `rows` in its order, or the rows at `shown` (indexes
  // into `rows`) in that order.
  void setRows(std::shared_ptr<const Rows> rows, std::optional<std::vector<int>> shown = std::nullopt) {
    beginResetModel();
    rows_ = std::move(rows);
    setShown(rows_ ? int(rows_->size()) : 0, std::move(shown));
    endResetModel();
  }

  const Rows* rows() const { return rows_.get(); }
  std::shared_ptr<const Rows> sharedRows() const { return rows_; }
  // The row (or, for a container of views, the view of the row) shown at that place.
  decltype(auto) rowAt(int shownRow) const { return (*rows_)[sourceRow(shownRow)]; }

  QString clickId(int column) const override { return columns_.at(column).clickId; }
  Cell cellAt(int shownRow, int column) const override {
    const Column<Row>& c = columns_.at(column);
    return c.cell ? c.cell(rowAt(shownRow)) : Cell();
  }
  CardContent cardAt(int shownRow) const override { return card_ ? card_(rowAt(shownRow)) : CardContent(); }

 protected:
  QString heading(int column) const override { return columns_.at(column).heading.now(); }
  const ColumnLook& look(int column) const override { return columns_.at(column).look; }
  int columns() const override { return int(columns_.size()); }

 private:
  QList<Column<Row>> columns_;
  CardOf card_;
  std::shared_ptr<const Rows> rows_;
};

}  // namespace ptable
