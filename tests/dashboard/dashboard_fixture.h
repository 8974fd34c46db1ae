// A real database file in a temporary folder, rows written straight into
// it, and the dashboard in a shown window on a fixed "today".
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "count_provider.h"
#include "dashboard/dashboard_overview.h"
#include "dashboard/dashboard_widgets.h"
#include "database_helper.h"
#include "locale_provider.h"
#include "support/test_support.h"
#include "widgets/app_theme.h"
#include "widgets/message_bar.h"

// Gives dashboard tests a database on disk, helpers to fill it and a real window to read and
// click. SetUp() opens a new database for each test; the test adds rows, calls open(), and then
// looks pieces up by object name. Rows added after open() are meant to be followed by reload().
// The database, language and counts live in singletons that outlast a test, so they are set again
// each time. PrintTo makes failed comparisons show a QString as readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dashtest {

// Tuesday, 10 March 2026, in the morning.
inline QDateTime fixedNow() { return QDateTime(QDate(2026, 3, 10), QTime(9, 30)); }

// "dd/MM/yyyy" of the day `days` after the fixed today (negative: before).
inline QString dayFromToday(int days) { return fixedNow().date().addDays(days).toString("dd/MM/yyyy"); }

class DashboardFixture : public testing::Test {
 protected:
  void SetUp() override {
    AppTheme::apply();
    // The language provider is shared by the whole process, so a language chosen by an earlier
    // test would otherwise remain.
    zptest::await(LocaleProvider::instance().setLocale("es"));
    dbPath_ = zptest::makeTempDir("db") + "/zeruze.db";
    zptest::await(DatabaseHelper::instance().initDb(dbPath_));
    now_ = std::make_shared<QDateTime>(fixedNow());
  }
  void TearDown() override {
    // The window goes first and takes the dashboard with it; the events still queued are then
    // handled before the next test begins.
    window_.reset();
    QCoreApplication::processEvents();
  }

  DatabaseHelper& db() { return DatabaseHelper::instance(); }
  // Waits for the statement to finish, so the change is in place when the next line of the test
  // runs.
  void execute(const QString& sql, const QVariantList& args = {}) {
    zptest::await(db().run([sql, args](db::Executor& ex) { ex.execute(sql, args); }));
  }
  qint64 insert(const QString& table, const QVariantMap& row) {
    return zptest::await(db().run([table, row](db::Executor& ex) { return ex.insert(table, row); }));
  }

  qint64 addClient(const QString& name, const QString& doc = "1234567",
                   const QString& phone = "0981 111 222") {
    // Counts on across tests, so each client gets a different email address.
    static int n = 0;
    return insert("clients", {{"nombreap", name},
                              {"nrodocumento", doc},
                              {"direccion", "Calle 1"},
                              {"ciudad", "Asunción"},
                              {"telefono", phone},
                              {"email", QString("c%1@correo.com").arg(++n)}});
  }
  // Writes the header only; its instalments need addCuota(). cantidad must not be 0, since the
  // instalment amount is valor / cantidad: 12000 over 12 gives 1000.
  qint64 addOperacion(qint64 client, const QString& tipoOpe = "Venta", const QString& moneda = "USD",
                      double valor = 12000, int cantidad = 12, const QString& tipoVen = "Cuotas",
                      const QString& fecha = "01/01/2026") {
    return insert("operacionescab", {{"Fecha", fecha},
                                     {"CodigoCli", client},
                                     {"TipoOpe", tipoOpe},
                                     {"TipoVen", tipoVen},
                                     {"Moneda", moneda},
                                     {"ValorOpe", valor},
                                     {"CantidadC", cantidad},
                                     {"MontoCuota", valor / cantidad}});
  }
  // Due date and amount are variants so that a test can store a null or unreadable text. Leaving
  // out fechaPay stores no payment date.
  qint64 addCuota(qint64 operacion, qint64 client, const QVariant& fechaVen, int nro, const QVariant& monto,
                  const QVariant& fechaPay = {}) {
    return insert("opecuotas", {{"codigoCon", operacion},
                                {"codigocli", client},
                                {"FechaCuo", "01/01/2026"},
                                {"FechaVen", fechaVen},
                                {"FechaPay", fechaPay},
                                {"NroCuota", nro},
                                {"MontoCuo", monto}});
  }
  qint64 addFactura(qint64 client, const QString& tipo, const QString& moneda, double total,
                    const QString& fecha = "05/03/2026") {
    return insert("facturacioncab", {{"fechafac", fecha},
                                     {"tipofac", tipo},
                                     {"clienteid", client},
                                     {"moneda", moneda},
                                     {"totalfac", total}});
  }

