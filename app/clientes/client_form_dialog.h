// The form that creates or edits one client: name, document, address, the
// city (CityChoiceField, with its add-city button), phone and e-mail, in three
// rows of two fields that stack on narrow windows. Texts are trimmed before
// they are stored.
//
// Usage:
//   auto* dialog = new ClientFormDialog(this);       // new client; or (this, &client) to edit
//   connect(dialog, &QDialog::finished, this, [this](int r) { if (r == QDialog::Accepted) reload(); });
//   dialog->open();
//   // the invoice form: new ClientFormDialog(this, nullptr, ModalDialog::StaysOnOutsideClick)
//
// It finishes Accepted after it stored the client, Rejected on "Cancelar"
// and ModalDialog::Dismissed on a click outside. An e-mail that another
// client has is refused by the data store: the form shows "El email ingresado
// ya existe para otro cliente." in red and stays open with what was typed; any
// other failure shows its text in red. Object names: "nombreapField",
// "nrodocumentoField", "direccionField", "telefonoField", "emailField" (each
// with "...Error"), the city field's names, "cancelButton", "saveButton".
// User-interface thread only.
#pragma once

#include "clientes/client_model.h"
#include "widgets/modal_dialog.h"

#include <QFuture>

#include <optional>

class CityChoiceField;
class FormTextField;
class QPushButton;
class QScrollArea;

class ClientFormDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit ClientFormDialog(QWidget* parent, const Client* client = nullptr,
                            OutsideClick outsideClick = ClosesOnOutsideClick);

  CityChoiceField* cityField() const { return city_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _fitContent();
  QFuture<void> _loadCities();
  void _saveClient();

  std::optional<Client> client_;
  FormTextField* _nombreapController;
  FormTextField* _nrodocumentoController;
  FormTextField* _direccionController;
  FormTextField* _telefonoController;
  FormTextField* _emailController;
  CityChoiceField* city_;
  QPushButton* save_;
  QScrollArea* scroll_;
};
