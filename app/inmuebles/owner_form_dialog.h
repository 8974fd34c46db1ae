// The form that creates or edits one owner: six required texts in one
// column, stored exactly as typed (not trimmed).
//
// Usage:
//   auto* dialog = new OwnerFormDialog(this);        // new owner; or (this, &owner) to edit
//   connect(dialog, &QDialog::finished, this, [this](int r) { if (r == QDialog::Accepted) reload(); });
//   dialog->open();
//
// It finishes Accepted after it stored the owner, Rejected on "Cancelar" and
// ModalDialog::Dismissed on a click outside. An e-mail another owner has
// shows "El email ingresado ya existe para otro propietario." in red and keeps
// the dialog open. Object names: "nombreapellidoProField", "nrodocumentoProField",
// "direccionProField", "ciudadProField", "telefonoProField", "emailProField"
// (each with "...Error"), "cancelButton", "saveButton". User-interface thread only.
#pragma once

#include "inmuebles/owner_model.h"
#include "widgets/modal_dialog.h"

#include <optional>

class FormTextField;
class QPushButton;

class OwnerFormDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit OwnerFormDialog(QWidget* parent, const Owner* owner = nullptr);

 private:
  void _saveOwner();

  std::optional<Owner> owner_;
  FormTextField* _nombreapellidoProController;
  FormTextField* _nrodocumentoProController;
  FormTextField* _direccionProController;
  FormTextField* _ciudadProController;
  FormTextField* _telefonoProController;
  FormTextField* _emailProController;
  QPushButton* save_;
};