  // The dashboard in a window of that size, its first load applied.
  DashboardOverview* open(int width = 1280, int height = 900) {
    window_ = std::make_unique<QWidget>();
    window_->setObjectName("testWindow");
    window_->resize(width, height);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Requests to open a tab are only recorded in opened_, where a test can look at them.
    dash_ = new DashboardOverview([this](const TabRequest& r) { opened_.push_back(r); }, window_.get());
    // The clock shares the value with the fixture instead of copying the time, so a test that
    // changes *now_ moves the dashboard's today without opening it again.
    auto now = now_;
    dash_->setClock([now] { return *now; });
    layout->addWidget(dash_);
    window_->show();
    zptest::await(CountProvider::instance().loadCounts());
    waitLoaded();
    return dash_;
  }
  // Waits until every running load has ended.
  void waitLoaded() {
    // Not loading is not enough, as that also holds before a first load has begun; a split shows
    // that a result was applied. A failed ASSERT leaves only this function, so open() still
    // returns the dashboard.
    ASSERT_TRUE(zptest::waitUntil([&] { return !dash_->isLoading() && dash_->split() != nullptr; }));
  }
  void reload() {
    zptest::await(dash_->_loadDashboardData());
    ASSERT_FALSE(dash_->isLoading());
  }

  template <typename T = QWidget>
  T* find(const QString& name) const {
    // A rebuilt piece may still await its deferred deletion: the shown one counts.
    for (T* w : window_->findChildren<T*>(name))
      if (!w->isHidden() || !qobject_cast<QWidget*>(w)) return w;
    // Reached when no match is shown: gives a hidden one, or null if the name does not exist.
    return window_->findChild<T*>(name);
  }
  // Looks for either kind of label; an unknown name gives an empty text, not a failure.
  QString text(const QString& name) const {
    if (auto* l = find<QLabel>(name)) return l->text();
    if (auto* l = find<dashboard::LineLabel>(name)) return l->text();
    return {};
  }
  // A null point means the centre, so the exact corner (0, 0) cannot be asked for.
  void click(QWidget* w, QPoint at = {}) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    QCoreApplication::processEvents();
  }
  void click(const QString& name) { click(find(name)); }
  QTableView* table(int tab) const { return find<QTableView>(tab == 0 ? "tableVencidas" : "tablePorVencer"); }
  // The texts of a column of a tab's table, top to bottom.
  QStringList column(int tab, int col) const {
    // Reads the model rather than the screen, so rows scrolled out of view are included.
    QStringList out;
    QAbstractItemModel* m = table(tab)->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, col).data().toString();
    return out;
  }
  // Clicks the manage button of a row of a tab's table.
  void clickManage(int tab, int row) {
    QTableView* t = table(tab);
    const QRect cell = t->visualRect(t->model()->index(row, 6));
    // The button is taken to start 8 pixels inside the cell, 100 wide and 16 less than the cell's
    // height. For a cell at (0, 0) that is 56 high, the click lands at (57, 27). This has to
    // follow the place where the button is drawn.
    const QPoint at = QRect(cell.left() + 8, cell.top() + 8, 100, cell.height() - 16).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
  }

  // The topmost shown dialog of a type, once one shows.
  template <typename D>
  D* waitDialog() {
    D* found = nullptr;
    zptest::waitUntil([&] {
      // The loop does not stop at the first match, so with several dialogs visible the last child
      // wins. If none shows in time, the result is null.
      for (D* d : window_->findChildren<D*>())
        if (d->isVisible()) found = d;
      return found != nullptr;
    });
    return found;
  }

  QString dbPath_;
  std::shared_ptr<QDateTime> now_;
  std::unique_ptr<QWidget> window_;
  // Owned by window_, so it is valid only while that window exists; a further open() replaces
  // both.
  DashboardOverview* dash_ = nullptr;
  std::vector<TabRequest> opened_;
};

}  // namespace dashtest
