// Screenshots of the shell's pieces for a person to look at. Disabled in the
// normal run; run with --gtest_also_run_disabled_tests --gtest_filter='*Look*'
// and ZP_SHOTS=<folder>.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "widgets/app_theme.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/message_bar.h"
#include "widgets/responsive_layout.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Saves pictures of the interface for a person to judge, with hardly any checks of its own. One
// test lays out the shared widgets in a plain window; the other takes the real shell from splash
// to login to home page, in three languages and three widths. Each picture's path comes from this
// function, which creates the folder when needed; a name used again overwrites the earlier
// picture.
QString shot(const QString& name) {
  const QString dir = qEnvironmentVariable("ZP_SHOTS", QDir::tempPath());
  QDir().mkpath(dir);
  return QDir(dir).filePath(name + ".png");
}

TEST(LookTest, DISABLED_SharedWidgets) {
  AppTheme::apply();
  QWidget window;
  window.setObjectName("appRoot");
  window.resize(900, 500);
  auto* layout = new QVBoxLayout(&window);
  auto* search = new QLineEdit;
  search->setPlaceholderText("Buscar...");
  auto* add = new QPushButton("Nuevo");
  add->setProperty("variant", "raised");
  layout->addWidget(new ResponsiveSearchCard(search, {add, new QPushButton("Imprimir")}));
  auto* a = new FormTextField("a");
  a->setLabel("Usuario");
  a->setPrefixIcon("person");
  // Gives an error whatever the text, so that validate() puts the field in its error state for the
  // picture.
  a->setValidator([](const QString&) { return QString("Por favor ingresa tu usuario"); });
  a->validate();
  auto* b = new FormTextField("b");
  b->setLabel("Contraseña");
  b->setPassword(true);
  layout->addWidget(new ResponsiveFormRow({a, b}));
  layout->addStretch(1);
  window.show();
  MessageBar::show(&window, "Cliente agregado correctamente", MessageBar::Success);
  // Taken before the dialog is opened, so the widgets and the message are seen uncovered.
  window.grab().save(shot("shared-widgets"));
  auto* dlg = ConfirmDeleteDialog::ask(&window, "¿Está seguro de que desea eliminar este registro?", [](bool) {});
  // ask() returns with the dialog still open, so its pending events are run here before the
  // pictures are taken.
  QCoreApplication::processEvents();
  window.grab().save(shot("shared-scrim"));
  dlg->grab().save(shot("confirm-delete"));
  dlg->reject();
}

}  // namespace

#include "app_drawer.h"
#include "home_page.h"
#include "shell_fixture.h"
#include "splash_screen.h"

namespace {

TEST(LookTest, DISABLED_ScreensAtEveryWidthAndLanguage) {
  shelltest::Root root(new SplashScreen, 1280, 720);
  // Must come before the wait below, which lasts until the login has taken the splash's place.
  root.app->grab().save(shot("splash"));
  ASSERT_NE(root.waitForScreen<LoginScreen>(), nullptr);
  // No login is made in this test, so the user is set by hand before a home page is built.
  currentUser = User{"admin", "Administrador del sistema", ""};
  for (const char* code : {"es", "en", "pt"}) {
    zptest::await(LocaleProvider::instance().setLocale(code));
    for (int width : {1280, 900, 600}) {
      root.resize(width);
      // Keeps the event loop running so that the new size and language are laid out before the
      // grab.
      QTest::qWait(300);
      root.app->grab().save(shot(QString("login-%1-%2").arg(code).arg(width)));
    }
  }
  HomePage* home = nullptr;
  for (const char* code : {"es", "en", "pt"}) {
    zptest::await(LocaleProvider::instance().setLocale(code));
    // A new page for each language starts with its own tabs, so those opened below don't pile up
    // from one language to the next.
    root.app->replaceScreen(new HomePage);
    home = root.screen<HomePage>();
    for (const char* id : {"clientes", "inmuebles", "operaciones"}) home->_openOrSelectTab(AppDrawer::requestFor(id));
    for (int width : {1280, 900, 600}) {
      root.resize(width);
      QTest::qWait(400);
      root.app->grab().save(shot(QString("home-%1-%2").arg(code).arg(width)));
    }
  }
  // The remaining pictures use the last page built, the Portuguese one.
  root.resize(1280);
  // The dashboard is tab 0, so 1 is "clientes", the first tab opened in the loop.
  home->_selectTab(1);
  QTest::qWait(400);
  root.app->grab().save(shot("home-clientes-1280"));
  root.resize(900);
  home->openDrawer();
  QTest::qWait(400);
  root.app->grab().save(shot("home-drawer-900"));
}

}  // namespace
