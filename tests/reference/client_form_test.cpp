// The client form: its messages, what it stores, the city choice and the
// store's refusals.
#include <sqlite3.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ciudades/city_choice_field.h"
#include "ciudades/city_form_dialog.h"
#include "clientes/client_form_dialog.h"
#include "reference_fixture.h"

namespace {

class ClientFormTest : public reftest::FormTest<ClientFormDialog> {
 protected:
  void addCity(const QString& code, const QString& description) {
    // Waiting here puts the city in the table before a form opens and loads its entries.
    zptest::await(db().insertCity(City{code, description}));
  }
  ClientFormDialog* openClient(const Client* client = nullptr) {
    openForm(client);
    // The cities arrive after the form has opened, and choose() would find no entry before that.
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a pointer does not allow.
    EXPECT_TRUE(zptest::waitUntil([&] { return !form->cityField()->isLoading(); }));
    return form;
  }
  void fillValid() {
    edit("nombreapField")->setText("  Ana Benítez ");
    edit("nrodocumentoField")->setText(" 123 ");
    edit("direccionField")->setText("Mcal. López 1");
    edit("telefonoField")->setText("0981 111");
    edit("emailField")->setText(" ana@x.py ");
  }
  void choose(const QString& description) {
    QComboBox* combo = form->findChild<QComboBox*>("ciudadCombo");
    // The entry reads "Asunción (ASU)" while callers pass only the description, so the start of
    // the text is matched.
    const int i = combo->findText(description, Qt::MatchStartsWith);
    // A failed ASSERT leaves only this helper; the calling test goes on and will fail again at its
    // own checks.
    ASSERT_GE(i, 0) << description.toStdString();
    combo->setCurrentIndex(i);
    // Qt sends activated() only when a user picks an entry, not for setCurrentIndex(), so it is
    // emitted here to make the choice count as one made by hand.
    emit combo->activated(i);
  }
};

struct FieldCase {
  // The object name of the input, which also serves as the key for reading its error text.
  const char* field;
  QString text;
  const char* message;  // empty: valid
};

class ClientFormValidation : public ClientFormTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ClientFormValidation, ShowsTheFieldsMessageOnlyWhenSaving) {
  addCity("ASU", "Asunción");
  openClient();
  fillValid();
  choose("Asunción");
  const FieldCase& c = GetParam();
  // One field of an otherwise valid form is overwritten, so the message that appears can only come
  // from this case.
  edit(c.field)->setText(c.text);
  EXPECT_EQ(error(c.field), "");  // nothing while typing
  save();
  EXPECT_EQ(error(c.field), QString::fromUtf8(c.message));
  if (QString::fromUtf8(c.message).isEmpty()) {
    EXPECT_TRUE(waitClosed());
  } else {
    EXPECT_EQ(finished->count(), 0);
    // The form staying open is not enough: the table must also be empty, which shows that nothing
    // was written before the check refused the input.
    EXPECT_TRUE(zptest::await(db().getClients()).isEmpty());
  }
}

// The refused addresses lack a part: "ana@xpy" has no dot after the at sign, "@x.py" nothing
// before it, and "ana@.py" nothing between it and the dot. A second at sign or a blank inside the
// name part is accepted. Blank text counts as missing in the other fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientFormValidation,
    ::testing::Values(FieldCase{"nombreapField", "", "Por favor ingresa el nombre y apellido"},
                      FieldCase{"nombreapField", "   ", "Por favor ingresa el nombre y apellido"},
                      FieldCase{"nrodocumentoField", " ", "Por favor ingresa el número de documento"},
                      FieldCase{"direccionField", "", "Por favor ingresa la dirección"},
                      FieldCase{"telefonoField", "  ", "Por favor ingresa el número de teléfono"},
                      FieldCase{"emailField", "  ", "Por favor ingresa el email"},
                      FieldCase{"emailField", "ana@xpy", "Por favor ingresa un email válido"},
                      FieldCase{"emailField", "@x.py", "Por favor ingresa un email válido"},
                      FieldCase{"emailField", "ana@.py", "Por favor ingresa un email válido"},
                      FieldCase{"emailField", "ana@x.py@otro", ""},
                      FieldCase{"emailField", "a b@x.py", ""}));

