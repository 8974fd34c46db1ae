// A client's account statement: the totals per currency as plain arithmetic,
// and the dialog against a real file (cards, tabs, printing from a row).
#include "clientes/cuenta_corriente.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "clientes/client_cuenta_corriente_dialog.h"
#include "engine/channels.h"
#include "fixture.h"
#include "widgets/comprobante_preview_dialog.h"

namespace ch = engine::channels;

namespace {

// The no-break space that stands between amount and currency code, spelled by its code point
// because in a literal it would look like an ordinary space.
const QString nb = QString(QChar(0x00A0));

// Builds a row as the query would return it. An empty QVariant plays the part of NULL, so leaving
// out the date makes an unpaid invoice.
QVariantMap factura(const QVariant& moneda, const QVariant& total, const QVariant& fechapag = {}) {
  return {{"moneda", moneda}, {"totalfac", total}, {"fechapag", fechapag}};
}
// Instalments name their amount and payment date differently from invoices, and the totals must
// read both shapes.
QVariantMap cuota(const QVariant& moneda, const QVariant& monto, const QVariant& fechapay = {}) {
  return {{"moneda", moneda}, {"MontoCuo", monto}, {"FechaPay", fechapay}};
}

// USD and u$d keep two decimals, while PYG and EUR are rounded to whole units: 10.6 gives 11, and
// 1815.5 gives 1.816 with the half going up. The space after the code is part of the text.
TEST(CuentaCorriente, FormatsAmountsInTheirCurrencysDecimals) {
  struct Case {
    const char* code;
    double amount;
    QString expected;
  } const cases[] = {
      {"PYG", 3000000, "3.000.000" + nb + "PYG "}, {"USD", 1500, "1.500,00" + nb + "USD "},
      {"u$d", 0.5, "0,50" + nb + "u$d "},          {"EUR", 10.6, "11" + nb + "EUR "},
      {"PYG", 1815.5, "1.816" + nb + "PYG "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(cuenta::formatAmount(c.code, c.amount), c.expected);
  }
}

// Invoices and instalments go into one set of totals keyed by currency. A row counts as paid when
// its date holds more than blanks, a missing currency counts as PYG, and an amount that is not a
// number counts as 0.
TEST(CuentaCorriente, SumsTheRoundedAmountsPerCurrencyPaidAndPending) {
  const QList<QVariantMap> facturas = {
      factura("PYG", 1000.4, "01/03/2025"), factura("PYG", 500.4),
      factura(QVariant(), 100.0),  // no currency: PYG
      factura("XYZ", 7.0, "   "),  // blanks: pending
  };
  const QList<QVariantMap> cuotas = {cuota("USD", 99.995, "02/03/2025"), cuota("USD", 0.005),
                                     cuota(QVariant(), QVariant("no es numero"))};
  const cuenta::Totals t = cuenta::totalsOf(facturas, cuotas);
  EXPECT_EQ(t.total.keys(), (QStringList{"PYG", "USD", "XYZ"}));
  // Adding first would give 1000.4 + 500.4 + 100 = 1600.8, which rounds to 1601 instead of 1600.
  EXPECT_DOUBLE_EQ(t.total["PYG"], 1000 + 500 + 100 + 0);  // each amount rounded before it is added
  // 99.995 rounds to 100.00 and 0.005 to 0.01, so the sum is 100.01, where the unrounded amounts
  // would add up to 100.00.
  EXPECT_DOUBLE_EQ(t.total["USD"], 100.01);
  EXPECT_DOUBLE_EQ(t.paid["PYG"], 1000);
  // The unpaid 500 and the 100 without a currency; the unreadable instalment adds 0.
  EXPECT_DOUBLE_EQ(t.pending["PYG"], 600);
  // A currency with nothing paid has no entry here, not a zero entry.
  EXPECT_FALSE(t.paid.contains("XYZ"));
  EXPECT_TRUE(t.anyPending());
  // The currencies come from the overall total, in key order, and the amounts from the map passed
  // second. That is how XYZ gets its 0 although the paid map does not hold it.
  EXPECT_EQ(
      cuenta::formatTotals(t, t.paid),
      "1.000" + nb + "PYG  | 100,00" + nb + "USD  | 0" + nb + "XYZ ");  // 0 for a currency with nothing paid
  // With no rows there is no currency to name, so a bare zero stands alone.
  EXPECT_EQ(cuenta::formatTotals(cuenta::Totals(), {}), "0,00");
  const cuenta::Totals allPaid = cuenta::totalsOf({factura("PYG", 5.0, "01/01/2025")}, {});
  EXPECT_FALSE(allPaid.anyPending());
  // Nothing is pending, yet PYG is still named, because it appears in the overall total.
  EXPECT_EQ(cuenta::formatTotals(allPaid, allPaid.pending), "0" + nb + "PYG ");
}

// The receipt gets the operation under the key names it expects, together with the client's
// details. The number of instalments travels separately, as an optional.
TEST(CuentaCorriente, HandsTheReceiptItsOperationAndCount) {
  Client c;
  c.nombreap = "Ana";
  c.nrodocumento = "123";
  c.telefono = "0981";
  c.direccion = "Calle 1";
  const QVariantMap known{{"codigoCon", 12}, {"tipoOpe", "Venta"}, {"tipoVen", "Cuotas"},
                          {"moneda", "USD"}, {"cantidadC", 12},    {"valorOpe", 1000.0}};
  const QVariantMap op = cuenta::reciboOperacion(known, c);
  // QVariantMap sorts its keys, capitals before small letters, so the list can be compared in a
  // fixed order. cantidadC and valorOpe are not handed on.
  EXPECT_EQ(op.keys(), (QStringList{"CodigoCon", "Moneda", "TipoOpe", "TipoVen", "clientAddress", "clientDoc",
                                    "clientName", "clientPhone"}));
  EXPECT_EQ(op.value("CodigoCon").toInt(), 12);
  EXPECT_EQ(op.value("Moneda").toString(), "USD");
  EXPECT_EQ(op.value("clientPhone").toString(), "0981");
  EXPECT_EQ(cuenta::reciboCantidad(known), 12);
  // The row of an instalment whose operation no longer exists: the joined columns are all NULL.
  const QVariantMap gone{
      {"codigoCon", 9}, {"tipoOpe", QVariant()}, {"moneda", QVariant()}, {"cantidadC", QVariant()}};
  EXPECT_EQ(cuenta::reciboOperacion(gone, c).value("Moneda").toString(), "PYG");
  // An unknown count stays empty instead of becoming 0, so the receipt can leave it out.
  EXPECT_EQ(cuenta::reciboCantidad(gone), std::nullopt);
}

// Runs the dialog against the fixture's database, with one client and one operation of three USD
// instalments. Tests add invoices and instalments first and open the statement afterwards, because
// the dialog loads its rows when it opens and again on refresh.
class CuentaCorrienteDialog : public invtest::Fixture {
 protected:
  void SetUp() override {
    // The base class goes first, since the lines after it already need the database.
    Fixture::SetUp();
    ana_ = addClient("Ana María", "4.321.000", "");
    execute(
        "INSERT INTO operacionescab (CodigoCon, Fecha, CodigoCli, TipoOpe, TipoVen, Moneda, ValorOpe, "
        "CantidadC, "
        "MontoCuota) VALUES (5, '01/01/2025', 1, 'Venta', 'Cuotas', 'USD', 3000, 3, 1000)");
  }
  // A null QString is written as NULL, while an empty or blank one is written as quoted text, so
  // both kinds of missing payment date can be stored. The number fills the day of the due date as
  // well, after a fixed 0, so it has to stay between 1 and 9. The currency is not stored here: it
  // comes from the operation.
  void addCuota(qint64 op, int nro, double monto, const QString& pay = {}, const QString& method = {}) {
    execute(
        QString(
            "INSERT INTO opecuotas (codigoCon, codigocli, FechaCuo, FechaVen, FechaPay, NroCuota, MontoCuo, "
            "MetodoPago) VALUES (%1, %2, '01/01/2025', '0%3/02/2025', %4, %3, %5, %6)")
            .arg(op)
            .arg(ana_)
            .arg(nro)
            .arg(pay.isNull() ? "NULL" : "'" + pay + "'")
            .arg(monto)
            .arg(method.isNull() ? "NULL" : "'" + method + "'"));
  }
  // Opens the dialog for the client as stored at this moment and returns once loading has ended.
  // It does not suit a load that fails, since the dialog then goes on reporting that it is
  // loading.
  ClientCuentaCorrienteDialog* openStatement() {
    const Client c = *zptest::await(db().getClientById(ana_));
    dialog = new ClientCuentaCorrienteDialog(window(), c);
    dialog->open();
    // An EXPECT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
    // Lets pending layout and paint events run, so that positions and visibility are final when a
    // test reads them.
    QCoreApplication::processEvents();
    return dialog;
  }
  // Reads the displayed text from the model. The named table must already exist, which for the
  // instalments means that their tab has been shown.
  QString cell(const char* table, int row, int column) {
    return dialog->findChild<QTableView*>(table)->model()->index(row, column).data().toString();
  }
  qint64 ana_ = 0;
  ClientCuentaCorrienteDialog* dialog = nullptr;
};

// Two invoices in PYG, two instalments in USD and one orphan instalment in PYG check that the
// cards keep currencies apart while adding invoices and instalments together.
TEST_F(CuentaCorrienteDialog, ShowsTheCardsOfMixedCurrenciesAndTheRowsOfBothTabs) {
  addFactura(
      {{"clienteid", ana_}, {"totalfac", 1500000.0}, {"fechapag", "06/03/2025"}, {"metodopago", "Efectivo"}});
  addFactura({{"clienteid", ana_}, {"totalfac", 250000.0}, {"tipofac", "Credito"}});
  // If this row leaked in, the PYG total would end in 309 and the tab would count three invoices.
  addFactura({{"clienteid", ana_ + 1}, {"totalfac", 9.0}});  // another client's
  addCuota(5, 1, 1000, "05/02/2025", "Transferencia");
  addCuota(5, 2, 1000, "  ");  // blanks: pending
  addCuota(77, 1, 300);        // its operation is gone: PYG, no count
  openStatement();
  EXPECT_EQ(dialog->findChild<QLabel*>("cuentaTitle")->text(), "Cuenta Corriente: Ana María");
  EXPECT_EQ(dialog->findChild<QLabel*>("cuentaSubtitle")->text(), "Doc: 4.321.000 | Tel: S/D");
  // 1,500,000 + 250,000 + 300 = 1,750,300 PYG, and two instalments of 1,000 make 2,000 USD.
  EXPECT_EQ(dialog->cardLines("billedCard"),
            (QStringList{"1.750.300" + nb + "PYG ", "2.000,00" + nb + "USD "}));
  EXPECT_EQ(dialog->cardLines("paidCard"),
            (QStringList{"1.500.000" + nb + "PYG ", "1.000,00" + nb + "USD "}));
  // Billed less paid: 1,750,300 - 1,500,000 = 250,300 PYG and 2,000 - 1,000 = 1,000 USD.
  EXPECT_EQ(dialog->cardLines("pendingCard"),
            (QStringList{"250.300" + nb + "PYG ", "1.000,00" + nb + "USD "}));

  auto* tabs = dialog->findChild<QTabWidget*>("cuentaTabs");
  EXPECT_EQ(tabs->tabText(0), "Facturas (2)");
  EXPECT_EQ(tabs->tabText(1), "Cuotas / Recibos (3)");
  EXPECT_EQ(cell("facturasTable", 0, 0), "#2");  // highest number first
  EXPECT_EQ(cell("facturasTable", 0, 2), "Credito");
  EXPECT_EQ(cell("facturasTable", 0, 4), "Pendiente");
  EXPECT_EQ(cell("facturasTable", 0, 5), "250.000" + nb + "PYG ");
  EXPECT_EQ(cell("facturasTable", 1, 4), "Pagado (06/03/2025 • Efectivo)");
  // This column holds what is still owed, so a paid invoice shows 0 and not its amount.
  EXPECT_EQ(cell("facturasTable", 1, 5), "0" + nb + "PYG ");
  tabs->setCurrentIndex(1);  // the instalments' table is made when its tab is first shown
  ASSERT_NE(dialog->findChild<QTableView*>("cuotasTable"), nullptr);
  EXPECT_TRUE(dialog->findChild<QTableView*>("cuotasTable")->isVisible());
  // The type between the brackets is empty because the operation is gone; for the same reason the
  // next cell reads "Cuota 1" without a count.
  EXPECT_EQ(cell("cuotasTable", 0, 0), "#77 ()");
  EXPECT_EQ(cell("cuotasTable", 0, 1), "Cuota 1");
  EXPECT_EQ(cell("cuotasTable", 0, 3), "300" + nb + "PYG ");
  // The count after the slash is the operation's CantidadC.
  EXPECT_EQ(cell("cuotasTable", 1, 1), "Cuota 2 / 3");
  EXPECT_EQ(cell("cuotasTable", 1, 4), "Pendiente");
  EXPECT_EQ(cell("cuotasTable", 2, 0), "#5 (Venta)");
  EXPECT_EQ(cell("cuotasTable", 2, 4), "Pagado (05/02/2025 • Transferencia)");

  zptest::await(LocaleProvider::instance().setLocale("en"));
  dialog->reject();
  // Replaces the pointer in the fixture, so the checks below look at the new dialog and not at the
  // rejected one.
  openStatement();
  EXPECT_EQ(dialog->findChild<QLabel*>("cuentaTitle")->text(), "Current Account: Ana María");
  EXPECT_EQ(dialog->findChild<QTabWidget*>("cuentaTabs")->tabText(1), "Installments / Receipts (3)");
}

TEST_F(CuentaCorrienteDialog, AClientWithNothingShowsZeroAndBothEmptyTexts) {
  openStatement();
  // With no rows there is no currency, so the cards fall back to the bare zero.
  for (const char* card : {"billedCard", "paidCard", "pendingCard"})
    EXPECT_EQ(dialog->cardLines(card), QStringList{"0,00"}) << card;
  EXPECT_TRUE(dialog->findChild<QLabel*>("facturasEmpty")->isVisible());
  // isVisible() is true only when the parents are shown too, so the tab has to be current before
  // its empty text is checked.
  dialog->findChild<QTabWidget*>("cuentaTabs")->setCurrentIndex(1);
  EXPECT_TRUE(dialog->findChild<QLabel*>("cuotasEmpty")->isVisible());
  EXPECT_FALSE(dialog->totals().anyPending());
}

TEST_F(CuentaCorrienteDialog, RefreshesAndPrintsAnInvoiceFromItsRow) {
  const qint64 id = addFactura({{"clienteid", ana_}, {"totalfac", 100.0}});
  openStatement();
  // Added while the dialog is open, so it can appear only through the refresh.
  addFactura({{"clienteid", ana_}, {"totalfac", 50.0}});
  // Created after the first load, so any signal it counts comes from the refresh.
  QSignalSpy loads(dialog, &ClientCuentaCorrienteDialog::loadFinished);
  click("refreshButton");
  // isLoading() alone could be false before the refresh has begun, so a finished load is required
  // as well.
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() > 0 && !dialog->isLoading(); }));
  EXPECT_EQ(dialog->facturas().size(), 2);
  EXPECT_EQ(dialog->cardLines("billedCard"), QStringList{"150" + nb + "PYG "});

  // Stands in for the native printing side. An empty list of page images is enough for the preview
  // to open.
  zptest::FakeChannel printing(ch::kPrinting);
  printing.answerValue(ch::kRaster, QVariantList());
  // Tab 0, row 1. The highest number comes first, so the older invoice, whose id was kept, is in
  // the second row.
  const QRect r = dialog->buttonRect(0, 1);
  // The click goes to the viewport because the rectangle is given in its coordinates.
  QTest::mouseClick(dialog->bodyViewport(0), Qt::LeftButton, {}, r.center());
  auto* preview = waitDialog<ComprobantePdfPreviewDialog>();
  ASSERT_NE(preview, nullptr);
  // The number is padded with zeros to seven digits, so 1 reads 0000001.
  EXPECT_EQ(preview->findChild<QLabel*>("previewTitle")->text(),
            QString("Factura - #%1").arg(id, 7, 10, QChar('0')));
}

