// The company profile form: the eight fields that the document headers
// print, stored as the one row (id 1) of the table empresa.
//
// Every field is stored with its blanks around removed; only the name is
// required; the web site, which the form does not edit, is stored empty.
// The country starts as "Paraguay" when the profile has none. A click
// outside does not close it. Closes with Accepted after a save, Rejected on
// "Cancelar" or the close cross; the cross works also while a save runs,
// and that save still completes and shows its message.
//
// Object names: "empresaNombreField", "empresaRucField",
// "empresaDireccionField", "empresaTelefonoField", "empresaCiudadField",
// "empresaPaisField", "empresaEmailField", "empresaActividadField" (line
// edits), "empresaCloseButton", "cancelButton", "saveButton".
// User-interface thread only.
#pragma once

#include "configuraciones/empresa_model.h"
#include "widgets/modal_dialog.h"

#include <optional>

class FormTextField;
class QPushButton;
class QTimer;

class EmpresaFormDialog : public ModalDialog {
  Q_OBJECT

 public:
  EmpresaFormDialog(QWidget* parent, std::optional<Empresa> empresa);

  bool isSaving() const { return saving_; }

 private:
  void _save();
  void _setSaving(bool saving);
  QString _tr(const QString& key) const;
  QWidget* _buildTitleLine();

  std::optional<Empresa> empresa_;
  bool saving_ = false;
  FormTextField* _nombreController;
  FormTextField* _rucController;
  FormTextField* _direccionController;
  FormTextField* _telefonoController;
  FormTextField* _ciudadController;
  FormTextField* _paisController;
  FormTextField* _emailController;
  FormTextField* _actividadController;
  QPushButton* cancelButton_;
  QPushButton* saveButton_;
  QTimer* spinner_;
  int spinnerAngle_ = 0;
};
