// The invoice form against a real file: entering a new invoice, editing one,
// the credit terms and payment fields, validation, the pickers, and saving
// (header and lines together, or nothing).
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "clientes/client_form_dialog.h"
#include "clientes/concept_search_dialog.h"
#include "clientes/facturacion_form_dialog.h"
#include "fixture.h"
#include "widgets/app_theme.h"
#include "widgets/entry_row_delegate.h"
#include "widgets/suggestion_field.h"

namespace {

// The day handed to the dialog as today, so the expected dates can be literals: 10/03/2025 plus 30
// credit days gives 09/04/2025 on whatever day the tests run.
const QDate kToday(2025, 3, 10);

// Holds one open dialog at a time in form, plus counters that tell how its saves ended. openForm()
// has to run before form is used, while the field helpers act on whichever dialog was opened last.
class FacturacionForm : public invtest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ana_ = addClient("Ana María", "4321");
    beto_ = addClient("Beto", "555");
    // Three tax rates, so a total shows which lines were taxed: 10 % on Alquiler, 5 % on Comisión,
    // none on Gastos.
    alquiler_ = addConcept("Alquiler", 10);
    comision_ = addConcept("Comisión", 5);
    gastos_ = addConcept("Gastos", 0);
  }

  // Without an invoice the dialog starts a new one; with one it edits that invoice. Calling it
  // again within a test sets the counters and the spy back, so counts belong to the latest dialog.
  FacturacionFormDialog* openForm(std::optional<FacturacionCab> factura = std::nullopt) {
    saved_ = 0;
    form = new FacturacionFormDialog(
        window(), std::move(factura), [this] { ++saved_; }, kToday);
    // The spy is attached before open(), so a close at any later moment is recorded.
    finished_ = std::make_unique<QSignalSpy>(form, &QDialog::finished);
    savesEnded_ = savesSeen_ = 0;
    // Counts the end of a save whether it worked or failed, while saved_ goes up on success alone.
    // After a failed write waitSaved() is true and saved_ is still 0.
    QObject::connect(form, &FacturacionFormDialog::saveFinished, [this] { ++savesEnded_; });
    form->open();
    // Clients, concepts and stored lines arrive after open(), so typing must wait for them. This
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(zptest::waitUntil([&] { return !form->isLoading(); }));
    QCoreApplication::processEvents();
    return form;
  }
  // The invoice must exist, since first() needs at least one row. Tests that save into an empty
  // table read their invoice as stored(1).
  FacturacionCab stored(qint64 id) {
    const db::Rows rows = query(QString("SELECT * FROM facturacioncab WHERE facturaid = %1").arg(id));
    return FacturacionCab::fromMap(rows.first());
  }
  // Ordered by line id, so kept lines come before those inserted later; the tests index the result
  // by position and rely on this.
  db::Rows lines(qint64 id) {
    return query(QString("SELECT * FROM facturaciondet WHERE facturaid = %1 ORDER BY idfacdet").arg(id));
  }
  // Chooses a client as a user does: types and presses Enter on the first suggestion.
  void typeClient(const QString& text) {
    // Key clicks make the line edit emit textEdited, which setText() and clear() do not, so the
    // suggestions react as they do to a user.
    QLineEdit* field = edit("clientField");
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  // Fills the entry row and presses the add button. It makes no check of its own, so a refused
  // entry simply stays in the fields for the test to look at.
  void enterLine(const QString& conceptText, const QString& qty, const QString& price,
                 const QString& nota = {}) {
    QLineEdit* c = edit("conceptField");
    c->setFocus();
    c->setText(conceptText);
    // setText() does not emit textEdited, so the signal is sent by hand; the form then treats the
    // concept as typed text and drops an earlier choice.
    emit c->textEdited(conceptText);
    edit("cantidadField")->setText(qty);
    edit("precioField")->setText(price);
    edit("notaField")->setText(nota);
    click("addDetailButton");
  }
  // The message is cleared first, so what message() returns afterwards comes from this save. An
  // expected empty message would otherwise be spoiled by the previous one.
  void save() {
    clearMessage();
    click("saveButton");
  }
  // The save started by the last click: its end may already have come.
  bool waitSaved() {
    // Compares counters instead of waiting for a signal, which could already have passed. With one
    // save ended and none seen it returns true at once and marks it as seen, so the next call
    // waits for a second end. On a timeout the mark does not move.
    return zptest::waitUntil([&] { return savesEnded_ > savesSeen_; }) && (savesSeen_ = savesEnded_, true);
  }
  // The least a new header needs to be accepted, as date and type already have values. At least
  // one line is still required before saving.
  void prepareNew() {
    typeClient("ana");
    chooseCombo("monedaCombo", "PYG");
  }

  qint64 ana_ = 0, beto_ = 0, alquiler_ = 0, comision_ = 0, gastos_ = 0;
  int saved_ = 0;
  // Saves that have ended and saves that waitSaved() has already accounted for; a difference means
  // an end nobody has waited for yet.
  int savesEnded_ = 0, savesSeen_ = 0;
  FacturacionFormDialog* form = nullptr;
  std::unique_ptr<QSignalSpy> finished_;
};

