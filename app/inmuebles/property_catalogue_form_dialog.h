// The form of one entry of a property catalogue (type, status or feature):
// one description field, "Cancelar" and "Guardar".
//
// The description is stored exactly as typed (not trimmed); an empty field
// is refused, and so is one over the catalogue's limit (60 for statuses, 100
// for types and features): typing stops there, but an entry stored longer
// shows whole. The field counts the characters typed.
// Closes with Accepted after a save, Rejected on "Cancelar", Dismissed on a
// click outside; a failed write leaves it open with a red message.
//
// Object names, with the catalogue's name as prefix ("propertyStatus"):
// "<name>DescripcionField" (the line edit), "<name>DescripcionFieldCounter",
// "cancelButton", "saveButton". User-interface thread only.
#pragma once

#include "inmuebles/property_catalogue.h"
#include "widgets/modal_dialog.h"

#include <optional>

class FormTextField;
class QPushButton;

class PropertyCatalogueFormDialog : public ModalDialog {
  Q_OBJECT

 public:
  PropertyCatalogueFormDialog(QWidget* parent, const PropertyCatalogue& catalogue,
                              std::optional<CatalogueEntry> entry);

  bool isEditing() const { return entry_.has_value(); }

 private:
  void _save();

  const PropertyCatalogue& catalogue_;
  std::optional<CatalogueEntry> entry_;
  FormTextField* _descripcionController;
  QPushButton* saveButton_;
};
