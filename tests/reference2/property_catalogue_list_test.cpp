// The three catalogue lists as one suite: sort keys, the new and edit
// flows through the form, deletes, and the counters after each change.
#include "fixture.h"

#include "count_provider.h"
#include "inmuebles/property_catalogue_list_view.h"

namespace {

using Kind = PropertyCatalogue::Kind;

// Runs the list tests once for each catalogue. A test that depends on exact rows first empties the
// table with view(), adds its own and then opens the list with show(). Changes made through the
// form or by a delete are waited for in two places, the rows shown and a spy on
// CountProvider::changed. The last test needs no window and works on a database of its own.
class CatalogueList : public ref2test::Fixture, public testing::WithParamInterface<Kind> {
 protected:
  const PropertyCatalogue& catalogue() const { return PropertyCatalogue::of(GetParam()); }
  void add(const QString& description) {
    zptest::await(catalogue().insert(CatalogueEntry{std::nullopt, description}));
  }
  // A list over a table with only the entries the test adds.
  PropertyCatalogueListView* view() {
    // Also removes the two statuses a new database holds, so call it before add(). The entries are
    // read once, ahead of the first delete. Each must carry a code, as an empty optional may not
    // be dereferenced.
    for (const CatalogueEntry& e : zptest::await(catalogue().list({}))) zptest::await(catalogue().remove(*e.code));
    return nullptr;
  }
  PropertyCatalogueListView* show() { return showList(new PropertyCatalogueListView(GetParam())); }
};

TEST_P(CatalogueList, SortsCodesAsNumbersAndDescriptionsIgnoringCase) {
  view();
  // Odd numbers give "Casa 1", even ones "apartamento 2", so both capital and small initials are
  // in the table.
  for (int i = 1; i <= 10; ++i) add(i % 2 ? QStringLiteral("Casa %1").arg(i) : QStringLiteral("apartamento %1").arg(i));
  PropertyCatalogueListView* list = show();
  list->onSort(0, Qt::DescendingOrder);
  const QStringList codes = column(list, 0);
  ASSERT_EQ(codes.size(), 10);
  // If the codes are 1 to 10, sorting them as text would put 9 first and 1 last, a difference of
  // 8.
  EXPECT_EQ(codes.first().toInt() - codes.last().toInt(), 9);  // 10 after 9
  list->onSort(1, Qt::AscendingOrder);
  // By character value "C" comes before "a", so a sort that minds case would put "Casa" first.
  EXPECT_TRUE(column(list, 1).first().startsWith("apartamento"));
  EXPECT_TRUE(column(list, 1).last().startsWith("Casa"));
  // The options column is not sortable: the request is ignored and the sort stays on column 1.
  list->onSort(2, Qt::AscendingOrder);  // "Opciones"
  EXPECT_EQ(list->sortColumn(), 1);
}

TEST_P(CatalogueList, ANewEntryThroughTheFormReloadsTheListAndTheCounters) {
  view();
  PropertyCatalogueListView* list = show();
  EXPECT_EQ(text("emptyText"), catalogue().emptyList);
  // Created after the list is shown, so signals sent before this point are not counted.
  QSignalSpy counters(&CountProvider::instance(), &CountProvider::changed);
  click("newButton");
  edit(catalogue().name + "DescripcionField")->setText("Duplex");
  click("saveButton");
  // Both conditions stand in one wait because the list and the counters may be updated in either
  // order.
  ASSERT_TRUE(zptest::waitUntil([&] { return column(list, 1) == QStringList{"Duplex"} && !counters.isEmpty(); }));
  EXPECT_EQ(message(), catalogue().added);
}

TEST_P(CatalogueList, DeletingReloadsTheListAndTheCounters) {
  view();
  add("Duplex");
  PropertyCatalogueListView* list = show();
  QSignalSpy counters(&CountProvider::instance(), &CountProvider::changed);
  // Row 0 is "Duplex", the only row left after view() and add().
  list->deleteRow(0);
  confirmDelete();
  ASSERT_TRUE(waitForMessage());
  EXPECT_EQ(message(), catalogue().deleted);
  ASSERT_TRUE(zptest::waitUntil([&] { return !counters.isEmpty() && list->shownRows()->rowCount() == 0; }));
}

TEST_P(CatalogueList, TheTitleAndSearchLabelFollowTheLanguage) {
  zptest::await(LocaleProvider::instance().setLocale("en"));
  show();
  EXPECT_EQ(text("listTitle"), catalogue().title.en);
  EXPECT_EQ(find<QAbstractButton>("newButton")->text(), catalogue().newButton.en);
  // The search hint has one text for all languages, unlike the title and the button.
  EXPECT_EQ(edit("searchField")->placeholderText(), catalogue().searchHint);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, CatalogueList, testing::Values(Kind::Types, Kind::Statuses, Kind::Features),
                         [](const testing::TestParamInfo<Kind>& info) {
                           return PropertyCatalogue::of(info.param).viewId.toStdString();
                         });

TEST(PropertyCatalogueLists, AStatusStillUsedByPropertiesCanBeDeleted) {
  // Nothing looks for properties that use the entry: the status just goes.
  zptest::await(DatabaseHelper::instance().initDb(zptest::makeTempDir("db") + "/zeruze.db"));
  const PropertyCatalogue& statuses = PropertyCatalogue::statuses();
  // Code 1 is "En Venta", which leaves "En Alquiler" as the only status.
  EXPECT_EQ(zptest::await(statuses.remove(1)), 1);
  const QList<CatalogueEntry> left = zptest::await(statuses.list({}));
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0].description, "En Alquiler");
}

}  // namespace
