// The user form: duplicate codes, and passwords that reach the table only
// as a one-way hash that the login verifies.
#include "fixture.h"

#include "configuraciones/user_form_dialog.h"
#include "configuraciones/user_model.h"
#include "utils/password_hash.h"

#include <optional>

namespace {

// Fills in the user form, saves, and reads the account back from the database to compare code,
// description and password hash. Refusals come in two kinds: empty fields show an error at the
// field, while a duplicate code or a vanished user shows a failure message and leaves the dialog
// open. Accounts that must exist beforehand are inserted directly, before the form opens. The
// empty-field rules run as a table of cases on a derived fixture.
class UserForm : public ref2test::Fixture {
 protected:
  UserFormDialog* openForm(std::optional<User> user = std::nullopt) {
    auto* dialog = new UserFormDialog(window(), std::move(user));
    open(dialog);
    return dialog;
  }
  void fill(const QString& code, const QString& description, const QString& password) {
    // A null code means leave the field alone, for edits, where it is disabled. An empty string is
    // not null: fill("", ...) does clear the field, which the rule cases rely on.
    if (!code.isNull()) edit("userCodigoField")->setText(code);
    edit("userDescripcionField")->setText(description);
    edit("userPasswordField")->setText(password);
  }
  std::optional<User> stored(const QString& code) { return zptest::await(db().getUserByCodigoUsu(code)); }
  void addUser(const QString& code, const QString& password) {
    // Takes the password in clear; insertUser() hashes it, as the later verify() checks on such
    // accounts show.
    zptest::await(db().insertUser(User{code, "Usuario " + code, password}));
  }
};

TEST_F(UserForm, ANewUserIsStoredAsTypedWithOnlyThePasswordsHash) {
  openForm();
  EXPECT_EQ(text("dialogTitle"), "Nuevo Usuario");
  EXPECT_EQ(edit("userPasswordField")->echoMode(), QLineEdit::Password);
  fill(" ana", " Ana Pérez ", "s3creto");
  click("saveButton");
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(result(), QDialog::Accepted);
  EXPECT_EQ(message(), "Usuario agregado correctamente");
  // Looked up with the leading blank. The last check of this test finds no "ana", so the code is
  // trimmed neither on saving nor on lookup.
  const std::optional<User> u = stored(" ana");
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->descripcionUsu, " Ana Pérez ");
  EXPECT_NE(u->password, "s3creto");
  EXPECT_TRUE(password::isHash(u->password));
  // Looking like a hash is not enough: a password hashed twice would pass isHash() but fail here.
  EXPECT_TRUE(password::verify(u->password, "s3creto"));
  EXPECT_FALSE(stored("ana").has_value());
}

TEST_F(UserForm, ACodeThatExistsIsRefusedAndTheOtherAccountStaysAsItWas) {
  addUser("ana", "uno");
  // A copy from before the attempt, to compare with the row afterwards. The dereference relies on
  // addUser() having stored the account.
  const User before = *stored("ana");
  UserFormDialog* dialog = openForm();
  fill("ana", "Otra Ana", "dos");
  click("saveButton");
  ASSERT_TRUE(waitForMessage());
  EXPECT_EQ(message(), "Error: El código de usuario ya existe. Por favor, usa otro.");
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(finishedCount(), 0);
  // What was typed stays in the form, so only the code has to be changed before saving again.
  EXPECT_EQ(edit("userDescripcionField")->text(), "Otra Ana");
  const User after = *stored("ana");
  EXPECT_EQ(after.descripcionUsu, before.descripcionUsu);
  EXPECT_EQ(after.password, before.password);
}

TEST_F(UserForm, CodesThatDifferInCaseAreTwoUsers) {
  addUser("ana", "uno");
  openForm();
  fill("Ana", "Ana Mayúscula", "dos");
  click("saveButton");
  ASSERT_TRUE(waitForFinished());
  // Each code keeps its own password, so the second save neither failed as a duplicate nor
  // overwrote "ana".
  EXPECT_TRUE(password::verify(stored("ana")->password, "uno"));
  EXPECT_TRUE(password::verify(stored("Ana")->password, "dos"));
}

