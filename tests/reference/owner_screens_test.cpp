// The owner list and form: texts stored as typed, the e-mail rules, the
// duplicate e-mail refused by the store, the table-only "Otras opciones".
#include "inmuebles/owner_form_dialog.h"
#include "inmuebles/owner_list_view.h"
#include "count_provider.h"
#include "reference_fixture.h"
#include "widgets/confirm_delete_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The order matters: the values in fill(), the stored list in the validation test and
// OwnerFieldCase::field all use these positions. Moving a name means moving its counterpart in
// each of them.
const char* const kFields[] = {"nombreapellidoProField", "nrodocumentoProField", "direccionProField",
                               "ciudadProField",         "telefonoProField",     "emailProField"};

class OwnerScreensTest : public reftest::FormTest<OwnerFormDialog> {
 protected:
  // Sets six values that the form accepts when the e-mail is valid, so a test can then spoil one
  // field and know that any error comes from it.
  void fill(const QString& email) {
    const QStringList values{"Juan Pérez", "4.567.890", "Palma 12", "Asunción", "021 555", email};
    for (int i = 0; i < 6; ++i) edit(kFields[i])->setText(values[i]);
  }
};

struct OwnerFieldCase {
  int field;  // index into kFields
  QString text;
  // The error expected under the field; an empty one means the form must accept the text and store
  // it.
  const char* message;
};

// Adds the parameter to the existing fixture, so each case runs with its own database file and
// host window.
class OwnerFormValidation : public OwnerScreensTest, public ::testing::WithParamInterface<OwnerFieldCase> {};

TEST_P(OwnerFormValidation, RequiresACharacterAndAnEmailBeginningLikeOne) {
  openForm();
  fill("juan@x.py");
  const OwnerFieldCase& c = GetParam();
  // Overwrites one field of a valid form. For {5, "juan@xpy"} the other five stay good and the
  // e-mail alone decides the outcome.
  edit(kFields[c.field])->setText(c.text);
  save();
  // Read straight after the click without waiting, so the form has to set the message while it
  // handles the click.
  EXPECT_EQ(error(kFields[c.field]), QString::fromUtf8(c.message));
  if (QString::fromUtf8(c.message).isEmpty()) {
    ASSERT_TRUE(waitClosed());
    const QList<Owner> owners = zptest::await(db().getOwners(""));
    ASSERT_EQ(owners.size(), 1);
    const Owner& o = owners[0];
    const QStringList stored{o.nombreapellidoPro, o.nrodocumentoPro, o.direccionPro, o.ciudadPro, o.telefonoPro,
                             o.emailPro};
    // The same index picks the column, so " Luque " in field 3 must come back from ciudadPro with
    // both blanks.
    EXPECT_EQ(stored[c.field], c.text);  // exactly as typed
  } else {
    // No finished signal means the dialog is still open with its error showing.
    EXPECT_EQ(finished->count(), 0);
  }
}

// The refused addresses lack a dot after the @ ("juan@xpy"), a name before it ("@x.py") or a
// domain name before the dot ("juan@.py"). The last two cases pass because a blank before the @
// and extra text after a good beginning are both tolerated.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnerFormValidation,
    ::testing::Values(OwnerFieldCase{0, "", "Por favor ingresa el nombre y apellido"},
                      OwnerFieldCase{0, "   ", ""},  // blanks fill a field
                      OwnerFieldCase{1, "", "Por favor ingresa el número de documento"},
                      OwnerFieldCase{2, "", "Por favor ingresa la dirección"},
                      OwnerFieldCase{3, "", "Por favor ingresa la ciudad"},
                      OwnerFieldCase{3, " Luque ", ""},
                      OwnerFieldCase{4, "", "Por favor ingresa el teléfono"},
                      OwnerFieldCase{5, "", "Por favor ingresa el email"},
                      OwnerFieldCase{5, "juan@xpy", "Por favor ingresa un email válido"},
                      OwnerFieldCase{5, "@x.py", "Por favor ingresa un email válido"},
                      OwnerFieldCase{5, "juan@.py", "Por favor ingresa un email válido"},
                      OwnerFieldCase{5, "ju an@x.py", ""},
                      OwnerFieldCase{5, "juan@x.py@otro", ""}));

TEST_F(OwnerScreensTest, AnEmailAnotherOwnerHasIsRefusedThenAnotherOneSaves) {
  openForm();
  fill("juan@x.py");
  save();
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(reftest::barText(host_.get()), "Propietario agregado correctamente");

  // waitBar() returns as soon as the bar shows any text, so without this it would hand back the
  // success message of the first save.
  clearBar();
  // Opening again also replaces the finished spy, so its count starts from zero for this dialog.
  openForm();
  fill("juan@x.py");
  edit("nombreapellidoProField")->setText("Otro Dueño");
  save();
  EXPECT_EQ(waitBar(), "El email ingresado ya existe para otro propietario.");
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Failure);
  // A refusal by the store leaves the dialog open with the typed name intact, which lets the same
  // form be corrected and saved further down.
  EXPECT_EQ(finished->count(), 0);
  EXPECT_EQ(edit("nombreapellidoProField")->text(), "Otro Dueño");
  EXPECT_EQ(zptest::await(db().getOwners("")).size(), 1);

  edit("emailProField")->setText("JUAN@x.py");  // differs in case only: another address
  save();
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(zptest::await(db().getOwners("")).size(), 2);
}