// Follows a new invoice from typing to the stored rows. The three lines choose their concept in
// different ways and cover a taxed line, one that rounds to nothing and a fractional quantity.
TEST_F(FacturacionForm, StoresANewCashInvoiceWithItsThreeLinesExactly) {
  openForm();
  EXPECT_EQ(form->windowTitle(), "Nueva Factura");
  EXPECT_EQ(edit("fechaField")->text(), "10/03/2025");
  EXPECT_FALSE(find<QWidget>("diasCFieldBox")->isVisible());  // only for credit
  prepareNew();
  EXPECT_EQ(edit("clientField")->text(), "Ana María - 4321");
  enterLine("alquiler", "3", "550", "  primer mes ");  // a typed description chooses the concept
  // A number sign and an id choose the concept as well as its description does.
  enterLine("#" + QString::number(comision_), "2", "0.1");
  enterLine("Gastos", "1.500", "100");  // "1.500" is one and a half
  // Guaraníes have no decimals: 2 x 0.1 is a line of 0 (its tax too).
  EXPECT_EQ(find<QLabel>("totalAmount")->text(), "PYG 1.965,00");
  // Alquiler gives 1650 + 165, Comisión 0 and Gastos 1.5 x 100 = 150, together 1965, of which 165
  // is tax.
  EXPECT_EQ(find<QLabel>("totalTaxAmount")->text(), "PYG 165,00");
  EXPECT_EQ(find<QTableWidget>("detailsTable")->rowCount(), 3);

  save();
  // These two checks must come before waitSaved(), which runs the event loop and lets the save
  // finish.
  EXPECT_FALSE(find<QPushButton>("saveButton")->isEnabled());  // while the save runs
  EXPECT_FALSE(form->clickOutside());                          // and a click outside does not close it
  ASSERT_TRUE(waitSaved());
  // The dialog closes by itself after a successful save, and finished comes exactly once.
  ASSERT_TRUE(zptest::waitUntil([&] { return finished_->count() == 1; }));
  EXPECT_EQ(message(), "Factura guardada correctamente");
  EXPECT_EQ(saved_, 1);

  const FacturacionCab h = stored(1);
  EXPECT_EQ(h.fechafac, "10/03/2025");
  EXPECT_EQ(h.tipofac, "Contado");
  EXPECT_EQ(h.clienteid, ana_);
  EXPECT_EQ(h.moneda, "PYG");
  EXPECT_DOUBLE_EQ(*h.totalfac, 1965);
  // A cash invoice falls due on its own date and has 0 credit days.
  EXPECT_EQ(h.fechaven, QString("10/03/2025"));
  EXPECT_EQ(h.diasc, 0);
  // Without a payment date the method and the voucher are stored as null, not as empty text or as
  // a default method.
  EXPECT_EQ(h.fechapag, std::nullopt);
  EXPECT_EQ(h.metodopago, std::nullopt);
  EXPECT_EQ(h.nrocomprobante, std::nullopt);
  const db::Rows l = lines(1);
  ASSERT_EQ(l.size(), 3);
  struct Expected {
    const char* conceptText;
    double qty, price, subtotal, imp;
    const char* nota;
  } const expected[] = {{"Alquiler", 3, 550, 1650, 165, "primer mes"},
                        {"Comisión", 2, 0.1, 0, 0, ""},
                        {"Gastos", 1.5, 100, 150, 0, ""}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // codigocon holds the concept's description, not its id. The literals go through fromUtf8
    // because of the accents.
    EXPECT_EQ(l[i].value("codigocon").toString(), QString::fromUtf8(expected[i].conceptText));
    EXPECT_DOUBLE_EQ(l[i].value("cantidad").toDouble(), expected[i].qty);
    // The unit price keeps its 0.1 although the subtotal rounds to 0: amounts are rounded, typed
    // values are not.
    EXPECT_DOUBLE_EQ(l[i].value("preciouni").toDouble(), expected[i].price);
    EXPECT_DOUBLE_EQ(l[i].value("subtotal").toDouble(), expected[i].subtotal);
    EXPECT_DOUBLE_EQ(l[i].value("imp").toDouble(), expected[i].imp);
    // The blanks typed around the first note are gone in the stored text.
    EXPECT_EQ(l[i].value("nota").toString(), expected[i].nota);
    EXPECT_EQ(l[i].value("imprimir").toInt(), 1);
  }
}