TEST_F(ClientFormTest, WithoutACityChosenSavingAsksForOne) {
  addCity("ASU", "Asunción");
  openClient();
  // Everything but the city is valid, and one city is on offer. A single entry is not chosen by
  // itself, so the save must ask for it.
  fillValid();
  save();
  EXPECT_EQ(error("ciudad"), "Por favor selecciona una ciudad");
  EXPECT_EQ(finished->count(), 0);
}

TEST_F(ClientFormTest, NoCitiesShowsTheirAbsence) {
  openClient();
  EXPECT_EQ(form->findChild<QComboBox*>("ciudadCombo")->placeholderText(), "No hay ciudades registradas");
}

TEST_F(ClientFormTest, SavesANewClientTrimmedWithTheCitysDescription) {
  addCity("ASU", "Asunción");
  openClient();
  EXPECT_EQ(form->findChild<QLabel*>("dialogTitle")->text(), "Nuevo Cliente");
  fillValid();
  choose("Asunción");
  save();
  ASSERT_TRUE(waitClosed());
  // The first argument of finished is the dialog's result code, by which the opener can tell a
  // save from a cancel.
  EXPECT_EQ(finished->at(0).at(0).toInt(), int(QDialog::Accepted));
  EXPECT_EQ(reftest::barText(host_.get()), "Cliente agregado correctamente");
  const QList<Client> stored = zptest::await(db().getClients());
  ASSERT_EQ(stored.size(), 1);
  // The form has no id to give for a new client; the store assigns it on insertion.
  EXPECT_TRUE(stored[0].id.has_value());
  EXPECT_EQ(stored[0].nombreap, "Ana Benítez");
  EXPECT_EQ(stored[0].nrodocumento, "123");
  EXPECT_EQ(stored[0].email, "ana@x.py");
  // The description alone is stored, without the code that the combo's entry shows in parentheses.
  EXPECT_EQ(stored[0].ciudad, "Asunción");
}

// Editing a client: how the stored city is matched against the city table.
struct StoredCityCase {
  const char* name;
  QString stored;
  // A city missing from the table is offered first; otherwise the first entry is that of the
  // sorted table, even when another one is chosen.
  QString firstEntry;  // the text of the first entry offered
  QString saved;       // the city stored by saving untouched
};

class ClientFormStoredCity : public ClientFormTest, public ::testing::WithParamInterface<StoredCityCase> {};

TEST_P(ClientFormStoredCity, IsChosenAndSavedAsTheTableHasIt) {
  addCity("LUQ", "Luque");
  addCity("ASU", "Asunción");
  Client c{std::nullopt, "Ana", "1", "Calle", GetParam().stored, "0981", "ana@x.py"};
  // The id returned by the insert goes into the copy handed to the form. It is what makes the save
  // update this client and not add a new one.
  c.id = zptest::await(db().insertClient(c));
  openClient(&c);
  auto* combo = form->findChild<QComboBox*>("ciudadCombo");
  // ASU was added second yet is listed first, because the entries are ordered by description. For
  // the stored "luq" this entry is "Asunción (ASU)", while the chosen one is Luque.
  EXPECT_EQ(combo->itemText(0), GetParam().firstEntry);
  // Nothing is edited, so a changed city can only come from matching the stored text on opening:
  // "luq" is saved back as "Luque", while "Areguá", unknown to the table, is saved unchanged.
  save();
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(zptest::await(db().getClientById(*c.id))->ciudad, GetParam().saved);
  EXPECT_EQ(reftest::barText(host_.get()), "Cliente modificado correctamente");
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientFormStoredCity,
                         ::testing::Values(StoredCityCase{"NotInTheTable", "Areguá", "Areguá", "Areguá"},
                                           StoredCityCase{"ItsCode", "luq", "Asunción (ASU)", "Luque"},
                                           StoredCityCase{"OtherCaseAndBlanks", " asunción ", "Asunción (ASU)",
                                                          "Asunción"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientFormTest, AnotherClientsEmailIsRefusedAndTheFormKeepsWhatWasTyped) {
  addCity("ASU", "Asunción");
  // The same address that fillValid() enters, once its blanks are trimmed, so the store refuses
  // the second client.
  zptest::await(db().insertClient(Client{std::nullopt, "Otro", "9", "C", "Asunción", "1", "ana@x.py"}));
  openClient();
  fillValid();
  choose("Asunción");
  save();
  EXPECT_EQ(waitBar(), "El email ingresado ya existe para otro cliente.");
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Failure);
  EXPECT_EQ(finished->count(), 0);
  // Trimming applies to the values sent to the store, not to the fields: after the refusal the
  // name still has its blanks.
  EXPECT_EQ(edit("nombreapField")->text(), "  Ana Benítez ");
  const QList<Client> stored = zptest::await(db().getClients());
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].nombreap, "Otro");
  // Another address then saves.
  edit("emailField")->setText("ana2@x.py");
  save();
  EXPECT_TRUE(waitClosed());
}

