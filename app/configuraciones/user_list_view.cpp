/*
 * Describes the list of user accounts as data: makeSpec fills a ListSpec with texts, column
 * readers and callbacks, and the constructor hands it to the generic ReferenceListView, which is
 * driven by it. Rows are loaded and deleted through DatabaseHelper, while adding and editing open
 * a UserFormDialog. The deletion callback asks deleteRefusal itself, so the rule about the
 * logged-in account holds whichever way a deletion is started from this list.
 */
#include "configuraciones/user_list_view.h"

#include "configuraciones/user_form_dialog.h"
#include "database_helper.h"
#include "login_screen.h"

#include <stdexcept>

namespace {

QString code(const User& u) { return u.codigoUsu; }
QString description(const User& u) { return u.descripcionUsu; }
// The same passwordMask for every user, whatever the password's length.
QString passwordMask(const User&) { return QStringLiteral("********"); }

}  // namespace

UserListView::UserListView(QWidget* parent) : ReferenceListView(makeSpec(), parent) {}

QString UserListView::deleteRefusal(const User& user) {
  // The codes are compared exactly, case included. While currentUser is unset, no account is
  // refused.
  if (currentUser && currentUser->codigoUsu == user.codigoUsu)
    return QStringLiteral("No se puede eliminar el usuario con el que se ha iniciado sesión.");
  return QString();
}

reflist::ListSpec<User> UserListView::makeSpec() {
  reflist::ListSpec<User> s;
  s.name = QStringLiteral("userList");
  s.title = {"Lista de Usuarios", "User List", "Lista de Usuários"};
  s.headerIcon = QStringLiteral("group_add");
  s.searchLabel = {"Buscar Usuario", "Search User", "Buscar Usuário"};
  s.searchHint = QStringLiteral("Código o descripción del usuario");
  s.load = [](const QString& search) { return DatabaseHelper::instance().getUsers(search); };

  s.newLabel = {"Nuevo Usuario", "New User", "Novo Usuário"};
  s.newIcon = QStringLiteral("person_add");
  // A null `user` opens the form for a new account. Otherwise the form receives its own copy, so
  // it does not depend on the list's row staying alive while it is open.
  s.openForm = [](QWidget* parent, const User* user, std::function<void()>) -> QDialog* {
    return new UserFormDialog(parent, user ? std::optional<User>(*user) : std::nullopt);
  };

  s.columns = {
      {{"Código", "Code", "Código"}, code, reflist::SortKey::Text},
      {{"Descripción", "Description", "Descrição"}, description, reflist::SortKey::Text},
      // Sorts by the stored value as text: for a salted hash an order that tells
      // nothing about the password.
      {{"Contraseña", "Password", "Senha"},
       passwordMask,
       reflist::SortKey::Text,
       [](const User& u) { return QVariant(u.password); }},
  };
  s.card.chip = code;
  s.card.title = description;
  s.card.subtitle = [](const User&) { return QStringLiteral("Contraseña: ••••••••"); };

  s.emptyText = QStringLiteral("No hay usuarios registrados o no se encontraron resultados.");
  s.remove = [](const User& u) -> QFuture<int> {
    // The refusal is returned as a failed future instead of being thrown, so the caller receives
    // it through the same QFuture as the result of deleteUser, and deleteUser is never called.
    const QString refusal = deleteRefusal(u);
    if (!refusal.isEmpty())
      return QtFuture::makeExceptionalFuture<int>(
          std::make_exception_ptr(std::runtime_error(refusal.toStdString())));
    return DatabaseHelper::instance().deleteUser(u.codigoUsu);
  };
  s.deletedMessage = QStringLiteral("Usuario eliminado correctamente");

  s.reportTitle = QStringLiteral("Reporte de Usuarios");
  s.reportColumns = {{QStringLiteral("Código"), code},
                     {QStringLiteral("Descripción"), description},
                     {QStringLiteral("Contraseña"), passwordMask}};
  s.emptyReportMessage = QStringLiteral("No hay usuarios para generar el reporte.");
  s.reloadCounters = false;
  return s;
}