// The lines round to the decimals of the currency chosen, also when it is
// chosen or changed after they were added; the stored lines and total are
// what the form shows, so the list, the statement and the document agree.
TEST_F(FacturacionForm, TheLinesFollowTheCurrencysDecimalsAndTheStoredTotalIsTheirSum) {
  openForm();
  typeClient("ana");
  enterLine("Gastos", "1", "1850474.6");
  enterLine("Alquiler", "1", "10.6");  // 10 %: 1.06, or 1 of 11
  // With no currency chosen the label says N/A and amounts keep two decimals: 1850474.60 + 10.60 +
  // 1.06 = 1850486.26.
  EXPECT_EQ(find<QLabel>("totalAmount")->text(), "N/A 1.850.486,26");
  chooseCombo("monedaCombo", "PYG");
  // In whole units the lines become 1850475 and 11, and 10 % of 11 is 1.1, stored as 1: 1850475 +
  // 11 + 1 = 1850487. Rounding the former total instead would give 1850486.
  EXPECT_EQ(find<QLabel>("totalAmount")->text(), "PYG 1.850.487,00");
  EXPECT_EQ(find<QLabel>("totalTaxAmount")->text(), "PYG 1,00");
  EXPECT_EQ(find<QTableWidget>("detailsTable")->item(0, 3)->text(), "PYG 1.850.475,00");
  chooseCombo("monedaCombo", "USD");
  // The cents come back, so the form must keep the unrounded amounts beside the rounded ones.
  // Rounding what is already rounded would leave 1850487.
  EXPECT_EQ(find<QLabel>("totalAmount")->text(), "USD 1.850.486,26");
  chooseCombo("monedaCombo", "PYG");
  save();
  ASSERT_TRUE(waitSaved());
  const db::Rows l = lines(1);
  ASSERT_EQ(l.size(), 2);
  EXPECT_DOUBLE_EQ(l[0].value("subtotal").toDouble(), 1850475);
  EXPECT_DOUBLE_EQ(l[1].value("subtotal").toDouble(), 11);
  EXPECT_DOUBLE_EQ(l[1].value("imp").toDouble(), 1);
  EXPECT_DOUBLE_EQ(*stored(1).totalfac, 1850487);
}

