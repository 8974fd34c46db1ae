// The company profile form: its defaults, trimming, the single row with id 1,
// and a save that outlives the close cross.
#include "fixture.h"

#include "configuraciones/empresa_form_dialog.h"
#include "configuraciones/empresa_model.h"

#include <QThread>

#include <atomic>
#include <optional>

namespace {

// Drives the company form through its named widgets and checks the outcome in a real database.
// openForm() hands the dialog to the fixture's open(), which attaches the finish spy before
// showing it, so waitForFinished() and result() refer to the dialog opened last. Saving runs on
// the database thread, so a test waits for the finish or the message before it reads the row back
// with stored() or rowCount(). Both of those block until the database has answered.
class EmpresaForm : public ref2test::Fixture {
 protected:
  EmpresaFormDialog* openForm(std::optional<Empresa> empresa = std::nullopt) {
    auto* dialog = new EmpresaFormDialog(window(), std::move(empresa));
    open(dialog);
    return dialog;
  }
  std::optional<Empresa> stored() { return zptest::await(db().getEmpresa()); }
  // Counts in SQL because getEmpresa() hands back at most one profile and would not reveal a
  // second row. A query without a value gives -1, which cannot be mistaken for an empty table.
  int rowCount() {
    return zptest::await(db().run([](db::Executor& ex) { return int(ex.firstInt("SELECT COUNT(*) FROM empresa").value_or(-1)); }));
  }
  // The sample profile with two changes that the save test relies on: an empty country, so that
  // the form's default has to step in, and a web site, so that its loss can be seen.
  static Empresa profile() {
    Empresa e = ref2test::sampleEmpresa();
    e.id = 1;
    e.pais = "";
    e.sitioWeb = "https://sol.com.py";
    return e;
  }
};

// `given` goes to the dialog as it is; `nombre` and `pais` are the texts expected in the fields,
// held as UTF-8.
struct PrefillCase {
  const char* name;
  std::optional<Empresa> given;
  const char* nombre;
  const char* pais;
};

void PrintTo(const PrefillCase& c, std::ostream* os) { *os << c.name; }

class EmpresaFormPrefill : public EmpresaForm, public testing::WithParamInterface<PrefillCase> {};

TEST_P(EmpresaFormPrefill, FillsTheFieldsAndDefaultsTheCountry) {
  const PrefillCase& c = GetParam();
  openForm(c.given);
  EXPECT_EQ(edit("empresaNombreField")->text(), QString::fromUtf8(c.nombre));
  EXPECT_EQ(edit("empresaPaisField")->text(), QString::fromUtf8(c.pais));
}

// The name is set so that a case can tell a profile that was read from no profile at all.
Empresa withCountry(const char* pais) {
  Empresa e;
  e.nombre = "Sol";
  e.pais = QString::fromUtf8(pais);
  return e;
}

// The default replaces only an empty country: "" becomes "Paraguay", while two blanks stay two
// blanks, so the check is made without trimming.
INSTANTIATE_TEST_SUITE_P(Cases, EmpresaFormPrefill,
                         testing::Values(PrefillCase{"none", std::nullopt, "", "Paraguay"},
                                         PrefillCase{"emptyCountry", withCountry(""), "Sol", "Paraguay"},
                                         PrefillCase{"ownCountry", withCountry("Uruguay"), "Sol", "Uruguay"},
                                         PrefillCase{"blankCountry", withCountry("  "), "Sol", "  "}));

// The row is stored with an empty country, and nobody types into that field afterwards. The
// "Paraguay" read back at the end is therefore the form's default, written by the save. The web
// site goes from an address to empty because the save does not carry the old value over.
TEST_F(EmpresaForm, SavesEveryFieldTrimmedAsRowOneAndEmptiesTheWebSite) {
  zptest::await(db().saveEmpresa(profile()));
  openForm(stored());
  EXPECT_EQ(edit("empresaPaisField")->text(), "Paraguay");
  edit("empresaNombreField")->setText("  Inmobiliaria Luna  ");
  edit("empresaRucField")->setText(" 80099999-1 ");
  edit("empresaDireccionField")->setText(" Calle 1 ");
  edit("empresaTelefonoField")->setText(" 0981 ");
  edit("empresaCiudadField")->setText(" Luque ");
  edit("empresaEmailField")->setText(" luna@luna.py ");
  edit("empresaActividadField")->setText(" Alquileres ");
  click("saveButton");
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(result(), QDialog::Accepted);
  EXPECT_EQ(message(), "Datos de la empresa guardados correctamente");
  EXPECT_EQ(messageKind(), MessageBar::Teal);
  const Empresa e = *stored();
  EXPECT_EQ(e.id, 1);
  EXPECT_EQ(e.nombre, "Inmobiliaria Luna");
  EXPECT_EQ(e.ruc, "80099999-1");
  EXPECT_EQ(e.direccion, "Calle 1");
  EXPECT_EQ(e.telefono, "0981");
  EXPECT_EQ(e.ciudad, "Luque");
  EXPECT_EQ(e.pais, "Paraguay");
  EXPECT_EQ(e.email, "luna@luna.py");
  EXPECT_EQ(e.actividad, "Alquileres");
  EXPECT_EQ(e.sitioWeb, "");
  EXPECT_EQ(rowCount(), 1);
}

TEST_F(EmpresaForm, SavingTwiceKeepsOneRowWithIdOne) {
  for (const char* name : {"Primera", "Segunda"}) {
    // In the first pass stored() is empty and the form starts blank; in the second it holds
    // "Primera". open() also waits here until the first dialog is deleted, otherwise edit() could
    // reach the old field.
    openForm(stored());
    edit("empresaNombreField")->setText(name);
    click("saveButton");
    ASSERT_TRUE(waitForFinished());
  }
  EXPECT_EQ(rowCount(), 1);
  EXPECT_EQ(stored()->id, 1);
  EXPECT_EQ(stored()->nombre, "Segunda");
}

TEST_F(EmpresaForm, ABlankNameIsRefused) {
  EmpresaFormDialog* dialog = openForm();
  edit("empresaNombreField")->setText("   ");
  click("saveButton");
  EXPECT_EQ(fieldError("empresaNombreField"), "Ingresa el nombre o razón social");
  // Read straight after the click: the refusal must come before any save is started.
  EXPECT_FALSE(dialog->isSaving());
  // Gives a save queued by mistake the time to finish, so that the missing row below means
  // something.
  settle();
  EXPECT_FALSE(stored().has_value());
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(EmpresaForm, AClickOutsideDoesNotCloseItButCancelDoes) {
  EmpresaFormDialog* dialog = openForm();
  EXPECT_FALSE(dialog->clickOutside());
  EXPECT_TRUE(dialog->isVisible());
  click("cancelButton");
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(result(), QDialog::Rejected);
}

// Closing and saving end independently: the cross finishes the dialog as rejected, while the save
// still writes its row and reports in the window's message bar.
TEST_F(EmpresaForm, TheCloseCrossWorksWhileSavingAndTheSaveStillReports) {
  // Hold the database thread so that the save is still running at the cross.
  std::atomic<bool> release{false};
  // Queued before the save, so the save has to wait behind it. The flag is atomic because the test
  // thread writes it while the database thread polls it, and it is captured by reference, so the
  // job must end before the test does.
  QFuture<int> hold = db().run([&release](db::Executor&) {
    while (!release) QThread::msleep(5);
    return 0;
  });
  EmpresaFormDialog* dialog = openForm();
  edit("empresaNombreField")->setText("Sol");
  click("saveButton");
  EXPECT_TRUE(dialog->isSaving());
  EXPECT_FALSE(find<QAbstractButton>("saveButton")->isEnabled());
  EXPECT_FALSE(find<QAbstractButton>("cancelButton")->isEnabled());
  EXPECT_EQ(find<QAbstractButton>("saveButton")->text(), "Guardando...");
  click("empresaCloseButton");
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(result(), QDialog::Rejected);
  // Released only after the dialog has finished, which proves that the cross did not wait for the
  // save.
  release = true;
  zptest::await(hold);
  ASSERT_TRUE(waitForMessage());
  EXPECT_EQ(message(), "Datos de la empresa guardados correctamente");
  EXPECT_EQ(stored()->nombre, "Sol");
  // The save's own completion must not finish the dialog a second time.
  EXPECT_EQ(finishedCount(), 1);
  EXPECT_TRUE(window()->isVisible());
}

TEST_F(EmpresaForm, AFailedSaveKeepsTheDialogOpenWithARedMessage) {
  // Without its table the save must fail. The form still opens, since it is given no profile and
  // the test reads none.
  zptest::await(db().run([](db::Executor& ex) {
    ex.execute("DROP TABLE empresa");
    return 0;
  }));
  EmpresaFormDialog* dialog = openForm();
  edit("empresaNombreField")->setText("Sol");
  click("saveButton");
  ASSERT_TRUE(waitForMessage());
  // Only the prefix is fixed; the database's own error text follows it.
  EXPECT_TRUE(message().startsWith("Error al guardar datos: ")) << message().toStdString();
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isSaving());
  EXPECT_TRUE(find<QAbstractButton>("saveButton")->isEnabled());
  EXPECT_EQ(edit("empresaNombreField")->text(), "Sol");
}

// The locale is set before the form is built. The name label stays Spanish under "pt", which marks
// it as a text without a key.
TEST_F(EmpresaForm, TextsFollowTheLanguageWhereTheyHaveAKey) {
  zptest::await(LocaleProvider::instance().setLocale("pt"));
  openForm();
  EXPECT_EQ(text("empresaTitle"), "Dados da Empresa");
  EXPECT_EQ(text("empresaRucFieldLabel"), "ID Fiscal / CNPJ / NIF");
  EXPECT_EQ(text("empresaEmailFieldLabel"), "E-mail");
  EXPECT_EQ(text("empresaNombreFieldLabel"), "Nombre o Razón Social *");
  EXPECT_EQ(find<QAbstractButton>("cancelButton")->text(), "Cancelar");
}

}  // namespace
