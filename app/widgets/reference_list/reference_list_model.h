// The loaded rows of one reference list screen as one item model, read by
// both the desktop table and the card list, and the proxy that sorts them.
//
// RowStore is the type-erased side of the rows: ReferenceListView<Record>
// gives a RowStoreOf<Record> over its records and its ListSpec. The model
// never touches the database; data() is cheap. Call from the user-interface
// thread only.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <memory>

#include "widgets/painted_table/table_cell.h"

class QPainter;

namespace reflist {

class RowStore {
 public:
  virtual ~RowStore() = default;
  virtual int size() const = 0;
  virtual int columnCount() const = 0;
  virtual QString cell(int row, int column) const = 0;
  // What the table paints in the cell: its text, in a tag where the column has one.
  virtual ptable::Cell cellContent(int row, int column) const = 0;
  // Negative, zero or positive as row a sorts before, with or after row b by
  // the column's sort key.
  virtual int compare(int a, int b, int column) const = 0;
  virtual bool sortable(int column) const = 0;

  virtual QString chip(int row) const = 0;
  virtual QString title(int row) const = 0;
  virtual QString subtitle(int row) const = 0;
  virtual QString badge(int row) const = 0;
  // The secondary lines as (icon, text, max lines); only the non-empty ones.
  struct Line {
    QString icon;
    QString text;
    int maxLines;
  };
  virtual QList<Line> lines(int row) const = 0;
  // The member's own card body: its height for a row (0 without one) and its painting.
  virtual int cardBodyHeight(int row) const = 0;
  virtual void paintCardBody(QPainter* painter, const QRect& rect, int row) const = 0;

  virtual QStringList reportRow(int row) const = 0;
};

class ReferenceListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Role {
    SourceRowRole = ptable::SourceRowRole,  // the row's index in the loaded rows
  };

  explicit ReferenceListModel(QObject* parent = nullptr);

  // Replaces every row (a reset). The headings include the "Opciones" one.
  void setRows(std::shared_ptr<const RowStore> rows);
  void setHeadings(const QStringList& headings);
  // The looks of the data columns (the "Opciones" column's is the kit's buttons look).
  void setLooks(QList<ptable::ColumnLook> looks);

  const RowStore* rows() const { return rows_.get(); }
  // The index of the "Opciones" column: the one after the data columns.
  int optionsColumn() const { return headings_.size() - 1; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::shared_ptr<const RowStore> rows_;
  QStringList headings_;
  QList<ptable::ColumnLook> looks_;
  ptable::ColumnLook buttons_;
};

// Sorts by the member's comparison: a stable sort (QSortFilterProxyModel's),
// reversed for a descending order; the "Opciones" column and columns without
// a sort key compare equal.
class ReferenceSortProxy : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit ReferenceSortProxy(QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace reflist
