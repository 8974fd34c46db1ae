// The operations list against a real database file: the rows, the search and
// date filters, sorting by the headings, the cards, the row actions and the
// delete.
#include <QCalendarWidget>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include "operaciones/operacion_form_dialog.h"
#include "operaciones/operacion_pickers.h"
#include "operaciones/operaciones_list_view.h"
#include "ops_fixture.h"
#include "view_registry.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/date_picker_dialog.h"

namespace {

// Drives the operations list through real clicks and typing, with its rows kept in a real database
// file. Tests store the rows they need through the base fixture, then call showList, which builds
// the view and waits for its first load. It also sets the shared view pointer that the other
// helpers read, so it has to run before them. Results are checked as the ids the view reports, as
// the text its widgets show and, for the delete, as row counts read back by SQL. One test makes
// its view through createView instead and leaves the shared pointer null.
class OperacionesList : public opstest::Fixture {
 protected:
  // The window's layout is reused when there is one, since a widget holds only one. The view is a
  // child of the window, so the fixture's TearDown deletes it. The default width of 1280 gives the
  // table page, and 600 gives the cards. The wait is checked with EXPECT because ASSERT cannot be
  // used in a function that returns a value.
  OperacionesListView* showList(int width = 1280, int height = 800) {
    window()->resize(width, height);
    auto* layout = window()->layout() ? window()->layout() : new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
    view = new OperacionesListView(window());
    layout->addWidget(view);
    EXPECT_TRUE(zptest::waitUntil([this] { return !view->isLoading(); }));
    QCoreApplication::processEvents();
    return view;
  }
  // Ids in the order the view holds them after filtering and sorting, so comparing with a list
  // checks both which rows are left and their order.
  QList<qint64> shown() {
    QList<qint64> out;
    for (const QVariantMap& row : view->filteredOperaciones()) out << row.value("CodigoCon").toLongLong();
    return out;
  }
  // Names the page on show: the page's own object name, or the table's name when the page has none
  // and holds a table.
  QString page() {
    auto* body = findIn<QStackedWidget>(view, "listBody");
    QWidget* page = body->currentWidget();
    // The table stands in a page of its own.
    if (auto* table = page->findChild<QTableView*>(); page->objectName().isEmpty() && table)
      return table->objectName();
    return page->objectName();
  }
  // The section position is relative to the viewport, so the click lands six pixels inside the
  // heading's left edge. The column has to be scrolled into view for the click to reach it.
  void clickHeading(int column) {
    auto* table = findIn<QTableView>(view, "operacionesTable");
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 6, header->height() / 2));
  }
  // The row is a position in the shown order, not an operation id, and the view itself says where
  // the button lies. A failed ASSERT here leaves only this helper; the calling test goes on.
  void clickRow(int row, const QString& id) {
    const QRect r = view->buttonRect(row, id);
    ASSERT_FALSE(r.isEmpty()) << id.toStdString();
    QTest::mouseClick(view->bodyViewport(), Qt::LeftButton, {}, r.center());
  }
  // The spy exists before act runs, so a load that finishes inside act still counts. Waiting for
  // isLoading as well covers a further load that began after the first one finished.
  void reloaded(const std::function<void()>& act) {
    QSignalSpy loads(view, &OperacionesListView::loadFinished);
    act();
    ASSERT_TRUE(zptest::waitUntil([&] { return !loads.isEmpty() && !view->isLoading(); }));
  }

  // Set by showList and owned by the window.
  OperacionesListView* view = nullptr;
};

TEST_F(OperacionesList, EmptyStoreShowsTheFilterBarAndTheEmptyText) {
  showList();
  EXPECT_EQ(page(), "emptyText");
  EXPECT_EQ(findIn<QLabel>(view, "emptyText")->text(),
            "No hay operaciones registradas o no se encontraron resultados.");
  EXPECT_TRUE(findIn<QLineEdit>(view, "searchField")->isVisible());
  EXPECT_EQ(findIn<QLabel>(view, "listTitle")->text(), "Lista de Operaciones de Inmuebles");
  EXPECT_EQ(findIn<QPushButton>(view, "newOperacionButton")->text(), "Nueva Operación");
}

