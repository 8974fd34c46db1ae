/*
 * Lets the user enter or change one account and writes it to the database. Saving runs the
 * validators and then splits: an edit goes straight to _write, while a new user first has the code
 * looked up and reaches _write only if it is free. The lookup answers later through callbacks, so
 * the save button is disabled during the wait and the record is captured by value.
 */
#include "configuraciones/user_form_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/form_text_field.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/reference_form.h"

namespace {

const AppLocalizations::KeyedTexts kTexts = {
    {"es", {{"new", "Nuevo Usuario"}, {"edit", "Modificar Usuario"}}},
    {"en", {{"new", "New User"}, {"edit", "Edit User"}}},
    {"pt", {{"new", "Novo Usuário"}, {"edit", "Alterar Usuário"}}},
};

// Only empty text is refused; a single space counts as typed. The message is converted from UTF-8
// once and kept inside the validator.
FormTextField::Validator required(const char* message) {
  return [text = QString::fromUtf8(message)](const QString& typed) {
    return typed.isEmpty() ? text : QString();
  };
}

}  // namespace

UserFormDialog::UserFormDialog(QWidget* parent, std::optional<User> user)
    : ModalDialog(parent, ModalDialog::ClosesOnOutsideClick), user_(std::move(user)) {
  setObjectName("userFormDialog");
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle(_tr(isEditing() ? "edit" : "new"));

  _codigoUsuController = new FormTextField("userCodigoField");
  _codigoUsuController->setLabel(l.pick("Usuario", "Username", "Usuário"));
  _codigoUsuController->setHint(QStringLiteral("Ej: admin, user01"));
  _codigoUsuController->setPrefixIcon("vpn_key");
  _codigoUsuController->setText(user_ ? user_->codigoUsu : QString());
  // An update is sent with the code in this field, so it has to remain the one that was opened.
  _codigoUsuController->edit()->setEnabled(!isEditing());
  _codigoUsuController->setValidator(required("Por favor ingresa un código de usuario"));

  _descripcionUsuController = new FormTextField("userDescripcionField");
  _descripcionUsuController->setLabel(l.pick("Descripción", "Description", "Descrição"));
  _descripcionUsuController->setHint(QStringLiteral("Nombre completo o rol"));
  _descripcionUsuController->setPrefixIcon("person");
  _descripcionUsuController->setText(user_ ? user_->descripcionUsu : QString());
  _descripcionUsuController->setValidator(required("Por favor ingresa una descripción"));

  // Starts empty in both modes: the stored hash never reaches the screen.
  _passwordController = new FormTextField("userPasswordField");
  _passwordController->setLabel(l.pick("Contraseña", "Password", "Senha"));
  _passwordController->setHint(QStringLiteral("Ingresa la contraseña"));
  _passwordController->setPrefixIcon("lock");
  _passwordController->setPassword(false);
  // This applies to an edit as well: because the field starts empty, even a change of the
  // description alone needs a password to be typed.
  _passwordController->setValidator(required("Por favor ingresa una contraseña"));

  for (FormTextField* f : {_codigoUsuController, _descripcionUsuController, _passwordController}) {
    f->setMinimumWidth(380);
    contentLayout()->addWidget(f);
  }

  saveButton_ = reflist::addFormButtons(this, [this] { _saveUser(); });
}

QString UserFormDialog::_tr(const QString& key) const {
  return AppLocalizations::of(parentWidget()).lookup(kTexts, key);
}

void UserFormDialog::_saveUser() {
  if (!FormTextField::validateAll({_codigoUsuController, _descripcionUsuController, _passwordController}))
    return;

  User record;
  // Taken as typed, without trimming or change of case, so the lookup below tests the same text
  // that the insert writes.
  record.codigoUsu = _codigoUsuController->text();
  record.descripcionUsu = _descripcionUsuController->text();
  record.password = _passwordController->text();

  // An edit skips the lookup, which would find the user's own record and report the code as taken.
  if (isEditing()) {
    _write(record);
    return;
  }
  // A new user may not take the code of another: replacing it would lose that account.
  saveButton_->setEnabled(false);
  ui::on(this, DatabaseHelper::instance().getUserByCodigoUsu(record.codigoUsu))
      .then([this, record](const std::optional<User>& existing) {
        // Enabled again whatever the lookup found; otherwise the user could not save with another
        // code after this one was refused.
        saveButton_->setEnabled(true);
        if (existing) {
          MessageBar::show(this,
                           QStringLiteral("Error: El código de usuario ya existe. Por favor, usa otro."),
                           MessageBar::Failure);
          return;
        }
        _write(record);
      })
      .onFailed([this](const std::exception& error) {
        saveButton_->setEnabled(true);
        MessageBar::show(this, failureText(QString::fromUtf8(error.what())), MessageBar::Failure);
      });
}

// Expects a validated record and, for a new user, a code already found to be free. Both writes
// become one bool: an update of 1 row is true and of 0 rows false, the case in which the user no
// longer exists, while an insert that completes is true whatever its row id.
void UserFormDialog::_write(const User& record) {
  const bool editing = isEditing();
  DatabaseHelper& db = DatabaseHelper::instance();
  reflist::finishSave(this, saveButton_,
                      editing
                          ? ui::offThread(db.updateUser(record)).then([](int changed) { return changed > 0; })
                          : ui::offThread(db.insertUser(record)).then([](qint64) { return true; }),
                      editing ? QStringLiteral("Usuario modificado correctamente")
                              : QStringLiteral("Usuario agregado correctamente"),
                      failureText(QStringLiteral("el usuario ya no existe.")), &UserFormDialog::failureText);
}

// Static, so that _write can hand it to finishSave as a plain function that puts the prefix before
// an error's text.
QString UserFormDialog::failureText(const QString& error) {
  return QStringLiteral("Error al guardar el usuario: ") + error;
}
