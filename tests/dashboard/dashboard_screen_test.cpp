// The dashboard on a real database file: what its tabs, cards and quick bar
// show, the search, the horizon, the list tabs it opens, failures, rows that
// cannot be read and the change of day.
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include "app_drawer.h"
#include "clientes/client_list_view.h"
#include "dashboard/cuotas_table.h"
#include "dashboard/dashboard_widgets.h"
#include "dashboard/projection_dialog.h"
#include "dashboard/summary_page.h"
#include "dashboard_fixture.h"
#include "home_page.h"
#include "operaciones/cuota_dialogs.h"
#include "operaciones/cuota_rules.h"
#include "operaciones/operacion_cab_model.h"
#include "operaciones/operacion_cuotas_dialog.h"
#include "support/look_check.h"
#include "widgets/painted_table/column_fitter.h"
#include "widgets/painted_table/table_delegates.h"
#include "widgets/painted_table/table_views.h"

using dashboard::ProjectionDialog;
using dashtest::dayFromToday;

namespace {

// Most tests write their rows first and then open the dashboard, because it reads the database
// when it loads; a row written later shows after another load. The window, the dashboard, the
// clock and the recorded list requests come from the base fixture. The helpers below look widgets
// up by object name, so renaming a widget breaks the tests that read it.
class DashboardScreen : public dashtest::DashboardFixture {
 protected:
  // Two clients, a sale in dollars and a rental in guaraníes, instalments
  // overdue, due today and later, one of them paid.
  void seed() {
    ana_ = addClient("Ana Benítez", "4512300", "0981 222 333");
    luis_ = addClient("Luis Ortiz", "3100200", "");
    // The order of these two inserts matters: on a new database the sale becomes operation 1 and
    // the rental operation 2, and later expectations such as "#1", "#2" and a raw query on
    // codigoCon = 1 rely on it.
    venta_ = addOperacion(ana_, "Venta", "USD", 36000, 12);
    alquiler_ = addOperacion(luis_, "Alquiler", "PYG", 30000000, 12);
    // Amounts are the operation's value split over its plan: 36,000 / 12 = 3,000 and 30,000,000 /
    // 12 = 2,500,000. Unpaid rows at -40 and -3 days give two overdue; those at 0, 1 and 45 give
    // three upcoming, so an instalment due today counts as upcoming.
    addCuota(venta_, ana_, dayFromToday(-40), 1, 3000);
    addCuota(alquiler_, luis_, dayFromToday(-3), 4, 2500000);
    // The last argument is the day of payment. Although this row's due date has passed, it must
    // stay out of both tabs and every total.
    addCuota(venta_, ana_, dayFromToday(-20), 2, 3000, dayFromToday(-21));  // paid
    addCuota(venta_, ana_, dayFromToday(0), 3, 3000);
    addCuota(alquiler_, luis_, dayFromToday(1), 5, 2500000);
    addCuota(venta_, ana_, dayFromToday(45), 4, 3000);
  }
  dashboard::MetricCard* card(const QString& name) { return find<dashboard::MetricCard>(name); }
  QString badge(const QString& name) { return text(name + "Badge"); }
  // Gives the label's own text. How that text is broken into lines at a given width is a separate
  // matter, read with shownLines() in the test on narrow windows.
  QString value(const QString& card) { return find<dashboard::LineLabel>(card + "Value")->text(); }
  QString subtitle(const QString& card) { return find<dashboard::LineLabel>(card + "Subtitle")->text(); }
  // Each of the two instalment pages holds a stack that switches between the table and an empty
  // state; tests tell them apart by the object name of the widget returned. 0 means overdue and
  // anything else upcoming, so pass 0 or 1 and not the summary tabs.
  QWidget* shownPage(int tab) {
    return find(tab == 0 ? "pageVencidas" : "pagePorVencer")->findChild<QStackedWidget*>()->currentWidget();
  }
  // Null when there is no dialog and also when one exists but is hidden, so a test can assert both
  // "opened" and "did not open". The cast goes by the object name alone.
  ProjectionDialog* projection() {
    QDialog* d = window_->findChild<QDialog*>("projectionDialog");
    return d && d->isVisible() ? static_cast<ProjectionDialog*>(d) : nullptr;
  }
  // Waits for the dialog object to be destroyed, not merely hidden. Otherwise a later look-up by
  // the same names, such as "projectionCustom", could reach the fields of the old dialog instead
  // of the new one.
  bool waitDialogGone() {
    return zptest::waitUntil([&] { return window_->findChild<QDialog*>("projectionDialog") == nullptr; });
  }