// A failed load shows its error in place of the rows, never the empty text
// (which would say there are no operations); the next load that succeeds
// brings the rows back.
TEST_F(OperacionesList, AFailedLoadShowsItsErrorNotTheEmptyText) {
  // With the table renamed, the view's query fails while the rest of the database stays usable.
  // Renaming it back further down is enough to make the next load succeed.
  execute("ALTER TABLE operacionescab RENAME TO operacionescab_away");
  showList();
  EXPECT_EQ(page(), "loadErrorText");
  auto* error = findIn<QLabel>(view, "loadErrorText");
  EXPECT_TRUE(error->text().startsWith("Error al cargar operaciones: ")) << error->text().toStdString();
  // The page and the message bar have to carry the same error text.
  EXPECT_EQ(error->text(), message());
  findIn<QLineEdit>(view, "searchField")->setText("x");  // searching a list that did not load
  // Typing runs the filter over no rows, which must not switch the page to the empty text.
  EXPECT_EQ(page(), "loadErrorText");

  execute("ALTER TABLE operacionescab_away RENAME TO operacionescab");
  addOperacion(addClient("Ana Benítez", "1234567"), "Venta", "Contado", 1000, 1, 0);
  // The leftover "x" is cleared first, or it could hide the operation just added.
  findIn<QLineEdit>(view, "searchField")->clear();
  // The row was written straight to the database, so the view is told to load again.
  reloaded([&] { view->_loadAllOperaciones(); });
  EXPECT_EQ(page(), "operacionesTable");
  EXPECT_EQ(shown().size(), 1);
}

TEST_F(OperacionesList, RowsNewestFirstSearchDatesAndSort) {
  const qint64 ana = addClient("Ana Benítez", "1234567");
  const qint64 zulma = addClient("Zulma Díaz", "998877");
  const qint64 a = addOperacion(ana, "Venta", "Cuotas", 1500, 12, 125, {}, "01/04/2024");
  const qint64 b = addOperacion(zulma, "Alquiler", "Contado", 900, 1, 900, {}, "05/03/2024");
  const qint64 c = addOperacion(ana, "Venta", "Contado", 120000, 1, 120000, {}, "no es fecha");
  showList();
  // Newest means last inserted, not latest date: c has an unreadable date and still comes first,
  // and b comes before a although a is dated later.
  EXPECT_EQ(shown(), (QList<qint64>{c, b, a}));
  EXPECT_EQ(page(), "operacionesTable");
  auto* table = findIn<QTableView>(view, "operacionesTable");
  const QAbstractItemModel* m = table->model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "ID / Nro");
  EXPECT_EQ(m->index(2, 0).data().toString(), "#" + QString::number(a));
  // Row 2 is a, the oldest. Its plan shows as count times amount, while b in row 1, sold as
  // "Contado", shows a single payment.
  EXPECT_EQ(m->index(2, 6).data().toString(), "USD 1.500,00");
  EXPECT_EQ(m->index(2, 7).data().toString(), "12 x USD 125,00");
  EXPECT_EQ(m->index(1, 7).data().toString(), "Pago Único");
  EXPECT_EQ(m->index(1, 2).data().toString(), "Alquiler");

  // Typing filters at once.
  auto* search = findIn<QLineEdit>(view, "searchField");
  // Outer spaces and case are ignored, so this matches the "Venta" of a and c but not the
  // "Alquiler" of b.
  search->setText("  VENTA ");
  EXPECT_EQ(shown(), (QList<qint64>{c, a}));
  search->setText("díaz");
  EXPECT_EQ(shown(), (QList<qint64>{b}));
  trigger(view, "clearSearch");
  EXPECT_TRUE(search->text().isEmpty());
  EXPECT_EQ(shown().size(), 3);

  // A date through the picker; unreadable dates drop out, and come back.
  QTest::mouseClick(findIn<QLineEdit>(view, "endDateField"), Qt::LeftButton);
  auto* picker = waitDialog<DatePickerDialog>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2000, 1, 1));
  EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2101, 1, 1));
  picker->calendar()->setSelectedDate(QDate(2024, 3, 31));
  click(picker, "datePickerAccept");
  EXPECT_EQ(findIn<QLineEdit>(view, "endDateField")->text(), "31/03/2024");
  // With the end at 31 March 2024, b (5 March) stays and a (1 April) drops out. So does c, whose
  // date cannot be read.
  EXPECT_EQ(shown(), (QList<qint64>{b}));
  trigger(view, "clearEndDate");
  EXPECT_EQ(shown().size(), 3);

  // Headings: ascending, then descending; the sort outlives a reload.
  clickHeading(6);
  // Amounts sort as numbers: 900, 1500, 120000. Sorted as the text shown, "1.500,00" would come
  // first and "900,00" last.
  EXPECT_EQ(shown(), (QList<qint64>{b, a, c}));
  EXPECT_TRUE(m->headerData(6, Qt::Horizontal).toString().endsWith("▲"));
  clickHeading(6);
  EXPECT_EQ(shown(), (QList<qint64>{c, a, b}));
  // A newly clicked column starts ascending again. Sorted as text, "01/04/2024" would come before
  // "05/03/2024", so b before a shows that real dates are compared.
  clickHeading(1);  // dates in date order, the unreadable one after them
  EXPECT_EQ(shown(), (QList<qint64>{b, a, c}));
  reloaded([this] { view->_loadAllOperaciones(); });
  // A load without a chosen sort gives c, b, a, as at the start of the test, so this order shows
  // the sort was applied again to the new rows.
  EXPECT_EQ(shown(), (QList<qint64>{b, a, c}));
  clickHeading(8);  // "Opciones" does not sort
  EXPECT_EQ(view->sortColumn(), 1);
}

