// The other-settings view: the language chips, the company summary and its
// states, and a failed read of the profile.
#include "fixture.h"

#include "configuraciones/empresa_form_dialog.h"
#include "configuraciones/otras_configuraciones_view.h"
#include "operaciones/concept_list_view.h"

namespace {

// Places the settings view in the fixture's window and reads its cards through the names of their
// widgets. A profile is stored before view() builds the screen, because the view loads it once on
// opening and again after a save. Dialogs are opened by the view itself and not by the fixture's
// open(), so waitForFinished() and result() do not apply to them; the tests wait for the view's
// loaded signal instead. Language changes go through the chips to the database and back into every
// open screen.
class OtrasConfiguraciones : public ref2test::Fixture {
 protected:
  // Adds to the window's layout when there is one, so the view can stand beside another list. The
  // events are processed once more after loading, so that work queued by the load is done before a
  // test looks at the widgets.
  OtrasConfiguracionesView* view() {
    auto* v = new OtrasConfiguracionesView;
    auto* layout = window()->layout() ? window()->layout() : new QVBoxLayout(window());
    layout->addWidget(v);
    EXPECT_TRUE(zptest::waitUntil([v] { return !v->isLoading(); }));
    QApplication::processEvents();
    return v;
  }
  // Whether a shown widget has that name (the former content may linger).
  bool has(const QString& name) const {
    // find() does not serve here: it records a failure when there is no such widget, and it falls
    // back to a hidden one.
    for (QWidget* w : window()->findChildren<QWidget*>(name))
      if (w->isVisible()) return true;
    return false;
  }
  // A detail line and its value are two widgets: for "infoRubro" the text is in "infoRubroValue".
  QString value(const QString& info) const { return text(info + "Value"); }
  static Empresa profile() { return ref2test::sampleEmpresa(); }
  void store(const Empresa& e) { zptest::await(db().saveEmpresa(e)); }
};

TEST_F(OtrasConfiguraciones, WithoutAProfileInvitesToConfigureAndShowsTheSummaryAfterASave) {
  OtrasConfiguracionesView* v = view();
  EXPECT_FALSE(OtrasConfiguracionesView::isConfigured(v->empresa()));
  EXPECT_EQ(text("empresaNotConfigured"), "Aún no se han configurado los datos de la empresa");
  click("empresaConfigureButton");
  auto* dialog = find<EmpresaFormDialog>("empresaFormDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(edit("empresaPaisField")->text(), "Paraguay");
  edit("empresaNombreField")->setText("Inmobiliaria Sol");
  // Set up after the first load, so only the reload that follows the save can fill it.
  QSignalSpy loaded(v, &OtrasConfiguracionesView::loaded);
  click("saveButton");
  ASSERT_TRUE(zptest::waitUntil([&] { return !loaded.isEmpty(); }));
  QApplication::processEvents();
  EXPECT_EQ(text("empresaNombre"), "Inmobiliaria Sol");
  EXPECT_FALSE(has("empresaNotConfigured"));
  EXPECT_TRUE(has("empresaModifyButton"));
}

// A name of three blanks is treated like a missing one for the summary, yet the stored profile
// still reaches the form, so the other details need not be typed again.
TEST_F(OtrasConfiguraciones, ABlankNameCountsAsNotConfiguredAndTheFormOpensWithTheRest) {
  Empresa e = profile();
  e.nombre = "   ";
  store(e);
  view();
  EXPECT_TRUE(has("empresaNotConfigured"));
  click("empresaConfigureButton");
  EXPECT_EQ(edit("empresaRucField")->text(), "80012345-6");
  EXPECT_EQ(edit("empresaCiudadField")->text(), "Asunción");
}

TEST_F(OtrasConfiguraciones, TheSummaryShowsTheDetailsAndHidesWhatIsEmpty) {
  store(profile());
  view();
  EXPECT_EQ(text("empresaNombre"), "Inmobiliaria Sol");
  EXPECT_EQ(text("empresaRuc"), "ID Fiscal: 80012345-6");
  EXPECT_EQ(value("infoDireccion"), "Avda. España 100");
  // City and country share one line, joined by a comma.
  EXPECT_EQ(value("infoCiudadPais"), "Asunción, Paraguay");
  EXPECT_EQ(value("infoRubro"), "Bienes Raíces");
}

// `change` is a plain function pointer, which a lambda converts to only if it captures nothing.
// `info` names the line itself; value() adds the suffix when a text is expected.
struct SummaryCase {
  const char* name;
  void (*change)(Empresa&);
  const char* info;        // the detail line looked at
  const char* shown;       // its value, or null when the line is absent
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class OtrasConfiguracionesSummary : public OtrasConfiguraciones, public testing::WithParamInterface<SummaryCase> {};

// A line that should be absent is looked up by its own name, not by its value's, so an empty line
// left standing would fail too.
TEST_P(OtrasConfiguracionesSummary, ShowsEachLineAsTheProfileHoldsIt) {
  const SummaryCase& c = GetParam();
  Empresa e = profile();
  c.change(e);
  store(e);
  view();
  if (c.shown) {
    EXPECT_EQ(value(c.info), QString::fromUtf8(c.shown));
  } else {
    EXPECT_FALSE(has(c.info));
  }
}

// An empty field is handled in three ways. Tax id and activity drop their line. Address and e-mail
// keep it and show "No especificado", the address even when it holds only blanks. City and country
// are joined: without the city the separator stays, giving ", Paraguay", while without the country
// it goes, giving "Asunción".
INSTANTIATE_TEST_SUITE_P(
    Cases, OtrasConfiguracionesSummary,
    testing::Values(SummaryCase{"noRuc", [](Empresa& e) { e.ruc.clear(); }, "empresaRuc", nullptr},
                    SummaryCase{"noActividad", [](Empresa& e) { e.actividad.clear(); }, "infoRubro", nullptr},
                    SummaryCase{"blankDireccion", [](Empresa& e) { e.direccion = "  "; }, "infoDireccion",
                                "No especificado"},
                    SummaryCase{"noCiudad", [](Empresa& e) { e.ciudad.clear(); }, "infoCiudadPais", ", Paraguay"},
                    SummaryCase{"noPais", [](Empresa& e) { e.pais.clear(); }, "infoCiudadPais", "Asunción"},
                    SummaryCase{"noCorreo", [](Empresa& e) { e.email.clear(); }, "infoCorreo", "No especificado"}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

TEST_F(OtrasConfiguraciones, TheDetailsTakeTwoColumnsFrom600PixelsOfWidth) {
  store(profile());
  view();
  // Rubro stands under Teléfono in the left column, Correo in the right one.
  const auto side = [this] {
    QWidget* rubro = has("infoRubro") ? find<QWidget>("infoRubro") : nullptr;
    QWidget* correo = has("infoCorreo") ? find<QWidget>("infoCorreo") : nullptr;
    return rubro && correo && rubro->isVisible() && correo->isVisible() && rubro->x() < correo->x();
  };
  // One column: both lines start at the same x, and Rubro comes below Correo.
  const auto under = [this] {
    QWidget* rubro = has("infoRubro") ? find<QWidget>("infoRubro") : nullptr;
    QWidget* correo = has("infoCorreo") ? find<QWidget>("infoCorreo") : nullptr;
    return rubro && correo && rubro->isVisible() && rubro->x() == correo->x() && rubro->y() > correo->y();
  };
  EXPECT_TRUE(zptest::waitUntil(side, 5000));
  // With the window itself at 560 the box is surely under the limit of 600. The return to 1280
  // checks that the change works in both directions.
  window()->resize(560, 800);
  EXPECT_TRUE(zptest::waitUntil(under, 5000));
  window()->resize(1280, 800);
  EXPECT_TRUE(zptest::waitUntil(side, 5000));
  // A redraw (a language change) builds the box anew, at the same width.
  zptest::await(LocaleProvider::instance().setLocale("en"));
  EXPECT_TRUE(zptest::waitUntil(side, 5000));
}

TEST_F(OtrasConfiguraciones, AChipStoresTheLanguageAndRedrawsTheOpenScreens) {
  // Another open tab, redrawn with the view.
  auto* concepts = showList(new ConceptListView);
  view();
  EXPECT_TRUE(find<QAbstractButton>("languageChip_es")->isChecked());
  EXPECT_EQ(text("languageCardTitle"), "Idioma del Sistema");
  EXPECT_EQ(text("empresaCardTitle"), "Datos de la Empresa");

  click("languageChip_en");
  // The click only starts the storing, so the setting is polled in the database. The events
  // processed afterwards let the redraw finish before the texts are read.
  ASSERT_TRUE(zptest::waitUntil([this] {
    return zptest::await(db().getAppSetting("locale")) == std::optional<QString>("en");
  }));
  QApplication::processEvents();
  EXPECT_EQ(LocaleProvider::instance().code(), "en");
  EXPECT_TRUE(find<QAbstractButton>("languageChip_en")->isChecked());
  EXPECT_FALSE(find<QAbstractButton>("languageChip_es")->isChecked());
  EXPECT_EQ(text("languageCardTitle"), "System Language");
  EXPECT_EQ(text("languageCardSubtitle"), "Select the interface and document language");
  EXPECT_EQ(text("empresaCardTitle"), "Company Details");
  EXPECT_EQ(find<QAbstractButton>("empresaConfigureButton")->text(), "Configure Company Details");
  EXPECT_EQ(text("otrasConfigsTitle"), "Otras Configuraciones");  // fixed Spanish text
  EXPECT_EQ(text("listTitle"), "Operation Concepts List");
  // The list opened before the view must follow too, including the headings held by its model and
  // not just its labels.
  EXPECT_EQ(concepts->shownRows()->headerData(2, Qt::Horizontal).toString(), "Tax (%)");

  // A second change, starting from English, shows that the chips still work after the redraw.
  click("languageChip_pt");
  ASSERT_TRUE(zptest::waitUntil([this] {
    return zptest::await(db().getAppSetting("locale")) == std::optional<QString>("pt");
  }));
  QApplication::processEvents();
  EXPECT_EQ(text("languageCardTitle"), "Idioma do Sistema");
  EXPECT_EQ(text("listTitle"), "Lista de Conceitos de Operações");
}

// The stored setting is changed behind the provider's back, so "es" is still in force and its chip
// still checked. Only a click that stores the language even then can turn the "en" in the database
// back into "es".
TEST_F(OtrasConfiguraciones, TheSelectedChipStoresItsLanguageAgain) {
  view();
  zptest::await(db().saveAppSetting("locale", "en"));  // not what is in force
  click("languageChip_es");
  ASSERT_TRUE(zptest::waitUntil([this] {
    return zptest::await(db().getAppSetting("locale")) == std::optional<QString>("es");
  }));
  EXPECT_TRUE(find<QAbstractButton>("languageChip_es")->isChecked());
}

TEST_F(OtrasConfiguraciones, AFailedReadEndsTheLoadingWithARedMessage) {
  zptest::await(db().run([](db::Executor& ex) {
    ex.execute("DROP TABLE empresa");
    return 0;
  }));
  // view() itself waits for the end of loading, so a failed read that left the flag set would
  // already be noticed there.
  OtrasConfiguracionesView* v = view();
  EXPECT_FALSE(v->isLoading());
  ASSERT_TRUE(waitForMessage());
  EXPECT_TRUE(message().startsWith("Error al cargar los datos de la empresa: ")) << message().toStdString();
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  // find() returns the hidden indicator because no shown one exists. The language card must stay
  // usable although the company part could not be read.
  EXPECT_FALSE(find<QWidget>("otrasConfigsLoading")->isVisible());
  EXPECT_TRUE(find<QWidget>("languageCard")->isVisible());
}

}  // namespace
