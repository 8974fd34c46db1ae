// The operation form against a real database file: loading, the pickers, the
// amounts bound to the fields, and the save in one transaction.
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include "operaciones/operacion_form_dialog.h"
#include "operaciones/operacion_pickers.h"
#include "ops_fixture.h"

namespace {

// Drives the dialog as a user would, through typed text, clicks and picker choices, then checks
// the stored rows with SQL. Each test starts with the same two clients and three properties. Only
// one form is tracked at a time: opening another replaces form and finished, while saved keeps
// counting until a test resets it.
class OperacionForm : public opstest::Fixture {
 protected:
  // The tests compare totals built from these prices: casa 100000, depto 50000, terreno 30000. The
  // ids are kept because messages, pickers and stored rows are checked against them.
  void SetUp() override {
    Fixture::SetUp();
    ana = addClient("Ana Benítez", "1234567");
    bruno = addClient("Bruno Sosa", "7654321", "Luque");
    casa = addProperty("Casa quinta", "Casa", "Luque", 100000);
    depto = addProperty("Departamento céntrico", "Departamento", "Asunción", 50000, "Palma 12");
    terreno = addProperty("Terreno", "Lote", "San Lorenzo", 30000);
  }

  // Opens a new operation when op is empty, otherwise an edit of it. It returns once loading has
  // ended either way, so a test that expects a failed load can use it too. The check is an EXPECT
  // because gtest's ASSERT macros need a function returning void.
  OperacionFormDialog* openForm(std::optional<OperacionCab> op = std::nullopt) {
    form = new OperacionFormDialog(window(), std::move(op), [this] { ++saved; });
    // Made before open() so that no finished signal is missed. A fresh spy for each form also
    // starts the count at 0 again.
    finished = std::make_unique<QSignalSpy>(form, &QDialog::finished);
    form->open();
    EXPECT_TRUE(zptest::waitUntil([this] { return !form->isLoading() || form->loadFailed(); }));
    settle();
    return form;
  }
  // Reads the operation back from the database, so the form gets stored values and not the
  // arguments of the test. The number must exist, as the result is dereferenced straight away.
  OperacionFormDialog* openEdit(qint64 codigoCon) {
    auto row = zptest::await(db().getOperacionByCodigoCon(codigoCon));
    return openForm(OperacionCab::fromMap(*row));
  }
  QLineEdit* edit(const QString& name) { return findIn<QLineEdit>(form, name); }
  // The error belongs to the box around the input, found under the input's name plus "Box".
  QString fieldError(const QString& name) { return findIn<FormTextField>(form, name + "Box")->error(); }
  // Selects by the entry's data, not its visible text. Qt emits activated only when a user picks
  // an entry, so setCurrentIndex alone would not reach a slot connected to that signal.
  void choose(QComboBox* combo, const QString& value) {
    const int i = combo->findData(value);
    ASSERT_GE(i, 0);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
  }
  QComboBox* combo(const QString& name) { return findIn<QComboBox>(form, name); }
  // Picks an entry from a picker's suggestions for a typed text, by mouse.
  void pickSuggestion(PickerField* picker, const QString& typed, qint64 id) {
    type(picker->edit(), typed);
    QListView* list = picker->suggestionList();
    // The row's rectangle is needed for the click below, so the list has to be on screen first.
    ASSERT_TRUE(zptest::waitUntil([&] { return list->isVisible(); }));
    int row = -1;
    // The suggestions are indexes into entries(), one for each list row, so the id is found
    // through both. Row r shows entries()[suggestions()[r]].
    for (int r = 0; r < list->model()->rowCount(); ++r)
      if (picker->entries().at(picker->suggestions().at(r)).id == id) row = r;
    ASSERT_GE(row, 0) << typed.toStdString();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // Item views take mouse events on their viewport, and visualRect uses its coordinates, so the
    // click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(picker->chosen(), id);
  }
  // Settles after the click so that the row just added is laid out before a test looks for its
  // widgets or clicks again.
  void addDetail(qint64 id, const QString& typed) {
    pickSuggestion(form->propertyField(), typed, id);
    click(form, "addPropertyButton");
    settle();
  }
  void save() { click(form, "saveButton"); }
  // Runs the posted layout and show requests of widgets just made.
  static void settle() {
    // Handling one request can post another, such as a layout after a show, so a single pass need
    // not be enough.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // For saves that are expected to fail and leave the form open. Tests of a successful save wait
  // for finished instead, since that save closes the form.
  bool waitSaved() {
    return zptest::waitUntil([this] { return !form->isSaving(); });
  }

  qint64 ana = 0, bruno = 0, casa = 0, depto = 0, terreno = 0;
  // Becomes null when the dialog is deleted, which lets a test check that a closed form is really
  // gone.
  QPointer<OperacionFormDialog> form;
  std::unique_ptr<QSignalSpy> finished;
  // Counts the runs of the callback given to the form. It goes up on a successful save, not when a
  // form is merely closed.
  int saved = 0;
};

TEST_F(OperacionForm, NewSaleByInstalmentsWithTwoPropertiesStoresHeaderAndRows) {
  openForm();
  EXPECT_EQ(findIn<QLabel>(form, "dialogTitle")->text(), "Nueva Operación de Inmuebles");
  EXPECT_EQ(edit("fechaField")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
  EXPECT_EQ(form->moneda(), "USD");
  EXPECT_EQ(findIn<QLabel>(form, "mustAddProp")->text(),
            "Debe agregar al menos un inmueble a la lista de detalles de la operación.");

  // Typed in lower case, the surname alone is enough to find the client. The field then shows
  // number, name and document.
  pickSuggestion(form->clientField(), "benítez", ana);
  EXPECT_EQ(edit("clienteField")->text(), "#" + QString::number(ana) + " - Ana Benítez (Doc: 1234567)");
  choose(combo("tipoVenCombo"), "Cuotas");
  // Choosing instalments proposes 12 and leaves the count editable. A "Contado" operation shows 1
  // in a read-only field.
  EXPECT_EQ(edit("cantidadCField")->text(), "12");
  EXPECT_FALSE(edit("cantidadCField")->isReadOnly());

  addDetail(casa, "quinta");
  EXPECT_EQ(message(), "Inmueble #" + QString::number(casa) + " agregado. Valor actualizado: USD 100.000,00");
  // Adding empties the picker, so the next property starts from a blank field and a second click
  // cannot add the same one.
  EXPECT_FALSE(form->selectedProperty().has_value());
  EXPECT_TRUE(edit("propertyField")->text().isEmpty());
  // The second one through the catalogue dialog.
  trigger(form, "propertyFieldSearch");
  auto* search = waitDialog<PickerSearchDialog>();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->listed().size(), 2);  // the house is no candidate now
  search->searchField()->setText("asunción");
  ASSERT_EQ(search->listed().size(), 1);
  QTest::mouseClick(search->list()->viewport(), Qt::LeftButton, {},
                    search->list()->visualRect(search->list()->model()->index(0, 0)).center());
  ASSERT_EQ(form->propertyField()->chosen(), depto);
  click(form, "addPropertyButton");
  settle();

  // Two properties give 100000 + 50000 = 150000, and over 12 instalments each is 150000 / 12 =
  // 12500. The fields use a point for thousands and a comma for decimals.
  EXPECT_EQ(edit("valorOpeField")->text(), "150.000,00");
  EXPECT_EQ(edit("montoCuotaField")->text(), "12.500,00");
  EXPECT_EQ(findIn<QLabel>(form, "totalValue")->text(), "USD 150.000,00");
  EXPECT_EQ(findIn<QLabel>(form, "valorOpeFieldHelp")->text(), "Suma automática de inmuebles");

  clearMessage();
  // Holding the database keeps the save pending, so the disabled buttons can be checked without a
  // race. It must be released before the wait below, or the save could not finish.
  const auto release = holdDatabase();
  save();
  EXPECT_FALSE(findIn<QPushButton>(form, "saveButton")->isEnabled());  // disabled while the save waits
  EXPECT_FALSE(findIn<QPushButton>(form, "cancelButton")->isEnabled());
  release();
  ASSERT_TRUE(zptest::waitUntil([this] { return finished->size() == 1; }));
  EXPECT_EQ(saved, 1);
  const db::Rows header = rows("SELECT * FROM operacionescab");
  ASSERT_EQ(header.size(), 1);
  const QVariantMap h = header.first();
  // The number is not known before the save, so it is read from the stored header and then
  // expected in the message and in the detail rows.
  const qint64 number = h.value("CodigoCon").toLongLong();
  EXPECT_EQ(message(), "Operación #" + QString::number(number) + " guardada exitosamente");
  EXPECT_EQ(h.value("Fecha"), QDate::currentDate().toString("dd/MM/yyyy"));
  EXPECT_EQ(h.value("CodigoCli").toLongLong(), ana);
  EXPECT_EQ(h.value("TipoOpe"), "Venta");
  EXPECT_EQ(h.value("TipoVen"), "Cuotas");
  EXPECT_EQ(h.value("Moneda"), "USD");
  EXPECT_DOUBLE_EQ(h.value("ValorOpe").toDouble(), 150000);
  EXPECT_EQ(h.value("CantidadC").toLongLong(), 12);
  EXPECT_DOUBLE_EQ(h.value("MontoCuota").toDouble(), 12500);
  // Ordering by the row id gives the order of insertion, which must be the order in which the
  // properties were added.
  const db::Rows det = rows("SELECT CodigoCon, CodigoIn FROM operacionesdet ORDER BY idOpDet");
  ASSERT_EQ(det.size(), 2);
  EXPECT_EQ(det[0].value("CodigoCon").toLongLong(), number);
  EXPECT_EQ(det[0].value("CodigoIn").toLongLong(), casa);
  EXPECT_EQ(det[1].value("CodigoIn").toLongLong(), depto);
}

TEST_F(OperacionForm, EditSwapsAPropertyAndTheClientAndMovesTheInstalments) {
  const qint64 op = addOperacion(ana, "Venta", "Cuotas", 150000, 12, 12500, {casa, depto});
  QList<QVariantMap> plan;
  // Three instalments due in successive months: n + 3 gives 05/04, 05/05 and 05/06 of 2024.
  for (int n = 1; n <= 3; ++n)
    plan << QVariantMap{{"codigoCon", op},
                        {"codigocli", ana},
                        {"FechaCuo", "05/03/2024"},
                        {"FechaVen", QString("05/0%1/2024").arg(n + 3)},
                        {"NroCuota", n},
                        {"MontoCuo", 12500.0}};
  zptest::await(db().insertBatchCuotas(plan));
  // Remembered to show that an edit leaves the row of an unchanged property alone, instead of
  // deleting every row and inserting them again.
  const qint64 keptId = scalar("SELECT idOpDet FROM operacionesdet WHERE CodigoIn = ?", {depto});

  openEdit(op);
  EXPECT_EQ(findIn<QLabel>(form, "dialogTitle")->text(), "Editar Operación #" + QString::number(op));
  EXPECT_EQ(edit("clienteField")->text(), "#" + QString::number(ana) + " - Ana Benítez (Doc: 1234567)");
  EXPECT_EQ(edit("valorOpeField")->text(), "150.000,00");  // as stored, not recomputed
  ASSERT_EQ(form->detalles().size(), 2);

  auto removes = form->findChildren<QToolButton*>("removeDetail");
  QToolButton* removeCasa = nullptr;
  // The buttons share one name, so the row property tells them apart. Row 0 is casa, the first
  // property stored, and hidden buttons are passed over.
  for (QToolButton* b : removes)
    if (b->isVisible() && b->property("row").toInt() == 0) removeCasa = b;
  ASSERT_NE(removeCasa, nullptr);
  QTest::mouseClick(removeCasa, Qt::LeftButton);
  // Changing the list recomputes the value: 150000 - 100000 leaves 50000, and the land added next
  // makes 80000.
  EXPECT_EQ(edit("valorOpeField")->text(), "50.000,00");
  addDetail(terreno, "lorenzo");
  EXPECT_EQ(edit("valorOpeField")->text(), "80.000,00");

  trigger(form, "clienteFieldSearch");
  auto* search = waitDialog<PickerSearchDialog>();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->listed().size(), 2);
  search->searchField()->setText("7654");
  ASSERT_EQ(search->listed().size(), 1);
  search->chooseRow(0);
  EXPECT_EQ(form->selectedClient()->id, bruno);

