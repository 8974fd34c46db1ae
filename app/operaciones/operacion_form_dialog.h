// The dialog in which a sale or rental is recorded or changed: its date,
// client, types, currency, amounts and properties.
//
//   auto* dialog = new OperacionFormDialog(this, std::nullopt, [this] { reload(); });   // or an OperacionCab
//   dialog->open();
//
// It loads the clients, properties and currencies (and an edited operation's
// property rows) when it opens; a failed load shows its error with a close
// button, and the form cannot save until every read has succeeded. The
// amounts follow OperacionAmounts; the save writes the header and its
// property rows in one transaction and, after the dialog has closed, runs
// `onSaved` once. A failed save leaves the dialog open with its entries. A
// form closed while its save runs still tells its opener the outcome.
//
// Object names: "loadingIndicator", "loadError", "loadErrorClose",
// "closeButton", "tabData", "tabProps", "fechaField", "clienteField" (its
// picker's names), "tipoOpeCombo", "tipoVenCombo", "monedaCombo" (and
// "monedaComboError"), "valorOpeField", "cantidadCField", "montoCuotaField",
// the help lines name + "Help", "propertyField", "addPropertyButton",
// "detallesBox", "removeDetail" (one per row, property "row"), "totalValue",
// "mustAddProp", "cancelButton", "saveButton". User-interface thread only.
#pragma once

#include <QPointer>
#include <functional>
#include <optional>

#include "clientes/client_model.h"
#include "configuraciones/moneda_model.h"
#include "inmuebles/property_model.h"
#include "operaciones/operacion_amounts.h"
#include "operaciones/operacion_cab_model.h"
#include "operaciones/operacion_det_model.h"
#include "widgets/modal_dialog.h"

class FormTextField;
class PickerField;
class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

class OperacionFormDialog : public ModalDialog {
  Q_OBJECT
 public:
  OperacionFormDialog(QWidget* parent, std::optional<OperacionCab> operacion, std::function<void()> onSaved);

  bool isLoading() const { return _isLoading; }
  bool isSaving() const { return _isSaving; }
  bool loadFailed() const { return loadFailed_; }
  const OperacionAmounts& amounts() const { return amounts_; }
  const QList<OperacionDet>& detalles() const { return _detalles; }
  const QList<Moneda>& monedas() const { return _monedas; }
  QString moneda() const { return _moneda; }
  std::optional<Client> selectedClient() const { return _selectedClient; }
  std::optional<Property> selectedProperty() const { return _selectedProperty; }
  PickerField* clientField() const { return client_; }
  PickerField* propertyField() const { return property_; }
  int mobileTab() const { return _mobileTab; }
  void setMobileTab(int tab);

  void _saveOperacion();
  void _addPropertyDetail();
  void _removePropertyDetail(int index);
  void _showClientSearchDialog();
  void _showPropertySearchDialog();

 signals:
  // The lists have arrived (or their failure shows).
  void loadFinished();
  // A save has ended, done or failed.
  void saveFinished();

 private:
  QString _tr(const QString& key) const;
  QString titleText() const;
  void _loadInitialData();
  void onLoaded();
  void onLoadFailed(const QString& error);
  void buildForm();
  QWidget* buildHeaderSection();
  QWidget* buildPropertiesSection();
  void placeSections();
  void redraw();
  void redrawDetalles();
  void writeAmounts();
  void onTipoOpeChosen(int index);
  void onTipoVenChosen(int index);
  void onMonedaChosen(int index);
  void refreshPropertyEntries();
  double detallesSum() const;

  void finishSaving();

  QPointer<QWidget> opener_;  // the screen that opened the form
  std::optional<OperacionCab> operacion_;
  std::function<void()> onSaved_;
  OperacionAmounts amounts_;
  QString _moneda = QStringLiteral("USD");
  std::optional<Client> _selectedClient;
  std::optional<Property> _selectedProperty;
  QList<Client> _clients;
  QList<Property> _properties;
  QList<Moneda> _monedas;
  QList<OperacionDet> _detalles;
  bool _isLoading = true;
  bool _isSaving = false;
  bool loadFailed_ = false;
  int _mobileTab = 0;
  bool mobile_ = false;
  bool built_ = false;

  QStackedWidget* stack_ = nullptr;
  QLabel* loadError_ = nullptr;
  QWidget* formPage_ = nullptr;
  QWidget* tabs_ = nullptr;
  QPushButton* tabData_ = nullptr;
  QPushButton* tabProps_ = nullptr;
  QVBoxLayout* contentHost_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* propsSection_ = nullptr;
  QScrollArea* singleScroll_ = nullptr;
  QStackedWidget* mobileStack_ = nullptr;
  QScrollArea* dataScroll_ = nullptr;
  QScrollArea* propsScroll_ = nullptr;

  FormTextField* _fechaController = nullptr;
  PickerField* client_ = nullptr;
  QComboBox* tipoOpe_ = nullptr;
  QComboBox* tipoVen_ = nullptr;
  QComboBox* moneda_ = nullptr;
  QLabel* monedaError_ = nullptr;
  FormTextField* _valorOpeController = nullptr;
  FormTextField* _cantidadCController = nullptr;
  FormTextField* _montoCuotaController = nullptr;
  QLabel* valorHelp_ = nullptr;
  QLabel* cantidadHelp_ = nullptr;
  QLabel* montoHelp_ = nullptr;
  PickerField* property_ = nullptr;
  QLabel* propsCount_ = nullptr;
  QBoxLayout* addRow_ = nullptr;
  QPushButton* add_ = nullptr;
  QWidget* detallesBox_ = nullptr;
  QVBoxLayout* detallesLayout_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* save_ = nullptr;
};
