// The property list against a real SQLite file: its cells in the list's
// formats, numeric sorting that outlives a search, the report, the row
// actions and the options menu.
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>

#include "engine/channels.h"
#include "inmuebles/property_form_dialog.h"
#include "inmuebles/property_list_view.h"
#include "property_fixture.h"
#include "support/look_check.h"
#include "support/pdf_readback.h"
#include "view_registry.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

using reftest::barText;
using reftest::bodyState;
using reftest::clickHeading;
using reftest::clickRowButton;
using reftest::search;

// Runs the property list in a window over a real database and checks what a user would see and do
// there. Tests that need rows store them first, because the list reads the database when it opens.
// They then drive the list through clicks, searches and resizes and read it back with column() and
// descriptions(), which follow the order shown and not the order stored. Steps that finish later,
// such as loads, deletions and dialogs closing, are waited for before anything that depends on
// them is checked.
class PropertyListTest : public proptest::PropertyDb {
 protected:
  // Takes the text from the column's own cell function for every shown record, so formats are
  // checked without reading pixels. The result has one entry per row, in the order on screen.
  QStringList column(int c) const {
    QStringList out;
    for (const Property& p : view->shownRecords()) out << view->spec().columns.at(c).cell(p);
    return out;
  }
  // Stands for the rows themselves in checks of order and filtering, so the properties a test adds
  // need distinct descriptions.
  QStringList descriptions() const {
    QStringList out;
    for (const Property& p : view->shownRecords()) out << p.descripcionIn;
    return out;
  }
  // Null until a test opens the list; column() and descriptions() read through it and can be
  // called only after that.
  PropertyListView* view = nullptr;
};

TEST_F(PropertyListTest, TheViewIdOpensTheList) {
  std::unique_ptr<QWidget> opened(createView("inmuebles"));
  EXPECT_TRUE(dynamic_cast<PropertyListView*>(opened.get()));
  // The load is allowed to end before the unique_ptr destroys the list at the end of the test.
  EXPECT_TRUE(zptest::waitUntil([&] { return !static_cast<PropertyListView*>(opened.get())->isLoading(); }));
}

TEST_F(PropertyListTest, CellsShowAreasAndAmountsInTheListsFormats) {
  Property a = proptest::property("Casa quinta", "Casa", "En venta", "Luque", 85, 1500000, "PYG");
  // 12.25 and 12.5 differ in their number of decimals, which shows that the valuation column does
  // not pad with zeros.
  a.valortasa = 12.25;
  add(a);
  Property b = proptest::property("Terreno", "Lote", "Alquiler", "Asunción", 360.5, 0, "USD");
  b.valortasa = 12.5;
  add(b);
  view = openInWindow<PropertyListView>(1280);
  ASSERT_EQ(bodyState(view), "table");
  // The database starts without properties, so the ids follow the order of insertion.
  EXPECT_EQ(column(0), (QStringList{"1", "2"}));
  EXPECT_EQ(column(2), (QStringList{"Casa", "Lote"}));  // the marks show the text as stored
  // Areas have a decimal point and two fixed decimals: 360.5 becomes 360.50.
  EXPECT_EQ(column(6), (QStringList{"85.00", "360.50"}));
  // Valuations have a decimal comma and only the decimals they need: 12.5 becomes 12,5 and not
  // 12,50.
  EXPECT_EQ(column(7), (QStringList{"12,25", "12,5"}));
  // Sale prices have points between the thousands, and a price of zero shows as 0 and not as a
  // blank cell.
  EXPECT_EQ(column(8), (QStringList{"1.500.000", "0"}));
  EXPECT_EQ(column(9), (QStringList{"PYG", "USD"}));
  const QAbstractItemModel* rows = view->shownRows();
  QStringList headings;
  // The headings come from the model the table shows. Their order also fixes the column numbers
  // used in these tests: 6 is the area, 8 the sale price and 10 the options.
  for (int c = 0; c < rows->columnCount(); ++c) headings << rows->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headings, (QStringList{"ID", "Descripción", "Tipo", "Estado", "Dirección", "Ciudad", "Sup. T",
                                   "V. Tasación", "V. Venta", "Moneda", "Opciones"}));
}