  save();
  ASSERT_TRUE(zptest::waitUntil([this] { return finished->size() == 1; }));
  EXPECT_EQ(message(), "Operación #" + QString::number(op) + " actualizada exitosamente");
  // Still one header: the edit updates the operation under its number and does not store a second
  // one.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionescab"), 1);
  EXPECT_EQ(scalar("SELECT CodigoCli FROM operacionescab WHERE CodigoCon = ?", {op}), bruno);
  EXPECT_EQ(scalar("SELECT CAST(ValorOpe AS INTEGER) FROM operacionescab"), 80000);
  const db::Rows det =
      rows("SELECT idOpDet, CodigoIn FROM operacionesdet WHERE CodigoCon = ? ORDER BY idOpDet", {op});
  ASSERT_EQ(det.size(), 2);
  // The kept property has its old row id and comes first, while the added one has a higher id. The
  // row for casa is gone.
  EXPECT_EQ(det[0].value("idOpDet").toLongLong(), keptId);
  EXPECT_EQ(det[0].value("CodigoIn").toLongLong(), depto);
  EXPECT_GT(det[1].value("idOpDet").toLongLong(), keptId);
  EXPECT_EQ(det[1].value("CodigoIn").toLongLong(), terreno);
  // The instalments stay, now under the new client.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas WHERE codigoCon = ? AND codigocli = ?", {op, bruno}), 3);
}

TEST_F(OperacionForm, AFailureMidSaveWritesNothingAndARetrySavesOnce) {
  // The trigger rejects terreno alone, which is added after casa. The failure so comes from the
  // database in the middle of a save, not from the form's own checks.
  execute(QString("CREATE TRIGGER fail_det BEFORE INSERT ON operacionesdet WHEN NEW.CodigoIn = %1 "
                  "BEGIN SELECT RAISE(ABORT, 'fallo inyectado'); END")
              .arg(terreno));
  openForm();
  pickSuggestion(form->clientField(), "ana", ana);
  addDetail(casa, "casa");
  addDetail(terreno, "terreno");
  save();
  ASSERT_TRUE(waitSaved());
  EXPECT_TRUE(message().startsWith("Error al guardar la operación: ")) << message().toStdString();
  EXPECT_TRUE(message().contains("fallo inyectado"));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(saved, 0);
  // No header and no detail row, not even for casa, whose insert the trigger lets through: the
  // whole save was rolled back.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionescab"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionesdet"), 0);
  EXPECT_EQ(form->detalles().size(), 2);  // the entries stay
  EXPECT_EQ(edit("valorOpeField")->text(), "130.000,00");
  EXPECT_TRUE(findIn<QPushButton>(form, "saveButton")->isEnabled());

  // With the cause removed, the same open form is saved again without entering anything twice. One
  // header and two rows show that the first attempt left nothing to duplicate.
  execute("DROP TRIGGER fail_det");
  save();
  ASSERT_TRUE(zptest::waitUntil([this] { return finished->size() == 1; }));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionescab"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionesdet"), 2);
}