// One dialog serves all cases, so a refused entry must neither add a line nor disturb the next
// case. A comma and a second point make a number unreadable; it counts as 0 and is refused as not
// positive.
TEST_F(FacturacionForm, RefusesAnEntryWithItsMessageAndKeepsWhatWasTyped) {
  openForm();
  struct Case {
    const char* conceptText;
    const char* qty;
    const char* price;
    const char* message;
  } const cases[] = {
      {"Alqui", "1", "1", "Seleccione un concepto para agregar el detalle"},
      {"Alquiler", "", "1", "Ingrese cantidad y precio unitario"},
      {"Alquiler", "1,5", "100", "Cantidad y precio unitario deben ser mayores a 0"},
      {"Alquiler", "1", "1.500.000", "Cantidad y precio unitario deben ser mayores a 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    clearMessage();
    enterLine(c.conceptText, c.qty, c.price);
    EXPECT_EQ(message(), QString::fromUtf8(c.message));
    // The refused text stays in its field, so the user can correct it instead of typing it again.
    EXPECT_EQ(edit("conceptField")->text(), c.conceptText);
    EXPECT_EQ(edit("precioField")->text(), c.price);
  }
  EXPECT_EQ(form->lineas().size(), 0);
}

TEST_F(FacturacionForm, ValidatesTheHeaderAndAsksForALine) {
  openForm();
  // Nothing has been entered, so the missing line is reported in the message bar and the missing
  // client and currency under their fields, all from one save.
  save();
  EXPECT_EQ(message(), "Por favor, agregue al menos un detalle a la factura");
  EXPECT_EQ(fieldError("clientField"), "Seleccione un cliente");
  EXPECT_EQ(find<QLabel>("monedaComboError")->text(), "Seleccione una moneda");
  // With a line present the header errors are what is left to stop the save.
  enterLine("Alquiler", "1", "100");
  save();
  EXPECT_EQ(message(), "");  // the messages under the fields are the only report
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM facturacioncab").toInt(), 0);

  // A credit invoice with bad days is refused too.
  prepareNew();
  // The days field counts for credit invoices, so the type has to change before bad days can be
  // refused.
  chooseCombo("tipoCombo", "Crédito");
  edit("diasCField")->setText("abc");
  emit edit("diasCField")->textEdited("abc");
  save();
  EXPECT_EQ(fieldError("diasCField"), "Días inválidos");
  // Choosing a client has removed the earlier error, so the days are what holds this save back.
  EXPECT_EQ(fieldError("clientField"), "");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM facturacioncab").toInt(), 0);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(FacturacionForm, StoresTheCreditTermsAsShownAndThePaymentOnlyWithADate) {
  openForm();
  prepareNew();
  enterLine("Alquiler", "1", "1000");
  chooseCombo("tipoCombo", "Crédito");
  // Choosing credit fills in 30 days, and the due date follows: 10 March plus 30 days is 9 April.
  EXPECT_EQ(edit("diasCField")->text(), "30");
  EXPECT_EQ(edit("fechaVenField")->text(), "09/04/2025");
  // Editing the days moves the due date as well: 10 March plus 45 days is 24 April. The signal is
  // emitted by hand because setText() sends none that marks an edit.
  edit("diasCField")->setText("45");
  emit edit("diasCField")->textEdited("45");
  EXPECT_EQ(edit("fechaVenField")->text(), "24/04/2025");

  // A payment date with no method stores "Efectivo".
  pickDate(edit("fechaPagField"), QDate(2025, 3, 12));
  edit("nroComprobanteField")->setText(" R-7 ");
  save();
  ASSERT_TRUE(waitSaved());
  const FacturacionCab h = stored(1);
  // The combo shows the type with an accent, but the stored value has none. Code that compares
  // tipofac must use the stored spelling.
  EXPECT_EQ(h.tipofac, "Credito");
  EXPECT_EQ(h.diasc, 45);
  EXPECT_EQ(h.fechaven, QString("24/04/2025"));
  EXPECT_EQ(h.fechapag, QString("12/03/2025"));
  EXPECT_EQ(h.metodopago, QString("Efectivo"));
  // The voucher number is stored without the blanks around it.
  EXPECT_EQ(h.nrocomprobante, QString("R-7"));
}

TEST_F(FacturacionForm, AClearedPaymentDateStoresNoMethodNorVoucher) {
  // The stored due date differs from the invoice date, 05/03/2025, on purpose: the last check can
  // then tell a newly worked out date from one merely carried over.
  const qint64 id = addFactura({{"clienteid", ana_},
                                {"fechapag", "01/03/2025"},
                                {"metodopago", "Tarjeta"},
                                {"nrocomprobante", "V-1"},
                                {"tipofac", "Contado"},
                                {"fechaven", "09/09/2025"}});
  addLine(id, "Alquiler", 1, 100, 10);
  openForm(stored(id));
  EXPECT_EQ(form->windowTitle(), "Modificar Factura");
  EXPECT_EQ(find<QPushButton>("saveButton")->text(), "Actualizar");
  EXPECT_EQ(edit("fechaPagField")->text(), "01/03/2025");
  EXPECT_EQ(find<QComboBox>("metodoPagoCombo")->currentText(), "Tarjeta");
  trigger("clearFechaPag");
  EXPECT_EQ(edit("fechaPagField")->text(), "");
  // Clearing the date leaves the voucher on screen, yet it is not stored: the payment date alone
  // decides whether method and voucher are written.
  EXPECT_EQ(edit("nroComprobanteField")->text(), "V-1");  // still shown
  save();
  ASSERT_TRUE(waitSaved());
  EXPECT_EQ(message(), "Factura actualizada correctamente");
  const FacturacionCab h = stored(id);
  EXPECT_EQ(h.fechapag, std::nullopt);
  EXPECT_EQ(h.metodopago, std::nullopt);
  EXPECT_EQ(h.nrocomprobante, std::nullopt);
  EXPECT_EQ(h.fechaven, QString("05/03/2025"));  // a cash invoice's due date is its date
}

// A line loaded and left alone keeps its row. Taking a line back for editing removes it from the
// list, and adding it again makes a line without an id, which is inserted.
TEST_F(FacturacionForm, AnEditKeepsTheIdsOfKeptLinesAndGivesNewOnesToAddedAndEditedLines) {
  // The stored total of 999 matches no sum of the lines, so a form that showed or kept it would be
  // noticed.
  const qint64 id = addFactura({{"clienteid", beto_}, {"moneda", "USD"}, {"totalfac", 999.0}});
  const qint64 l1 = addLine(id, "Alquiler", 1, 100, 10);
  const qint64 l2 = addLine(id, "Comisión", 2, 50, 0);  // tax 0, the concept is at 5 % now
  const qint64 l3 = addLine(id, "Gastos", 1, 30, 0);
  // A second invoice with its own line shows that rewriting the lines of one invoice does not
  // reach those of another.
  const qint64 other = addFactura({{"clienteid", ana_}});
  addLine(other, "Gastos", 1, 1, 0);
  openForm(stored(id));
  EXPECT_EQ(edit("clientField")->text(), "Beto - 555");
  EXPECT_EQ(find<QLabel>("totalAmount")->text(), "USD 245,00");  // 110 + 105 + 30

  auto* table = find<QTableWidget>("detailsTable");
  // The last row is removed before the first is edited, so neither index has shifted when it is
  // used. Column 6 holds the buttons, and their names end in the row number.
  QTest::mouseClick(table->cellWidget(2, 6)->findChild<QAbstractButton*>("removeDetail2"), Qt::LeftButton);
  QTest::mouseClick(table->cellWidget(0, 6)->findChild<QAbstractButton*>("editDetail0"), Qt::LeftButton);
  EXPECT_EQ(edit("conceptField")->text(), "#" + QString::number(alquiler_) + " - Alquiler");
  // The quantity comes back with a decimal point, a form the entry can read again.
  EXPECT_EQ(edit("cantidadField")->text(), "1.0");
  edit("cantidadField")->setText("2");
  // The edited line joins at the end of the list, after Comisión, and the Gastos line typed next
  // follows it. The stored order below is the same.
  click("addDetailButton");
  enterLine("Gastos", "1", "7.5");
  save();
  ASSERT_TRUE(waitSaved());

  const db::Rows l = lines(id);
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0].value("idfacdet").toLongLong(), l2);  // kept: its id, and the tax filled in on loading
  EXPECT_DOUBLE_EQ(l[0].value("imp").toDouble(), 5);
  EXPECT_GT(l[1].value("idfacdet").toLongLong(), l3);  // the edited line comes back as a new one
  EXPECT_EQ(l[1].value("codigocon").toString(), "Alquiler");
  EXPECT_DOUBLE_EQ(l[1].value("subtotal").toDouble(), 200);
  EXPECT_NE(l[1].value("idfacdet").toLongLong(), l1);
  EXPECT_DOUBLE_EQ(l[2].value("subtotal").toDouble(), 7.5);
  // Comisión is 100 + 5, Alquiler 2 x 100 plus 20 of tax, and the new Gastos 7.5, which makes
  // 332.5.
  EXPECT_DOUBLE_EQ(*stored(id).totalfac, 105 + 220 + 7.5);
  EXPECT_EQ(lines(other).size(), 1);  // another invoice's lines stay
}