TEST_F(OwnerScreensTest, EditingKeepsItsOwnEmailAndAnUpdateOfNoRowFails) {
  Owner o{std::nullopt, "Ana", "1", "C", "Luque", "2", "ana@x.py"};
  // The id from the insert goes into the record, so the form opens on an existing row and saving
  // updates it rather than adding another.
  o.id = zptest::await(db().insertOwner(o));
  openForm(&o);
  EXPECT_EQ(form->findChild<QLabel*>("dialogTitle")->text(), "Modificar Propietario");
  edit("telefonoProField")->setText("0981 000");
  save();
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(reftest::barText(host_.get()), "Propietario modificado correctamente");

  clearBar();
  openForm(&o);
  // The row disappears while the form is open, so the update matches nothing. That must be
  // reported as a failure and keep the dialog open.
  zptest::await(db().deleteOwner(*o.id));
  save();
  EXPECT_EQ(waitBar(), "Error al guardar propietario.");
  EXPECT_EQ(finished->count(), 0);
}

TEST_F(OwnerScreensTest, OtherOptionsIsOnTheTableRowOnlyAndOnlySaysSo) {
  zptest::await(db().insertOwner(Owner{std::nullopt, "Ana Paz", "", "Palma 1", "", "0981", "a@x.py"}));
  auto* view = openInWindow<OwnerListView>();
  reftest::clickRowButton(view, 0, "otrasOpciones");
  EXPECT_EQ(reftest::barText(view), "Otras opciones para Ana Paz");
  // The action just puts a message on the bar; it must not start a reload.
  EXPECT_FALSE(view->isLoading());
  // At 600 wide the list changes from the table to the cards.
  resizeWindow(view, 600);
  ASSERT_EQ(reftest::bodyState(view), "cards");
  EXPECT_TRUE(view->buttonRect(0, "otrasOpciones").isEmpty());
  // A button that is not painted has an empty rectangle. Finding edit on the same card shows that
  // the empty result above is about that action and not about the whole row.
  EXPECT_FALSE(view->buttonRect(0, "edit").isEmpty());
}

TEST_F(OwnerScreensTest, SortsTheEmailColumnIgnoringCaseAndIdsAsNumbers) {
  // Odd numbers give B1, B3 and so on, even ones a2, a4 up to a10. By character code every "B"
  // would come before every "a", so the order expected below needs case to be ignored.
  for (int i = 1; i <= 10; ++i)
    zptest::await(db().insertOwner(Owner{std::nullopt, QString("O%1").arg(i), "d", "a", "c", "t",
                                         QString(i % 2 ? "B%1@x.py" : "a%1@x.py").arg(i)}));
  auto* view = openInWindow<OwnerListView>();
  view->onSort(6, Qt::AscendingOrder);
  QStringList emails;
  for (const Owner& o : view->shownRecords()) emails << o.emailPro;
  // E-mails compare as text, so "a10" comes before "a2" because "1" is less than "2".
  EXPECT_EQ(emails.mid(0, 3), (QStringList{"a10@x.py", "a2@x.py", "a4@x.py"}));
  view->onSort(0, Qt::DescendingOrder);
  // As text, "9" would lead a descending order; 10 followed by 9 shows that ids compare as
  // numbers.
  EXPECT_EQ(view->shownRecords().value(0).id, 10);
  EXPECT_EQ(view->shownRecords().value(1).id, 9);
}

}  // namespace

namespace {

TEST_F(OwnerScreensTest, CardShowsOnlyTheLinesThatHaveSomethingToShow) {
  // The view is neither shown nor given a window, because the card functions can be called
  // straight from its spec.
  OwnerListView view;
  const auto& card = view.spec().card;
  const Owner bare{1, "Ana", "", "Palma 1", "", "", ""};
  const Owner full{2, "Luis", "123", "Palma 2", "Luque", "0981", "l@x.py"};
  EXPECT_EQ(card.subtitle(bare), "");
  EXPECT_EQ(card.subtitle(full), "Doc: 123");
  EXPECT_EQ(card.chip(full), "#2");
  QStringList bareLines, fullLines;
  for (const auto& line : card.lines) {
    bareLines << line.text(bare);
    fullLines << line.text(full);
  }
  EXPECT_EQ(bareLines, (QStringList{"Palma 1", "", ""}));  // the address alone, without " • "
  EXPECT_EQ(fullLines, (QStringList{"Palma 2 • Luque", "0981", "l@x.py"}));
}

TEST_F(OwnerScreensTest, SavingAndDeletingFromTheListReloadTheCounters) {
  auto* view = openInWindow<OwnerListView>();
  QTest::mouseClick(view->findChild<QPushButton*>("newButton"), Qt::LeftButton);
  // The list opened this dialog itself, so form is set by hand for fill() and save(). The finished
  // spy stays null here, which rules out waitClosed(); the test waits on the counter instead.
  form = view->findChild<OwnerFormDialog*>();
  ASSERT_NE(form, nullptr);
  fill("juan@x.py");
  save();
  ASSERT_TRUE(zptest::waitUntil([&] { return CountProvider::instance().ownerCount() == 1; }));
  // The counter and the list reload separately. Row 0 must be loaded before its delete button can
  // be found and clicked.
  ASSERT_TRUE(zptest::waitUntil([&] { return !view->isLoading() && view->shownRecords().size() == 1; }));
  reftest::clickRowButton(view, 0, "delete");
  QTest::mouseClick(view->findChild<ConfirmDeleteDialog*>()->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return CountProvider::instance().ownerCount() == 0; }));
  EXPECT_EQ(reftest::barText(view), "Propietario eliminado correctamente");
}

}  // namespace