TEST_F(OperacionForm, AFailedEditKeepsTheStoredRows) {
  const qint64 op = addOperacion(ana, "Venta", "Contado", 150000, 1, 150000, {casa, depto});
  execute(QString("CREATE TRIGGER fail_det BEFORE INSERT ON operacionesdet WHEN NEW.CodigoIn = %1 "
                  "BEGIN SELECT RAISE(ABORT, 'fallo inyectado'); END")
              .arg(terreno));
  openEdit(op);
  addDetail(terreno, "terreno");
  save();
  ASSERT_TRUE(waitSaved());
  EXPECT_TRUE(message().contains("fallo inyectado"));
  // The third property would bring the total to 180000. Two rows and a stored value of 150000 show
  // that the header change was undone together with the failed insert.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionesdet WHERE CodigoCon = ?", {op}), 2);
  EXPECT_EQ(scalar("SELECT CAST(ValorOpe AS INTEGER) FROM operacionescab"), 150000);
}

TEST_F(OperacionForm, ValidationAndPickerRules) {
  openForm();
  // One attempt on an untouched form marks every faulty field, not just the first, while the
  // instalment count has no error.
  save();
  EXPECT_EQ(form->clientField()->error(), "Seleccione un cliente");
  EXPECT_EQ(fieldError("valorOpeField"), "Ingrese el valor de la operación");
  EXPECT_EQ(fieldError("montoCuotaField"), "Monto inválido");
  EXPECT_EQ(fieldError("cantidadCField"), "");

  // A name typed but never chosen is no client.
  type(edit("clienteField"), "Ana Benítez");
  // Even when the typed name is exact and leaves a single suggestion, nothing is chosen until the
  // user picks it.
  EXPECT_EQ(form->clientField()->suggestions().size(), 1);
  save();
  EXPECT_EQ(form->clientField()->error(), "Seleccione un cliente");

  // A choice goes once the text no longer shows it.
  pickSuggestion(form->clientField(), "ana", ana);
  type(edit("clienteField"), "Bruno");
  EXPECT_FALSE(form->selectedClient().has_value());
  pickSuggestion(form->clientField(), "bruno", bruno);
  trigger(form, "clienteFieldClear");
  EXPECT_FALSE(form->selectedClient().has_value());
  EXPECT_TRUE(edit("clienteField")->text().isEmpty());

  // Suggestions: every client for an empty text (at most 25), matches by id, name or document.
  type(edit("clienteField"), "");
  EXPECT_EQ(form->clientField()->suggestions().size(), 2);
  // Found through the document 7654321; the name holds no digits.
  type(edit("clienteField"), "7654");
  EXPECT_EQ(form->clientField()->suggestions().size(), 1);

  clearMessage();
  click(form, "addPropertyButton");
  EXPECT_EQ(message(), "Seleccione o busque un inmueble para agregar a la operación");
  pickSuggestion(form->propertyField(), "casa", casa);
  type(edit("propertyField"), "otra cosa");  // the choice goes with the text
  clearMessage();
  click(form, "addPropertyButton");
  EXPECT_EQ(message(), "Seleccione o busque un inmueble para agregar a la operación");
  EXPECT_TRUE(form->detalles().isEmpty());

  pickSuggestion(form->clientField(), "ana", ana);
  // With a single payment the instalment amount follows the typed value, 1000 / 1.
  type(edit("valorOpeField"), "1.000,00");
  EXPECT_EQ(edit("montoCuotaField")->text(), "1.000,00");
  clearMessage();
  save();
  // The header fields are valid by now, so the save gets as far as the property check. That one is
  // reported as a message, not on a field, and nothing is stored.
  EXPECT_EQ(message(), "Debe asociar al menos un inmueble a la operación");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionescab"), 0);
}