TEST_F(ClientFormTest, SavingAClientDeletedMeanwhileShowsTheFailure) {
  addCity("ASU", "Asunción");
  Client c{std::nullopt, "Ana", "1", "Calle", "Asunción", "0981", "ana@x.py"};
  c.id = zptest::await(db().insertClient(c));
  openClient(&c);
  // Deleted after the form has opened, so the form still holds an id that no row has any more and
  // its update finds nothing to change.
  zptest::await(db().deleteClient(*c.id));
  save();
  EXPECT_EQ(waitBar(), "Error al guardar cliente: el cliente ya no existe.");
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Failure);
  EXPECT_EQ(finished->count(), 0);
}

TEST_F(ClientFormTest, AnotherWindowsLockIsWaitedForAndOneHeldTooLongFailsKeepingTheForm) {
  addCity("ASU", "Asunción");
  // A second window on the same file holds the write lock.
  sqlite3* other = nullptr;
  // A separate SQLite connection to the same file is needed, as locks work between connections; a
  // transaction on the application's own connection would not shut it out.
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path_).constData(), &other), SQLITE_OK);
  const auto run = [other](const char* sql) {
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  };

  // For a moment: the save waits for it, then saves.
  openClient();
  fillValid();
  choose("Asunción");
  // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN is deferred and would hold no lock
  // until its first statement needed one.
  run("BEGIN IMMEDIATE");
  save();
  // The wait is expected to run out: for 300 ms the form must neither close nor show a message,
  // which means that the save is still waiting for the lock.
  EXPECT_FALSE(
      zptest::waitUntil([&] { return finished->count() > 0 || !barOf(host_.get()).isEmpty(); }, 300));
  run("COMMIT");
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(reftest::barText(host_.get()), "Cliente agregado correctamente");

  // Longer than the wait: the save fails with the lock's message and the form keeps what was typed.
  clearBar();
  openClient();
  fillValid();
  edit("emailField")->setText("beto@x.py");
  choose("Asunción");
  run("BEGIN IMMEDIATE");
  save();
  EXPECT_EQ(waitBar(), "Error al guardar cliente: database is locked");
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Failure);
  EXPECT_EQ(finished->count(), 0);
  EXPECT_EQ(edit("emailField")->text(), "beto@x.py");
  run("ROLLBACK");
  save();
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(zptest::await(db().getClients()).size(), 2);
  sqlite3_close(other);
}

TEST_F(ClientFormTest, ACityAddedOnTheSpotIsOfferedAndAnEarlierChoiceStays) {
  addCity("ASU", "Asunción");
  openClient();
  choose("Asunción");
  QTest::mouseClick(form->findChild<QWidget*>("addCityButton"), Qt::LeftButton);
  // Looked up from the host window, since the city form is a dialog of its own opened over the
  // client form.
  auto* cityForm = host_->findChild<CityFormDialog*>();
  ASSERT_NE(cityForm, nullptr);
  cityForm->findChild<QLineEdit*>("codigoField")->setText("ENC");
  cityForm->findChild<QLineEdit*>("descripcionField")->setText("Encarnación");
  QTest::mouseClick(cityForm->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
  auto* combo = form->findChild<QComboBox*>("ciudadCombo");
  // The new city appears only after the city form has saved and the field has loaded its entries
  // again, so both the count and the end of loading are awaited.
  ASSERT_TRUE(zptest::waitUntil([&] { return combo->count() == 2 && !form->cityField()->isLoading(); }));
  EXPECT_EQ(combo->itemText(1), "Encarnación (ENC)");
  // chosen() gives the description that would be stored, while the combo shows the entry with its
  // code. Both are checked because the reload rebuilds the entries around the choice.
  EXPECT_EQ(form->cityField()->chosen(), QString("Asunción"));
  EXPECT_EQ(combo->currentText(), "Asunción (ASU)");
}

}  // namespace