TEST_F(CuentaCorrienteDialog, PrintsTheReceiptOfAnUnpaidInstalmentWithItsOperationAndCount) {
  addCuota(5, 2, 1000);
  openStatement();
  dialog->findChild<QTabWidget*>("cuentaTabs")->setCurrentIndex(1);
  // The instalments' view is made when its tab is first shown, and needs its layout before the
  // button has a place.
  QCoreApplication::processEvents();
  zptest::FakeChannel printing(ch::kPrinting);
  printing.answerValue(ch::kRaster, QVariantList());
  printing.answerValue(ch::kPrint, true);
  const QRect r = dialog->buttonRect(1, 0);
  // An empty rectangle would put the click in the wrong place and make the failure harder to read.
  ASSERT_FALSE(r.isEmpty());
  QTest::mouseClick(dialog->bodyViewport(1), Qt::LeftButton, {}, r.center());
  auto* preview = waitDialog<ComprobantePdfPreviewDialog>();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->findChild<QLabel*>("previewTitle")->text(),
            QString::fromUtf8("Recibo de Cuota #2 - Operación #5"));
  QTest::mouseClick(preview->findChild<QPushButton*>("previewPrintButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return !printing.callsOf(ch::kPrint).empty(); }));
  // The job name carries the operation and then the instalment, here 5 and 2.
  EXPECT_EQ(printing.callsOf(ch::kPrint).front().arguments.toMap().value(ch::kName).toString(),
            "Recibo_Cuota_5_2");
}

TEST_F(CuentaCorrienteDialog, AFailedLoadKeepsTheIndicatorUntilARefreshSucceeds) {
  addFactura({{"clienteid", ana_}, {"totalfac", 100.0}});
  // Renaming the table makes the read fail while keeping its rows, so the same database can work
  // again later.
  execute("ALTER TABLE opecuotas RENAME TO opecuotas_aparte");
  const Client c = *zptest::await(db().getClientById(ana_));
  dialog = new ClientCuentaCorrienteDialog(window(), c);
  QSignalSpy loads(dialog, &ClientCuentaCorrienteDialog::loadFinished);
  dialog->open();
  // loadFinished is emitted for a failed load too, and is the event to wait for here because
  // isLoading() stays true.
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() == 1; }));
  EXPECT_TRUE(dialog->isLoading());
  execute("ALTER TABLE opecuotas_aparte RENAME TO opecuotas");
  click("refreshButton");
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  // The rows appear after the refresh without reopening the dialog.
  EXPECT_EQ(dialog->cardLines("billedCard"), QStringList{"100" + nb + "PYG "});
}

