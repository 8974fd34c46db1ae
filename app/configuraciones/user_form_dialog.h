// The form of one user account: its code (only for a new user), its
// description and a password, which every save needs, also when editing.
//
// The three texts are handed to the data store exactly as typed; the data
// store keeps only the password's one-way hash. A new user whose code exists
// is refused in red and nothing is written. Closes with Accepted after a
// save, Rejected on "Cancelar", Dismissed on a click outside; a failed write
// leaves it open with a red message.
//
// Object names: "userCodigoField", "userDescripcionField",
// "userPasswordField" (line edits), "cancelButton", "saveButton".
// User-interface thread only.
#pragma once

#include "configuraciones/user_model.h"
#include "widgets/modal_dialog.h"

#include <optional>

class FormTextField;
class QPushButton;

class UserFormDialog : public ModalDialog {
  Q_OBJECT

 public:
  UserFormDialog(QWidget* parent, std::optional<User> user);

  bool isEditing() const { return user_.has_value(); }

 private:
  void _saveUser();
  void _write(const User& record);
  static QString failureText(const QString& error);
  QString _tr(const QString& key) const;

  std::optional<User> user_;
  FormTextField* _codigoUsuController;
  FormTextField* _descripcionUsuController;
  FormTextField* _passwordController;
  QPushButton* saveButton_;
};
