// The concept form against a real database: the tax as typed, the trimmed
// description, and what happens on duplicates and vanished rows.
#include "fixture.h"

#include "operaciones/concept_form_dialog.h"
#include "operaciones/concept_model.h"

#include <optional>

namespace {

using ref2test::Fixture;

class ConceptForm : public Fixture {
 protected:
  // Opens the form for `record` (none: a new concept); the callback counts saves.
  ConceptFormDialog* openForm(std::optional<Concept> record = std::nullopt) {
    auto* dialog = new ConceptFormDialog(window(), std::move(record), [this] { ++saved_; });
    open(dialog);
    return dialog;
  }
  void save() { click("saveButton"); }
  QList<Concept> concepts() { return zptest::await(db().getConcepts()); }
  Concept stored(const QString& descripcion, double impuesto) {
    Concept c;
    c.descripcionCon = descripcion;
    c.impuesto = impuesto;
    c.id = zptest::await(db().insertConcept(c));
    return c;
  }
  int saved_ = 0;
};

struct TaxCase {
  const char* typed;
  std::optional<double> stored;  // none: refused with `message`
  const char* message;
};

void PrintTo(const TaxCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ConceptFormTax : public ConceptForm, public testing::WithParamInterface<TaxCase> {};

TEST_P(ConceptFormTax, StoresTheReadRateOrShowsWhyNot) {
  const TaxCase& c = GetParam();
  openForm();
  edit("conceptDescripcionField")->setText("Comisión");
  edit("conceptImpuestoField")->setText(QString::fromUtf8(c.typed));
  save();
  if (c.stored) {
    ASSERT_TRUE(zptest::waitUntil([this] { return saved_ == 1; }));
    const QList<Concept> all = concepts();
    ASSERT_EQ(all.size(), 1);
    EXPECT_DOUBLE_EQ(all[0].impuesto, *c.stored);
    EXPECT_EQ(message(), "Concepto agregado correctamente");
  } else {
    EXPECT_EQ(fieldError("conceptImpuestoField"), QString::fromUtf8(c.message));
    settle();
    EXPECT_TRUE(concepts().isEmpty());
    EXPECT_EQ(saved_, 0);
  }
}

const char* const kEmptyTax = "Por favor ingrese el porcentaje de impuesto (0 si no aplica)";
const char* const kBadTax = "Ingrese un número válido mayor o igual a 0";

INSTANTIATE_TEST_SUITE_P(Cases, ConceptFormTax,
                         testing::Values(TaxCase{"21,5", 21.5, ""}, TaxCase{" 10 ", 10.0, ""}, TaxCase{"0", 0.0, ""},
                                         TaxCase{"2.5e1", 25.0, ""}, TaxCase{"1.000,5", std::nullopt, kBadTax},
                                         TaxCase{"-1", std::nullopt, kBadTax}, TaxCase{"diez", std::nullopt, kBadTax},
                                         TaxCase{"NaN", std::nullopt, kBadTax},
                                         TaxCase{"Infinity", std::nullopt, kBadTax},
                                         TaxCase{"1e400", std::nullopt, kBadTax}, TaxCase{"   ", std::nullopt, kEmptyTax},
                                         TaxCase{"", std::nullopt, kEmptyTax}));

TEST_F(ConceptForm, ANewConceptStartsAtZeroAndStoresItUnchanged) {
  openForm();
  EXPECT_EQ(text("dialogTitle"), "Agregar Concepto");
  EXPECT_EQ(edit("conceptImpuestoField")->text(), "0");
  edit("conceptDescripcionField")->setText("  Honorarios  ");
  save();
  ASSERT_TRUE(zptest::waitUntil([this] { return saved_ == 1; }));
  const QList<Concept> all = concepts();
  ASSERT_EQ(all.size(), 1);
  EXPECT_EQ(all[0].descripcionCon, "Honorarios");
  EXPECT_EQ(all[0].impuesto, 0.0);
}

TEST_F(ConceptForm, ABlankDescriptionIsRefused) {
  openForm();
  edit("conceptDescripcionField")->setText("   ");
  save();
  EXPECT_EQ(fieldError("conceptDescripcionField"), "Por favor ingrese la descripción del concepto");
  settle();
  EXPECT_TRUE(concepts().isEmpty());
}

TEST_F(ConceptForm, EditingShowsTheRateWithAPointAndTheTitleStaysSpanish) {
  zptest::await(LocaleProvider::instance().setLocale("en"));
  const Concept c = stored("IVA reducido", 21.5);
  openForm(c);
  EXPECT_EQ(text("dialogTitle"), "Editar Concepto");
  EXPECT_EQ(edit("conceptImpuestoField")->text(), "21.5");
  EXPECT_EQ(find<QAbstractButton>("saveButton")->text(), "Save");
  edit("conceptImpuestoField")->setText("10,5");
  save();
  ASSERT_TRUE(zptest::waitUntil([this] { return saved_ == 1; }));
  EXPECT_EQ(message(), "Concepto actualizado correctamente");
  const QList<Concept> all = concepts();
  ASSERT_EQ(all.size(), 1);
  EXPECT_EQ(all[0].id, c.id);
  EXPECT_DOUBLE_EQ(all[0].impuesto, 10.5);
}

TEST_F(ConceptForm, TheNewConceptTitleFollowsTheLanguage) {
  zptest::await(LocaleProvider::instance().setLocale("pt"));
  openForm();
  EXPECT_EQ(text("dialogTitle"), "Adicionar Conceito");
  EXPECT_EQ(text("conceptImpuestoFieldLabel"), "Imposto (%)");
}

TEST_F(ConceptForm, ANewConceptWithAnExistingDescriptionReplacesIt) {
  const Concept old = stored("Comisión", 5);
  openForm();
  edit("conceptDescripcionField")->setText("Comisión");
  edit("conceptImpuestoField")->setText("7");
  save();
  ASSERT_TRUE(zptest::waitUntil([this] { return saved_ == 1; }));
  const QList<Concept> all = concepts();
  ASSERT_EQ(all.size(), 1);
  EXPECT_NE(all[0].id, old.id);
  EXPECT_EQ(all[0].impuesto, 7.0);
}

TEST_F(ConceptForm, EditingIntoAnotherConceptsDescriptionFailsAndKeepsTheDialog) {
  stored("Comisión", 5);
  const Concept other = stored("Alquiler", 10);
  ConceptFormDialog* dialog = openForm(other);
  edit("conceptDescripcionField")->setText("Comisión");
  save();
  ASSERT_TRUE(waitForMessage());
  EXPECT_TRUE(message().startsWith("Error al guardar el concepto: ")) << message().toStdString();
  EXPECT_TRUE(message().contains("UNIQUE constraint failed"));
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  EXPECT_EQ(saved_, 0);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(edit("conceptDescripcionField")->text(), "Comisión");
  QStringList names;
  for (const Concept& c : concepts()) names << c.descripcionCon;
  names.sort();
  EXPECT_EQ(names, QStringList({"Alquiler", "Comisión"}));
}

TEST_F(ConceptForm, EditingAConceptDeletedMeanwhileShowsTheFailure) {
  const Concept c = stored("Comisión", 5);
  ConceptFormDialog* dialog = openForm(c);
  zptest::await(db().deleteConcept(*c.id));
  edit("conceptImpuestoField")->setText("6");
  save();
  ASSERT_TRUE(waitForMessage());
  EXPECT_TRUE(message().startsWith("Error al guardar el concepto: ")) << message().toStdString();
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  EXPECT_EQ(saved_, 0);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(concepts().isEmpty());
}

TEST_F(ConceptForm, CancelAndAClickOutsideCloseWithoutSaving) {
  ConceptFormDialog* dialog = openForm();
  edit("conceptDescripcionField")->setText("Comisión");
  click("cancelButton");
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(result(), QDialog::Rejected);

  dialog = openForm();
  edit("conceptDescripcionField")->setText("Comisión");
  EXPECT_TRUE(dialog->clickOutside());
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(result(), ModalDialog::Dismissed);
  settle();
  EXPECT_TRUE(concepts().isEmpty());
  EXPECT_EQ(saved_, 0);
}

}  // namespace
