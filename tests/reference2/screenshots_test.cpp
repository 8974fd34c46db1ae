// Pictures of the screens for a person to look at, written only when
// ZP_SCREENSHOT_DIR names a folder:
//   ZP_SCREENSHOT_DIR=/tmp/shots ctest -R Screenshots
#include "fixture.h"

#include "configuraciones/empresa_form_dialog.h"
#include "configuraciones/moneda_form_dialog.h"
#include "configuraciones/moneda_list_view.h"
#include "configuraciones/otras_configuraciones_view.h"
#include "configuraciones/user_form_dialog.h"
#include "configuraciones/user_list_view.h"
#include "login_screen.h"
#include "inmuebles/property_catalogue_form_dialog.h"
#include "inmuebles/property_catalogue_list_view.h"
#include "operaciones/concept_form_dialog.h"
#include "operaciones/concept_list_view.h"

#include <QDir>
#include <QPainter>

namespace {

// Draws the window and its open dialogs into PNG files in a folder named by an environment
// variable, and skips when none is set. Each test fills the database with sample rows, shows a
// view or a form and calls save() with a file name. The pictures share one window, so in the long
// test each list is deleted and each form rejected before the next is shown. The assertions cover
// loading and file writing, not how a picture looks.
class Screenshots : public ref2test::Fixture {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
    // The skip returns from SetUp() at once, so neither Fixture::SetUp() nor the test body runs.
    if (dir_.isEmpty()) GTEST_SKIP() << "ZP_SCREENSHOT_DIR is not set";
    // Creates missing parent folders too, and succeeds if the folder already exists.
    QDir().mkpath(dir_);
    Fixture::SetUp();
  }
  void save(const QString& name) {
    // Layouts settle over a few passes of the event loop (shows are queued).
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
    }
    // The window with any dialog over it, as a person sees it.
    QImage image = window()->grab().toImage();
    // Grabbing the window does not include dialogs that are windows of their own, so each visible
    // one is painted on top. The search covers nested children as well.
    for (QDialog* d : window()->findChildren<QDialog*>()) {
      if (!d->isVisible()) continue;
      QPainter p(&image);
      const QPoint at = d->mapTo(window(), QPoint(0, 0));
      // A dialog that is its own window is centred: one of 400x300 over 1280x800 goes to (639,399)
      // minus (199,149), which is (440,250). One embedded in the window is drawn where it stands.
      p.drawPixmap(d->isWindow() ? (window()->rect().center() - d->rect().center()) : at, d->grab());
    }
    // An ASSERT in a helper leaves only the helper: the test is marked as failed but goes on to
    // its next picture.
    ASSERT_TRUE(image.save(dir_ + "/" + name + ".png"));
  }
  template <typename View>
  View* list(View* view) {
    showList(view);
    return view;
  }
  QString dir_;
};

TEST_F(Screenshots, ListsAndForms) {
  // The list type is spelled out because nested braces give the loop nothing to deduce it from.
  // The rates include a fraction and a zero.
  for (auto [d, t] : std::initializer_list<std::pair<const char*, double>>{
           {"Comisión por venta", 10}, {"IVA", 21.5}, {"Exento", 0}, {"Alquiler mensual", 5}}) {
    Concept c;
    c.descripcionCon = QString::fromUtf8(d);
    c.impuesto = t;
    zptest::await(db().insertConcept(c));
  }
  for (const char* d : {"Casa", "Departamento", "Terreno", "Local comercial"})
    zptest::await(PropertyCatalogue::types().insert({std::nullopt, QString::fromUtf8(d)}));
  for (const char* d : {"Piscina", "Garaje", "Aire acondicionado"})
    zptest::await(PropertyCatalogue::features().insert({std::nullopt, QString::fromUtf8(d)}));

  auto* concepts = list(new ConceptListView);
  save("concept_list");
  concepts->showForm(1);
  save("concept_form");
  // save() paints every visible dialog, so a form left open would appear in the pictures that
  // follow.
  find<QDialog>("conceptFormDialog")->reject();
  delete concepts;
  // At this width the list is pictured as cards. A new list is made after the resize, and the wide
  // size is put back afterwards for the later pictures.
  window()->resize(700, 800);
  auto* conceptCards = list(new ConceptListView);
  save("concept_cards");
  delete conceptCards;
  window()->resize(1280, 800);

  for (auto kind : {PropertyCatalogue::Kind::Types, PropertyCatalogue::Kind::Statuses, PropertyCatalogue::Kind::Features}) {
    auto* v = list(new PropertyCatalogueListView(kind));
    save(v->catalogue().viewId + "_list");
    // -1 is no row of the list, so this form is opened without an existing entry.
    v->showForm(-1);
    save(v->catalogue().viewId + "_form");
    find<QDialog>(v->catalogue().name + "FormDialog")->reject();
    delete v;
  }

  auto* monedas = list(new MonedaListView);
  save("moneda_list");
  monedas->showForm(0);
  save("moneda_form");
  find<QDialog>("monedaFormDialog")->reject();
  delete monedas;

  currentUser = zptest::await(db().getUserByCodigoUsu("admin"));
  zptest::await(db().insertUser(User{"ana", "Ana Pérez", "clave"}));
  auto* users = list(new UserListView);
  save("user_list");
  delete users;
  window()->resize(700, 800);
  auto* usersNarrow = list(new UserListView);
  save("user_cards");
  delete usersNarrow;
  window()->resize(1280, 800);
  // currentUser is a global and would otherwise stay set after this test.
  currentUser.reset();

  // Built in memory only; the form is rejected after the picture, so this password is not saved.
  auto* user = new UserFormDialog(window(), User{"admin", "Administrador", "x"});
  open(user);
  save("user_form");
  user->reject();

  Empresa e = ref2test::sampleEmpresa();
  auto* empresa = new EmpresaFormDialog(window(), e);
  open(empresa);
  save("empresa_form");
  empresa->reject();
  // Lets the events left by the last rejected dialogs run before the fixture is taken down.
  QApplication::processEvents();
}

TEST_F(Screenshots, OtherSettingsInThreeLanguages) {
  // Saved before the view is created, so that the profile is there when the view loads.
  zptest::await(db().saveEmpresa(ref2test::sampleEmpresa()));
  auto* layout = new QVBoxLayout(window());
  auto* v = new OtrasConfiguracionesView;
  layout->addWidget(v);
  ASSERT_TRUE(zptest::waitUntil([v] { return !v->isLoading(); }));
  for (const char* code : {"es", "en", "pt"}) {
    // The same view is kept for all three languages, so the pictures also show whether it follows
    // a change while open.
    zptest::await(LocaleProvider::instance().setLocale(code));
    save(QStringLiteral("otras_configs_") + code);
  }
  window()->resize(600, 900);
  // Taken in Portuguese, the last language of the loop.
  save("otras_configs_narrow");
}

TEST_F(Screenshots, OtherSettingsWithoutAProfile) {
  // The locale provider is a shared instance and the test above ends in "pt", so the language is
  // set here and not assumed.
  zptest::await(LocaleProvider::instance().setLocale("es"));
  auto* layout = new QVBoxLayout(window());
  auto* v = new OtrasConfiguracionesView;
  layout->addWidget(v);
  ASSERT_TRUE(zptest::waitUntil([v] { return !v->isLoading(); }));
  save("otras_configs_empty");
}

}  // namespace
