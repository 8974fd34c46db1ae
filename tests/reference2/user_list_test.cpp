// The user list: the password mask, the logged-in account that cannot be
// deleted, and no counters after its changes.
#include "fixture.h"

#include "configuraciones/user_form_dialog.h"
#include "configuraciones/user_list_view.h"
#include "count_provider.h"
#include "login_screen.h"

namespace {

// Shows the user list over a database that already holds the "admin" account, so expected rows
// include it. Tests add accounts directly or through the form, then compare the cells shown with
// the stored records. The delete tests first set the global currentUser, which decides the account
// that may not be deleted. TearDown() clears it again so that no login carries over into the next
// test.
class UserList : public ref2test::Fixture {
 protected:
  void TearDown() override {
    currentUser.reset();
    Fixture::TearDown();
  }
  void addUser(const QString& code, const QString& password) {
    zptest::await(db().insertUser(User{code, "Usuario " + code, password}));
  }
  UserListView* view() { return showList(new UserListView); }
};

TEST_F(UserList, ShowsTheSameMaskForEveryPasswordAndNeverTheHash) {
  addUser("ana", "x");
  addUser("bruno", "una contraseña bastante larga");
  UserListView* list = view();
  // Three rows: the administrator and the two added here. One character or a long phrase gives the
  // same eight asterisks, so the mask does not reveal the length.
  EXPECT_EQ(column(list, 2), QStringList(3, "********"));
  // The loaded records still carry the hash, so it is looked for in all three columns, not just
  // the masked one.
  for (const User& u : list->loadedRecords()) {
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(column(list, c).contains(u.password));
  }
  // The card's mask is made of bullets, while the table and the report use asterisks.
  EXPECT_EQ(list->spec().card.subtitle(list->loadedRecords().first()), QStringLiteral("Contraseña: ••••••••"));
  EXPECT_EQ(list->spec().reportColumns.at(2).cell(list->loadedRecords().first()), "********");
}

TEST_F(UserList, ThePasswordColumnSortsByTheStoredValueAsTextIgnoringCase) {
  for (const char* c : {"a", "b", "c"}) addUser(c, c);
  // Stored values of our own choosing in place of the hashes (a file written elsewhere).
  const QList<std::pair<QString, QString>> stored{{"a", "zeta"}, {"b", "Alfa"}, {"c", "beta"}, {"admin", "Omega"}};
  // Writes the column directly, because insertUser() would hash the values and leave an order no
  // test could predict.
  zptest::await(db().run([stored](db::Executor& ex) {
    for (const auto& [code, value] : stored)
      ex.execute("UPDATE users SET password = ? WHERE codigoUsu = ?", {value, code});
  }));
  UserListView* list = view();
  list->onSort(2, Qt::AscendingOrder);
  EXPECT_EQ(list->sortColumn(), 2);
  // Alfa, beta, Omega, zeta belong to b, c, admin, a. A sort that minds case would put Omega
  // before beta, and so admin before c.
  EXPECT_EQ(column(list, 0), (QStringList{"b", "c", "admin", "a"}));
  EXPECT_EQ(column(list, 2), QStringList(4, "********"));  // the order shows nothing of the values
  list->onSort(2, Qt::DescendingOrder);
  EXPECT_EQ(column(list, 0), (QStringList{"a", "admin", "c", "b"}));
  list->onSort(0, Qt::AscendingOrder);
  EXPECT_EQ(column(list, 0), (QStringList{"a", "admin", "b", "c"}));
}

TEST_F(UserList, TheLoggedInAccountCannotBeDeleted) {
  currentUser = zptest::await(db().getUserByCodigoUsu("admin"));
  UserListView* list = view();
  // The row is looked up by its code, so the test does not depend on the list's order.
  list->deleteRow(loadedRowWith(list, 0, "admin"));
  confirmDelete();
  ASSERT_TRUE(waitForMessage());
  EXPECT_EQ(message(), "No se puede eliminar el usuario con el que se ha iniciado sesión.");
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  // The message alone would not prove it: the account must still be in the table.
  EXPECT_TRUE(zptest::await(db().getUserByCodigoUsu("admin")).has_value());
}

TEST_F(UserList, AnotherAccountIsDeletedWithoutReloadingTheCounters) {
  currentUser = zptest::await(db().getUserByCodigoUsu("admin"));
  addUser("ana", "x");
  UserListView* list = view();
  // Starts counting only once the list is shown, so signals from opening it do not matter.
  QSignalSpy counters(&CountProvider::instance(), &CountProvider::changed);
  list->deleteRow(loadedRowWith(list, 0, "ana"));
  confirmDelete();
  ASSERT_TRUE(waitForMessage());
  EXPECT_EQ(message(), "Usuario eliminado correctamente");
  ASSERT_TRUE(zptest::waitUntil([&] { return column(list, 0) == QStringList{"admin"}; }));
  // A signal could still arrive after the row is gone, so the check for none waits a little
  // longer.
  settle();
  EXPECT_TRUE(counters.isEmpty());
  EXPECT_FALSE(zptest::await(db().getUserByCodigoUsu("ana")).has_value());
}

TEST_F(UserList, ANewUserThroughTheFormIsListed) {
  UserListView* list = view();
  click("newButton");
  edit("userCodigoField")->setText("ana");
  edit("userDescripcionField")->setText("Ana");
  edit("userPasswordField")->setText("clave");
  click("saveButton");
  // Waits for the list and not for the dialog, since the new row appears only after the reload.
  // contains() is used because "admin" is listed too.
  ASSERT_TRUE(zptest::waitUntil([&] { return column(list, 0).contains("ana"); }));
  EXPECT_EQ(message(), "Usuario agregado correctamente");
}

}  // namespace
