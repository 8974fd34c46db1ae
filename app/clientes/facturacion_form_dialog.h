// The dialog in which one invoice is entered or changed: its header (date,
// type, currency, credit terms, client, payment) and its lines, in a wide
// layout (windows 768 wide and more) or a narrow one with two tabs.
//
//   auto* d = new FacturacionFormDialog(this, std::nullopt, [this] { reload(); });   // or the header to edit
//   d->open();
//
// On opening it loads clients, currencies and concepts and, when editing,
// the invoice's lines; nothing can be entered or saved until both loads
// have finished (a progress indicator and no buttons meanwhile). When the
// lines of an edited invoice fail to load, the save is refused with that
// error, so a save never wipes the stored lines. A click outside closes the
// dialog without saving, except while a save runs. The save writes the
// header and all its lines in one transaction; on success it shows
// "Factura guardada correctamente" (or "Factura actualizada correctamente"),
// closes and then runs `onSaved`; on failure it shows "Error al guardar la
// factura: " and the error, and stays open with everything entered.
//
// The dates and credit terms follow FacturacionFechas, the lines and totals
// FacturacionLineas. Object names: "facturaFormDialog", "loadingIndicator",
// "fechaField", "tipoCombo", "monedaCombo", "diasCField", "fechaVenField",
// "clientField", "addClientButton", "fechaPagField", "clearFechaPag",
// "metodoPagoCombo", "nroComprobanteField", "conceptField", "clearConcept",
// "searchConcept", "notaField", "imprimirCombo", "cantidadField",
// "precioField", "addDetailButton", "detailsTable", "detailCards",
// "emptyItems", "totalAmount", "totalTaxAmount", "tabHeaderButton",
// "tabItemsButton", "cancelButton", "saveButton"; combo messages under
// name + "Error". User-interface thread only.
#pragma once

#include "clientes/client_model.h"
#include "clientes/facturacion_cab_model.h"
#include "clientes/facturacion_fechas.h"
#include "clientes/facturacion_lineas.h"
#include "configuraciones/moneda_model.h"
#include "operaciones/concept_model.h"
#include "widgets/modal_dialog.h"

#include <QDate>

#include <functional>
#include <optional>

class CircularProgress;
class FormTextField;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class SuggestionField;

class FacturacionFormDialog : public ModalDialog {
  Q_OBJECT
 public:
  FacturacionFormDialog(QWidget* parent, std::optional<FacturacionCab> factura, std::function<void()> onSaved,
                        const QDate& today = QDate::currentDate());
  ~FacturacionFormDialog() override;

  bool isLoading() const { return _isLoading || (factura_ && !detailsLoaded_); }
  bool isSaving() const { return _isSaving; }
  bool isWide() const { return wide_; }
  const FacturacionFechas& fechas() const { return fechas_; }
  const FacturacionLineas& lineas() const { return lineas_; }
  const std::optional<Client>& selectedClient() const { return _selectedClient; }
  const std::optional<Concept>& selectedConcept() const { return _selectedConcept; }
  // The text of a keyed entry in the language in force (Spanish when missing).
  static QString _tr(const QString& key);

 signals:
  // Both loads have ended (or one failed).
  void loaded();
  // A save has ended, stored or failed.
  void saveFinished(bool stored);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building and layout (facturacion_form_dialog.cpp).
  void buildFields();
  void buildItemFields();
  void relayout();
  QWidget* wideLayout();
  QWidget* narrowLayout();
  void fitToWindow();
  void redraw();
  void redrawDates();
  void setSaving(bool saving);

  // Loading and the header (facturacion_form_dialog.cpp).
  void _loadData();
  void _loadDetails();
  void _addNewClient();
  void chooseClient(const Client& client);
  QList<Client> clientMatches(const QString& text) const;
  void _saveFactura();
  bool validateHeader();

  // Lines (facturacion_form_items.cpp).
  void _showConceptSearchDialog();
  void _addDetail();
  void _editDetail(int index);
  void _removeDetail(int index);
  void _onSortDetails(int column, bool ascending);
  void chooseConcept(const Concept& chosen, bool withRate);
  void redrawItems();
  void redrawTotals();
  QString currencyCode() const;

  std::optional<FacturacionCab> factura_;
  std::function<void()> onSaved_;
  FacturacionFechas fechas_;
  FacturacionLineas lineas_;

  QList<Client> _clients;
  QList<Moneda> _monedas;
  QList<Concept> _concepts;
  QList<Client> clientMatches_;
  QList<Concept> conceptMatches_;
  std::optional<Client> _selectedClient;
  std::optional<Moneda> _selectedMoneda;
  std::optional<Concept> _selectedConcept;
  std::optional<QString> _metodoPago;
  qint64 _imprimir = 1;
  bool _isLoading = true;
  bool dataLoaded_ = false;
  bool detailsLoaded_ = false;
  std::optional<QString> detailsError_;
  bool _isSaving = false;
  std::optional<int> _sortColumnIndex;
  bool _sortAscending = true;
  int _mobileTab = 0;
  bool wide_ = true;
  bool built_ = false;

  // Header fields.
  FormTextField* _dateController;
  QComboBox* tipoCombo_;
  QLabel* tipoError_;
  QComboBox* monedaCombo_;
  QLabel* monedaError_;
  FormTextField* _diasCController;
  FormTextField* _fechaVenController;
  SuggestionField* clientField_;
  QPushButton* addClient_;
  FormTextField* _fechaPagController;
  QAction* clearFechaPag_;
  QAction* fechaPagIcon_;
  QComboBox* metodoCombo_;
  FormTextField* _nroComprobanteController;
  QLabel* diasLabelWide_ = nullptr;

  // Item fields.
  SuggestionField* conceptField_;
  QAction* clearConcept_;
  FormTextField* _notaController;
  QComboBox* imprimirCombo_;
  FormTextField* _quantityController;
  FormTextField* _unitPriceController;
  QPushButton* addDetail_;
  QTableWidget* table_;
  QWidget* cards_;
  QVBoxLayout* cardsLayout_;
  QLabel* totalLabel_;
  QLabel* totalImpLabel_;
  QLabel* barTotalLabel_;
  QLabel* barTotalImpLabel_;

  // Frame.
  QStackedWidget* stack_;  // loading or the form
  QWidget* loadingPage_;
  QWidget* formPage_;
  QVBoxLayout* formLayout_;
  QWidget* layoutRoot_ = nullptr;
  QWidget* creditRow_ = nullptr;
  QPushButton* tabHeader_ = nullptr;
  QPushButton* tabItems_ = nullptr;
  QStackedWidget* tabs_ = nullptr;
  QWidget* buttonsRow_;
  QPushButton* cancel_;
  QPushButton* save_;
  CircularProgress* saveSpinner_;
};