TEST_F(OperacionForm, EditedOperationWithGoneClientCurrencyAndDate) {
  // Stored with value, count and instalment amount 0, an empty date and a currency code the table
  // does not have.
  const qint64 op = addOperacion(ana, "Venta", "Contado", 0, 0, 0, {casa}, "", "XYZ");
  zptest::await(db().deleteClient(ana));
  openEdit(op);
  EXPECT_TRUE(edit("clienteField")->text().isEmpty());
  // An unknown currency is put first in the list, with its code standing in for the name, so that
  // editing does not silently switch the operation to another one.
  EXPECT_EQ(combo("monedaCombo")->itemData(0), "XYZ");
  EXPECT_EQ(combo("monedaCombo")->itemText(0), "XYZ - XYZ");
  EXPECT_EQ(combo("monedaCombo")->currentIndex(), 0);
  // A stored count of 0 is shown as 1, and a stored value of 0 as an empty field.
  EXPECT_EQ(edit("cantidadCField")->text(), "1");
  EXPECT_TRUE(edit("valorOpeField")->text().isEmpty());
  EXPECT_TRUE(edit("cantidadCField")->isReadOnly());
  save();
  EXPECT_EQ(fieldError("fechaField"), "Seleccione fecha");
  EXPECT_EQ(form->clientField()->error(), "Seleccione un cliente");

  // A property whose record is gone shows its number and counts 0.
  execute(QString("DELETE FROM properties WHERE idIn = %1").arg(casa));
  // Closes the first form before the next one takes over the pointer. The edit is opened again
  // because the details are read on loading.
  form->reject();
  openEdit(op);
  ASSERT_EQ(form->detalles().size(), 1);
  EXPECT_FALSE(form->detalles().first().descripcionIn.has_value());
}