TEST_F(PropertyListTest, NumericColumnsSortAsNumbersAndTheSortOutlivesASearch) {
  // Rows that name no type get Casa. Depto C names another one, so the word Casa is in neither its
  // description nor its type and a search for it drops that row.
  const struct {
    const char* name;
    double area;
    double sale;
    const char* type = "Casa";
  } rows[] = {{"Casa A", 9, 100000},
              {"Casa B", 100, 2500000},
              {"Depto C", 10, 99000.5, "Departamento"},
              {"Casa D", 85, 750000}};
  for (const auto& r : rows) add(proptest::property(r.name, r.type, "En venta", "Asunción", r.area, r.sale));
  view = openInWindow<PropertyListView>(1280);

  clickHeading(view, 6);  // Sup. T ascending: 9, 10, 85, 100 (not "10" < "100" < "85" < "9")
  EXPECT_EQ(descriptions(), (QStringList{"Casa A", "Depto C", "Casa D", "Casa B"}));

  clickHeading(view, 8);  // V. Venta ascending, then descending
  // A second click on the same heading turns the order round.
  clickHeading(view, 8);
  EXPECT_EQ(view->sortOrder(), Qt::DescendingOrder);
  // By value the order is 2500000, 750000, 100000, 99000.5. Compared as text, 99000.5 would come
  // first because it begins with a 9.
  EXPECT_EQ(descriptions(), (QStringList{"Casa B", "Casa D", "Casa A", "Depto C"}));
  search(view, "Casa");
  // The search only takes Depto C away; the other three keep their descending order.
  EXPECT_EQ(descriptions(), (QStringList{"Casa B", "Casa D", "Casa A"}));
  clickHeading(view, 10);  // "Opciones" sorts nothing
  // Still the sale price: the click on the options heading was ignored and did not clear the sort.
  EXPECT_EQ(view->sortColumn(), 8);
}

TEST_F(PropertyListTest, ReportListsTheShownRowsWithPlainTypeAndStatus) {
  add(proptest::property("Casa quinta", "Casa", "En venta", "Luque", 85, 1500000, "PYG"));
  add(proptest::property("Oficina centro", "Oficina", "Alquiler", "Asunción", 40.5, 12.25, "USD"));
  view = openInWindow<PropertyListView>(1280);
  clickHeading(view, 1);
  clickHeading(view, 1);  // description descending: the office first
  // Takes the place of the print channel and must exist before the click, so that the print call
  // arrives here and its arguments can be read.
  zptest::FakeChannel printing(engine::channels::kPrinting);
  printing.answerValue(engine::channels::kPrint, true);
  // Connected before the click, so the signal cannot be missed however early it comes.
  QSignalSpy printed(view, &reflist::ReferenceListBase::printFinished);
  QTest::mouseClick(view->findChild<QPushButton*>("printButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return !printed.isEmpty(); }));
  // Stops the test on any other count, because the next statement reads the first call.
  ASSERT_EQ(printing.callsOf(engine::channels::kPrint).size(), 1u);
  const QByteArray pdf = printing.callsOf(engine::channels::kPrint)[0]
                             .arguments.toMap()
                             .value(engine::channels::kBytes)
                             .toByteArray();
  // The report's narrow columns wrap inside words: compared without blanks.
  QString text = pdftest::pdftotext(pdftest::writeTemp(pdf, "properties.pdf"));
  // With all white space gone, a title printed as separate words reads as ReportedeInmuebles, so
  // the expected texts below are written without blanks too.
  text.remove(QRegularExpression("\\s+"));
  EXPECT_TRUE(text.contains("ReportedeInmuebles"));
  for (const char* heading :
       {"ID", "Descripci", "Tipo", "Estado", "Dirección", "Ciudad", "Sup.T", "Tasación", "V.Venta", "Moneda"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
  // Type and status are neighbouring cells, so they run together once the blanks are gone.
  // Anything printed between them would break the match.
  EXPECT_TRUE(text.contains("OficinaAlquiler"));  // type and status as plain text
  EXPECT_TRUE(text.contains("40.50"));
  EXPECT_TRUE(text.contains("12,25"));
  EXPECT_TRUE(text.contains("1.500.000"));
  EXPECT_TRUE(text.contains("85.00"));
  // Each city belongs to one row only, so the place of its name gives the place of its row.
  EXPECT_LT(text.indexOf("Asunción"), text.indexOf("Luque"));  // in the order shown: the office first
}

TEST_F(PropertyListTest, EmptyListShowsItsTextAndPrintingSaysThereIsNothing) {
  view = openInWindow<PropertyListView>(1280);
  EXPECT_EQ(bodyState(view), "empty");
  EXPECT_EQ(view->findChild<QLabel*>("emptyText")->text(),
            "No hay inmuebles registrados o no se encontraron resultados.");
  // The message is checked straight after the click, without a wait, so it has to appear while the
  // click is handled.
  QTest::mouseClick(view->findChild<QPushButton*>("printButton"), Qt::LeftButton);
  EXPECT_EQ(barText(view), "No hay inmuebles para generar el reporte.");
}

TEST_F(PropertyListTest, RowActionsStandInTheirOrderOnTheTableAndTheCards) {
  add(proptest::property("Casa quinta"));
  view = openInWindow<PropertyListView>(1280);
  // Reads the left edge of each button by its id. It is called once per layout, because the
  // buttons have other places on the cards than in the table.
  auto xs = [&] {
    QList<int> out;
    for (const char* id : {"edit", "ficha", "delete", "opciones"}) out << view->buttonRect(0, id).x();
    return out;
  };
  QList<int> table = xs();
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end())) << "edit, data sheet, delete, options";
  // At 420 wide the same open list changes from the table to cards.
  resizeWindow(view, 420, 800);
  ASSERT_EQ(bodyState(view), "cards");
  QList<int> cards = xs();
  EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end()));
  // A tap on the card elsewhere opens the edit form.
  clickRowButton(view, 0, "open");
  auto* form = view->findChild<PropertyFormDialog*>();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isEditing());
  form->clickOutside();
}