// Two loads overlap: the first fails on a missing table, the second succeeds. The failure of the
// older one must neither put the indicator back nor emit loadFinished.
TEST_F(CuentaCorrienteDialog, AnOlderLoadThatFailsLeavesTheNewerLoadsRowsAndTellsNothing) {
  addFactura({{"clienteid", ana_}, {"totalfac", 100.0}});
  // Done before the dialog is built, so that its first read meets the missing table.
  execute("ALTER TABLE facturacioncab RENAME TO facturas_aparte");
  const Client c = *zptest::await(db().getClientById(ana_));
  dialog = new ClientCuentaCorrienteDialog(window(), c);
  // Takes one entry per loadFinished, so its length shows how many loads reported and its value
  // what the dialog claimed at that moment.
  QList<bool> loadingWhenTold;
  QObject::connect(dialog, &ClientCuentaCorrienteDialog::loadFinished, dialog,
                   [&] { loadingWhenTold << dialog->isLoading(); });
  // Queued behind the first (failing) read, before its failure comes back:
  // the table returns and a second load starts.
  const QFuture<void> back =
      db().run([](db::Executor& ex) { ex.execute("ALTER TABLE facturas_aparte RENAME TO facturacioncab"); });
  // Called directly, to start the second load while the first has not yet reported.
  dialog->_loadCuentaCorriente();
  dialog->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  zptest::await(back);
  // Database work is handled in order, so once this query has come back the earlier reads have as
  // well.
  zptest::await(db().getClientById(ana_));  // nothing of either load is still on its way
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog->isLoading());
  // A single entry: the newer load reported, with loading already over, and the older one stayed
  // silent.
  EXPECT_EQ(loadingWhenTold, QList<bool>{false});
  EXPECT_EQ(dialog->cardLines("billedCard"), QStringList{"100" + nb + "PYG "});
}

