// Pictures of every painted table and list in the program's window, for a
// person to look at: at 420, 900 and 1280 pixels wide, in Spanish, English
// and Portuguese. Written only when ZP_SCREENSHOT_DIR names a folder.
#include <QTabWidget>

#include "clientes/client_cuenta_corriente_dialog.h"
#include "dashboard/dashboard_overview.h"
#include "inmuebles/property_owner_dialogs.h"
#include "operaciones/operacion_cuotas_dialog.h"
#include "tables_fixture.h"

namespace {

// Walks the program's window through three languages and three widths and saves a PNG of each
// list, dashboard page and dialog. SetUp reads the target folder and skips the test without one;
// otherwise it seeds the data that the pages show. Every picture goes through save, which lets the
// window settle before grabbing it. The only checks are that widgets exist and files get written,
// so the look itself is left to the viewer.
class TableShots : public tablestest::Fixture {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
    if (dir_.isEmpty()) GTEST_SKIP() << "ZP_SCREENSHOT_DIR not set";
    Fixture::SetUp();
    seed();
  }
  void save(QWidget* w, const QString& name) {
    settle();
    EXPECT_TRUE(w->grab().save(dir_ + "/" + name + ".png"));
  }
  QString dir_;
};

TEST_F(TableShots, EveryTableAtEveryWidthInEveryLanguage) {
  const QVariantMap operacion = planned();
  // Nine rounds of twelve pictures, plus a scrolled one where the instalments table overflows.
  for (const char* lang : {"es", "en", "pt"}) {
    setLanguage(lang);
    for (int width : {1280, 900, 420}) {
      resizeWindow(width, 720);
      // Keeps the rounds from overwriting each other, as in "operaciones_es_1280.png".
      const QString suffix = QStringLiteral("_%1_%2").arg(lang).arg(width);
      for (const char* tab : {"operaciones", "facturas", "clientes", "inmuebles"}) {
        home(tab);
        save(window(), tab + suffix);
      }
      home("dashboard");
      for (const char* page : {"pageVencidas", "pagePorVencer"}) {
        auto* dashboard = window()->findChild<DashboardOverview*>();
        ASSERT_NE(dashboard, nullptr);
        dashboard->selectTab(QLatin1String(page) == QLatin1String("pageVencidas") ? 0 : 1);
        QWidget* w = window()->findChild<QWidget*>(page);
        ASSERT_NE(w, nullptr);
        settle();
        // page + 4 skips the letters "page", giving "dashboard_Vencidas_es_1280".
        save(w, QStringLiteral("dashboard_%1%2").arg(page + 4, suffix));
      }
      for (const char* page : {"opsPage", "facsPage"}) {
        window()->findChild<DashboardOverview*>()->selectTab(
            QLatin1String(page) == QLatin1String("opsPage") ? 2 : 3);
        settle();
        save(window()->findChild<QWidget*>(page), QStringLiteral("dashboard_%1%2").arg(page, suffix));
      }
      auto* cuotas = openDialog<OperacionCuotasDialog>(operacion, std::function<void()>([] {}));
      save(cuotas, "cuotas" + suffix);
      // A maximum above zero means the columns are wider than the view, so a second picture shows
      // the right end.
      if (QTableView* t = shownTable("cuotasTable"); t && t->horizontalScrollBar()->maximum() > 0) {
        t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
        save(cuotas, "cuotas_scrolled" + suffix);
      }
      cuotas->reject();
      // The dereference relies on client 1 being in the seeded data.
      auto* statement = openDialog<ClientCuentaCorrienteDialog>(*zptest::await(db().getClientById(1)));
      save(statement, "cuenta_facturas" + suffix);
      statement->findChild<QTabWidget*>("cuentaTabs")->setCurrentIndex(1);
      save(statement, "cuenta_cuotas" + suffix);
      statement->reject();
      auto* owners = openDialog<PropertyOwnerManagementDialog>(ownedProperty());
      save(owners, "owners" + suffix);
      owners->reject();
      // Destroys what was handed to deleteLater() now, so that no closed dialog lingers into the
      // next round's searches by name.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