  // Stay 0 until seed() runs; tests that skip it keep their own local ids.
  qint64 ana_ = 0, luis_ = 0, venta_ = 0, alquiler_ = 0;
};

TEST_F(DashboardScreen, SplitsTheUnpaidInstalmentsOnTodayWithTheirDaysAndTotals) {
  seed();
  open();
  EXPECT_EQ(text("dashTab0Badge"), "2");
  EXPECT_EQ(text("dashTab1Badge"), "3");
  // Rows are ordered by real date, oldest debt first: 40 days late comes before 3 days late. The
  // paid instalment 2 is absent although it is 20 days past due.
  EXPECT_EQ(column(0, 0), (QStringList{"Cuota 1 de 12", "Cuota 4 de 12"}));
  EXPECT_EQ(column(0, 1), (QStringList{"#1", "#2"}));
  EXPECT_EQ(column(0, 2), (QStringList{"Ana Benítez", "Luis Ortiz"}));
  EXPECT_EQ(column(0, 3), (QStringList{dayFromToday(-40), dayFromToday(-3)}));
  EXPECT_EQ(column(0, 4), (QStringList{"40 días vencida", "3 días vencida"}));
  EXPECT_EQ(column(0, 5), (QStringList{"USD 3.000,00", "PYG 2.500.000,00"}));
  // The wording depends on the distance in days: 0 and 1 have words of their own, and 45 is
  // written as a number.
  EXPECT_EQ(column(1, 4), (QStringList{"Vence Hoy", "Vence Mañana", "En 45 días"}));
  const QAbstractItemModel* overdue = table(0)->model();
  // column() compares one text per cell; this reads the whole cell from the model, which also
  // carries the second line and the tag.
  auto cell = [&](int row, int column) {
    return overdue->index(row, column).data(ptable::CellRole).value<ptable::Cell>();
  };
  EXPECT_EQ(cell(0, 2).second, "Tel: 0981 222 333");
  // Luis was added without a phone, so the second line is empty rather than a bare "Tel:".
  EXPECT_EQ(cell(1, 2).second, "");
  EXPECT_EQ(cell(1, 1).tag, "Alquiler");
  // Currencies in the order the store gives the rows (due dates as text).
  EXPECT_EQ(text("totalVencidas"), "Total en Mora: PYG 2.500.000,00 | USD 3.000,00");
  // Here dollars come first because "10/03/2026" sorts before "11/03/2026" as text. The dollar
  // figure adds today's 3,000 and the 3,000 due in 45 days. In the overdue total above it is the
  // reverse: "07/03/2026" sorts before "29/01/2026", so guaraníes lead although that debt is
  // newer.
  EXPECT_EQ(text("totalPorVencer"), "Total a Vencer: USD 6.000,00 | PYG 2.500.000,00");

  EXPECT_EQ(badge("cardVencidas"), "2 Vencidas");
  EXPECT_TRUE(card("cardVencidas")->content().isAlert);
  EXPECT_EQ(card("cardVencidas")->content().accent, AppTheme::danger());
  EXPECT_EQ(subtitle("cardVencidas"), "Cobros atrasados pendientes");
  EXPECT_EQ(badge("cardPorVencer"), "3 Próximas");
  EXPECT_EQ(value("cardPorVencer"), "USD 6.000,00 | PYG 2.500.000,00");
  EXPECT_EQ(badge("cardOperaciones"), "2 Contratos");
  // These are the full values of the operations, not sums of their instalments: one operation in
  // each currency, so the figures equal the seeded 30,000,000 and 36,000.
  EXPECT_EQ(value("cardOperaciones"), "PYG 30.000.000,00 | USD 36.000,00");
  // The date comes from the fixture's fixed clock, so the expectation holds on whatever day the
  // tests run.
  EXPECT_EQ(text("dashboardDate"), "Martes, 10 de marzo de 2026");
}

TEST_F(DashboardScreen, WithNothingDueEverythingIsUpToDate) {
  open();
  EXPECT_EQ(text("dashTab0Badge"), "0");
  // The overdue badge changes colour with its count: the neutral fill at 0, the danger colour as
  // soon as something is overdue, as the payment test further down shows.
  EXPECT_EQ(find<dashboard::Pill>("dashTab0Badge")->fill(), AppTheme::secondary());
  EXPECT_EQ(shownPage(0)->objectName(), "emptyVencidas");
  EXPECT_EQ(text("emptyVencidasLine0"), "¡Excelente! No hay cuotas vencidas pendientes.");
  EXPECT_EQ(badge("cardVencidas"), "Sin Atrasos");
  // With no rows there is no currency to name, so a total is a plain "0,00" without a code.
  EXPECT_EQ(value("cardVencidas"), "0,00");
  EXPECT_EQ(subtitle("cardVencidas"), "Al día en cuotas");
  EXPECT_FALSE(card("cardVencidas")->content().isAlert);
  EXPECT_EQ(card("cardVencidas")->content().accent, AppTheme::success());
  for (const char* c : {"cardOperaciones", "cardFacturacion", "cardPorVencer"})
    EXPECT_EQ(value(c), "0,00") << c;
  EXPECT_EQ(shownPage(1)->objectName(), "emptyPorVencer");
  EXPECT_EQ(text("opsEmpty"), "No hay operaciones registradas aún.");
}

TEST_F(DashboardScreen, TheSearchIsSharedByBothTabsAndLeavesBadgesAndTotals) {
  seed();
  open();
  auto* search = find<QLineEdit>("searchVencidas");
  search->setFocus();
  // Typed with capitals and surrounding spaces on purpose: the filter ignores both, while the
  // field keeps the text exactly as typed, as the other tab's field shows below.
  QTest::keyClicks(search, "  LUIS ");
  EXPECT_EQ(column(0, 2), QStringList{"Luis Ortiz"});
  click("dashTab1");
  EXPECT_EQ(dash_->currentTab(), 1);
  EXPECT_EQ(find<QLineEdit>("searchPorVencer")->text(), "  LUIS ");
  EXPECT_EQ(column(1, 0), QStringList{"Cuota 5 de 12"});
  // Badges and totals describe everything due, not what the search leaves in the table; a filtered
  // list of one row must not suggest that one instalment is owed.
  EXPECT_EQ(text("dashTab0Badge"), "2");
  EXPECT_EQ(text("dashTab1Badge"), "3");
  EXPECT_EQ(text("totalPorVencer"), "Total a Vencer: USD 6.000,00 | PYG 2.500.000,00");

  // A digit finds instalment numbers as well as operations and documents.
  find<QLineEdit>("searchPorVencer")->clear();
  QTest::keyClicks(find<QLineEdit>("searchPorVencer"), "4");
  // Ana's document 4512300 contains a 4, so both her upcoming rows match, instalment 3 included.
  // Luis's row has no 4 in its instalment number 5, operation 2 or document 3100200, so it drops
  // out.
  EXPECT_EQ(column(1, 0), (QStringList{"Cuota 3 de 12", "Cuota 4 de 12"}));  // Ana's document has a 4

  // The keys are added to the "4" already in the field, so the search becomes "4xyz" and matches
  // nothing. The empty state then means "nothing found", which is why the badge still says 3.
  QTest::keyClicks(find<QLineEdit>("searchPorVencer"), "xyz");
  EXPECT_EQ(shownPage(1)->objectName(), "emptyPorVencer");
  EXPECT_EQ(text("dashTab1Badge"), "3");
  auto* clear = find<QLineEdit>("searchPorVencer")->findChild<QAction*>("clearPorVencer");
  ASSERT_TRUE(clear->isVisible());
  clear->trigger();
  // Cleared from the upcoming tab, the search is emptied in the overdue tab's field too, since
  // both show the same term.
  EXPECT_EQ(find<QLineEdit>("searchVencidas")->text(), "");
  EXPECT_EQ(table(1)->model()->rowCount(), 3);
  EXPECT_FALSE(clear->isVisible());
}

TEST_F(DashboardScreen, TheHorizonLimitsTheUpcomingTabAndItsCard) {
  seed();
  // Instalments on day 30 and day 31 sit on either side of the limit: a 30-day horizon includes
  // its last day and leaves out the next.
  addCuota(venta_, ana_, dayFromToday(30), 5, 100);
  addCuota(venta_, ana_, dayFromToday(31), 6, 200);
  open();
  click(find("dashTab1Badge"));
  ASSERT_NE(projection(), nullptr);
  // No horizon is set at first, which the dialog shows as the "all" chip being selected.
  EXPECT_TRUE(find("projectionAll")->property("selected").toBool());
  click("projection30");
  ASSERT_TRUE(waitDialogGone());
  EXPECT_EQ(dash_->projectionDays(), 30);
  // Choosing a term brings the upcoming tab forward, so the user sees the list the term applies
  // to.
  EXPECT_EQ(dash_->currentTab(), 1);
  EXPECT_EQ(text("dashTab1Badge"), "3 (30d)");
  EXPECT_EQ(column(1, 4),
            (QStringList{"Vence Hoy", "Vence Mañana", "En 30 días"}));  // 31 and 45 days are out
  EXPECT_EQ(badge("cardPorVencer"), "3 (30d)");
  EXPECT_EQ(subtitle("cardPorVencer"), "Proyección a 30 días");
  // Within 30 days fall 3,000 today, 2,500,000 in guaraníes tomorrow and 100 on day 30, so dollars
  // make 3,100. The 200 of day 31 and the 3,000 of day 45 are out of the card, the total and the
  // badge alike.
  EXPECT_EQ(value("cardPorVencer"), "USD 3.100,00 | PYG 2.500.000,00");
  EXPECT_EQ(text("totalPorVencer"), "Total a Vencer: USD 3.100,00 | PYG 2.500.000,00");

  // Reopened: the 30-day chip is selected and the custom field is empty; a
  // custom term applies, and shows again in the field.
  dash_->selectTab(0);
  // The card's badge is a second way to the same dialog, and it works while another tab is
  // selected.
  click(find("cardPorVencerBadge"));
  ASSERT_NE(projection(), nullptr);
  EXPECT_TRUE(find("projection30")->property("selected").toBool());
  EXPECT_EQ(find<QLineEdit>("projectionCustom")->text(), "");
  find<QLineEdit>("projectionCustom")->setText("0");
  click("projectionApply");
  ASSERT_NE(projection(), nullptr);  // not a term: the dialog stays
  find<QLineEdit>("projectionCustom")->setText("45");
  click("projectionApply");
  ASSERT_TRUE(waitDialogGone());
  EXPECT_EQ(dash_->projectionDays(), 45);
  // All five upcoming instalments (days 0, 1, 30, 31 and 45) fall within 45 days, the last one
  // exactly on the limit.
  EXPECT_EQ(text("dashTab1Badge"), "5 (45d)");
  dash_->_showProjectionModal();
  // 45 is not one of the chips, so the term returns in the custom field and no chip is selected. A
  // term that has a chip, such as 30 above, does the opposite and leaves the field empty.
  EXPECT_EQ(find<QLineEdit>("projectionCustom")->text(), "45");
  for (int d : {15, 20, 30, 60, 90})
    EXPECT_FALSE(find(QString("projection%1").arg(d))->property("selected").toBool());
  click("projectionCancel");
  ASSERT_TRUE(waitDialogGone());
  // Cancelling keeps the horizon that was in force; it does not go back to "all".
  EXPECT_EQ(dash_->projectionDays(), 45);

  dash_->_showProjectionModal();
  click("projectionAll");
  ASSERT_TRUE(waitDialogGone());
  EXPECT_EQ(dash_->projectionDays(), std::nullopt);
  // The count is the same as with 45 days, so the lost "(45d)" suffix is what shows that the
  // horizon is gone.
  EXPECT_EQ(text("dashTab1Badge"), "5");
  EXPECT_EQ(badge("cardPorVencer"), "5 Próximas");

  // The horizon and the search survive a reload.
  dash_->_showProjectionModal();
  click("projection15");
  ASSERT_TRUE(waitDialogGone());
  QTest::keyClicks(find<QLineEdit>("searchPorVencer"), "ana");
  reload();
  EXPECT_EQ(dash_->projectionDays(), 15);
  // Both filters are still on after the reload: 15 days leaves today's and tomorrow's instalments,
  // and "ana" then drops Luis's row of tomorrow.
  EXPECT_EQ(column(1, 0), QStringList{"Cuota 3 de 12"});
  EXPECT_EQ(dash_->currentTab(), 1);
}

TEST_F(DashboardScreen, ACardTapSelectsItsTabAndTheBadgeOpensTheHorizon) {
  seed();
  open();
  dash_->selectTab(2);
  // The point lies on the body of the card, away from its badge. The place matters on
  // cardPorVencer, where a click on the badge opens the dialog and a click elsewhere selects the
  // tab.
  click(card("cardVencidas"), QPoint(30, 120));
  EXPECT_EQ(dash_->currentTab(), 0);
  click(card("cardPorVencer"), QPoint(30, 120));
  EXPECT_EQ(dash_->currentTab(), 1);
  EXPECT_EQ(projection(), nullptr);
  dash_->selectTab(0);
  click(find("cardVencidasBadge"));  // no badge action: a tap on the card
  EXPECT_EQ(dash_->currentTab(), 0);
  EXPECT_EQ(projection(), nullptr);
  click(find("cardPorVencerBadge"));
  EXPECT_NE(projection(), nullptr);
  // A click outside counts as cancelling: the dialog goes away and no horizon is set.
  projection()->clickOutside();
  ASSERT_TRUE(waitDialogGone());
  EXPECT_EQ(dash_->projectionDays(), std::nullopt);
}

TEST_F(DashboardScreen, CardsQuickBarAndLinksOpenTheListsWithSpanishLabels) {
  // The language is changed before the dashboard opens, so Spanish titles below show that tab
  // titles do not follow the interface language.
  zptest::await(LocaleProvider::instance().setLocale("en"));
  open();
  click(card("cardOperaciones"));
  click(card("cardFacturacion"));
  click("quickClientes");
  click("quickInmuebles");
  click("quickPropietarios");
  dash_->selectTab(3);
  click("facsLink");
  dash_->selectTab(2);
  click("opsLink");
  struct Expected {
    const char* id;
    const char* title;
    const char* appBarTitle;
    const char* icon;
  };
  // The expected requests follow the order of the clicks: two cards, three quick bar buttons, then
  // the link of the invoices page and that of the operations page. The lists reached twice must
  // give the same request from the card as from the link.
  const Expected expected[] = {
      {"operaciones", "Operaciones", "Listado de Operaciones", "real_estate_agent"},
      {"facturas", "Facturas", "Facturas de Clientes", "receipt_long"},
      {"clientes", "Clientes", "Listado de Clientes", "groups"},
      {"inmuebles", "Inmuebles", "Listado de Inmuebles", "maps_home_work"},
      {"propietarios", "Propietarios", "Listado de Propietarios", "person_pin_circle"},
      {"facturas", "Facturas", "Facturas de Clientes", "receipt_long"},
      {"operaciones", "Operaciones", "Listado de Operaciones", "real_estate_agent"},
  };
  // A fatal check, because the loop below indexes the expected array with the size of the recorded
  // list.
  ASSERT_EQ(opened_.size(), std::size(expected));
  for (size_t i = 0; i < opened_.size(); ++i) {
    EXPECT_EQ(opened_[i].id, expected[i].id);
    EXPECT_EQ(opened_[i].title, expected[i].title);
    EXPECT_EQ(opened_[i].appBarTitle, QString::fromUtf8(expected[i].appBarTitle));
    EXPECT_EQ(opened_[i].icon, expected[i].icon);
  }
  // The view is the registry's view of the id.
  std::unique_ptr<QWidget> clients(opened_[2].content());
  // A request carries a function that builds the view, not the view itself. The test called it
  // without a parent and so owns the result; it destroys the view and runs the queued events
  // before the fixture is torn down.
  EXPECT_NE(dynamic_cast<ClientListView*>(clients.get()), nullptr);
  EXPECT_EQ(clients->property("viewId").toString(), "clientes");
  clients.reset();
  QCoreApplication::processEvents();
}

TEST_F(DashboardScreen, IsTheHomePagesFirstTabAndOpensTheListsThereOnce) {
  // Builds a real home page instead of calling open(), so requests go through its tab handling
  // rather than into the recorded list. The clock is left alone because nothing here depends on
  // the day.
  window_ = std::make_unique<QWidget>();
  window_->resize(1280, 800);
  auto* layout = new QVBoxLayout(window_.get());
  auto* home = new HomePage(window_.get());
  layout->addWidget(home);
  window_->show();
  auto* dash = qobject_cast<DashboardOverview*>(home->tabs().at(0).content.data());
  ASSERT_NE(dash, nullptr);
  EXPECT_FALSE(home->tabs().at(0).isClosable);
  ASSERT_TRUE(zptest::waitUntil([&] { return !dash->isLoading(); }));
  auto ids = [&] {
    QStringList out;
    for (const AppTabItem& t : home->tabs()) out << t.id;
    return out;
  };
  click(dash->findChild<QWidget*>("quickClientes"));
  EXPECT_EQ(ids(), (QStringList{"dashboard", "clientes"}));
  EXPECT_EQ(home->currentAppBarTitle(), "Listado de Clientes");
  // Keeps the widget, not just the id. If the second click had rebuilt the view, the tab ids would
  // look the same, but this pointer would no longer equal the tab's content.
  QPointer<QWidget> clients = home->tabs().at(1).content;
  home->_selectTab(0);
  click(dash->findChild<QWidget*>("quickClientes"));
  EXPECT_EQ(ids(), (QStringList{"dashboard", "clientes"}));  // selected again, not opened twice
  EXPECT_EQ(home->selectedIndex(), 1);
  EXPECT_EQ(home->tabs().at(1).content, clients);
  home->_selectTab(0);
  dash->selectTab(DashboardOverview::TabFacturas);
  click(dash->findChild<QWidget*>("facsLink"));
  EXPECT_EQ(ids(), (QStringList{"dashboard", "clientes", "facturas"}));
  EXPECT_EQ(home->tabs().at(2).title, "Facturas");
}

TEST_F(DashboardScreen, TheQuickBarFollowsTheCountersWithoutAReload) {
  addClient("Uno");
  open();
  EXPECT_EQ(text("quickClientesCount"), "1");
  // Attached after the first load, so a count of 0 means that no load has finished since: the new
  // number of clients reached the quick bar through the counters' own notification.
  QSignalSpy loads(dash_, &DashboardOverview::loadFinished);
  addClient("Dos");
  zptest::await(CountProvider::instance().loadCounts());
  EXPECT_EQ(text("quickClientesCount"), "2");
  EXPECT_EQ(loads.count(), 0);
}

// An operation with a plan of 12 monthly instalments, the first three
// overdue, and an invoice of its client: written through the data store, as
// the operation form, the instalments dialog and the invoice form write them.
void makeSaleWithPlanAndInvoice(qint64 client) {
  DatabaseHelper& db = DatabaseHelper::instance();
  OperacionCab o;
  o.Fecha = "01/12/2025";
  o.CodigoCli = client;
  o.TipoOpe = "Venta";
  o.TipoVen = "Cuotas";
  o.Moneda = "USD";
  o.ValorOpe = 12000;
  o.CantidadC = 12;
  o.MontoCuota = 1000;
  // Saving gives back the operation's number, which the plan below needs; the instalments
  // therefore have to be written after the operation.
  const qint64 codigo = zptest::await(db.saveOperacion(o.toMap(), {}, false));
  // Three months before 10 March 2026 is 10 December 2025. Twelve monthly due dates from there put
  // December, January and February in the past, and the one of 10 March due today. That makes 3
  // overdue and 9 upcoming for each call.
  const QDate first = dashtest::fixedNow().date().addMonths(-3);
  zptest::await(db.replaceCuotas(
      codigo, CuotaRules::buildPlan(codigo, client, 12, 1000, first.addMonths(-1), first, 1)));
  // The ids of the invoice and of its line are null, so each call adds a new invoice; the test
  // below counts 1 after the first call and 2 after the second.
  zptest::await(db.saveFactura({{"facturaid", QVariant()},
                                {"fechafac", "05/03/2026"},
                                {"tipofac", "Contado"},
                                {"clienteid", client},
                                {"moneda", "USD"},
                                {"totalfac", 1000.0},
                                {"fechaven", "05/03/2026"},
                                {"diasc", 0}},
                               {{{"idfacdet", QVariant()},
                                 {"codigocon", "Cuota"},
                                 {"cantidad", 1.0},
                                 {"preciouni", 1000.0},
                                 {"subtotal", 1000.0},
                                 {"imp", 0.0},
                                 {"nota", ""},
                                 {"imprimir", 1}}}));
}

TEST_F(DashboardScreen, FollowsChangesMadeElsewhereWhenShownAgainAndWhenTheCountersNotify) {
  const qint64 client = addClient("Ana Benítez");
  window_ = std::make_unique<QWidget>();
  window_->resize(1280, 900);
  auto* layout = new QVBoxLayout(window_.get());
  auto* home = new HomePage(window_.get());
  layout->addWidget(home);
  dash_ = qobject_cast<DashboardOverview*>(home->tabs().at(0).content.data());
  ASSERT_NE(dash_, nullptr);
  // The pointer is copied, not the time: the dashboard's clock and the fixture read the same
  // value, and a test that changes it moves the dashboard's day too. It is set before the window
  // shows, so that the figures are worked out for the fixed day.
  auto now = now_;
  dash_->setClock([now] { return *now; });
  window_->show();
  QSignalSpy counted(&CountProvider::instance(), &CountProvider::changed);
  // Lets the counters' first notification pass before anything is counted. Were it to arrive
  // later, it could be taken for one of the changes made below, and the numbers of loads would not
  // be exact.
  ASSERT_TRUE(zptest::waitUntil([&] { return counted.count() > 0; }));
  waitLoaded();
  QSignalSpy loads(dash_, &DashboardOverview::loadFinished);
  // The operations and invoices cards, the overdue and upcoming cards and tab badges.
  auto figures = [&] {
    return QStringList{badge("cardOperaciones"), badge("cardFacturacion"), badge("cardVencidas"),
                       badge("cardPorVencer"),   text("dashTab0Badge"),    text("dashTab1Badge")};
  };
  const QStringList none{"0 Contratos", "0 Facturas", "Sin Atrasos", "0 Próximas", "0", "0"};
  EXPECT_EQ(figures(), none);

  // Changed while another tab is shown; the dashboard shown again.
  home->_openOrSelectTab(AppDrawer::requestFor("clientes"));
  makeSaleWithPlanAndInvoice(client);
  home->_selectTab(0);
  // Tested straight after the tab is selected, with no events run in between: showing the
  // dashboard again must itself start the load.
  ASSERT_TRUE(dash_->isLoading());
  // The former figures stay until the new ones are there.
  EXPECT_TRUE(find("dashboardScroll")->isVisible());
  EXPECT_FALSE(find("dashboardProgress")->isVisible());
  EXPECT_EQ(figures(), none);
  ASSERT_TRUE(zptest::waitUntil([&] { return !dash_->isLoading(); }));
  EXPECT_EQ(loads.count(), 1);
  // One plan gives 3 instalments overdue and 9 to come, the one due today among the 9.
  EXPECT_EQ(figures(), (QStringList{"1 Contratos", "1 Facturas", "3 Vencidas", "9 Próximas", "3", "9"}));
  EXPECT_EQ(table(0)->model()->rowCount(), 3);

  // Changed while the dashboard is shown; the counters notify.
  makeSaleWithPlanAndInvoice(client);
  bool loadingWhenNotified = false;
  // Qt calls slots in the order they were connected. This one is connected last, so when it looks,
  // the dashboard has already had its turn with the same signal. It refers to a local variable
  // while the provider outlives the test, hence the disconnect below.
  const auto seen = QObject::connect(&CountProvider::instance(), &CountProvider::changed,
                                     [&] { loadingWhenNotified = dash_->isLoading(); });
  zptest::await(CountProvider::instance().loadCounts());
  QObject::disconnect(seen);
  ASSERT_TRUE(loadingWhenNotified);
  ASSERT_TRUE(zptest::waitUntil([&] { return !dash_->isLoading(); }));
  EXPECT_EQ(loads.count(), 2);
  // Two plans double the figures to 6 and 18. Both belong to the same client, so the quick bar
  // still counts one.
  EXPECT_EQ(figures(), (QStringList{"2 Contratos", "2 Facturas", "6 Vencidas", "18 Próximas", "6", "18"}));
  EXPECT_EQ(text("quickClientesCount"), "1");

  // "Actualizar" reads once: the counters it reloads tell of nothing newer.
  click("dashboardRefresh");
  // The third notification is that of the refresh itself; the first two were the start and the
  // explicit loadCounts(). Waiting for both numbers and then running the queued events gives a
  // needless fourth load the chance to show itself.
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() == 3 && counted.count() == 3; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(dash_->isLoading());
  EXPECT_EQ(loads.count(), 3);
}

TEST_F(DashboardScreen, ChangesToldOfDuringALoadAreReadByAnotherAfterIt) {
  seed();
  open();
  EXPECT_EQ(text("dashTab0Badge"), "2");
  QSignalSpy loads(dash_, &DashboardOverview::loadFinished);
  // Starts a reload in the background, with the figures left in place and no progress shown, and
  // gives the test a running load to write behind.
  dash_->followChanges();
  ASSERT_TRUE(dash_->isLoading());
  EXPECT_FALSE(find("dashboardProgress")->isVisible());
  // Written after the running load read the instalments, and told of at once.
  QFuture<qint64> written = db().run([this](db::Executor& ex) {
    return ex.insert("opecuotas", {{"codigoCon", venta_},
                                   {"codigocli", ana_},
                                   {"FechaCuo", "01/01/2026"},
                                   {"FechaVen", dayFromToday(-9)},
                                   {"NroCuota", 7},
                                   {"MontoCuo", 3000}});
  });
  // Told of a change while loading, the dashboard does not start a second load beside the first.
  // It remembers that one is due and runs it afterwards, since the running one may have read the
  // table too early to see the new row.
  dash_->followChanges();
  zptest::await(written);
  ASSERT_TRUE(zptest::waitUntil([&] { return !dash_->isLoading(); }));
  // Two finished loads: the one that was running and the one that was owed. The third overdue
  // instalment, 9 days late, is in the figures thanks to the second.
  EXPECT_EQ(loads.count(), 2);
  EXPECT_EQ(text("dashTab0Badge"), "3");
  // Told of again without anything new since: nothing to read.
  dash_->followChanges(std::chrono::steady_clock::now() - std::chrono::hours(1));
  // The argument tells when the change happened. An hour ago is before the last load, which
  // therefore already covers it, so no load starts.
  EXPECT_FALSE(dash_->isLoading());
}

TEST_F(DashboardScreen, SummariesBreakDownAndListTheNewest) {
  seed();
  const qint64 nadie = 999;  // an invoice whose client is gone
  // A second sale in another currency, to show that the breakdown groups by kind and currency
  // together.
  addOperacion(ana_, "Venta", "PYG", 5000000, 24);
  addFactura(ana_, "Contado", "USD", 1500);
  addFactura(nadie, "Credito", "PYG", 2750000, "2026-03-01");
  open();
  auto tiles = [&](const QString& prefix) {
    QStringList out;
    // Walks Tile0, Tile1 and so on until a number has no widget, so the tiles must be numbered
    // without gaps. The two lines are read from properties of the label, not from its text.
    for (int i = 0; QLabel* l = find<QLabel>(prefix + QString("Tile%1").arg(i)); ++i)
      out << l->property("firstLine").toString() + " / " + l->property("secondLine").toString();
    return out;
  };
  // The two sales stay in separate tiles because amounts in different currencies are not added up.
  EXPECT_EQ(tiles("ops"), (QStringList{"Alquiler (Cuotas) / 1 ops: PYG 30.000.000,00",
                                       "Venta (Cuotas) / 1 ops: PYG 5.000.000,00",
                                       "Venta (Cuotas) / 1 ops: USD 36.000,00"}));
  EXPECT_EQ(tiles("facs"),
            (QStringList{"Contado / 1 facturas: USD 1.500,00", "Credito / 1 facturas: PYG 2.750.000,00"}));
  EXPECT_EQ(value("cardFacturacion"), "USD 1.500,00 | PYG 2.750.000,00");
  EXPECT_EQ(badge("cardFacturacion"), "2 Facturas");
  QTableWidget* facs = find<dashboard::SummaryPage>("facsPage")->recentTable();
  ASSERT_EQ(facs->rowCount(), 2);
  // The newest comes first. This invoice was stored with its date as "2026-03-01" and shows it day
  // first like the others; its client does not exist, so the word "Cliente" stands in for the
  // name.
  EXPECT_EQ(facs->item(0, 0)->text(), "#2");
  EXPECT_EQ(facs->item(0, 1)->text(), "01/03/2026");
  EXPECT_EQ(facs->item(0, 2)->text(), "Cliente");
  EXPECT_EQ(facs->item(0, 4)->text(), "PYG 2.750.000,00");
  QTableWidget* ops = find<dashboard::SummaryPage>("opsPage")->recentTable();
  ASSERT_EQ(ops->rowCount(), 3);
  EXPECT_EQ(ops->item(0, 0)->text(), "#3");

  for (auto [code, tile] : {std::pair{"pt", "Venda (Parcelas)"}, std::pair{"en", "Sale (Installments)"}}) {
    // The language changes while the dashboard is open, so its texts must be translated in place.
    // The table pointers taken above are used again after the loop, which relies on the tables not
    // being rebuilt.
    zptest::await(LocaleProvider::instance().setLocale(code));
    QCoreApplication::processEvents();
    EXPECT_EQ(tiles("ops").value(1).section(" / ", 0, 0), tile) << code;
    EXPECT_EQ(tiles("facs").value(1).section(" / ", 0, 0), "Credito") << code;  // stored words
  }
  EXPECT_EQ(find<QLabel>("dashTab0Label")->text(), "Overdue Installments");
  EXPECT_EQ(text("dashboardDate"), "Martes, 10 de marzo de 2026");  // Spanish in every language
  EXPECT_EQ(ops->horizontalHeaderItem(5)->text(), "Total Amount");
}

TEST_F(DashboardScreen, AFailedFirstLoadShowsTheErrorNotTheUpToDateState) {
  seed();
  // Renaming the table makes the read fail but keeps its rows, so naming it back later is enough
  // for the retry to find the seeded data.
  execute("ALTER TABLE opecuotas RENAME TO opecuotas_lejos");
  window_ = std::make_unique<QWidget>();
  window_->resize(1280, 900);
  auto* layout = new QVBoxLayout(window_.get());
  dash_ = new DashboardOverview({}, window_.get());
  auto now = now_;
  dash_->setClock([now] { return *now; });
  layout->addWidget(dash_);
  // The window is built here rather than with open(), so that the spy is in place before the
  // window shows and the failed first load is counted.
  QSignalSpy loads(dash_, &DashboardOverview::loadFinished);
  window_->show();
  // wait() only sees a signal that arrives while it is waiting; the count covers a load that had
  // already ended. The signal comes for a failed load as well.
  ASSERT_TRUE(loads.wait(60000) || loads.count() > 0);
  EXPECT_FALSE(dash_->isLoading());
  EXPECT_TRUE(find("dashboardError")->isVisible());
  EXPECT_FALSE(find("dashboardScroll")->isVisible());
  EXPECT_EQ(text("dashboardErrorText"), "no such table: opecuotas");
  // The whole text shows, on as many lines as it needs, in a wide window and a narrow one.
  auto* errorText = find<QLabel>("dashboardErrorText");
  for (int width : {1280, 420}) {
    window_->resize(width, 900);
    QCoreApplication::processEvents();
    EXPECT_GE(errorText->height(), errorText->heightForWidth(errorText->width())) << width;
    // Guards against a tall, thin column of text: the label takes its maximum width or half the
    // window, whichever is less, so at least 210 pixels are asked for in a window 420 wide if its
    // maximum allows that.
    EXPECT_GE(errorText->width(), std::min(errorText->maximumWidth(), width / 2)) << width;
    const QRect page = find("dashboardError")->rect();
    // The label's position is relative to its own parent, so it is mapped to the error page before
    // the centres are compared. Two pixels are allowed for rounding.
    const QRect box(errorText->mapTo(find("dashboardError"), QPoint()), errorText->size());
    EXPECT_NEAR(box.center().x(), page.center().x(), 2) << width;  // centred on the page
  }

  execute("ALTER TABLE opecuotas_lejos RENAME TO opecuotas");
  click("dashboardRetry");
  // The failed load is the first of the two, so the retry must bring the count to exactly 2.
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() == 2 && !dash_->isLoading(); }));
  EXPECT_TRUE(find("dashboardScroll")->isVisible());
  EXPECT_EQ(text("dashTab0Badge"), "2");
}

