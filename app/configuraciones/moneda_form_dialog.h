// The form of one currency: its code (only for a new currency) and its
// description.
//
// The code must be exactly three characters as typed; it is stored trimmed
// and in upper case, the description trimmed; an edit rewrites the row of
// the code it opened, as stored. A new currency with an existing code
// replaces that currency's description. Closes with Accepted
// after a save (no message), Rejected on "Cancelar", Dismissed on a click
// outside. A failed write, and an update that found no row, show
// "Error al guardar moneda: " and the reason, and leave the dialog open.
//
// Object names: "monedaCodigoField", "monedaDescripcionField" (line edits),
// "cancelButton", "saveButton". User-interface thread only.
#pragma once

#include "configuraciones/moneda_model.h"
#include "widgets/modal_dialog.h"

#include <optional>

class FormTextField;
class QPushButton;

class MonedaFormDialog : public ModalDialog {
  Q_OBJECT

 public:
  MonedaFormDialog(QWidget* parent, std::optional<Moneda> moneda);

  bool isEditing() const { return moneda_.has_value(); }

  // The code rule, on the text as typed: the message, or empty when it passes.
  static QString codeMessage(const QString& typed);

 private:
  void _saveMoneda();
  QString _tr(const QString& key) const;

  std::optional<Moneda> moneda_;
  FormTextField* _codigoController;
  FormTextField* _descripcionController;
  QPushButton* saveButton_;
};