// Cards laid out before the list had its scroll bar kept the wider width and
// reached under it: opened at a narrow width, or narrowed to it, every card
// is as wide as the list and nothing scrolls sideways.
TEST_F(PropertyListTest, CardsAreAsWideAsTheListThatScrolls) {
  for (int i = 0; i < 12; ++i) add(proptest::property(QString("Casa %1").arg(i)));
  // The two passes reach the same width by different ways: one list is laid out narrow from the
  // start, the other goes from table to cards while open.
  for (bool openedNarrow : {true, false}) {
    view =
        openedNarrow ? openInWindow<PropertyListView>(420, 700) : openInWindow<PropertyListView>(1280, 700);
    if (!openedNarrow) resizeWindow(view, 420, 700);
    zptest::look::settle(window());
    ASSERT_EQ(bodyState(view), "cards");
    auto* cards = view->findChild<QListView*>("cardList");
    // Without a visible scroll bar the width checks below would prove nothing.
    ASSERT_TRUE(cards->verticalScrollBar()->isVisible()) << "twelve cards overflow the window";
    // A maximum of 0 means the list has no range to scroll sideways.
    EXPECT_EQ(cards->horizontalScrollBar()->maximum(), 0)
        << (openedNarrow ? "opened at 420" : "narrowed to 420");
    // The viewport is the area left beside the vertical scroll bar, so a card measured before the
    // bar appeared would be wider than it.
    EXPECT_EQ(cards->visualRect(cards->model()->index(0, 0)).width(), cards->viewport()->width());
  }
}

TEST_F(PropertyListTest, AMobileCardHasTheAddressLineOnlyWithAnAddress) {
  Property none = proptest::property("Sin dirección");
  none.direccionIn = "";
  // The property without an address goes between two with one, so the heights can be compared on
  // both sides of it.
  add(proptest::property("Casa quinta"));
  add(none);
  add(proptest::property("Casa tercera"));
  view = openInWindow<PropertyListView>(420, 800);
  ASSERT_EQ(bodyState(view), "cards");
  auto* cards = view->findChild<QListView*>("cardList");
  auto height = [&](int row) { return cards->visualRect(cards->model()->index(row, 0)).height(); };
  EXPECT_EQ(height(0), height(2));
  EXPECT_LT(height(1), height(0)) << "no blank line where the address would be";
  // Cards follow one another without a gap or an overlap.
  EXPECT_EQ(cards->visualRect(cards->model()->index(2, 0)).top(),
            cards->visualRect(cards->model()->index(1, 0)).bottom() + 1);
}

