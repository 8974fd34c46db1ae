// The invoice list against a real file: what it shows, filtering and
// sorting through its controls, payments, their reversal and deletes.
#include "clientes/facturacion_list_view.h"
#include "clientes/facturacion_pago_dialogs.h"
#include "count_provider.h"
#include "fixture.h"
#include "widgets/confirm_delete_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace {

// Tests add their invoices first and then call `openList`, because the list loads its rows when it
// opens. The helpers that go through `view` work only after that call.
class FacturacionList : public invtest::Fixture {
 protected:
  // The base has to run first: it opens the database file that `addClient` writes to.
  void SetUp() override {
    Fixture::SetUp();
    ana_ = addClient("Ana María", "4.321.000");
    beto_ = addClient("Beto", "555");
  }
  // Loading runs asynchronously, so the helper waits for it to end and then handles pending
  // events, which lets the layout settle before a test asks for cell text or button rectangles.
  FacturacionListView* openList() {
    view = new FacturacionListView(window());
    view->setGeometry(0, 0, window()->width(), window()->height());
    view->show();
    EXPECT_TRUE(zptest::waitUntil([&] { return !view->isLoading(); }));
    QCoreApplication::processEvents();
    return view;
  }
  // Asks the view for its rows in display order, so it serves the table and the cards alike.
  QList<qint64> shownIds() const {
    QList<qint64> out;
    for (const FacturaRow& r : view->shownRows()) out << r.facturaid;
    return out;
  }
  // Runs `act`, then waits for the write and the reload it starts.
  void waitWrite(const std::function<void()>& act) {
    // The spy is connected before `act` runs, otherwise a write that ends quickly would be missed
    // and the wait would time out.
    QSignalSpy writes(view, &FacturacionListView::writeFinished);
    act();
    // Both waits are needed: the write reports first, and the rows are current only when the
    // reload after it has ended. A failed ASSERT leaves just this helper, and the calling test
    // goes on.
    ASSERT_TRUE(zptest::waitUntil([&] { return writes.count() > 0; }));
    ASSERT_TRUE(zptest::waitUntil([&] { return !view->isLoading(); }));
  }
  // `shownRow` is the position on screen, not the invoice number. The button is reached through
  // its rectangle in the body's viewport, and an empty rectangle is refused first because its
  // centre would be a meaningless point to click.
  void clickRow(int shownRow, const QString& id) {
    const QRect r = view->buttonRect(shownRow, id);
    ASSERT_FALSE(r.isEmpty()) << id.toStdString();
    QTest::mouseClick(view->bodyViewport(), Qt::LeftButton, {}, r.center());
  }
  // Names the page that is showing, in a fixed order of checks: the empty text wins, then an
  // unnamed page is known by the table inside it, and otherwise the page's own name counts. This
  // is how "empty", "listTable" and "cardList" come about.
  QString bodyPage() const {
    QWidget* page = view->findChild<QStackedWidget*>("listBody")->currentWidget();
    if (page->objectName() == "emptyText" || page->findChild<QLabel*>("emptyText")) return "empty";
    // The table stands in a page of its own.
    if (auto* table = page->findChild<QTableView*>(); page->objectName().isEmpty() && table)
      return table->objectName();
    return page->objectName();
  }
  // Reads the display text from the table's model, after translation and number formatting, so it
  // can differ from what is stored.
  QString cell(int row, int column) const {
    auto* table = view->findChild<QTableView*>("listTable");
    return table->model()->index(row, column).data().toString();
  }
  // Reads the stored row from the file, so a check does not depend on what the list shows. A
  // missing invoice gives an empty map, whose values all read as null.
  QVariantMap header(qint64 id) {
    const db::Rows rows = query(QString("SELECT * FROM facturacioncab WHERE facturaid = %1").arg(id));
    return rows.isEmpty() ? QVariantMap() : rows.first();
  }

  // Client numbers as the database assigned them, for use as `clienteid`.
  qint64 ana_ = 0, beto_ = 0;
  // A child of the window, so it is destroyed with it in `TearDown`.
  FacturacionListView* view = nullptr;
};

