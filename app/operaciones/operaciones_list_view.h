// The operations tab: every sale and rental with its client, narrowed by a
// search text and a date range and sorted by any column, all in memory over
// the rows of one load; the row actions edit, print the contract, manage the
// instalments and delete.
//
// While a load runs the card shows only a progress indicator. A load that a
// newer one overtook is dropped. A failed load shows its error on the message
// bar (the rows already shown stay). The search, the dates and the sort
// survive reloads.
//
// Object names for tests: "searchField", "clearSearchButton", "startDateField",
// "endDateField", "clearStartDate", "clearEndDate", "filterButton",
// "newOperacionButton", "loadingIndicator", "emptyText",
// "loadErrorText", "operacionesTable",
// "operacionesCards", "listTitle". Row buttons are painted: buttonRect(row,
// id) on bodyViewport() with the ids "edit", "print", "cuotas", "delete".
// User-interface thread only.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "db/sqlite_executor.h"
#include "operaciones/operacion_cab_model.h"
#include "operaciones/operaciones_filter.h"
#include "operaciones/operaciones_table.h"

class QListView;
class QTableView;

namespace ptable {
class CardDelegate;
class CellDelegate;
class DatedListFrame;
}  // namespace ptable

class OperacionesListView : public QWidget {
  Q_OBJECT
 public:
  explicit OperacionesListView(QWidget* parent = nullptr);
  ~OperacionesListView() override;

  bool isLoading() const { return _isLoading; }
  // The rows shown, in the order shown.
  QList<QVariantMap> filteredOperaciones() const;
  const db::Rows& allOperaciones() const { return *_allOperaciones; }
  std::optional<int> sortColumn() const { return _query.sortColumn; }
  bool sortAscending() const { return _query.ascending; }

  void _loadAllOperaciones();
  void _applyFiltersAndSort();
  void _onSort(int column, bool ascending);
  void _showOperacionFormDialog(const std::optional<OperacionCab>& operacion = std::nullopt);
  void _openCuotasDialog(const QVariantMap& row);
  void _printOperacion(const QVariantMap& row);
  void _deleteOperacion(qint64 codigoCon);

  // Sets a bound of the date range (none clears it) and applies the filters.
  void setStartDate(const std::optional<QDate>& date);
  void setEndDate(const std::optional<QDate>& date);

  QRect buttonRect(int shownRow, const QString& id) const;
  QWidget* bodyViewport() const;

 signals:
  // A load's rows have been applied, or its failure shown.
  void loadFinished();
  // A delete has ended (done or failed).
  void deleteFinished();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString _tr(const QString& key) const;
  void buildUi();
  void retranslate();
  void redraw();
  void onHeaderClicked(int section);
  void activated(int sourceRow, const QString& id);

  std::shared_ptr<const db::Rows> _allOperaciones;
  std::unique_ptr<OperacionesFilter> filter_;
  bool _isLoading = true;
  OperacionesQuery _query;
  quint64 loadSerial_ = 0;

  ptable::DatedListFrame* frame_ = nullptr;
  bool loadFailed_ = false;  // the error shows in place of the rows
  QTableView* table_ = nullptr;
  QListView* cards_ = nullptr;
  opstable::Model* model_ = nullptr;
  ptable::CellDelegate* cells_ = nullptr;
  ptable::CardDelegate* cardDelegate_ = nullptr;
};