TEST_F(DashboardScreen, AFailedReloadKeepsTheEarlierFiguresAndSaysSo) {
  seed();
  open();
  // Only the invoices become unreadable, yet the reload fails as a whole: the earlier figures
  // stay, overdue ones included, with a notice above them, where a failed first load shows the
  // error page instead.
  execute("ALTER TABLE facturacioncab RENAME TO facturas_lejos");
  reload();
  EXPECT_TRUE(find("dashboardScroll")->isVisible());
  EXPECT_TRUE(find("dashboardLoadError")->isVisible());
  EXPECT_TRUE(text("dashboardLoadError").contains("no such table"))
      << text("dashboardLoadError").toStdString();
  EXPECT_EQ(text("dashTab0Badge"), "2");
  EXPECT_EQ(badge("cardVencidas"), "2 Vencidas");
  execute("ALTER TABLE facturas_lejos RENAME TO facturacioncab");
  reload();
  EXPECT_FALSE(find("dashboardLoadError")->isVisible());
}

TEST_F(DashboardScreen, RowsThatCannotBeReadAreSetAsideAndCountedTheOthersShow) {
  seed();
  addCuota(venta_, ana_, "no sé", 7, 3000);
  // The due date is good and in the past, so this row would be overdue but for its amount. One
  // unreadable field is enough to set a row aside, and the badge stays at 2.
  addCuota(venta_, ana_, dayFromToday(-1), 8, "tres mil");
  open();
  EXPECT_EQ(text("dashTab0Badge"), "2");
  EXPECT_EQ(text("dashTab1Badge"), "3");
  EXPECT_TRUE(find("setAsideStrip")->isVisible());
  EXPECT_EQ(text("setAsideText"), "2 cuotas con datos ilegibles quedaron fuera de las listas y los totales.");
  EXPECT_FALSE(find("setAsideDetails")->isVisible());
  click("setAsideToggle");
  EXPECT_TRUE(find("setAsideDetails")->isVisible());
  const QString details = text("setAsideDetails");
  // The details name the operation, the instalment, the field at fault and the stored text as it
  // is, which is what someone needs to find the row and correct it.
  EXPECT_TRUE(details.contains("#1 · Cuota 7 · vencimiento: “no sé”")) << details.toStdString();
  EXPECT_TRUE(details.contains("#1 · Cuota 8 · monto: “tres mil”")) << details.toStdString();
}