// The second invoice names client 99, which does not exist: it must still be listed, with "N/A" as
// its client. Stored words and shown words differ as well, such as "Credito" against "Crédito".
TEST_F(FacturacionList, ShowsEveryInvoiceWithItsClientAndStates) {
  addFactura({{"clienteid", ana_}, {"totalfac", 1815.0}, {"moneda", "USD"}});
  addFactura({{"clienteid", 99}, {"tipofac", "Credito"}, {"fechaven", "04/04/2025"}, {"fechapag", "06/03/2025"},
              {"metodopago", "Tarjeta"}, {"nrocomprobante", "B-1"}});
  openList();
  EXPECT_EQ(bodyPage(), "listTable");
  EXPECT_EQ(view->findChild<QLabel*>("listTitle")->text(), "Facturas de Clientes");
  // Each test starts on a new file, so invoices are numbered from 1 in the order they were added.
  ASSERT_EQ(shownIds(), (QList<qint64>{1, 2}));
  EXPECT_EQ(cell(0, facturas::kId), "#1");
  EXPECT_EQ(cell(0, facturas::kCliente), "Ana María");
  EXPECT_EQ(cell(0, facturas::kTotal), "1.815,00");
  EXPECT_EQ(cell(0, facturas::kEstado), "Pendiente");
  EXPECT_EQ(cell(1, facturas::kCliente), "N/A");  // the client is gone
  EXPECT_EQ(cell(1, facturas::kTipo), "Crédito");
  EXPECT_EQ(cell(1, facturas::kEstado), "Pagado");
  auto* table = view->findChild<QTableView*>("listTable");
  EXPECT_EQ(table->model()->index(1, facturas::kEstado).data(Qt::ToolTipRole).toString(),
            "Pagado el 06/03/2025 • Tarjeta • Comp: B-1 (clic para cambiar)");
  EXPECT_EQ(table->model()->index(0, facturas::kEstado).data(Qt::ToolTipRole).toString(),
            "Pendiente de pago (clic para registrar pago)");

  // The list is already open when the language changes, so title, cells and column headings have
  // to follow without reopening it.
  zptest::await(LocaleProvider::instance().setLocale("pt"));
  EXPECT_EQ(view->findChild<QLabel*>("listTitle")->text(), "Faturas de Clientes");
  EXPECT_EQ(cell(0, facturas::kTipo), "À vista");
  EXPECT_EQ(table->model()->headerData(facturas::kMoneda, Qt::Horizontal).toString(), "Moeda");
}

// Search, date range and sort are changed one after the other on the same view, so each expected
// list also carries what the earlier steps left set.
TEST_F(FacturacionList, FiltersAndSortsThroughItsControlsAndKeepsThemOverAReload) {
  addFactura({{"clienteid", ana_}, {"fechafac", "05/12/2025"}});
  addFactura({{"clienteid", beto_}, {"fechafac", "20/01/2025"}});
  addFactura({{"clienteid", ana_}, {"fechafac", ""}});
  openList();

  // Dates sort as dates: 20/01/2025 before 05/12/2025; the empty date first.
  auto* header = view->findChild<QTableView*>("listTable")->horizontalHeader();
  // The click lands 5 pixels inside section 1, the date column. The first click sorts ascending,
  // and the same click again turns the direction.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 10));
  EXPECT_EQ(shownIds(), (QList<qint64>{3, 2, 1}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 10));
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 2, 3}));
  EXPECT_FALSE(view->sortAscending());
  // The toolkit's arrow marks the column and its direction; the heading's text stays as it is.
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), 1);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), "Fecha");

  edit("searchField")->setText(" ANA ");
  // The search ignores case and outer blanks and leaves only Ana's invoices. The descending date
  // sort still holds, so the dated 1 comes before the undated 3.
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 3}));

  // A start date leaves out the invoice without a date; clearing it brings it back.
  pickDate(edit("startDateField"), QDate(2025, 3, 1));
  EXPECT_EQ(edit("startDateField")->text(), "01/03/2025");
  EXPECT_EQ(shownIds(), (QList<qint64>{1}));
  pickDate(edit("endDateField"), QDate(2025, 2, 1));  // before the start: nothing left
  EXPECT_EQ(bodyPage(), "empty");
  // With both bounds gone the undated invoice 3 returns, while the search still keeps Beto's
  // invoice 2 out.
  trigger("clearEndDate");
  trigger("clearStartDate");
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 3}));

  // A reload keeps the search, the range and the sort.
  pickDate(edit("startDateField"), QDate(2025, 1, 1));
  addFactura({{"clienteid", ana_}, {"fechafac", "01/06/2025"}});
  // Watching `loadFinished` from before the call ensures that the rows checked next come from this
  // reload and not from the earlier load.
  QSignalSpy loads(view, &FacturacionListView::loadFinished);
  view->_loadAllFacturas();
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() > 0; }));
  // Of the four invoices, 2 fails the search and 3 has no date. The rest are sorted latest first:
  // 1 (5 December), then 4 (1 June).
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 4}));
  EXPECT_EQ(edit("searchField")->text(), " ANA ");

  trigger("clearSearch");
  EXPECT_EQ(edit("searchField")->text(), "");
  // Only the search is cleared. The start date still leaves out 3, and Beto's 2 (20 January) joins
  // at the end of the descending order.
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 4, 2}));
}