TEST_F(OperacionForm, ALoadThatFailsShowsItsErrorAndCloses) {
  // Without the currency table the load itself fails, so openForm returns through loadFailed() and
  // not through a finished load.
  execute("DROP TABLE moneda");
  openForm();
  ASSERT_TRUE(form->loadFailed());
  auto* error = findIn<QLabel>(form, "loadError");
  EXPECT_TRUE(error->isVisible());
  EXPECT_TRUE(error->text().startsWith("Error al cargar los datos de la operación: "));
  click(form, "loadErrorClose");
  // The error's button ends the dialog like any other close, without running the saved callback.
  ASSERT_TRUE(zptest::waitUntil([this] { return finished->size() == 1; }));
  EXPECT_EQ(saved, 0);
}

TEST_F(OperacionForm, EmptyCurrencyTableOffersTheFixedFive) {
  // The table exists but is empty. Unlike a missing table this is no load error, and a built-in
  // list takes its place.
  execute("DELETE FROM moneda");
  openForm();
  QComboBox* c = combo("monedaCombo");
  ASSERT_EQ(c->count(), 5);
  EXPECT_EQ(c->itemText(0), "USD - Dólares Americanos");
  EXPECT_EQ(c->itemData(4), "BRL");
  EXPECT_EQ(form->moneda(), "USD");
}