TEST_F(DashboardScreen, PastMidnightTheDashboardReloadsForTheNewDay) {
  const qint64 c = addClient("Ana");
  addCuota(addOperacion(c), c, dayFromToday(1), 1, 100);
  open();
  EXPECT_EQ(column(1, 4), QStringList{"Vence Mañana"});
  EXPECT_TRUE(window_->findChild<QTimer*>("dayTimer")->isActive());
  // The timer is what notices midnight. An interval of at most 60,000 ms means that yesterday's
  // "Vence Mañana" stays on screen for a minute at most.
  EXPECT_LE(window_->findChild<QTimer*>("dayTimer")->interval(), 60000);

  dash_->reloadIfDayChanged();  // the same day: nothing
  EXPECT_FALSE(dash_->isLoading());

  *now_ = QDateTime(dashtest::fixedNow().date().addDays(1), QTime(0, 0, 30));
  // The clock now reads half a minute past midnight on 11 March, so the instalment due that day
  // turns from "Vence Mañana" into "Vence Hoy".
  dash_->reloadIfDayChanged();
  waitLoaded();
  EXPECT_EQ(column(1, 4), QStringList{"Vence Hoy"});
  EXPECT_EQ(text("dashboardDate"), "Miércoles, 11 de marzo de 2026");

  // Hidden, it waits to be shown again.
  window_->hide();
  *now_ = QDateTime(dashtest::fixedNow().date().addDays(2), QTime(8, 0));
  dash_->reloadIfDayChanged();
  EXPECT_FALSE(dash_->isLoading());
  window_->show();
  // Waits for the day the figures were worked out for, not for isLoading(), which may still be
  // false before the shown window has started its load.
  ASSERT_TRUE(
      zptest::waitUntil([&] { return dash_->split()->today == dashtest::fixedNow().date().addDays(2); }));
  waitLoaded();
  // Due on 11 March and seen on 12 March, the same instalment has moved from the upcoming tab to
  // the overdue one.
  EXPECT_EQ(column(0, 4), QStringList{"1 días vencida"});
}

