// Failures every member of the list pattern shows alike: a load that fails
// shows its error where the rows go (not the empty-list text), and a delete of
// a row that another window deleted meanwhile is a failure, not a success.
#include <QLabel>

#include "ciudades/city_list_view.h"
#include "clientes/client_list_view.h"
#include "inmuebles/owner_list_view.h"
#include "reference_fixture.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

using reftest::barText;
using reftest::bodyState;

// What the tests need of one member: its table, a row in it, and the
// deletion of that row behind the screen's back.
struct Member {
  const char* name;
  const char* table;
  std::function<reflist::ReferenceListBase*(reftest::DatabaseTest&)> open;
  std::function<void()> add;
  std::function<void()> removeElsewhere;
  QString emptyText;
};

class ListFailures : public reftest::DatabaseTest {
 protected:
  template <typename View>
  static std::function<reflist::ReferenceListBase*(reftest::DatabaseTest&)> opener() {
    return [](reftest::DatabaseTest& t) -> reflist::ReferenceListBase* {
      return static_cast<ListFailures&>(t).openInWindow<View>();
    };
  }
  static DatabaseHelper& store() { return DatabaseHelper::instance(); }

  std::vector<Member> members() {
    return {
        {"clients", "clients", opener<ClientListView>(),
         [] {
           zptest::await(store().insertClient({std::nullopt, "Ana", "1", "d", "Luque", "t", "ana@x"}));
         },
         [] { zptest::await(store().deleteClient(1)); },
         "No hay clientes registrados o no se encontraron resultados."},
        {"owners", "owners", opener<OwnerListView>(),
         [] {
           zptest::await(store().insertOwner({std::nullopt, "Olga", "2", "d", "Luque", "t", "olga@x"}));
         },
         [] { zptest::await(store().deleteOwner(1)); },
         "No hay propietarios registrados o no se encontraron resultados."},
        {"cities", "cities", opener<CityListView>(),
         [] {
           zptest::await(store().insertCity({"LUQ", "Luque"}));
         },
         [] { zptest::await(store().deleteCity("LUQ")); },
         "No hay ciudades registradas o no se encontraron resultados."},
    };
  }
};

TEST_F(ListFailures, AFailedLoadShowsItsErrorWhereTheRowsGoAndARetryShowsTheRows) {
  for (const Member& m : members()) {
    SCOPED_TRACE(m.name);
    m.add();
    execute(QString("ALTER TABLE %1 RENAME TO %1_gone").arg(m.table));
    reflist::ReferenceListBase* view = m.open(*this);
    EXPECT_EQ(bodyState(view), "error");
    const QString text = view->findChild<QLabel*>("loadErrorText")->text();
    EXPECT_TRUE(text.startsWith("No se pudieron cargar los registros: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("no such table")) << text.toStdString();
    EXPECT_FALSE(view->findChild<QLabel*>("emptyText")->isVisible());
    EXPECT_EQ(barText(view), text);
    EXPECT_EQ(reftest::barKind(view), MessageBar::Failure);

    execute(QString("ALTER TABLE %1_gone RENAME TO %1").arg(m.table));
    reftest::reloadAfter(view, [&] { view->refresh(); });
    EXPECT_EQ(bodyState(view), "table");
    EXPECT_EQ(view->shownRows()->rowCount(), 1);
    // And an empty answer shows the empty-list text again.
    m.removeElsewhere();
    reftest::reloadAfter(view, [&] { view->refresh(); });
    EXPECT_EQ(bodyState(view), "empty");
    EXPECT_EQ(view->findChild<QLabel*>("emptyText")->text(), m.emptyText);
  }
}

TEST_F(ListFailures, DeletingARowThatIsAlreadyGoneIsAFailureAndTheReloadShowsItGone) {
  for (const Member& m : members()) {
    SCOPED_TRACE(m.name);
    m.add();
    reflist::ReferenceListBase* view = m.open(*this);
    ASSERT_EQ(view->shownRows()->rowCount(), 1);
    m.removeElsewhere();  // another window deletes it while this list still shows it
    reftest::clickRowButton(view, 0, "delete");
    auto* confirm = view->findChild<ConfirmDeleteDialog*>();
    ASSERT_NE(confirm, nullptr);
    reftest::reloadAfter(view, [&] { QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton); });
    EXPECT_EQ(barText(view), "Error al eliminar: el registro ya no existe");
    EXPECT_EQ(reftest::barKind(view), MessageBar::Failure);
    EXPECT_EQ(bodyState(view), "empty");
  }
}

}  // namespace
