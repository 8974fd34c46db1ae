// The form that creates or edits one city: code (3 characters, read-only
// when editing) and description (50 characters), each with a counter of the
// characters typed. Opened by the city list and, to add a city on the spot,
// by the client and property forms.
//
// Usage:
//   auto* dialog = new CityFormDialog(this);          // new city; or (this, &city) to edit
//   connect(dialog, &QDialog::finished, this, [this](int r) { if (r == QDialog::Accepted) reload(); });
//   dialog->open();
//
// It finishes Accepted after it stored the city, Rejected on "Cancelar", and
// ModalDialog::Dismissed on a click outside. Texts are stored as typed. A
// failed save shows the error in red and keeps the dialog open. Object names:
// "codigoField", "descripcionField" (with "...Error", "...Counter"),
// "cancelButton", "saveButton". User-interface thread only.
#pragma once

#include "ciudades/city_model.h"
#include "widgets/modal_dialog.h"

#include <optional>

class FormTextField;
class QPushButton;

class CityFormDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit CityFormDialog(QWidget* parent, const City* city = nullptr);

 private:
  void _saveCity();

  std::optional<City> city_;
  FormTextField* _codigoController;
  FormTextField* _descripcionController;
  QPushButton* save_;
};