// One set of inputs and the error expected for it. An empty message means the named field must
// show no error.
struct RuleCase {
  const char* code;
  const char* description;
  const char* password;
  const char* field;  // the field that shows the message
  const char* message;
};

// googletest finds this by the argument's type and prints the field name where it would otherwise
// dump the struct's bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.field; }

// Kept apart from UserForm because the tests on that fixture take no parameter.
class UserFormRules : public UserForm, public testing::WithParamInterface<RuleCase> {};

TEST_P(UserFormRules, AnEmptyFieldIsRefusedAndBlanksPass) {
  const RuleCase& c = GetParam();
  openForm();
  fill(c.code, c.description, c.password);
  click("saveButton");
  // In the last case the code " " passes, so its field shows no error. The empty password still
  // stops the save, which keeps the user count below at 1.
  EXPECT_EQ(fieldError(c.field), QString::fromUtf8(c.message));
  settle();
  EXPECT_EQ(zptest::await(db().getUsers("")).size(), 1);  // the administrator alone
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserFormRules,
    testing::Values(RuleCase{"", "Ana", "x", "userCodigoField", "Por favor ingresa un código de usuario"},
                    RuleCase{"ana", "", "x", "userDescripcionField", "Por favor ingresa una descripción"},
                    RuleCase{"ana", "Ana", "", "userPasswordField", "Por favor ingresa una contraseña"},
                    RuleCase{" ", " ", "", "userCodigoField", ""}));

TEST_F(UserForm, EditingNeedsAPasswordAndTheNewOneLogsIn) {
  addUser("ana", "viejo");
  zptest::await(LocaleProvider::instance().setLocale("en"));
  openForm(stored("ana"));
  EXPECT_EQ(text("dialogTitle"), "Edit User");
  EXPECT_FALSE(edit("userCodigoField")->isEnabled());
  EXPECT_EQ(edit("userCodigoField")->text(), "ana");
  EXPECT_EQ(edit("userPasswordField")->text(), "");  // never the stored hash
  // Only the password is missing here: leaving it empty does not mean keeping the old one, the
  // save is refused.
  fill(QString(), "Ana Gómez", "");
  click("saveButton");
  // The title is in English by now, but the field errors stay in Spanish.
  EXPECT_EQ(fieldError("userPasswordField"), "Por favor ingresa una contraseña");
  edit("userPasswordField")->setText("nuevo");
  click("saveButton");
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(message(), "Usuario modificado correctamente");
  const User u = *stored("ana");
  EXPECT_EQ(u.descripcionUsu, "Ana Gómez");
  EXPECT_TRUE(password::verify(u.password, "nuevo"));
  EXPECT_FALSE(password::verify(u.password, "viejo"));
  // Goes the way of a login, with code and clear password, and so also covers the lookup and not
  // just the stored hash.
  const std::optional<User> login = zptest::await(db().getUserByCredentials("ana", "nuevo"));
  EXPECT_TRUE(login.has_value());
}

TEST_F(UserForm, EditingAUserDeletedMeanwhileShowsTheFailureAndStaysOpen) {
  addUser("ana", "viejo");
  UserFormDialog* dialog = openForm(stored("ana"));
  // The form already holds its copy of the user, so the delete shows up only when the save finds
  // no row.
  zptest::await(db().deleteUser("ana"));
  // A password is needed: without one the empty-field rule would stop the save before it reached
  // the database.
  fill(QString(), "Ana", "nuevo");
  click("saveButton");
  ASSERT_TRUE(waitForMessage());
  EXPECT_TRUE(message().startsWith("Error al guardar el usuario: ")) << message().toStdString();
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  EXPECT_TRUE(dialog->isVisible());
  // The failed edit must not create the account again.
  EXPECT_FALSE(stored("ana").has_value());
}

}  // namespace