TEST_F(DashboardScreen, ManagingAnInstalmentOfAMissingOperationSaysSo) {
  const qint64 c = addClient("Ana");
  addCuota(99, c, dayFromToday(-2), 1, 100);  // its operation is gone
  addCuota(0, c, dayFromToday(-1), 2, 100);   // no operation number
  open();
  ASSERT_EQ(column(0, 1), (QStringList{"#99", "#0"}));
  // Row 1 is the instalment with operation number 0. There is nothing to look up, so the click
  // does nothing and brings no message.
  clickManage(0, 1);
  QCoreApplication::processEvents();
  MessageBar* bar = MessageBar::find(window_.get());
  // The window may have no message bar yet, in which case find() gives null; that counts as no
  // message.
  EXPECT_TRUE(!bar || !bar->isShowing());
  clickManage(0, 0);
  ASSERT_TRUE(zptest::waitUntil([&] {
    MessageBar* b = MessageBar::find(window_.get());
    return b && b->isShowing();
  }));
  EXPECT_EQ(MessageBar::find(window_.get())->text(), "No se encontró la operación #99");
  EXPECT_EQ(column(0, 1), (QStringList{"#99", "#0"}));
}

TEST_F(DashboardScreen, AnOverdueInstalmentPaidThroughGestionarLeavesTheOverdueTab) {
  seed();
  open();
  ASSERT_EQ(column(0, 0), (QStringList{"Cuota 1 de 12", "Cuota 4 de 12"}));
  QSignalSpy loads(dash_, &DashboardOverview::loadFinished);
  clickManage(0, 0);
  auto* cuotas = waitDialog<OperacionCuotasDialog>();
  ASSERT_NE(cuotas, nullptr);
  EXPECT_EQ(cuotas->_codigoCon(), venta_);
  EXPECT_EQ(cuotas->operacion().value("clientName").toString(), "Ana Benítez");
  EXPECT_TRUE(cuotas->operacion().contains("clientAddress"));
  EXPECT_FALSE(cuotas->closesOnOutsideClick());
  // The dialog has a today of its own, separate from the dashboard's clock, and must be given the
  // same fixed day.
  cuotas->setToday(dashtest::fixedNow().date());
  ASSERT_TRUE(zptest::waitUntil([&] { return !cuotas->isLoading(); }));
  ASSERT_EQ(cuotas->cuotas().first().value("NroCuota").toInt(), 1);

  const QRect status = cuotas->buttonRect(0, "status");
  ASSERT_FALSE(status.isEmpty());
  // The buttons of the instalment rows are painted, not widgets, so the click goes to the body's
  // viewport at the rectangle the dialog reports. An empty rectangle would send it somewhere
  // meaningless, hence the assertion before it.
  QTest::mouseClick(cuotas->bodyViewport(), Qt::LeftButton, {}, status.center());
  auto* pay = waitDialog<PagoCuotaDialog>();
  ASSERT_NE(pay, nullptr);
  click(pay->findChild<QWidget*>("payConfirm"));
  // The dialog's change reloads the dashboard while it is open.
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() >= 1 && !dash_->isLoading(); }));
  EXPECT_EQ(text("dashTab0Badge"), "1");

  // The payment may have caused more than one load, so the test compares with the count at this
  // moment: closing the dialog must bring at least one further load.
  const int before = int(loads.count());
  click(cuotas->findChild<QWidget*>("cuotasClose"));
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() > before && !dash_->isLoading(); }));
  EXPECT_EQ(column(0, 0), QStringList{"Cuota 4 de 12"});
  EXPECT_EQ(badge("cardVencidas"), "1 Vencidas");
  // Reads the table itself, so that the payment is seen to be stored and not merely dropped from
  // the screen. The sale is operation 1 on a new database.
  const db::Rows paid = zptest::await(db().run([](db::Executor& ex) {
    return ex.rawQuery("SELECT FechaPay FROM opecuotas WHERE NroCuota = 1 AND codigoCon = 1");
  }));
  ASSERT_EQ(paid.size(), 1);
  EXPECT_FALSE(paid.first().value("FechaPay").toString().trimmed().isEmpty());
}