TEST_F(PropertyListTest, OptionsMenuEntriesLeaveTheListAsItWas) {
  add(proptest::property("Casa quinta"));
  view = openInWindow<PropertyListView>(1280);
  // Created once the list is open, so the opening load is not counted and any load seen at the end
  // was caused by the menu or its dialogs.
  QSignalSpy loads(view, &reflist::ReferenceListBase::loadFinished);
  clickRowButton(view, 0, "opciones");
  auto* menu = view->findChild<QMenu*>("propertyOptionsMenu");
  ASSERT_NE(menu, nullptr);
  QStringList labels, values;
  // The text is what the user reads; the object name is the fixed value that identifies the entry.
  for (QAction* a : menu->actions()) {
    labels << a->text();
    values << a->objectName();
  }
  EXPECT_EQ(labels, (QStringList{"Características", "Propietarios", "Visión General"}));
  EXPECT_EQ(values, (QStringList{"caracteristicas", "propietarios", "vision_general"}));
  // Each entry opens its dialog; closing it leaves the list as it was.
  const char* dialogs[] = {"propertyFeaturesDialog", "propertyOwnersDialog", "propertyOverview"};
  for (int i = 0; i < 3; ++i) {
    // The first pass uses the menu opened for the checks above; the later ones have to open a new
    // one.
    if (i > 0) {
      clickRowButton(view, 0, "opciones");
      ASSERT_TRUE(
          zptest::waitUntil([&] { return view->findChild<QMenu*>("propertyOptionsMenu") != nullptr; }));
      menu = view->findChild<QMenu*>("propertyOptionsMenu");
    }
    menu->actions().at(i)->trigger();
    // Triggering an action from code does not close its menu as a click would, so it is closed
    // here.
    menu->close();
    // Declared outside the lambda so that the wait can leave in it the dialog it found.
    ModalDialog* dialog = nullptr;
    ASSERT_TRUE(zptest::waitUntil([&] {
      return (dialog = view->findChild<ModalDialog*>(dialogs[i])) != nullptr;
    })) << dialogs[i];
    // Becomes null when the dialog is destroyed, so the wait below asks for more than a hidden
    // dialog. The old menu must be gone as well, or the next pass could find it instead of the new
    // one.
    QPointer<ModalDialog> gone(dialog);
    dialog->clickOutside();
    ASSERT_TRUE(
        zptest::waitUntil([&] { return gone.isNull() && !view->findChild<QMenu*>("propertyOptionsMenu"); }));
  }
  EXPECT_EQ(loads.count(), 0);
  EXPECT_EQ(descriptions(), QStringList{"Casa quinta"});
}

TEST_F(PropertyListTest, ConfirmedDeleteRemovesTheRowAndItsPhotoFiles) {
  const qint64 id = add(proptest::property("Casa quinta"));
  // One photo file lies in the application's photo folder and the other in a folder elsewhere;
  // both are linked to the property.
  const QString inside = proptest::writeImage(DatabaseHelper::propertyImagesFolder() + "/prop_1_1.png");
  const QString outside = proptest::writeImage(zptest::makeTempDir("elsewhere") + "/keep.png");
  addPhoto(id, inside, 1);
  addPhoto(id, outside);
  view = openInWindow<PropertyListView>(1280);
  clickRowButton(view, 0, "delete");
  auto* confirm = view->findChild<ConfirmDeleteDialog*>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->findChild<QLabel*>("confirmDeleteMessage")->text(),
            "¿Estás seguro de que deseas eliminar este registro?");
  QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
  // The list was idle before the click too, so idle alone would not show that the deletion is
  // done. The empty body does.
  ASSERT_TRUE(zptest::waitUntil([&] { return !view->isLoading() && bodyState(view) == "empty"; }));
  EXPECT_EQ(barText(view), "Inmueble eliminado correctamente");
  // Asks the database itself, not the list.
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_FALSE(QFile::exists(inside));
  EXPECT_TRUE(QFile::exists(outside));  // a path outside the photo folder is never touched
}

TEST_F(PropertyListTest, DeletingAPropertyAlreadyGoneIsAFailure) {
  const qint64 id = add(proptest::property("Casa quinta"));
  add(proptest::property("Lote"));
  view = openInWindow<PropertyListView>(1280);
  // The row is removed without the list knowing, so the list still shows it and offers its delete
  // button. The result 1 is the number of rows removed.
  ASSERT_EQ(zptest::await(DatabaseHelper::instance().deleteProperty(id)), 1);  // another window
  clickRowButton(view, 0, "delete");
  auto* confirm = view->findChild<ConfirmDeleteDialog*>();
  ASSERT_NE(confirm, nullptr);
  QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
  // The failed deletion also reloads the list: the row that is gone disappears and only Lote
  // stays.
  ASSERT_TRUE(zptest::waitUntil([&] { return !view->isLoading() && descriptions() == QStringList{"Lote"}; }));
  EXPECT_EQ(barText(view), "Error al eliminar: el registro ya no existe");
  // The kind is checked besides the text, since the bar also reports successes.
  EXPECT_EQ(reftest::barKind(view), MessageBar::Failure);
}

}  // namespace