// Covers both ways to save, an update and an insert, with a fault that strikes after part of the
// work is done.
TEST_F(FacturacionForm, AFailureOnTheSecondLineLeavesTheFileAsItWasAndTheDialogOpen) {
  // Both lines must be in the file before the trigger exists, as it would refuse the second one.
  const qint64 id = addFactura({{"clienteid", ana_}, {"totalfac", 110.0}});
  addLine(id, "Alquiler", 1, 100, 10);
  addLine(id, "Gastos", 1, 5, 0);
  // Any second line of an invoice fails to be written.
  execute(
      "CREATE TRIGGER fail_second BEFORE INSERT ON facturaciondet "
      "WHEN (SELECT COUNT(*) FROM facturaciondet WHERE facturaid = NEW.facturaid) >= 1 "
      "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  const QString before = invoiceTables();

  openForm(stored(id));
  enterLine("Comisión", "1", "20");
  // The currency changes too, so the header has something to write that the failure must undo.
  chooseCombo("monedaCombo", "USD");
  save();
  // A failed save also ends with saveFinished, so this wait succeeds; the message and saved_ tell
  // the outcome.
  ASSERT_TRUE(waitSaved());
  EXPECT_EQ(message(), "Error al guardar la factura: disco lleno");
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  // RAISE(ABORT) undoes just the statement that failed. Header and earlier lines go back only if
  // the whole save runs in one transaction that is rolled back.
  EXPECT_EQ(invoiceTables(), before);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(find<QPushButton>("saveButton")->isEnabled());
  // The two loaded lines and the typed one are still in the form, so nothing has to be entered
  // again.
  EXPECT_EQ(form->lineas().size(), 3);
  EXPECT_EQ(saved_, 0);

  // A new invoice fails the same way and leaves no header behind.
  form->reject();
  openForm();
  prepareNew();
  enterLine("Alquiler", "1", "1");
  enterLine("Gastos", "1", "1");
  save();
  ASSERT_TRUE(waitSaved());
  EXPECT_EQ(invoiceTables(), before);

  execute("DROP TRIGGER fail_second");
  save();  // the same dialog saves once the fault is gone
  ASSERT_TRUE(waitSaved());
  // The invoice added at the start and the new one; the failed attempt left no third header.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM facturacioncab").toInt(), 2);
  EXPECT_EQ(saved_, 1);
}

TEST_F(FacturacionForm, RefusesToSaveWhenTheLinesOfTheInvoiceFailedToLoad) {
  const qint64 id = addFactura({{"clienteid", ana_}});
  addLine(id, "Alquiler", 1, 100, 10);
  const QString before = invoiceTables();
  // Renaming the table makes the query for the lines fail while the header still loads.
  execute("ALTER TABLE facturaciondet RENAME TO facturaciondet_aparte");
  openForm(stored(id));
  // The table is back before the save, so writing would work. The refusal must come from the form
  // remembering the failed load, since saving now would replace the stored line with the one typed
  // below.
  execute("ALTER TABLE facturaciondet_aparte RENAME TO facturaciondet");
  EXPECT_EQ(form->lineas().size(), 0);
  // A line is needed here, or the save could be refused for having none and hide the reason under
  // test.
  enterLine("Gastos", "1", "5");
  save();
  EXPECT_TRUE(message().startsWith("No se puede guardar: los ítems de la factura no se cargaron ("));
  // Gives a save started by mistake the chance to run before the tables are compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(invoiceTables(), before);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(FacturacionForm, EditingAnInvoiceWhoseClientAndCurrencyAreGoneAsksForBoth) {
  // Neither client 77 nor currency XYZ is in the file, so neither can be selected when the invoice
  // opens.
  const qint64 id = addFactura({{"clienteid", 77}, {"moneda", "XYZ"}});
  addLine(id, "Alquiler", 1, 100, 10);
  openForm(stored(id));
  EXPECT_EQ(edit("clientField")->text(), "");
  // The total still comes from the line, 100 + 10, with N/A in place of the unknown currency.
  EXPECT_EQ(find<QLabel>("totalAmount")->text(), "N/A 110,00");
  save();
  EXPECT_EQ(fieldError("clientField"), "Seleccione un cliente");
  EXPECT_EQ(find<QLabel>("monedaComboError")->text(), "Seleccione una moneda");
  EXPECT_EQ(stored(id).clienteid, 77);
}

TEST_F(FacturacionForm, SuggestsClientsAndConceptsAndKeepsAChoiceUntilTheConceptTextChanges) {
  // Numbering starts at 3, after Ana and Beto, so each name carries the same number as the
  // client's id and #12 has one match.
  for (int i = 3; i <= 12; ++i) addClient(QString("Cliente %1").arg(i), QString("D%1").arg(i));
  openForm();
  auto* clients = find<SuggestionField>("clientFieldBox");
  QLineEdit* field = edit("clientField");
  field->setFocus();
  QTest::keyClicks(field, "#12");
  EXPECT_EQ(clients->shownSuggestions(), (QStringList{"Cliente 12 - D12"}));
  field->clear();
  QTest::keyClicks(field, " ");
  EXPECT_EQ(clients->shownSuggestions().size(), 12);  // blanks: every client
  // The first suggestion is highlighted from the start, so one press of Down reaches the second.
  QTest::keyClick(field, Qt::Key_Down);
  QTest::keyClick(field, Qt::Key_Return);  // the moved highlight: the second client
  EXPECT_EQ(field->text(), "Beto - 555");
  QTest::keyClicks(field, "xyz");  // typing keeps the chosen client
  // Client and concept differ here: further typing leaves the client chosen, but one more letter
  // in the concept field drops the concept.
  EXPECT_EQ(form->selectedClient()->nombreap, "Beto");

  auto* concepts = find<SuggestionField>("conceptFieldBox");
  QLineEdit* c = edit("conceptField");
  c->setFocus();
  QTest::keyClicks(c, "#" + QString::number(alquiler_));
  ASSERT_EQ(concepts->shownSuggestions().size(), 1);
  QTest::keyClick(c, Qt::Key_Return);
  // Choosing from the suggestions writes the rate after the description; a line taken back or a
  // choice from the search dialog is shown without it.
  EXPECT_EQ(c->text(), "#" + QString::number(alquiler_) + " - Alquiler (10%)");
  ASSERT_TRUE(form->selectedConcept().has_value());
  QTest::keyClicks(c, "x");
  EXPECT_FALSE(form->selectedConcept().has_value());
  trigger("clearConcept");
  EXPECT_EQ(c->text(), "");
}

TEST_F(FacturacionForm, TheConceptSearchDialogFiltersAndChoosesAConcept) {
  openForm();
  trigger("searchConcept");
  auto* dialog = waitDialog<ConceptSearchDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->shownConcepts().size(), 3);
  dialog->findChild<QLineEdit*>("conceptSearchField")->setText("zzz");
  EXPECT_TRUE(dialog->findChild<QLabel*>("conceptSearchEmpty")->isVisible());
  // The search ignores case. Setting the text is enough to filter, with no signal sent by hand.
  dialog->findChild<QLineEdit*>("conceptSearchField")->setText("COMI");
  ASSERT_EQ(dialog->shownConcepts().size(), 1);
  auto* list = dialog->findChild<QListWidget*>("conceptSearchList");
  // The row: a badge, the title, a second smaller grey line, an arrow.
  const QString id = QString::number(comision_);
  EXPECT_EQ(list->item(0)->text(), "#" + id + " - Comisión");
  EXPECT_EQ(list->item(0)->data(EntryRowDelegate::SubtitleRole).toString(),
            "Código: " + id + " | Impuesto: 5.0%");
  // The drawn row is compared pixel by pixel, because the item's data cannot show whether the
  // delegate painted badge, title, second line and arrow.
  const QImage shown = list->viewport()->grab().toImage();
  const QRect row = list->visualItemRect(list->item(0));
  const auto pixel = [&](int x, int y) {
    // The grab may have more pixels than the widget has units, so positions are scaled: at a ratio
    // of 2, x = 10 is read at 20.
    return QColor(shown.pixel(x * shown.devicePixelRatio(), y * shown.devicePixelRatio()));
  };
  const auto has = [&](const QColor& colour, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (pixel(x, y) == colour) return true;
    return false;
  };
  // The darkest grey drawn in an area (an edge of a letter is lighter than its ink).
  const auto darkest = [&](const QRect& area) {
    // Starts at white, so an area where nothing was painted cannot pass for one with text.
    int lightness = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        lightness = std::min(lightness, pixel(x, y).lightness());
    return lightness;
  };
  // Leaves out 50 units on the left for the badge and 40 on the right for the arrow; otherwise
  // their colours would be taken for the title's.
  const QRect upper(row.left() + 50, row.top(), row.width() - 90, row.height() / 2);
  const QRect lower = upper.translated(0, row.height() / 2);
  EXPECT_TRUE(has(AppTheme::chipFill(), QRect(row.left(), row.top(), 50, row.height()))) << "no badge";
  EXPECT_EQ(darkest(upper), AppTheme::text().lightness()) << "the title line";
  EXPECT_EQ(darkest(lower), AppTheme::mutedText().lightness()) << "the second line, grey";
  EXPECT_EQ(darkest(QRect(row.right() - 30, row.top(), 30, row.height())), AppTheme::mutedText().lightness())
      << "the arrow";
  // A picture is written only when the variable names a directory, so ordinary runs leave no file
  // behind.
  if (const QString dir = qEnvironmentVariable("ZP_SCREENSHOT_DIR"); !dir.isEmpty())
    dialog->grab().save(dir + "/concept_search.png");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  ASSERT_TRUE(zptest::waitUntil([&] { return shownDialog<ConceptSearchDialog>() == nullptr; }));
  EXPECT_EQ(edit("conceptField")->text(), "#" + QString::number(comision_) + " - Comisión");
  ASSERT_TRUE(form->selectedConcept().has_value());
}

