// Pictures of the dashboard for a person to look at, written only when
// ZP_SCREENSHOT_DIR names a folder:
//   ZP_SCREENSHOT_DIR=/tmp/shots ctest -R DashboardScreenshots
#include <QDialog>
#include <QDir>
#include <QPainter>

#include "dashboard_fixture.h"

namespace {

// Fills a dashboard with clients, operations, instalments and invoices, then saves PNG pictures of
// it at several widths, on different tabs and in English. Each test calls open() first, brings the
// dashboard to a state and passes a file name to save(), for the window with its visible dialogs,
// or to saveColumn(), for the column alone. The assertions check only that the pictures could be
// written.
class DashboardScreenshots : public dashtest::DashboardFixture {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
    // GTEST_SKIP returns from here, so the base SetUp never runs and the test body is skipped.
    if (dir_.isEmpty()) GTEST_SKIP() << "ZP_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir_);
    DashboardFixture::SetUp();
    using dashtest::dayFromToday;
    const qint64 ana = addClient("Ana Benítez", "4.512.300", "0981 222 333");
    const qint64 luis = addClient("Luis Ortiz Sanabria", "3.100.200", "");
    const qint64 mara = addClient("María José Giménez", "5.900.100", "0972 555 010");
    const qint64 venta = addOperacion(ana, "Venta", "USD", 36000, 12);
    const qint64 alquiler = addOperacion(luis, "Alquiler", "PYG", 30000000, 12, "Cuotas");
    const qint64 otra = addOperacion(mara, "Venta", "PYG", 180000000, 24);
    addOperacion(mara, "Venta", "USD", 95000, 1, "Contado");
    // Due dates count from today, so late, current and coming instalments appear whatever day the
    // pictures are taken: 40, 10 and 3 days back, today, then 1, 5 and 35 days ahead.
    addCuota(venta, ana, dayFromToday(-40), 1, 3000);
    addCuota(venta, ana, dayFromToday(-10), 2, 3000);
    addCuota(alquiler, luis, dayFromToday(-3), 4, 2500000);
    addCuota(venta, ana, dayFromToday(0), 3, 3000);
    addCuota(alquiler, luis, dayFromToday(1), 5, 2500000);
    addCuota(otra, mara, dayFromToday(5), 7, 7500000);
    addCuota(otra, mara, dayFromToday(35), 8, 7500000);
    addFactura(ana, "Contado", "USD", 1500);
    addFactura(luis, "Credito", "PYG", 2750000);
    addFactura(mara, "Contado", "PYG", 900000);
  }
  void save(const QString& name) {
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
    }
    QImage image = window_->grab().toImage();
    for (QDialog* d : window_->findChildren<QDialog*>()) {
      if (!d->isVisible()) continue;
      QPainter p(&image);
      // QWidget::grab leaves out separate windows, so each open dialog is painted in, centred: in
      // a 1280x900 window a 400x300 dialog starts at (639 - 199, 449 - 149) = (440, 300).
      p.drawPixmap(window_->rect().center() - d->rect().center(), d->grab());
    }
    ASSERT_TRUE(image.save(dir_ + "/" + name + ".png"));
  }
  // The whole column, scrolled or not, as one picture.
  void saveColumn(const QString& name) {
    QWidget* column = find("dashboardColumn");
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_TRUE(column->grab().save(dir_ + "/" + name + ".png"));
  }
  QString dir_;
};

TEST_F(DashboardScreenshots, ThreeWidths) {
  for (auto [w, h, name] :
       {std::tuple{1280, 900, "desktop"}, std::tuple{900, 900, "tablet"}, std::tuple{420, 860, "mobile"}}) {
    open(w, h);
    saveColumn(QString("dashboard_%1").arg(name));
    dash_->selectTab(DashboardOverview::TabPorVencer);
    saveColumn(QString("dashboard_%1_upcoming").arg(name));
    dash_->selectTab(DashboardOverview::TabOperaciones);
    saveColumn(QString("dashboard_%1_operations").arg(name));
    dash_->selectTab(DashboardOverview::TabFacturas);
    saveColumn(QString("dashboard_%1_invoices").arg(name));
  }
}

TEST_F(DashboardScreenshots, ProjectionDialogAndEnglish) {
  open(1280, 900);
  // The dialog must still be open when this returns, since save() passes over hidden ones.
  dash_->_showProjectionModal();
  save("dashboard_projection");
  zptest::await(LocaleProvider::instance().setLocale("en"));
  QApplication::processEvents();
  find<QDialog>("projectionDialog")->reject();
  saveColumn("dashboard_english");
}

}  // namespace