TEST_F(OperacionesList, NarrowWindowShowsCards) {
  const qint64 ana = addClient("Ana Benítez", "1234567");
  const qint64 op = addOperacion(ana, "Venta", "Cuotas", 1500, 12, 125);
  // The client is deleted only after the operation was stored with its id, which leaves an
  // operation whose client can no longer be found. Its client column then reads "N/A".
  zptest::await(db().deleteClient(ana));
  showList(600, 800);
  EXPECT_EQ(page(), "operacionesCards");
  EXPECT_FALSE(view->buttonRect(0, "cuotas").isEmpty());
  // The table is hidden behind the cards but its model is still filled. findIn falls back to a
  // hidden widget when no visible one matches.
  auto* table = findIn<QTableView>(view, "operacionesTable");
  EXPECT_EQ(table->model()->index(0, 4).data().toString(), "N/A");
  // The card's edit button opens the form of that operation.
  clickRow(0, "edit");
  auto* form = waitDialog<OperacionFormDialog>();
  ASSERT_NE(form, nullptr);
  // The form loads its data after it opens, so the title is read only once that load is over.
  ASSERT_TRUE(zptest::waitUntil([&] { return !form->isLoading(); }));
  EXPECT_EQ(findIn<QLabel>(form, "dialogTitle")->text(), "Editar Operación #" + QString::number(op));
  form->reject();
}