TEST_F(DashboardScreen, PayingEveryOverdueInstalmentThroughGestionarUpdatesBadgesCardsAndTotals) {
  seed();
  open();
  dash_->selectTab(DashboardOverview::TabPorVencer);
  dash_->selectTab(DashboardOverview::TabVencidas);
  // Pays the first instalment of the operation of the overdue row `row`,
  // then closes the dialog and waits for the reload that follows.
  auto payFirstOverdue = [&](int row) {
    // A new spy for each payment, so the counts start from 0 and loads of the previous one do not
    // satisfy the waits.
    QSignalSpy loads(dash_, &DashboardOverview::loadFinished);
    clickManage(0, row);
    auto* cuotas = waitDialog<OperacionCuotasDialog>();
    ASSERT_NE(cuotas, nullptr);
    cuotas->setToday(dashtest::fixedNow().date());
    ASSERT_TRUE(zptest::waitUntil([&] { return !cuotas->isLoading(); }));
    // Takes the first instalment with a blank payment date, which may have a later row than 0 once
    // earlier ones are paid; -1 means there is none and stops the helper.
    int unpaid = -1;
    for (int i = 0; i < cuotas->cuotas().size() && unpaid < 0; ++i)
      if (cuotas->cuotas()[i].value("FechaPay").toString().trimmed().isEmpty()) unpaid = i;
    ASSERT_GE(unpaid, 0);
    QTest::mouseClick(cuotas->bodyViewport(), Qt::LeftButton, {},
                      cuotas->buttonRect(unpaid, "status").center());
    auto* pay = waitDialog<PagoCuotaDialog>();
    ASSERT_NE(pay, nullptr);
    click(pay->findChild<QWidget*>("payConfirm"));
    ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() >= 1 && !dash_->isLoading(); }));
    const int before = int(loads.count());
    click(cuotas->findChild<QWidget*>("cuotasClose"));
    ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() > before && !dash_->isLoading(); }));
  };

  // The rental's instalment in guaraníes (the second overdue row).
  payFirstOverdue(1);
  EXPECT_EQ(dash_->currentTab(), 0);
  EXPECT_TRUE(find("dashboardScroll")->isVisible());
  EXPECT_EQ(column(0, 0), QStringList{"Cuota 1 de 12"});
  EXPECT_EQ(text("dashTab0Badge"), "1");
  EXPECT_EQ(find<dashboard::Pill>("dashTab0Badge")->fill(), AppTheme::danger());
  EXPECT_EQ(text("dashTab1Badge"), "3");
  // A currency with nothing left to pay disappears from the total instead of staying as a zero
  // amount.
  EXPECT_EQ(text("totalVencidas"), "Total en Mora: USD 3.000,00");
  EXPECT_EQ(badge("cardVencidas"), "1 Vencidas");
  EXPECT_EQ(value("cardVencidas"), "USD 3.000,00");
  EXPECT_TRUE(card("cardVencidas")->content().isAlert);
  EXPECT_EQ(badge("cardPorVencer"), "3 Próximas");
  EXPECT_EQ(value("cardPorVencer"), "USD 6.000,00 | PYG 2.500.000,00");
  EXPECT_EQ(badge("cardOperaciones"), "2 Contratos");

  // The last one: nothing is overdue any more.
  payFirstOverdue(0);
  EXPECT_EQ(shownPage(0)->objectName(), "emptyVencidas");
  EXPECT_EQ(text("dashTab0Badge"), "0");
  EXPECT_EQ(find<dashboard::Pill>("dashTab0Badge")->fill(), AppTheme::secondary());
  EXPECT_EQ(text("totalVencidas"), "Total en Mora: 0,00");
  EXPECT_EQ(badge("cardVencidas"), "Sin Atrasos");
  EXPECT_EQ(value("cardVencidas"), "0,00");
  EXPECT_EQ(subtitle("cardVencidas"), "Al día en cuotas");
  EXPECT_FALSE(card("cardVencidas")->content().isAlert);
  EXPECT_EQ(card("cardVencidas")->content().accent, AppTheme::success());
  EXPECT_EQ(text("dashTab1Badge"), "3");
  EXPECT_EQ(value("cardPorVencer"), "USD 6.000,00 | PYG 2.500.000,00");
}

