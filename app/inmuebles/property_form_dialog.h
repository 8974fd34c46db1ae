// The form that creates or edits one property, in two tabs: "Datos del
// Inmueble" (description, address, type, status, city with its add-city
// button, currency, the two areas and the two values, in five rows of two
// fields that stack on narrow windows) and "Fotos de la Propiedad" (the photo
// gallery, with the number of photographs on its tab).
//
// Usage:
//   auto* dialog = new PropertyFormDialog(this);          // new; (this, &property) to edit
//   connect(dialog, &QDialog::finished, this, [this](int r) { if (r == QDialog::Accepted) reload(); });
//   dialog->open();
//
// The type, status, currency and city lists load one after the other when
// the form is made. In edit mode each keeps the stored text chosen, as an
// entry of its own when no entry has it exactly, so that a save never
// changes what the user did not touch. A new property's photographs are
// stored with it in one transaction by "Guardar"; a new property's form
// closed without saving deletes their copies.
//
// It finishes Accepted after it stored the property, Rejected on "Cancelar"
// or the close button and ModalDialog::Dismissed on a click outside; while a
// save runs it does not close (those buttons are disabled), so the caller
// always hears of a property stored. Object
// names: "propertyTabs", "photoTabBadge", "closeButton", "cancelButton",
// "saveButton", the fields "descripcionInField", "direccionInField",
// "superficietField", "superficiecField", "valortasaField", "valorvenField"
// (each with "...Error"), the drop-downs "tipoCombo", "estadoCombo",
// "monedaCombo" (ChoiceField) and the city field's names.
// User-interface thread only.
#pragma once

#include <QFuture>
#include <QList>
#include <optional>

#include "configuraciones/moneda_model.h"
#include "inmuebles/property_model.h"
#include "inmuebles/property_status_model.h"
#include "inmuebles/property_type_model.h"
#include "widgets/modal_dialog.h"

class ChoiceField;
class CityChoiceField;
class FormTextField;
class PropertyPhotoGallery;
class QLabel;
class QPushButton;
class QTabWidget;

class PropertyFormDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit PropertyFormDialog(QWidget* parent, const Property* property = nullptr);
  ~PropertyFormDialog() override;

  bool isEditing() const { return property_.has_value(); }
  // True until the four lists have arrived (or one failed).
  bool isLoadingLists() const { return loadingLists_; }
  PropertyPhotoGallery* gallery() const { return gallery_; }
  CityChoiceField* cityField() const { return city_; }
  QTabWidget* tabs() const { return tabs_; }

  // Refuses every result but Accepted while a save runs.
  void done(int result) override;

 signals:
  // The four lists have arrived (or one failed).
  void listsLoaded();

 private:
  void _loadPropertyData();
  QFuture<void> _loadCities();
  QWidget* _buildFormTab();
  void _saveProperty();
  void updateSaveEnabled();
  void saveFailed(const QString& error);

  std::optional<Property> property_;
  QList<PropertyType> types_;
  QList<PropertyStatus> statuses_;
  QStringList currencyCodes_;
  bool loadingLists_ = true;
  bool saving_ = false;
  bool saved_ = false;
  QFuture<qint64> inFlight_;  // a new property's save while it runs

  QTabWidget* tabs_;
  QLabel* photoBadge_;
  FormTextField* _descripcionInController;
  FormTextField* _direccionInController;
  FormTextField* _superficietController;
  FormTextField* _superficiecController;
  FormTextField* _valortasaController;
  FormTextField* _valorvenController;
  ChoiceField* type_;
  ChoiceField* status_;
  ChoiceField* currency_;
  CityChoiceField* city_;
  PropertyPhotoGallery* gallery_;
  QPushButton* save_;
  QWidget* cancel_ = nullptr;
  QWidget* close_ = nullptr;
};