TEST_F(OperacionesList, DeleteAsksThenRemovesHeaderRowsAndInstalments) {
  const qint64 ana = addClient("Ana Benítez", "1234567");
  const qint64 casa = addProperty("Casa", "Casa", "Luque", 100);
  // The older operation shares the property with op. It shows at the end that the delete takes
  // only the rows of op and not those of its neighbour.
  const qint64 keep = addOperacion(ana, "Venta", "Contado", 100, 1, 100, {casa});
  const qint64 op = addOperacion(ana, "Venta", "Cuotas", 100, 2, 50, {casa});
  zptest::await(db().insertBatchCuotas({QVariantMap{{"codigoCon", op},
                                                    {"codigocli", ana},
                                                    {"FechaCuo", "01/01/2025"},
                                                    {"FechaVen", "01/02/2025"},
                                                    {"FechaPay", "01/02/2025"},
                                                    {"NroCuota", 1},
                                                    {"MontoCuo", 50.0}}}));
  showList();
  // The clicks below aim at row 0, so op has to be the first row shown.
  ASSERT_EQ(shown().first(), op);

  // Cancelling keeps everything.
  clickRow(0, "delete");
  auto* confirm = waitDialog<ConfirmDeleteDialog>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(findIn<QLabel>(confirm, "confirmDeleteMessage")->text(),
            "¿Está seguro de que desea eliminar la operación #" + QString::number(op) +
                " y sus inmuebles asociados?");
  click(confirm, "confirmDeleteCancel");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionescab"), 2);

  // A failing delete shows its error and leaves every row.
  execute(QString("CREATE TRIGGER fail_del BEFORE DELETE ON operacionescab WHEN OLD.CodigoCon = %1 "
                  "BEGIN SELECT RAISE(ABORT, 'borrado bloqueado'); END")
              .arg(op));
  // One spy counts both attempts: size 1 after the failing delete, size 2 after the one that
  // succeeds.
  QSignalSpy ended(view, &OperacionesListView::deleteFinished);
  clickRow(0, "delete");
  confirm = waitDialog<ConfirmDeleteDialog>();
  // Holding the database keeps the delete from finishing, so the disabled button can be seen. It
  // has to be released before the wait for deleteFinished, which could not end otherwise.
  const auto release = holdDatabase();
  click(confirm, "confirmDeleteAccept");
  EXPECT_FALSE(confirm->confirmButton()->isEnabled());  // while it waits
  release();
  ASSERT_TRUE(zptest::waitUntil([&] { return ended.size() == 1; }));
  EXPECT_TRUE(message().startsWith("Error al eliminar la operación: ")) << message().toStdString();
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionesdet WHERE CodigoCon = ?", {op}), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas WHERE codigoCon = ?", {op}), 1);
  // Without the trigger, the same clicks now go through.
  execute("DROP TRIGGER fail_del");

  clickRow(0, "delete");
  confirm = waitDialog<ConfirmDeleteDialog>();
  QSignalSpy loads(view, &OperacionesListView::loadFinished);
  click(confirm, "confirmDeleteAccept");
  // The delete's end alone is not enough: shown() is right only after the reload that follows it.
  ASSERT_TRUE(zptest::waitUntil([&] { return ended.size() == 2 && !loads.isEmpty() && !view->isLoading(); }));
  EXPECT_EQ(message(), "Operación #" + QString::number(op) + " eliminada");
  EXPECT_EQ(shown(), QList<qint64>{keep});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionesdet WHERE CodigoCon = ?", {op}), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas"), 0);
  // The one property row left belongs to keep.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionesdet"), 1);
}

TEST_F(OperacionesList, NewOperationSavedReloadsTheList) {
  const qint64 ana = addClient("Ana Benítez", "1234567");
  const qint64 casa = addProperty("Casa", "Casa", "Luque", 100);
  showList();
  click(view, "newOperacionButton");
  auto* form = waitDialog<OperacionFormDialog>();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(zptest::waitUntil([&] { return !form->isLoading(); }));
  form->clientField()->choose(ana);
  // The property has to be chosen before the button can add it to the operation.
  form->propertyField()->choose(casa);
  click(form, "addPropertyButton");
  QSignalSpy loads(view, &OperacionesListView::loadFinished);
  click(form, "saveButton");
  // The test asks for no load itself, so a finished load here comes from the save.
  ASSERT_TRUE(zptest::waitUntil([&] { return !loads.isEmpty() && !view->isLoading(); }));
  EXPECT_EQ(shown().size(), 1);
  EXPECT_EQ(view->filteredOperaciones().first().value("clientName"), "Ana Benítez");
}

TEST_F(OperacionesList, TheMenuIdOpensTheList) {
  // The view has no parent, so the unique_ptr deletes it. The wait below lets its load end before
  // that happens.
  std::unique_ptr<QWidget> made(createView("operaciones"));
  auto* list = dynamic_cast<OperacionesListView*>(made.get());
  // The cast gives null if the id leads to another kind of view.
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(zptest::waitUntil([&] { return !list->isLoading(); }));
}

TEST_F(OperacionesList, TextsFollowTheLanguage) {
  showList();
  // The list is already open, so the texts have to change in place, without building the view
  // again.
  zptest::await(LocaleProvider::instance().setLocale("pt"));
  EXPECT_EQ(findIn<QLabel>(view, "listTitle")->text(), "Lista de Operações de Imóveis");
  EXPECT_EQ(findIn<QPushButton>(view, "filterButton")->text(), "Filtrar");
  auto* table = findIn<QTableView>(view, "operacionesTable");
  EXPECT_EQ(table->model()->headerData(7, Qt::Horizontal).toString(), "Plano / Parcelas");
  // The provider is one shared instance, so Spanish is put back for what runs next. The checks
  // above are EXPECTs, which do not leave the test early, so a mismatch there still reaches this
  // line.
  zptest::await(LocaleProvider::instance().setLocale("es"));
}

}  // namespace