TEST_F(DashboardScreen, GestionarOpensOneDialogHoweverOftenItIsPressed) {
  seed();
  open();
  const auto dialogs = [&] { return window_->findChildren<OperacionCuotasDialog*>().size(); };
  // A double click, then another click while the look-up still runs.
  QTableView* t = table(0);
  const QRect cell = t->visualRect(t->model()->index(0, 6));
  // 58 pixels into the action cell, at half its height, lands on the painted button, so the clicks
  // are aimed the same way a user's would be.
  const QPoint at(cell.left() + 58, cell.center().y());
  QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
  auto* cuotas = waitDialog<OperacionCuotasDialog>();
  ASSERT_NE(cuotas, nullptr);
  // Database jobs answer in order, so once this empty one is done, any look-up started by the
  // extra clicks is done too. The events run next deliver its result, and a second dialog would
  // exist by the time they are counted.
  zptest::await(db().run([](db::Executor&) {}));  // any second look-up has answered by now
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs(), 1);

  // Closed, the next press opens it again.
  ASSERT_TRUE(zptest::waitUntil([&] { return !cuotas->isLoading(); }));
  click(cuotas->findChild<QWidget*>("cuotasClose"));
  // Waits for the dialog to be destroyed and for the reload after closing to end, so the next
  // press starts from a quiet dashboard.
  ASSERT_TRUE(zptest::waitUntil([&] { return dialogs() == 0 && !dash_->isLoading(); }));
  clickManage(0, 1);
  auto* again = waitDialog<OperacionCuotasDialog>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->_codigoCon(), alquiler_);
}

