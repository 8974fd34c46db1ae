// The invoices screen (the tab "facturas"): every invoice header with its
// client, narrowed by a search text and a date range and sorted by any
// column in memory; the place from which invoices are created and edited
// (FacturacionFormDialog), printed, marked paid or pending again, and deleted.
//
// What it does:
//   - Load: getFacturaRows(); while a load runs a progress indicator stands in
//     place of the whole card. Loads may overlap: only the newest one's rows
//     are shown. Search, dates and sort survive every reload. A failed load
//     shows "Error al cargar las facturas: " and the error in red; the rows
//     shown stay.
//   - Filter bar: every change of the search text filters; the date fields
//     open a date picker and have a clear button; "Filtrar" filters again.
//   - Table (768 wide and more) or cards (narrower). A heading sorts
//     ascending, again descending; "Opciones" never sorts.
//   - The payment cell (or the card's payment badge) records a payment of a
//     pending invoice or reverts a paid one; row buttons edit, print, delete.
//     While a write runs the rows take no clicks. A write that changes no row
//     is a failure.
//
// Object names: "facturaList", "listTitle", "loadingIndicator",
// "searchField", "clearSearch", "startDateField", "clearStartDate",
// "endDateField", "clearEndDate", "filterButton", "newButton", "listBody",
// "emptyText", "listTable", "cardList". Row buttons are painted: find them
// with buttonRect(shownRow, id) on bodyViewport() ("edit", "print",
// "delete", "estado"). loadFinished() and writeFinished() tell a test when
// to look. User-interface thread only.
#pragma once

#include <QDate>
#include <QWidget>
#include <memory>
#include <optional>

#include "clientes/factura_row.h"
#include "clientes/facturacion_cab_model.h"
#include "clientes/facturacion_list_filter.h"
#include "clientes/facturacion_list_table.h"

class QListView;
class QTableView;
namespace ptable {
class CardDelegate;
class CellDelegate;
class DatedListFrame;
}  // namespace ptable

class FacturacionListView : public QWidget {
  Q_OBJECT
 public:
  explicit FacturacionListView(QWidget* parent = nullptr);
  ~FacturacionListView() override;

  bool isLoading() const { return _isLoading; }
  // The rows in the order shown.
  QList<FacturaRow> shownRows() const;
  std::optional<int> sortColumn() const { return _sortColumnIndex; }
  bool sortAscending() const { return _sortAscending; }
  // Where a row's painted button lies on the body shown, in its viewport's
  // coordinates ("edit", "print", "delete", "estado").
  QRect buttonRect(int shownRow, const QString& id) const;
  QWidget* bodyViewport() const;

  void _loadAllFacturas();
  void _applyFiltersAndSort();
  void _onSort(int column, bool ascending);
  void _showFacturaFormDialog(const std::optional<FacturacionCab>& factura);
  void _printFactura(const FacturaRow& row);
  void _togglePagoStatus(const FacturaRow& row);
  void _deleteFactura(qint64 facturaid);

 signals:
  void loadFinished();
  // A payment, reversal or delete has ended (done, failed or cancelled).
  void writeFinished();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildUi();
  void redraw();
  void retranslate();
  void activated(int sourceRow, const QString& id);
  void setBusy(bool busy);
  void registerPago(const FacturaRow& row);
  void revertPago(const FacturaRow& row);

  std::shared_ptr<const QList<FacturaRow>> _allFacturas;
  bool _isLoading = true;
  bool busy_ = false;
  int loadSeq_ = 0;
  QString _searchText;
  std::optional<QDate> _startDate;
  std::optional<QDate> _endDate;
  std::optional<int> _sortColumnIndex;
  bool _sortAscending = true;

  facturas::Model* model_;
  ptable::DatedListFrame* frame_ = nullptr;
  QTableView* table_ = nullptr;
  QListView* cards_ = nullptr;
  ptable::CellDelegate* cells_ = nullptr;
  ptable::CardDelegate* cardDelegate_ = nullptr;
};