TEST_F(CuentaCorrienteDialog, ShowsCardsOnANarrowWindow) {
  addFactura({{"clienteid", ana_}, {"totalfac", 100.0}});
  execute(QString("UPDATE clients SET nombreap = 'Ana María Benítez de la Santísima Trinidad' WHERE id = %1")
              .arg(ana_));
  // Narrowed before opening, so the dialog has to choose the cards on its first layout.
  resizeWindow(420);
  openStatement();
  EXPECT_TRUE(dialog->findChild<QWidget*>("facturasCards")->isVisible());
  // The cards must offer the print button as well, not just the table.
  EXPECT_FALSE(dialog->buttonRect(0, 0).isEmpty());
  // The whole title shows, on as many lines as it takes.
  auto* title = dialog->findChild<QLabel*>("cuentaTitle");
  const QRect room = title->contentsRect();
  // Measures the wrapped text within the label's own width. A greater height than the label has
  // would mean that lines are cut off.
  const QRect needed = title->fontMetrics().boundingRect(room, Qt::TextWordWrap, title->text());
  EXPECT_LE(needed.width(), room.width());
  EXPECT_LE(needed.height(), room.height());
}

// Stacked on a narrow window, the three summary cards stay low bands (title
// beside the amounts) and leave most of the height to the list; side by
// side on a wide one, the amounts stand under the title.
TEST_F(CuentaCorrienteDialog, SummaryCardsLeaveTheHeightToTheListWhenStacked) {
  addFactura({{"clienteid", ana_}, {"totalfac", 100.0}});
  // The second currency gives the cards two lines of amounts, which makes them taller and the
  // limit on their height harder to meet.
  addFactura({{"clienteid", ana_}, {"totalfac", 250.0}, {"moneda", "USD"}});
  for (int width : {420, 1280}) {
    SCOPED_TRACE(width);
    resizeWindow(width);
    openStatement();
    QWidget* billed = dialog->findChild<QWidget*>("billedCard");
    QWidget* pending = dialog->findChild<QWidget*>("pendingCard");
    auto* lines = dialog->findChild<QLabel*>("billedCardLines");
    // The title is found by its place among the card's labels, so a label inserted before it would
    // shift this index.
    const QRect title = billed->findChildren<QLabel*>().at(1)->geometry();
    if (width == 420) {
      // From the top of the first card to the bottom of the last, so the gaps between them count
      // too.
      const int cards = pending->geometry().bottom() - billed->geometry().top();
      EXPECT_LT(cards, dialog->height() * 0.4);
      EXPECT_GT(lines->geometry().left(), title.left()) << "the amounts beside the title";
    } else {
      EXPECT_GT(lines->geometry().top(), title.top()) << "the amounts under the title";
    }
    dialog->reject();
    // Runs pending deleteLater calls now, so that the dialog of one width is not left behind when
    // the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(CuentaCorrienteDialog, SwitchesBetweenTableAndCardsAsTheWindowNarrowsAndWidens) {
  addFactura({{"clienteid", ana_}, {"totalfac", 100.0}});
  addCuota(5, 1, 1000);
  openStatement();
  // A view that has not been made yet counts as not visible, as the instalments' views are made on
  // first showing.
  auto visible = [&](const char* name) {
    auto* w = dialog->findChild<QWidget*>(name);
    return w && w->isVisible();
  };
  EXPECT_TRUE(visible("facturasTable"));
  resizeWindow(420);
  // Waits, because the switch may follow the resize only after further events.
  ASSERT_TRUE(zptest::waitUntil([&] { return visible("facturasCards"); }));
  EXPECT_FALSE(visible("facturasTable"));
  // First shown while the window is narrow, so this tab starts out as cards and becomes a table
  // later.
  dialog->findChild<QTabWidget*>("cuentaTabs")->setCurrentIndex(1);
  EXPECT_TRUE(visible("cuotasCards"));
  EXPECT_FALSE(dialog->buttonRect(1, 0).isEmpty());
  resizeWindow(1280);
  ASSERT_TRUE(zptest::waitUntil([&] { return visible("cuotasTable"); }));
  EXPECT_FALSE(visible("cuotasCards"));
  EXPECT_EQ(cell("cuotasTable", 0, 1), "Cuota 1 / 3");
  // The invoices' tab was in the background while the window widened, and must have gone back to
  // its table all the same.
  dialog->findChild<QTabWidget*>("cuentaTabs")->setCurrentIndex(0);
  EXPECT_TRUE(visible("facturasTable"));
  EXPECT_FALSE(dialog->buttonRect(0, 0).isEmpty());
}

}  // namespace