// Seven invoices and a search for "7" put invoice 7 at position 0, so the payment must go to the
// invoice shown there and not to the first one loaded. Neither Ana's name nor her document holds a
// 7.
TEST_F(FacturacionList, RegistersAPaymentWithTodayCashAndAnEmptyVoucher) {
  for (int i = 0; i < 7; ++i) addFactura({{"clienteid", ana_}});
  openList();
  edit("searchField")->setText("7");
  ASSERT_EQ(shownIds(), (QList<qint64>{7}));

  clickRow(0, "estado");
  auto* dialog = waitDialog<FacturaPagoDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("dialogTitle")->text(), "Registrar Pago - Factura #7");
  EXPECT_FALSE(dialog->clickOutside());  // a click outside leaves it open
  EXPECT_TRUE(dialog->isVisible());
  waitWrite([&] { QTest::mouseClick(dialog->findChild<QAbstractButton*>("pagoConfirmButton"), Qt::LeftButton); });

  const QVariantMap row = header(7);
  // The dialog is confirmed untouched, so date, method and voucher are its defaults.
  EXPECT_EQ(row.value("fechapag").toString(), QDate::currentDate().toString("dd/MM/yyyy"));
  EXPECT_EQ(row.value("metodopago").toString(), "Efectivo");
  EXPECT_FALSE(row.value("nrocomprobante").isNull());  // an empty text, not null
  EXPECT_EQ(row.value("nrocomprobante").toString(), "");
  EXPECT_EQ(message(), "Pago registrado para la Factura #7 (Efectivo)");
  EXPECT_EQ(messageKind(), MessageBar::Success);
  EXPECT_EQ(shownIds(), (QList<qint64>{7}));  // reloaded with its search
  EXPECT_EQ(view->shownRows().first().fechapag, row.value("fechapag").toString());
}

// The stored date holds only blanks, so the click must open the payment dialog and not the one
// that reverts a payment. The method is chosen as "Card" in English but stored as "Tarjeta", so
// that the data does not depend on the language, and the voucher "  T-99 " is stored without its
// blanks.
TEST_F(FacturacionList, StoresTheMethodWordWhateverTheLanguageAndABlankDateCountsAsPending) {
  addFactura({{"clienteid", ana_}, {"fechapag", "   "}});
  zptest::await(LocaleProvider::instance().setLocale("en"));
  openList();
  clickRow(0, "estado");
  auto* dialog = waitDialog<FacturaPagoDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("dialogTitle")->text(), "Register Payment - Invoice #1");
  chooseCombo("pagoMetodoCombo", "Card");
  dialog->findChild<QLineEdit*>("pagoComprobanteField")->setText("  T-99 ");
  pickDate(dialog->findChild<QLineEdit*>("pagoFechaField"), QDate(2025, 2, 3));
  waitWrite([&] { QTest::mouseClick(dialog->findChild<QAbstractButton*>("pagoConfirmButton"), Qt::LeftButton); });
  const QVariantMap row = header(1);
  EXPECT_EQ(row.value("fechapag").toString(), "03/02/2025");
  EXPECT_EQ(row.value("metodopago").toString(), "Tarjeta");
  EXPECT_EQ(row.value("nrocomprobante").toString(), "T-99");
  EXPECT_EQ(message(), "Pago registrado para la Factura #1 (Tarjeta)");
}

// On a paid invoice the same click opens the dialog that undoes the payment. Method and voucher
// start as empty texts, so finding null afterwards proves that those columns were written too.
TEST_F(FacturacionList, RevertsAPaidInvoiceToPendingWithNullsInAllThreeColumns) {
  addFactura({{"clienteid", ana_}, {"fechapag", "01/03/2025"}, {"metodopago", ""}, {"nrocomprobante", ""}});
  openList();
  clickRow(0, "estado");
  auto* dialog = waitDialog<FacturaPendienteDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("pendienteDetails")->text(), "Fecha de pago: 01/03/2025");
  // Unlike the payment dialog, this one closes on a click outside. The file is read afterwards to
  // show that closing it wrote nothing.
  EXPECT_TRUE(dialog->clickOutside());  // closes and changes nothing
  QCoreApplication::processEvents();
  EXPECT_EQ(header(1).value("fechapag").toString(), "01/03/2025");

  clickRow(0, "estado");
  dialog = waitDialog<FacturaPendienteDialog>();
  ASSERT_NE(dialog, nullptr);
  waitWrite([&] { QTest::mouseClick(dialog->findChild<QAbstractButton*>("pendienteConfirmButton"), Qt::LeftButton); });
  const QVariantMap row = header(1);
  EXPECT_TRUE(row.value("fechapag").isNull());
  EXPECT_TRUE(row.value("metodopago").isNull());
  EXPECT_TRUE(row.value("nrocomprobante").isNull());
  EXPECT_EQ(message(), "Factura #1 marcada como Pendiente");
  EXPECT_EQ(messageKind(), MessageBar::Warning);
  EXPECT_EQ(cell(0, facturas::kEstado), "Pendiente");
}