TEST_F(DashboardScreen, RefreshPullDownAndHeaderReloadDataAndCounters) {
  seed();
  open();
  QSignalSpy loads(dash_, &DashboardOverview::loadFinished);
  addCuota(venta_, ana_, dayFromToday(-5), 9, 100);
  addClient("Nuevo");
  click("dashboardRefresh");
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() == 1 && !dash_->isLoading(); }));
  EXPECT_EQ(text("dashTab0Badge"), "3");
  // The counters are read apart from the dashboard's own load and may arrive later, so they get a
  // wait of their own.
  ASSERT_TRUE(zptest::waitUntil([&] { return text("quickClientesCount") == "3"; }));

  // Pulled down from the top of the column.
  addCuota(venta_, ana_, dayFromToday(-6), 10, 100);
  addClient("Otro");
  QWidget* column = find("dashboardColumn");
  const QPoint top(column->width() / 2, 6);
  QTest::mousePress(column, Qt::LeftButton, {}, top);
  QTest::mouseMove(column, top + QPoint(0, 60));
  // Released 120 pixels below the press, the pull counts as a refresh; the release after 20 pixels
  // further down does not. The press has to begin near the top of the column.
  QTest::mouseRelease(column, Qt::LeftButton, {}, top + QPoint(0, 120));
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() == 2 && !dash_->isLoading(); }));
  EXPECT_EQ(text("dashTab0Badge"), "4");
  ASSERT_TRUE(zptest::waitUntil([&] { return text("quickClientesCount") == "4"; }));

  // A short pull does nothing.
  QTest::mousePress(column, Qt::LeftButton, {}, top);
  QTest::mouseRelease(column, Qt::LeftButton, {}, top + QPoint(0, 20));
  QCoreApplication::processEvents();
  EXPECT_FALSE(dash_->isLoading());
  EXPECT_EQ(loads.count(), 2);
}

TEST_F(DashboardScreen, LayoutFollowsTheWindow) {
  struct Case {
    int width;
    int height;
    int pageHeight;
    int cardsPerRow;
    bool mobile;
  };
  const Case cases[] = {{1280, 900, 570, 4, false}, {900, 800, 560, 2, false}, {420, 900, 520, 2, true}};
  for (const Case& c : cases) {
    open(c.width, c.height);
    QCoreApplication::processEvents();
    EXPECT_EQ(find("dashboardPages")->height(), c.pageHeight) << c.width;
    auto* grid = find("kpiGrid");
    // The expected widths and gaps come from the same function as the layout, fed with the grid's
    // real width; the cards per row are compared with fixed numbers, so a change of its
    // breakpoints is still noticed.
    const dashboard::CardGrid g = dashboard::cardGrid(grid->width());
    EXPECT_EQ(g.perRow, c.cardsPerRow) << c.width;
    const QRect first = card("cardOperaciones")->geometry();
    const QRect second = card("cardFacturacion")->geometry();
    const QRect third = card("cardVencidas")->geometry();
    EXPECT_NEAR(first.width(), g.cardWidth, 1) << c.width;
    // QRect::right() is the last pixel inside the rectangle, one less than left plus width, so 1
    // is taken off to get the space between the cards. One pixel of rounding is allowed.
    EXPECT_NEAR(second.left() - first.right() - 1, g.gap, 1) << c.width;
    // With four cards in a row the third shares the first one's top; with two it begins a second
    // row, and the grid is then two cards and one gap high.
    EXPECT_EQ(third.top() == first.top(), c.cardsPerRow == 4) << c.width;
    EXPECT_EQ(grid->height(), c.cardsPerRow == 4 ? first.height() : 2 * first.height() + g.gap) << c.width;
    // On mobile the subtitle may be absent or merely hidden; both pass.
    EXPECT_EQ(find("dashboardSubtitle") != nullptr && find("dashboardSubtitle")->isVisible(), !c.mobile)
        << c.width;
    const QRect field = find("searchVencidas")->geometry();
    const QRect total = find("totalVencidas")->geometry();
    EXPECT_EQ(total.top() > field.bottom(), c.mobile) << c.width;  // under the field on mobile
  }
}

// At 420 a total in two currencies stays in large type, above its subtitle's
// size, each currency whole on a line of its own; at 1280 it is one line. The
// Portuguese owners' label of the quick bar shows whole.
TEST_F(DashboardScreen, KeyFiguresAndQuickBarLabelsStayWholeAndReadableWhenNarrow) {
  seed();
  zptest::await(LocaleProvider::instance().setLocale("pt"));
  const struct {
    int width;
    QStringList lines;
  } cases[] = {{1280, {"PYG 30.000.000,00 | USD 36.000,00"}}, {420, {"PYG 30.000.000,00", "USD 36.000,00"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    open(c.width, 900);
    zptest::look::settle(window_.get());
    auto* value = find<dashboard::LineLabel>("cardOperacionesValue");
    auto* sub = find<dashboard::LineLabel>("cardOperacionesSubtitle");
    EXPECT_EQ(value->shownLines(), c.lines);
    // The value may shrink to fit but must remain larger than the subtitle; splitting it into two
    // lines at 420 is what keeps it large.
    EXPECT_GT(value->fittedFont().pixelSize(), sub->fittedFont().pixelSize());
    const QStringList owners =
        find("quickPropietarios")->findChildren<dashboard::LineLabel*>().first()->shownLines();
    EXPECT_EQ(owners, QStringList{"PROPRIETÁRIOS"});
  }
}

TEST_F(DashboardScreen, TheInstalmentTablesFillThePageAndScrollRatherThanSqueezeTheClient) {
  seed();
  // Wide enough for every column, a little too narrow, and much too narrow.
  for (int width : {1280, 1000, 900, 420}) {
    open(width, 900);
    QCoreApplication::processEvents();
    for (int tab : {0, 1}) {
      dash_->selectTab(tab);
      QCoreApplication::processEvents();
      QTableView* t = table(tab);
      int sum = 0;
      for (int c = 0; c < t->model()->columnCount(); ++c) sum += t->columnWidth(c);
      // However narrow the window, the client column keeps a readable minimum width; what does not
      // fit is reached by scrolling.
      EXPECT_GE(t->columnWidth(dashboard::Cliente), ptable::kReadable) << width << " tab " << tab;
      // The columns must cover at least the whole viewport, so that no blank strip is left at the
      // right when there is room to spare.
      EXPECT_GE(sum, t->viewport()->width()) << width << " tab " << tab;
      // Wider than the page only as far as the columns need; at the program's
      // first width every column shows, "Gestionar" included.
      EXPECT_EQ(t->horizontalScrollBar()->maximum(), std::max(0, sum - t->viewport()->width()))
          << width << " tab " << tab;
      if (width == 1280) {
        EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0) << "tab " << tab;
      }
    }
  }
}

TEST_F(DashboardScreen, TheGestionarButtonLightsUpWhileItsCellIsHovered) {
  seed();
  open();
  QTableView* t = table(0);
  const QModelIndex action = t->model()->index(0, dashboard::Accion);
  // Placed at the origin instead of at the cell's position in the table, so that the delegate can
  // paint it into an image of exactly this size.
  const QRect cell(0, 0, t->columnWidth(action.column()), t->rowHeight(0));
  auto optionFor = [&](bool hovered) {
    QStyleOptionViewItem option;
    option.initFrom(t->viewport());
    option.widget = t;
    option.rect = cell;
    option.font = t->font();
    // Hovering is given to the delegate as a style flag, so the test needs no real mouse pointer,
    // whose place would differ from one machine to another.
    option.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
    return option;
  };
  const QList<QRect> pieces = ptable::cellsOf(t)->elementRects(optionFor(false), action);
  ASSERT_EQ(pieces.size(), 1);  // the button alone
  // A point near the button's left edge, where the plain fill shows rather than the label; on a
  // letter the pixel would not match the button's colour exactly.
  const QPoint inButton = pieces.first().topLeft() + QPoint(4, 10);
  auto paintedAt = [&](bool hovered) {
    // A new white image for each state, so the pixel read comes from this painting and not from an
    // earlier one.
    QImage image(cell.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QStyleOptionViewItem option = optionFor(hovered);
    QPainter p(&image);
    t->itemDelegate()->paint(&p, option, action);
    p.end();
    return image.pixelColor(inButton);
  };
  EXPECT_EQ(paintedAt(false), AppTheme::teal());
  EXPECT_EQ(paintedAt(true), AppTheme::darkTeal());
}

}  // namespace
