// The currency list: codes sorted as stored (upper case before lower case),
// descriptions without regard to case, and the record counters reloaded
// after a delete and after a save. Its report is read in list_reports_test.
#include "fixture.h"

#include "configuraciones/moneda_list_view.h"
#include "count_provider.h"

#include <algorithm>

namespace {

// Shows the real currency list in the fixture's window and compares its columns, in the order
// displayed, with what the database should hold. Deletes and saves are started through the view
// and its dialogs, and the results arrive later, so each test polls for the changed rows and for
// the counter signal. The spy on CountProvider is set up after the first load and before the
// action, which ties any signal it catches to that action.
class MonedaList : public ref2test::Fixture {
 protected:
  MonedaListView* view() { return showList(new MonedaListView); }
};

TEST_F(MonedaList, CodesSortByCharacterCodeAndDescriptionsIgnoreCase) {
  // Written elsewhere: the form stores codes in upper case.
  zptest::await(db().insertMoneda(Moneda{"usd", "dólar de prueba"}));
  zptest::await(db().insertMoneda(Moneda{"XAU", "aurum"}));
  MonedaListView* list = view();
  // Ten seeded codes and the two added above. "usd" comes last because "u" (117) lies above every
  // capital letter.
  const QStringList byCode{"ARS", "BRL", "CLP", "COP", "EUR", "MXN",
                           "PEN", "PYG", "USD", "UYU", "XAU", "usd"};
  list->onSort(0, Qt::AscendingOrder);
  EXPECT_EQ(column(list, 0), byCode);
  list->onSort(0, Qt::DescendingOrder);
  QStringList reversed = byCode;
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(column(list, 0), reversed);

  list->onSort(1, Qt::AscendingOrder);
  const QStringList descriptions = column(list, 1);
  ASSERT_EQ(descriptions.size(), 12);
  // "aurum" between "Argentine" and "Brazilian" shows that case is ignored; by character code it
  // would follow all the capitalised names.
  EXPECT_EQ(descriptions.mid(0, 3), (QStringList{"Argentine Peso", "aurum", "Brazilian Real"}));
  // Position 3, "Chilean Peso", is skipped; the next two show the same for "dólar".
  EXPECT_EQ(descriptions.mid(4, 2), (QStringList{"Colombian Peso", "dólar de prueba"}));

  // The options column cannot be sorted, so the request leaves column 1 in force.
  list->onSort(2, Qt::AscendingOrder);  // "Opciones"
  EXPECT_EQ(list->sortColumn(), 1);
  reload(list);  // the sort outlives the load
  EXPECT_EQ(column(list, 1), descriptions);
}

TEST_F(MonedaList, ADeleteShowsItsMessageReloadsTheListAndTheCounters) {
  MonedaListView* list = view();
  QSignalSpy counters(&CountProvider::instance(), &CountProvider::changed);
  // deleteRow() wants the loaded row, not the displayed one, hence the translation.
  list->deleteRow(loadedRowWith(list, 0, "EUR"));
  confirmDelete();
  ASSERT_TRUE(waitForMessage());
  EXPECT_EQ(message(), "Moneda eliminada correctamente");
  // The message may come before the reload has ended, so the rows are awaited separately. Ten
  // seeded currencies less one leave nine.
  ASSERT_TRUE(zptest::waitUntil([&] { return !column(list, 0).contains("EUR"); }));
  EXPECT_EQ(column(list, 0).size(), 9);
  ASSERT_TRUE(zptest::waitUntil([&] { return !counters.isEmpty(); }));
  EXPECT_TRUE(zptest::await(db().getMonedas("EUR")).isEmpty());
}

TEST_F(MonedaList, ASaveReloadsTheListAndTheCountersWithoutAMessage) {
  MonedaListView* list = view();
  QSignalSpy counters(&CountProvider::instance(), &CountProvider::changed);
  click("newButton");
  edit("monedaCodigoField")->setText("gbp");
  edit("monedaDescripcionField")->setText(" Libra esterlina ");
  click("saveButton");
  ASSERT_TRUE(zptest::waitUntil([&] { return column(list, 0).contains("GBP"); }));
  EXPECT_TRUE(column(list, 1).contains("Libra esterlina"));
  ASSERT_TRUE(zptest::waitUntil([&] { return !counters.isEmpty(); }));
  EXPECT_EQ(message(), "");
}

TEST_F(MonedaList, ACancelledDeleteLeavesTheRowAndTheCounters) {
  MonedaListView* list = view();
  QSignalSpy counters(&CountProvider::instance(), &CountProvider::changed);
  list->deleteRow(loadedRowWith(list, 0, "PYG"));
  ASSERT_TRUE(
      zptest::waitUntil([this] { return window()->findChild<QAbstractButton*>("confirmDeleteCancel"); }));
  click("confirmDeleteCancel");
  // Gives a delete started in spite of the cancel the time to finish, so the unchanged row and the
  // silent counters are real evidence.
  settle();
  EXPECT_TRUE(column(list, 0).contains("PYG"));
  EXPECT_TRUE(counters.isEmpty());
  EXPECT_EQ(message(), "");
}

}  // namespace