TEST_F(OperacionForm, MobileWindowKeepsBothPartsAndTheirMessages) {
  // Resized and processed before the form opens, so that it is built for the narrow width, where
  // data and properties are separate tabs.
  window()->resize(600, 900);
  QCoreApplication::processEvents();
  openForm();
  EXPECT_TRUE(findIn<QPushButton>(form, "tabData")->isVisible());
  EXPECT_EQ(findIn<QPushButton>(form, "tabProps")->text(), "Inmuebles (0)");
  click(form, "tabProps");
  EXPECT_EQ(form->mobileTab(), 1);
  addDetail(casa, "casa");
  EXPECT_EQ(findIn<QPushButton>(form, "tabProps")->text(), "Inmuebles (1)");
  save();  // reported on the hidden part too
  // The save was pressed on the properties tab, yet the error is set on the client field of the
  // other one.
  EXPECT_EQ(form->clientField()->error(), "Seleccione un cliente");
  click(form, "tabData");
  // The value was computed while its tab was hidden, and is there when the tab is shown.
  EXPECT_EQ(edit("valorOpeField")->text(), "100.000,00");
}

}  // namespace

namespace {

TEST_F(OperacionForm, TheAddPropertyButtonStandsOnThePropertyFieldsLine) {
  struct Case {
    int width;
    bool stacked;
  };
  // The wide window puts field and button side by side. The narrow one stacks them on the
  // properties tab, which has to be opened first to give them a layout.
  for (const Case c : {Case{1280, false}, Case{600, true}}) {
    SCOPED_TRACE(c.width);
    window()->resize(c.width, 900);
    QCoreApplication::processEvents();
    openForm();
    if (c.stacked) click(form, "tabProps");
    settle();
    QWidget* box = findIn<QWidget>(form, "addPropertyBox");
    QLineEdit* field = form->propertyField()->edit();
    auto* add = findIn<QPushButton>(form, "addPropertyButton");
    // Field and button may have different parents, so both rectangles are mapped into the
    // surrounding box before they are compared.
    const QRect f(field->mapTo(box, QPoint(0, 0)), field->size());
    const QRect b(add->mapTo(box, QPoint(0, 0)), add->size());
    if (c.stacked) {
      // QRect's bottom() is the last pixel row inside the rectangle, so a button directly below
      // the field starts at bottom() + 1.
      EXPECT_GE(b.top(), f.bottom());
      EXPECT_EQ(b.width(), f.width());
    } else {
      EXPECT_EQ(b.top(), f.top());
      EXPECT_EQ(b.height(), f.height());
      EXPECT_GT(b.left(), f.right());
      EXPECT_LT(b.width(), f.width());
    }
    form->reject();
    // Delivers the pending deletion now, so the closed form is gone before the window takes its
    // next size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace

namespace {

// The close button stays usable while a save runs; closing the form then
// does not swallow the outcome.
TEST_F(OperacionForm, AFormClosedWhileItsSaveRunsStillReportsTheOutcome) {
  struct Case {
    bool fails;
    QString message;  // its start
    int saved;
    qint64 headers;
  };
  // Both cases run on one database, so the order matters. The first stores operation 1; the second
  // fails and must add nothing, which is why it also expects one header.
  for (const Case& c : {Case{false, "Operación #1 guardada exitosamente", 1, 1},
                        Case{true, "Error al guardar la operación: ", 0, 1}}) {
    SCOPED_TRACE(c.message.toStdString());
    if (c.fails)
      execute(
          "CREATE TRIGGER fail_det BEFORE INSERT ON operacionesdet "
          "BEGIN SELECT RAISE(ABORT, 'fallo inyectado'); END");
    // The counter belongs to the fixture and would otherwise carry the first case's save into the
    // second.
    saved = 0;
    openForm();
    pickSuggestion(form->clientField(), "ana", ana);
    addDetail(casa, "casa");
    clearMessage();
    // Holds the save back so that the form is certain to be closed before the outcome is known.
    const std::function<void()> release = holdDatabase();
    save();
    EXPECT_TRUE(form->isSaving());
    click(form, "closeButton");
    // Closing only schedules the deletion. Delivering it here makes sure the dialog no longer
    // exists when the save goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    release();
    // There is no form left to ask, so the message in the window is the sign that the save has
    // ended.
    ASSERT_TRUE(zptest::waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_TRUE(message().startsWith(c.message)) << message().toStdString();
    // The callback captures the fixture and not the form, so it can still run after the dialog is
    // deleted. It does so for the successful save alone.
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionescab"), c.headers);
  }
}

}  // namespace