TEST_F(FacturacionForm, ANewClientSavedFromTheFormBecomesTheChosenClient) {
  // The client form needs a city to choose, so one is stored before either dialog opens.
  zptest::await(db().insertCity(City{"ASU", "Asunción"}));
  openForm();
  // Ana is chosen first, so the last checks show the new client replacing an earlier choice and
  // not just filling an empty field.
  typeClient("ana");
  click("addClientButton");
  auto* clientForm = waitDialog<ClientFormDialog>();
  ASSERT_NE(clientForm, nullptr);
  EXPECT_FALSE(clientForm->clickOutside());
  clientForm->findChild<QLineEdit*>("nombreapField")->setText("Carla Núñez");
  clientForm->findChild<QLineEdit*>("nrodocumentoField")->setText("999");
  clientForm->findChild<QLineEdit*>("direccionField")->setText("Calle 2");
  clientForm->findChild<QLineEdit*>("telefonoField")->setText("0981");
  clientForm->findChild<QLineEdit*>("emailField")->setText("carla@mail.py");
  auto* city = clientForm->findChild<QComboBox*>("ciudadCombo");
  // The cities reach the combo after the dialog has appeared, so the index can be looked up only
  // once the name is there.
  ASSERT_TRUE(zptest::waitUntil([&] { return city->findText("Asunción", Qt::MatchStartsWith) >= 0; }));
  const int asu = city->findText("Asunción", Qt::MatchStartsWith);
  city->setCurrentIndex(asu);
  // setCurrentIndex() does not emit activated, which Qt keeps for a user's choice, so it is sent
  // by hand.
  emit city->activated(asu);
  QTest::mouseClick(clientForm->findChild<QAbstractButton*>("saveButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return edit("clientField")->text() == "Carla Núñez - 999"; }));
  EXPECT_EQ(form->selectedClient()->nombreap, "Carla Núñez");
}

TEST_F(FacturacionForm, TheNarrowLayoutValidatesTheHiddenHeaderTab) {
  // The width is set before the form opens, so it starts in the layout with tabs.
  resizeWindow(420);
  openForm();
  EXPECT_FALSE(form->isWide());
  click("tabItemsButton");
  EXPECT_EQ(find<QPushButton>("tabItemsButton")->text(), "Ítems (0)");
  enterLine("Alquiler", "2", "10");
  EXPECT_EQ(find<QPushButton>("tabItemsButton")->text(), "Ítems (1)");
  // 2 x 10 plus 10 % is 22, shown in the bar's own total label.
  EXPECT_EQ(find<QLabel>("barTotalAmount")->text(), "N/A 22,00");
  // The save is pressed from the items tab, so the client error must be found while its field is
  // on the other tab.
  save();
  EXPECT_EQ(fieldError("clientField"), "Seleccione un cliente");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM facturacioncab").toInt(), 0);
}

TEST_F(FacturacionForm, CancelClosesWithoutWritingAndAClickOutsideClosesAfterLoading) {
  openForm();
  enterLine("Alquiler", "1", "1");
  click("cancelButton");
  ASSERT_TRUE(zptest::waitUntil([&] { return finished_->count() == 1; }));
  // Cancelling ends with Rejected, and the typed line is dropped without being stored.
  EXPECT_EQ(finished_->first().first().toInt(), int(QDialog::Rejected));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM facturacioncab").toInt(), 0);
  openForm();
  // Once loading is over and no save runs, a click outside is accepted, unlike during the save in
  // the first test.
  EXPECT_TRUE(form->clickOutside());
  EXPECT_EQ(saved_, 0);
}

}  // namespace
