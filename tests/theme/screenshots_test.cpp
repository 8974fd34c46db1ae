// Pictures of the themed screens for a person to look at, written only when
// ZP_SCREENSHOT_DIR names a folder:
//   ZP_SCREENSHOT_DIR=/tmp/shots build/tests/theme/test_theme --gtest_filter='ThemeShots*'
#include "theme_fixture.h"

#include "app_drawer.h"
#include "clientes/client_form_dialog.h"
#include "ciudades/city_choice_field.h"
#include "ciudades/city_model.h"
#include "clientes/client_model.h"
#include "home_page.h"

#include <QDir>
#include <QPushButton>

namespace {

class ThemeShots : public themetest::ThemeTest {
 protected:
  // The skip returns before the fixture's own SetUp, so without a folder no database is opened and
  // no window is made. TearDown still runs then, and resetting the null window_ does nothing.
  void SetUp() override {
    dir_ = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
    if (dir_.isEmpty()) GTEST_SKIP() << "ZP_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir_);
    ThemeTest::SetUp();
  }
  void addClients() {
    zptest::await(db().insertCity(City{"ASU", "Asunción"}));
    const QStringList names{"Ana Benítez", "Carlos Giménez", "María José Ortiz", "Luis Ramírez",
                            "Zulma Acosta"};
    for (int i = 0; i < names.size(); ++i) {
      Client c{std::nullopt,
               names[i],
               QString::number(1200000 + 7919 * i),
               QString("Calle %1 Nro %2").arg(i + 3).arg(100 + i),
               "Asunción",
               QString("0981 %1").arg(400000 + i),
               QString("%1@correo.com.py").arg(names[i].section(' ', 0, 0).toLower())};
      zptest::await(db().insertClient(c));
    }
  }
  // The window with the shown dialog over it, as a person sees them.
  void save(const QString& name) {
    settle();
    QImage image = window()->grab().toImage();
    if (QDialog* d = shownDialog()) {
      // A dialog is a window of its own, so grabbing the main window leaves it out. It is painted
      // in at its place on the screen; its open corners stay transparent and let the window show
      // through. The painter must end before the image is saved.
      QPainter p(&image);
      p.drawImage(window()->mapFromGlobal(d->mapToGlobal(QPoint(0, 0))), themetest::drawn(d));
    }
    // A failed write ends only this helper: the test goes on to its next picture.
    ASSERT_TRUE(image.save(dir_ + "/" + name + ".png"));
  }
  QString dir_;
};

TEST_F(ThemeShots, ClientListHomePageAndForm) {
  auto* home = host(new HomePage);
  home->_openOrSelectTab(AppDrawer::requestFor("clientes"));
  save("client_list_empty");
  resizeWindow(400);
  save("client_list_empty_400");
  resizeWindow(themetest::kWidth);

  addClients();
  // The rows went straight into the database, past the list already open, so the tabs are closed
  // and opened anew.
  home->_closeAllSubitemTabs();
  settle();
  for (const char* id : {"clientes", "ciudades", "conceptos"})
    home->_openOrSelectTab(AppDrawer::requestFor(id));
  home->_selectTab(1);
  save("home_three_tabs_client_table");
  resizeWindow(420, 820);
  save("client_list_cards");
  // Brings back the height too, through the default argument: 820 to 720.
  resizeWindow(themetest::kWidth);

  auto* list = shown<reflist::ReferenceListBase>("clientList");
  ASSERT_NE(list, nullptr);
  list->showForm(0);
  ASSERT_TRUE(zptest::waitUntil([&] { return shownDialog() != nullptr; }));
  // The form can be visible while its city field is still loading, so wait for that before the
  // picture.
  if (auto* form = qobject_cast<ClientFormDialog*>(shownDialog())) {
    ASSERT_TRUE(zptest::waitUntil([&] { return !form->cityField()->isLoading(); }));
  }
  save("client_form");
  ASSERT_NE(shownDialog(), nullptr);
  shownDialog()->done(QDialog::Rejected);
}

TEST_F(ThemeShots, DashboardOperationsAndSettings) {
  auto* home = host(new HomePage);
  save("dashboard");
  home->_openOrSelectTab(AppDrawer::requestFor("operaciones"));
  save("operations_list");
  QTest::mouseClick(shown<QPushButton>("newOperacionButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return shownDialog() != nullptr; }));
  save("operation_form");
  // Close the form first, or save() would paint it over the settings picture.
  shownDialog()->done(QDialog::Rejected);
  home->_openOrSelectTab(AppDrawer::requestFor("otras_configs"));
  save("other_settings");
}

}  // namespace
