// The currency form: the code rule on the text as typed, the stored form of
// code and description, and the edit of a code that vanished.
#include "fixture.h"

#include "configuraciones/moneda_form_dialog.h"
#include "configuraciones/moneda_model.h"

#include <optional>

namespace {

// Fills in the currency form, saves, and looks the code up in the database with an exact
// comparison. A new currency and an edit go through the same dialog: openForm() without a value
// starts a new one, and with a Moneda it edits that row. Accepted saves are awaited through the
// dialog's finish, failed ones through the message bar. Refusals show as an error under the field
// and must leave the table as it was.
class MonedaForm : public ref2test::Fixture {
 protected:
  MonedaFormDialog* openForm(std::optional<Moneda> moneda = std::nullopt) {
    auto* dialog = new MonedaFormDialog(window(), std::move(moneda));
    open(dialog);
    return dialog;
  }
  // getMonedas() takes the code as a search text and may return other rows as well. The exact
  // comparison picks the right one and keeps "usd" and "USD" apart.
  std::optional<Moneda> stored(const QString& code) {
    for (const Moneda& m : zptest::await(db().getMonedas(code)))
      if (m.codigoMon == code) return m;
    return std::nullopt;
  }
};

struct CodeCase {
  const char* typed;
  const char* stored;   // empty: refused with `message`
  const char* message;
};

// The quotes make blanks visible in a failure, as in "XAU ".
void PrintTo(const CodeCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class MonedaFormCode : public MonedaForm, public testing::WithParamInterface<CodeCase> {};

// The length is taken before trimming. " ab" has three characters, passes, and is stored as the
// two-letter "AB"; "XAU " has four and is refused, although trimming would leave three.
TEST_P(MonedaFormCode, CountsTheCharactersAsTypedAndStoresTrimmedUpperCase) {
  const CodeCase& c = GetParam();
  // Taken from the database, so the check does not depend on how many currencies a new one holds.
  const qsizetype before = zptest::await(db().getMonedas()).size();
  MonedaFormDialog* dialog = openForm();
  edit("monedaCodigoField")->setText(QString::fromUtf8(c.typed));
  edit("monedaDescripcionField")->setText("  Moneda de prueba  ");
  click("saveButton");
  // An empty C string starts with its terminating zero, which selects the refusal branch.
  if (*c.stored) {
    ASSERT_TRUE(waitForFinished());
    EXPECT_EQ(result(), QDialog::Accepted);
    EXPECT_EQ(message(), "");  // a saved currency shows no message
    const std::optional<Moneda> m = stored(QString::fromUtf8(c.stored));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->descripcionMon, "Moneda de prueba");
  } else {
    EXPECT_EQ(fieldError("monedaCodigoField"), QString::fromUtf8(c.message));
    EXPECT_TRUE(dialog->isVisible());
    // Lets a save started by mistake reach the table before the rows are counted again.
    settle();
    EXPECT_EQ(zptest::await(db().getMonedas()).size(), before);
  }
}

const char* const kEmptyCode = "Por favor ingrese el código de la moneda";
const char* const kCodeLength = "El código debe tener 3 caracteres (ej. USD)";

INSTANTIATE_TEST_SUITE_P(Cases, MonedaFormCode,
                         testing::Values(CodeCase{"XAU", "XAU", ""}, CodeCase{"xag", "XAG", ""},
                                         CodeCase{" ab", "AB", ""}, CodeCase{"", "", kEmptyCode},
                                         CodeCase{"AB", "", kCodeLength}, CodeCase{"XAU ", "", kCodeLength},
                                         CodeCase{"ABCD", "", kCodeLength}));

// The required check looks at the text as typed and the trimming comes later: three blanks pass
// and are stored as an empty description. Both clicks act on the same dialog, so the code typed
// first is still there.
TEST_F(MonedaForm, ADescriptionOfBlanksIsStoredEmptyAndAnEmptyOneRefused) {
  openForm();
  edit("monedaCodigoField")->setText("XPT");
  click("saveButton");
  EXPECT_EQ(fieldError("monedaDescripcionField"), "Por favor ingrese la descripción de la moneda");
  edit("monedaDescripcionField")->setText("   ");
  click("saveButton");
  ASSERT_TRUE(waitForFinished());
  ASSERT_TRUE(stored("XPT").has_value());
  EXPECT_EQ(stored("XPT")->descripcionMon, "");
}

// "usd" is turned into upper case and so meets the seeded "USD".
TEST_F(MonedaForm, ANewCurrencyWithAnExistingCodeReplacesItsDescription) {
  openForm();
  edit("monedaCodigoField")->setText("usd");
  edit("monedaDescripcionField")->setText("Dólar");
  click("saveButton");
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(stored("USD")->descripcionMon, "Dólar");
}

TEST_F(MonedaForm, EditingKeepsTheCodeAndWritesTheDescription) {
  zptest::await(LocaleProvider::instance().setLocale("pt"));
  openForm(Moneda{"USD", "Dólar"});
  EXPECT_EQ(text("dialogTitle"), "Alterar Moeda");
  // The code identifies the row to update, so an edit must not change it.
  EXPECT_FALSE(edit("monedaCodigoField")->isEnabled());
  EXPECT_EQ(find<QAbstractButton>("saveButton")->text(), "Actualizar");
  edit("monedaDescripcionField")->setText(" Dólar estadounidense ");
  click("saveButton");
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(result(), QDialog::Accepted);
  EXPECT_EQ(stored("USD")->descripcionMon, "Dólar estadounidense");
}

// The upper-casing of new codes must not touch an edit. If "usd" became "USD" on the way to the
// update, the seeded dollar would be rewritten and this row left as it was.
TEST_F(MonedaForm, EditingACodeStoredInLowerCaseRewritesThatRowAndNoOther) {
  zptest::await(db().insertMoneda(Moneda{"usd", "escrito en otro programa"}));
  openForm(Moneda{"usd", "escrito en otro programa"});
  edit("monedaDescripcionField")->setText("Dólar (minúsculas)");
  click("saveButton");
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(result(), QDialog::Accepted);
  EXPECT_EQ(stored("usd")->descripcionMon, "Dólar (minúsculas)");
  EXPECT_EQ(stored("USD")->descripcionMon, "US Dollar");  // the seeded row, untouched
}

TEST_F(MonedaForm, EditingACurrencyDeletedMeanwhileShowsTheFailureAndStaysOpen) {
  zptest::await(db().insertMoneda(Moneda{"XAU", "Oro"}));
  MonedaFormDialog* dialog = openForm(Moneda{"XAU", "Oro"});
  // Deleted after the form was opened and before the click, so the update finds no row. That has
  // to count as a failure; the last check makes sure the save did not insert the currency again.
  zptest::await(db().deleteMoneda("XAU"));
  edit("monedaDescripcionField")->setText("Onza de oro");
  click("saveButton");
  ASSERT_TRUE(waitForMessage());
  EXPECT_TRUE(message().startsWith("Error al guardar moneda: ")) << message().toStdString();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(finishedCount(), 0);
  EXPECT_FALSE(stored("XAU").has_value());
}

}  // namespace
