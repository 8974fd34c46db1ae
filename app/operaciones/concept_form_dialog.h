// The modal dialog in which one billing concept is created or changed.
//
// After a successful save it does not close itself: it runs the callback
// that its list gave it, which reloads the list and closes the dialog.
// "Cancelar" closes it with Rejected, a click outside with Dismissed.
// A failed write leaves it open with the typed values and a red message.
//
// Object names: "conceptDescripcionField", "conceptImpuestoField" (the line
// edits), "cancelButton", "saveButton". Call from the
// user-interface thread only.
#pragma once

#include "operaciones/concept_model.h"
#include "widgets/modal_dialog.h"

#include <functional>
#include <optional>

class FormTextField;
class QPushButton;

class ConceptFormDialog : public ModalDialog {
  Q_OBJECT

 public:
  ConceptFormDialog(QWidget* parent, std::optional<Concept> record, std::function<void()> onSaved);

  bool isEditing() const { return concept_.has_value(); }

 private:
  void _saveConcept();
  QString _tr(const QString& key) const;

  std::optional<Concept> concept_;
  std::function<void()> onSaved_;
  FormTextField* _descripcionConController;
  FormTextField* _impuestoController;
  QPushButton* saveButton_;
};