// The header is removed behind the list's back, so the update matches no row. That counts as a
// failure, although the statement itself raises no error.
TEST_F(FacturacionList, APaymentThatChangesNoRowOrFailsIsReportedAndNothingReloads) {
  addFactura({{"clienteid", ana_}});
  openList();
  execute("DELETE FROM facturacioncab");  // gone while the list still shows it
  clickRow(0, "estado");
  auto* dialog = waitDialog<FacturaPagoDialog>();
  ASSERT_NE(dialog, nullptr);
  // `writeFinished` also comes after a failed write, which makes it the signal to wait for before
  // the message is read.
  QSignalSpy writes(view, &FacturacionListView::writeFinished);
  QTest::mouseClick(dialog->findChild<QAbstractButton*>("pagoConfirmButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return writes.count() == 1; }));
  EXPECT_EQ(message(), "Error al registrar pago: la factura ya no existe");
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  EXPECT_EQ(shownIds(), (QList<qint64>{1}));  // not reloaded
}

// Invoice `a` has two lines and `b` has one. After the delete, 0 lines of `a` and 1 of `b` must be
// left, which fails if lines are left behind or if the delete reaches past its own invoice.
TEST_F(FacturacionList, DeletesAnInvoiceWithAllItsLinesAndOnlyThose) {
  addConcept("Alquiler", 10);
  const qint64 a = addFactura({{"clienteid", ana_}});
  const qint64 b = addFactura({{"clienteid", beto_}});
  addLine(a, "Alquiler", 1, 100, 10);
  addLine(a, "Alquiler", 2, 100, 20);
  addLine(b, "Alquiler", 1, 50, 5);
  openList();
  clickRow(0, "delete");
  auto* confirm = waitDialog<ConfirmDeleteDialog>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->findChild<QLabel*>("confirmDeleteMessage")->text(),
            "¿Estás seguro de que deseas eliminar este registro?");
  waitWrite([&] { QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton); });
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM facturacioncab").toInt(), 1);
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM facturaciondet WHERE facturaid = %1").arg(a)).toInt(), 0);
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM facturaciondet WHERE facturaid = %1").arg(b)).toInt(), 1);
  EXPECT_EQ(shownIds(), (QList<qint64>{b}));
  // The shared count is refreshed separately from the list, so it is waited for instead of read at
  // once.
  EXPECT_TRUE(zptest::waitUntil([] { return CountProvider::instance().facturaCount() == 1; }));
}

// The line is added after the header was deleted, under the same number. A delete that removed
// lines without finding the header would take it along, and the final count of 1 would fail.
TEST_F(FacturacionList, ADeleteThatFindsNoInvoiceIsAFailureAndDeletesNoLine) {
  addConcept("Alquiler", 10);
  const qint64 a = addFactura({{"clienteid", ana_}});
  openList();
  execute("DELETE FROM facturacioncab");
  addLine(a, "Alquiler", 1, 100, 10);  // orphan lines of a header already gone stay untouched
  clickRow(0, "delete");
  auto* confirm = waitDialog<ConfirmDeleteDialog>();
  ASSERT_NE(confirm, nullptr);
  waitWrite([&] { QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton); });
  EXPECT_EQ(message(), "Error al eliminar la factura: la factura ya no existe");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM facturaciondet").toInt(), 1);
}

// The window is narrowed before `openList`, because the view takes its size from the window at
// that moment. At 420 pixels the body shows cards, and at 1280 it shows the table.
TEST_F(FacturacionList, OnANarrowWindowShowsCardsWhoseBadgeRegistersThePayment) {
  addFactura({{"clienteid", ana_}, {"tipofac", "Credito"}, {"fechaven", "05/04/2025"}});
  addFactura({{"clienteid", 99}});
  resizeWindow(420);
  openList();
  EXPECT_EQ(bodyPage(), "cardList");
  // Position 1 is invoice 2. The same button id works on a card as in the table.
  clickRow(1, "estado");
  auto* dialog = waitDialog<FacturaPagoDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("dialogTitle")->text(), "Registrar Pago - Factura #2");
  QTest::mouseClick(dialog->findChild<QAbstractButton*>("pagoCancelButton"), Qt::LeftButton);
  QCoreApplication::processEvents();
  // Cancelling must leave the stored payment date null.
  EXPECT_TRUE(header(2).value("fechapag").isNull());

  resizeWindow(1280);
  // No layout ties the view to the window, so its geometry is set by hand after the window has
  // grown.
  view->setGeometry(0, 0, 1280, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(bodyPage(), "listTable");
}

}  // namespace
