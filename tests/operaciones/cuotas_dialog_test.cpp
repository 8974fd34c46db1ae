// The instalments dialog against a real database file: the plan, payment and
// reversal, the instalment form, deleting, and the failures of each.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "operaciones/cuota_dialogs.h"
#include "operaciones/cuota_rules.h"
#include "operaciones/cuotas_table.h"
#include "operaciones/operacion_cuotas_dialog.h"
#include "operaciones/recibo_cuota_pdf_generator.h"
#include "ops_fixture.h"
#include "support/pdf_readback.h"
#include "widgets/comprobante_preview_dialog.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

// Each test starts with one operation of 12 x 1000 and no instalments stored; addPlan or the
// dialog itself adds them. The number of times the dialog calls its caller back is kept in
// changed.
class CuotasDialog : public opstest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ana = addClient("Ana Benítez", "1234567");
    // 31 January is a base date whose next month lacks the day, so the first due date has to carry
    // over.
    op = addOperacion(ana, "Venta", "Cuotas", 12000, 12, 1000, {}, "31/01/2025");
  }
  // Returns after the first load, with pending events handled so that row buttons have their final
  // place before a test clicks them. The member is pointed at the new dialog; an earlier one has
  // to be closed by the test.
  OperacionCuotasDialog* openDialog() {
    auto row = zptest::await(db().getOperacionByCodigoCon(op));
    dialog = new OperacionCuotasDialog(window(), *row, [this] { ++changed; });
    dialog->open();
    EXPECT_TRUE(zptest::waitUntil([this] { return !dialog->isLoading(); }));
    QCoreApplication::processEvents();
    return dialog;
  }
  // Waits for the write a click starts and the reload after it.
  void written(const std::function<void()>& act) {
    // The spy is set up before the action, so a write that ends quickly is not missed. The wait
    // also asks for isBusy() to be over, because the signal alone does not mean the dialog takes
    // actions again.
    QSignalSpy writes(dialog, &OperacionCuotasDialog::writeFinished);
    act();
    ASSERT_TRUE(zptest::waitUntil([&] { return !writes.isEmpty() && !dialog->isBusy(); }));
  }
  // Fills in the plan form and presses its button, but does not wait for the write, since a
  // confirmation may come first. Callers wrap it in written() or wait themselves. An empty amount
  // leaves the one the form proposes.
  void generate(const QString& count, bool replace = true, const QString& amount = {}) {
    click(dialog, "generarButton");
    auto* plan = waitDialog<GenerarCuotasDialog>();
    ASSERT_NE(plan, nullptr);
    type(findIn<QLineEdit>(plan, "planCountField"), count);
    if (!amount.isEmpty()) type(findIn<QLineEdit>(plan, "planAmountField"), amount);
    // The checkbox is there just when instalments are already stored.
    if (auto* r = findIn<QCheckBox>(plan, "planReplace")) r->setChecked(replace);
    click(plan, "planGenerate");
  }
  // Writes straight to the database, past the dialog, so it is called before the dialog opens and
  // loads. The first is due on 03/03/2025 and the others on the 3rd of the following months.
  void addPlan(int count, qint64 firstNumber = 1) {
    zptest::await(db().insertBatchCuotas(
        CuotaRules::buildPlan(op, ana, count, 1000, QDate(2025, 1, 31), QDate(2025, 3, 3), firstNumber)));
  }
  // Rows count from 0, so row 0 is instalment 1 in a fresh plan. The buttons are found by their
  // place and not as widgets; the dialog gives the rectangle for the table and the cards alike.
  void clickRow(int row, const QString& id) {
    const QRect r = dialog->buttonRect(row, id);
    ASSERT_FALSE(r.isEmpty()) << id.toStdString();
    QTest::mouseClick(dialog->bodyViewport(), Qt::LeftButton, {}, r.center());
  }
  // Reads one column from the database and not from the dialog, in the order of the numbers. NULL
  // comes out as an empty string.
  QStringList column(const QString& key) {
    QStringList out;
    for (const QVariantMap& r :
         rows("SELECT * FROM opecuotas WHERE codigoCon = ? ORDER BY NroCuota, CuotaID", {op}))
      out << r.value(key).toString();
    return out;
  }

  qint64 ana = 0, op = 0;
  // Turns null when the dialog is deleted, so no test is left holding a dangling pointer.
  QPointer<OperacionCuotasDialog> dialog;
  int changed = 0;
};

TEST_F(CuotasDialog, EmptyOperationGeneratesAPlanOfTwelve) {
  openDialog();
  EXPECT_EQ(findIn<QLabel>(dialog, "dialogTitle")->text(), "Cuotas de Operación #" + QString::number(op));
  EXPECT_TRUE(findIn<QWidget>(dialog, "emptyState")->isVisible());
  EXPECT_FALSE(findIn<QPushButton>(dialog, "deleteAllButton")->isVisible());
  EXPECT_EQ(findIn<QLabel>(dialog, "totalCount")->text(), "0");
  EXPECT_EQ(findIn<QLabel>(dialog, "totalPaid")->text(), "0,00 USD");

  // The empty state has its own button, which leads to the same plan form as the one used in
  // generate().
  click(dialog, "generarNowButton");
  auto* plan = waitDialog<GenerarCuotasDialog>();
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(findIn<QLineEdit>(plan, "planCountField")->text(), "12");
  EXPECT_EQ(findIn<QLineEdit>(plan, "planAmountField")->text(), "1.000,00");
  EXPECT_EQ(findIn<QLineEdit>(plan, "planBaseField")->text(), "31/01/2025");
  EXPECT_EQ(findIn<QLineEdit>(plan, "planFirstDueField")->text(), "03/03/2025");  // the day carried over
  // With nothing stored there is nothing to replace, so the choice is not offered.
  EXPECT_EQ(findIn<QCheckBox>(plan, "planReplace"), nullptr);
  written([&] { click(plan, "planGenerate"); });
  EXPECT_EQ(message(), "Se han generado 12 cuotas exitosamente");
  EXPECT_EQ(messageKind(), MessageBar::Teal);
  EXPECT_EQ(changed, 1);
  // The rows are waited for separately: the write and its message do not by themselves prove that
  // the list has been filled again.
  ASSERT_TRUE(zptest::waitUntil([&] { return dialog->cuotas().size() == 12; }));
  const QStringList due = column("FechaVen");
  EXPECT_EQ(due.first(), "03/03/2025");
  // The twelfth is eleven months after 03/03/2025. The day carried over to the 3rd holds for the
  // whole plan and does not go back to the 31st.
  EXPECT_EQ(due.at(11), "03/02/2026");
  EXPECT_EQ(column("NroCuota").last(), "12");
  EXPECT_EQ(findIn<QLabel>(dialog, "totalAmount")->text(), "12.000,00 USD");
  EXPECT_EQ(findIn<QTableView>(dialog, "cuotasTable")->model()->index(2, 1).data().toString(),
            "Cuota 3 / 12");
}

// 600 is the largest count taken, so 601 is the first refused. Text that is no whole number, such
// as "12.0" or "doce", is treated as 0 and gets the same message.
TEST_F(CuotasDialog, PlanInputsAreCheckedAndBounded) {
  openDialog();
  struct Case {
    const char* count;
    const char* amount;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"0", "1.000,00", "La cantidad de cuotas debe ser mayor a 0"},
      {"12.0", "1.000,00", "La cantidad de cuotas debe ser mayor a 0"},
      {"doce", "1.000,00", "La cantidad de cuotas debe ser mayor a 0"},
      {"601", "1.000,00", "La cantidad de cuotas no puede superar 600"},
      {"12", "0", "El monto de la cuota debe ser mayor a 0"},
      {"12", "", "El monto de la cuota debe ser mayor a 0"},
  };
  click(dialog, "generarButton");
  auto* plan = waitDialog<GenerarCuotasDialog>();
  for (const Case& c : cases) {
    // Three cases in a row expect the same message, so the old one is cleared to prove that a new
    // one came.
    clearMessage();
    type(findIn<QLineEdit>(plan, "planCountField"), c.count);
    type(findIn<QLineEdit>(plan, "planAmountField"), c.amount);
    click(plan, "planGenerate");
    EXPECT_EQ(message(), c.message) << c.count << " / " << c.amount;
    // A refused plan leaves its form open, and the loop goes on using that one form.
    EXPECT_TRUE(plan->isVisible());
  }
  click(plan, "planCancel");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas"), 0);
  // "25.75" reads as 2575: every point separates thousands.
  generate("1", true, "25.75");
  ASSERT_TRUE(zptest::waitUntil([&] { return dialog->cuotas().size() == 1; }));
  EXPECT_EQ(column("MontoCuo"), QStringList{"2575"});
}

TEST_F(CuotasDialog, AppendNumbersAfterTheHighestAndReplaceAsksAboutPaidOnes) {
  addPlan(12);
  // Pays instalments 1 and 2, the ones the question about replacing has to count.
  execute(
      QString("UPDATE opecuotas SET FechaPay = '01/03/2025' WHERE codigoCon = %1 AND NroCuota <= 2").arg(op));
  openDialog();
  ASSERT_EQ(dialog->cuotas().size(), 12);
  // Appending asks no question, paid rows or not, since it removes nothing.
  written([&] { generate("3", false); });
  ASSERT_TRUE(zptest::waitUntil([&] { return dialog->cuotas().size() == 15; }));
  EXPECT_EQ(column("NroCuota").mid(12), (QStringList{"13", "14", "15"}));

  // Replacing names the paid ones first; "Cancelar" writes nothing.
  generate("3", true);
  // The question comes before the write, so generate() can't be wrapped in written() here; the
  // write starts with the accept button.
  auto* confirm = waitDialog<ConfirmDeleteDialog>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(findIn<QLabel>(confirm, "confirmDeleteMessage")->text().contains("2 cuotas pagadas"));
  click(confirm, "confirmDeleteCancel");
  // The twelve rows and the three appended ones are all still there.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas"), 15);

  generate("3", true);
  confirm = waitDialog<ConfirmDeleteDialog>();
  written([&] { click(confirm, "confirmDeleteAccept"); });
  ASSERT_TRUE(zptest::waitUntil([&] { return dialog->cuotas().size() == 3; }));
  // A replacing plan is numbered from 1 again and does not go on after 15.
  EXPECT_EQ(column("NroCuota"), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas WHERE FechaPay IS NOT NULL"), 0);
}

TEST_F(CuotasDialog, AReplaceThatFailsOnTheFifthInsertKeepsTheFormerPlan) {
  addPlan(12);
  // The ids are compared, not the numbers: a plan deleted and written again could show the same
  // numbers under new ids.
  const QStringList before = column("CuotaID");
  // Makes the fifth of six inserts fail, when the old rows are already due to be gone. ABORT
  // undoes just the failing statement in SQLite, so keeping the former plan takes a rollback of
  // the whole replace.
  execute(QString(
      "CREATE TRIGGER fail_fifth BEFORE INSERT ON opecuotas WHEN NEW.NroCuota = 5 AND NEW.MontoCuo = 7 "
      "BEGIN SELECT RAISE(ABORT, 'fallo en la quinta'); END"));
  openDialog();
  // No instalment is paid, so replacing goes ahead without a question.
  written([&] { generate("6", true, "7"); });
  EXPECT_EQ(message(), "Error al generar cuotas: fallo en la quinta");
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(column("CuotaID"), before);
  // A failure must give the buttons back, or the plan could not be tried again.
  EXPECT_TRUE(findIn<QPushButton>(dialog, "generarButton")->isEnabled());
}

TEST_F(CuotasDialog, PaymentAndItsReversal) {
  addPlan(3);
  openDialog();
  // Pins the day the dialog works with; the payment form proposes it as the payment date.
  dialog->setToday(QDate(2025, 3, 20));
  clickRow(0, "status");
  auto* pay = waitDialog<PagoCuotaDialog>();
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(pay->fechaPago(), "20/03/2025");
  auto* method = findIn<QComboBox>(pay, "payMethodCombo");
  // Chosen by the stored value and not by the shown text, which may differ.
  method->setCurrentIndex(method->findData("Transferencia"));
  // The blanks around the voucher are there to be trimmed: "A-1" is what gets stored.
  type(findIn<QLineEdit>(pay, "payVoucherField"), "  A-1 ");
  pay->setFechaPago(QDate(2025, 3, 18));
  written([&] { click(pay, "payConfirm"); });
  EXPECT_EQ(message(), "Pago registrado para la Cuota #1 (Transferencia)");
  EXPECT_EQ(messageKind(), MessageBar::Success);
  const db::Rows paid = rows("SELECT * FROM opecuotas WHERE NroCuota = 1");
  EXPECT_EQ(paid[0].value("FechaPay"), "18/03/2025");
  EXPECT_EQ(paid[0].value("MetodoPago"), "Transferencia");
  EXPECT_EQ(paid[0].value("NroComprobante"), "A-1");
  EXPECT_EQ(paid[0].value("MontoCuo").toDouble(), 1000);  // nothing else changed
  // The message comes before the reload is over, so the test waits for the row itself to show as
  // paid before it reads the totals.
  ASSERT_TRUE(zptest::waitUntil(
      [&] { return !dialog->isLoading() && CuotaRules::isPaid(dialog->cuotas().first()); }));
  EXPECT_EQ(findIn<QLabel>(dialog, "totalPaid")->text(), "1.000,00 USD");

  // The same button on a paid row opens the reversal instead of the payment.
  clickRow(0, "status");
  auto* revert = waitDialog<RevertirPagoDialog>();
  ASSERT_NE(revert, nullptr);
  EXPECT_EQ(findIn<QLabel>(revert, "revertDetails")->text(),
            "Fecha de pago: 18/03/2025\nMedio de pago: Transferencia\nComprobante N°: A-1");
  written([&] { click(revert, "revertConfirm"); });
  EXPECT_EQ(message(), "Cuota #1 marcada como Pendiente");
  const db::Rows reverted = rows("SELECT * FROM opecuotas WHERE NroCuota = 1");
  // The three payment columns go back to NULL, not to empty text.
  EXPECT_TRUE(reverted[0].value("FechaPay").isNull());
  EXPECT_TRUE(reverted[0].value("MetodoPago").isNull());
  EXPECT_TRUE(reverted[0].value("NroComprobante").isNull());
  // One call for the payment and one for its reversal.
  EXPECT_EQ(changed, 2);

  // Cancelling writes nothing; a payment of a row gone is a failure, not a success.
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  clickRow(1, "status");
  pay = waitDialog<PagoCuotaDialog>();
  click(pay, "payCancel");
  EXPECT_EQ(changed, 2);
  // Removed behind the dialog's back, so the row is still shown and can be clicked.
  execute(QString("DELETE FROM opecuotas WHERE NroCuota = 2"));
  clickRow(1, "status");
  pay = waitDialog<PagoCuotaDialog>();
  written([&] { click(pay, "payConfirm"); });
  // An UPDATE that matches no row is no error in SQL. The failure shows that the dialog tells such
  // a write from a real one, and the caller is not called.
  EXPECT_EQ(message(), "Error al registrar pago: la cuota ya no existe");
  EXPECT_EQ(changed, 2);
}

// A dialog left open past midnight judges its instalments on the new day: at
// the next check of its clock, at a reload, and when a payment or an
// instalment form opens (they start from the new day too).
TEST_F(CuotasDialog, ADialogLeftOpenPastMidnightJudgesOnTheNewDay) {
  addPlan(2);  // due 03/03/2025 and 03/04/2025
  QDate day(2025, 3, 3);
  openDialog();
  // The clock holds a reference to day, so the assignments below move the dialog's date without
  // touching it.
  dialog->setClock([&day] { return day; });
  // Reads the cell afresh at each call, so it gives the status as the model has it at that moment.
  auto statusOfFirst = [&] {
    return dialog->findChild<QTableView*>("cuotasTable")
        ->model()
        ->index(0, cuotastable::Estado)
        .data()
        .toString();
  };
  // Due on 03/03 and judged on 03/03: the due day itself is not overdue.
  EXPECT_EQ(statusOfFirst(), "PENDIENTE");

  day = QDate(2025, 3, 4);
  auto* timer = dialog->findChild<QTimer*>("dayTimer");
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  // The interval is in milliseconds, so a day change is noticed within a minute.
  EXPECT_LE(timer->interval(), 60000);
  // Sets off the timer's signal by name, so the test need not wait for the real interval.
  ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
  EXPECT_EQ(statusOfFirst(), "VENCIDO");
  EXPECT_EQ(dialog->today(), QDate(2025, 3, 4));

  day = QDate(2025, 3, 5);  // no check yet: the payment form still starts from the new day
  clickRow(1, "status");
  auto* pay = waitDialog<PagoCuotaDialog>();
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(pay->fechaPago(), "05/03/2025");
  click(pay, "payCancel");

  // The second instalment was due on 03/04, so this is the first day it counts as overdue.
  day = QDate(2025, 4, 4);  // a reload judges on the clock's day
  QSignalSpy loads(dialog, &OperacionCuotasDialog::loadFinished);
  click(dialog, "reloadButton");
  ASSERT_TRUE(zptest::waitUntil([&] { return !loads.isEmpty() && !dialog->isLoading(); }));
  EXPECT_EQ(
      dialog->findChild<QTableView*>("cuotasTable")->model()->index(1, cuotastable::Estado).data().toString(),
      "VENCIDO");

  day = QDate(2025, 4, 5);
  click(dialog, "newCuotaButton");
  auto* form = waitDialog<CuotaFormDialog>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(findIn<QLineEdit>(form, "cuotaDateField")->text(), "05/04/2025");
  form->reject();
}

// While a write runs, a row's status, edit and delete buttons do nothing (the
// row shown is the one from before the write: a second payment of an
// instalment being paid, say); once the write and its reload are done they
// act on the row as it now is.
TEST_F(CuotasDialog, RowActionsWaitWhileAWriteRuns) {
  addPlan(2);
  openDialog();
  // Gives the class name of a form that is open over the dialog, or an empty string. A failed
  // check then names the form that should not be there.
  auto anyShown = [&] {
    for (ModalDialog* d : dialog->findChildren<ModalDialog*>())
      if (d->isVisible()) return QString(d->metaObject()->className());
    return QString();
  };
  clickRow(0, "status");
  auto* pay = waitDialog<PagoCuotaDialog>();
  ASSERT_NE(pay, nullptr);
  QSignalSpy writes(dialog, &OperacionCuotasDialog::writeFinished);
  // Holds the write back so the busy state lasts long enough to be looked at. Until release() is
  // called, the payment can't finish.
  const auto release = holdDatabase();
  click(pay, "payConfirm");
  ASSERT_TRUE(dialog->isBusy());
  // The payment form closes as the write starts and does not wait for its result, so any form seen
  // in the loop below would come from the click.
  EXPECT_EQ(anyShown(), "");
  for (const char* id : {"status", "edit", "delete"}) {
    clickRow(0, id);
    EXPECT_EQ(anyShown(), "") << id;
  }
  release();
  ASSERT_TRUE(zptest::waitUntil([&] { return !writes.isEmpty() && !dialog->isBusy(); }));
  // The write and the reload are waited for separately, because the next click has to act on the
  // reloaded row.
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  // The test chose no method; this is the one the form offers first. It also shows that the held
  // payment was carried out.
  EXPECT_EQ(rows("SELECT * FROM opecuotas WHERE NroCuota = 1")[0].value("MetodoPago"), "Efectivo");
  clickRow(0, "status");
  EXPECT_NE(waitDialog<RevertirPagoDialog>(), nullptr);  // the row as it now is: paid
}

// The three rows are prepared before the dialog opens: 2 is paid with a method and a voucher, 3
// has a creation date that can't be read.
TEST_F(CuotasDialog, InstalmentFormNewAndEdit) {
  addPlan(3);
  execute(
      QString("UPDATE opecuotas SET FechaPay = '01/03/2025', MetodoPago = 'Efectivo', NroComprobante = '9' "
              "WHERE NroCuota = 2"));
  execute(QString("UPDATE opecuotas SET FechaCuo = 'hace mucho' WHERE NroCuota = 3"));
  openDialog();
  dialog->setToday(QDate(2025, 6, 1));

  click(dialog, "newCuotaButton");
  auto* form = waitDialog<CuotaFormDialog>();
  ASSERT_NE(form, nullptr);
  // One above the highest stored number. The due date proposed below is one month after the pinned
  // day, 01/06/2025.
  EXPECT_EQ(findIn<QLineEdit>(form, "cuotaNumberField")->text(), "4");
  EXPECT_EQ(findIn<QLineEdit>(form, "cuotaAmountField")->text(), "1.000,00");
  EXPECT_EQ(findIn<QLineEdit>(form, "cuotaDueField")->text(), "01/07/2025");
  // A refused save leaves the form open, so the same one is corrected and saved below.
  type(findIn<QLineEdit>(form, "cuotaNumberField"), "0");
  click(form, "cuotaSave");
  EXPECT_EQ(message(), "El número de cuota debe ser mayor a 0");
  type(findIn<QLineEdit>(form, "cuotaNumberField"), "4");
  type(findIn<QLineEdit>(form, "cuotaAmountField"), "25,75");
  findIn<QCheckBox>(form, "cuotaPaid")->setChecked(true);
  // Ticking the box fills in the dialog's day as the payment date.
  EXPECT_EQ(findIn<QLineEdit>(form, "cuotaPayDateField")->text(), "01/06/2025");
  QSignalSpy loads(dialog, &OperacionCuotasDialog::loadFinished);
  click(form, "cuotaSave");
  ASSERT_TRUE(zptest::waitUntil([&] { return !loads.isEmpty() && !dialog->isLoading(); }));
  EXPECT_EQ(message(), "Cuota guardada con éxito");
  const db::Rows fourth = rows("SELECT * FROM opecuotas WHERE NroCuota = 4");
  ASSERT_EQ(fourth.size(), 1);
  EXPECT_DOUBLE_EQ(fourth[0].value("MontoCuo").toDouble(), 25.75);
  EXPECT_EQ(fourth[0].value("FechaPay"), "01/06/2025");
  // This form recorded a date but no method, and the column stays NULL instead of taking the
  // payment form's proposal.
  EXPECT_TRUE(fourth[0].value("MetodoPago").isNull());

  // Clearing "paid" clears the date, the method and the voucher together.
  clickRow(1, "edit");
  form = waitDialog<CuotaFormDialog>();
  EXPECT_TRUE(findIn<QCheckBox>(form, "cuotaPaid")->isChecked());
  findIn<QCheckBox>(form, "cuotaPaid")->setChecked(false);
  // The spy still holds the load of the first save; without clearing it the wait below could end
  // at once.
  loads.clear();
  click(form, "cuotaSave");
  ASSERT_TRUE(zptest::waitUntil([&] { return !loads.isEmpty() && !dialog->isLoading(); }));
  EXPECT_EQ(message(), "Cuota actualizada");
  const db::Rows second = rows("SELECT * FROM opecuotas WHERE NroCuota = 2");
  EXPECT_TRUE(second[0].value("FechaPay").isNull());
  EXPECT_TRUE(second[0].value("MetodoPago").isNull());
  EXPECT_TRUE(second[0].value("NroComprobante").isNull());

  // A stored date that does not read stays as stored; a row gone is a failure shown.
  clickRow(2, "edit");
  form = waitDialog<CuotaFormDialog>();
  EXPECT_EQ(findIn<QLineEdit>(form, "cuotaDateField")->text(), "hace mucho");
  execute("DELETE FROM opecuotas WHERE NroCuota = 3");
  // The form's own signal is watched here, since a failed save brings no reload of the dialog to
  // wait for.
  QSignalSpy saves(form, &CuotaFormDialog::saveFinished);
  // Without holding the write, the button could be enabled again before the check that it is off.
  const auto release = holdDatabase();
  click(form, "cuotaSave");
  EXPECT_FALSE(findIn<QPushButton>(form, "cuotaSave")->isEnabled());  // while the write waits
  release();
  ASSERT_TRUE(zptest::waitUntil([&] { return !saves.isEmpty(); }));
  EXPECT_EQ(message(), "Error al guardar cuota: la cuota ya no existe");
  // The form stays open after the failure, so what was typed is not lost.
  EXPECT_TRUE(form->isVisible());
  form->reject();
}

// Amounts whose binary form lies just below a half: the table, the receipt's
// figure, its words and its QR code round them alike, by their decimal digits.
TEST_F(CuotasDialog, ATypedAmountReadsAlikeInTheTableTheReceiptItsWordsAndItsQr) {
  // As a double 2.675 is about 2.67499999999999982, so plain rounding would show 2,67 where 2,68
  // is expected.
  const struct {
    const char* typed;
    const char* shown;
    const char* words;
  } cases[] = {{"1,005", "1,01", "DÓLARES AMERICANOS UN CON 01/100"},
               {"0,285", "0,29", "DÓLARES AMERICANOS CERO CON 29/100"},
               {"2,675", "2,68", "DÓLARES AMERICANOS DOS CON 68/100"}};
  openDialog();
  for (const auto& c : cases) {
    QSignalSpy loads(dialog, &OperacionCuotasDialog::loadFinished);
    click(dialog, "newCuotaButton");
    auto* form = waitDialog<CuotaFormDialog>();
    ASSERT_NE(form, nullptr);
    // Just the amount is typed; the form proposes the number. The three rows are therefore
    // numbered 1 to 3 in the order of the cases, which lets the loop below match row r with case
    // r.
    type(findIn<QLineEdit>(form, "cuotaAmountField"), c.typed);
    click(form, "cuotaSave");
    ASSERT_TRUE(zptest::waitUntil([&] { return !loads.isEmpty() && !dialog->isLoading(); }));
  }
  const auto* table = findIn<QTableView>(dialog, "cuotasTable");
  ASSERT_EQ(table->model()->rowCount(), 3);
  // The total is the sum of the rows as shown: 1,01 + 0,29 + 2,68, not 3,965.
  EXPECT_EQ(findIn<QLabel>(dialog, "totalAmount")->text(), "3,98 USD");
  // No instalment is paid, so what is pending equals the total.
  EXPECT_EQ(findIn<QLabel>(dialog, "totalPending")->text(), "3,98 USD");
  const QVariantMap operacion = *zptest::await(db().getOperacionByCodigoCon(op));
  for (int r = 0; r < 3; ++r) {
    const auto& c = cases[r];
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(table->model()->index(r, cuotastable::Monto).data().toString(), QString(c.shown) + " USD");
    const QVariantMap cuota = dialog->cuotas().at(r);
    const QString path = pdftest::writeTemp(zptest::await(ReciboCuotaPdfGenerator::generatePdfBytes(
        cuota, ComprobantePdfPreviewDialog::pageFormat(), "es", operacion, 12)));
    // Line breaks become single spaces, so words that wrap on the receipt are still found.
    const QString text = pdftest::pdftotext(path).simplified();
    EXPECT_TRUE(text.contains(QString(c.shown) + " USD")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.words))) << text.toStdString();
    const QString qr = pdftest::barcodes(path, 1).filter("QR-Code:").join(" ; ");
    // The amount stands between other fields of this QR text, so both bars are matched; a longer
    // figure such as "1,010" would not pass.
    EXPECT_TRUE(qr.contains("|MONTO:USD " + QString(c.shown) + "|")) << qr.toStdString();
  }
}

TEST_F(CuotasDialog, DeleteOneAndAllAndAFailedLoadKeepsTheWritesOff) {
  addPlan(2);
  openDialog();
  clickRow(0, "delete");
  auto* confirm = waitDialog<ConfirmDeleteDialog>();
  EXPECT_EQ(findIn<QLabel>(confirm, "confirmDeleteMessage")->text(),
            "¿Está seguro de que desea eliminar la cuota #1?");
  written([&] { click(confirm, "confirmDeleteAccept"); });
  EXPECT_EQ(message(), "Cuota #1 eliminada");
  ASSERT_TRUE(zptest::waitUntil([&] { return dialog->cuotas().size() == 1; }));
  click(dialog, "deleteAllButton");
  confirm = waitDialog<ConfirmDeleteDialog>();
  // The confirmation is shared by both deletes, and the wider one names itself on its button.
  EXPECT_EQ(findIn<QPushButton>(confirm, "confirmDeleteAccept")->text(), "Eliminar Todo");
  written([&] { click(confirm, "confirmDeleteAccept"); });
  EXPECT_EQ(message(), "Todas las cuotas han sido eliminadas");
  EXPECT_EQ(changed, 2);
  ASSERT_TRUE(zptest::waitUntil([&] { return dialog->cuotas().isEmpty() && !dialog->isLoading(); }));
  // The first dialog is closed before another is opened on the same operation.
  dialog->reject();

  // With the table renamed the load's query fails, while the table can be put back intact for the
  // retry.
  execute("ALTER TABLE opecuotas RENAME TO opecuotas_away");
  auto row = zptest::await(db().getOperacionByCodigoCon(op));
  dialog = new OperacionCuotasDialog(window(), *row, [this] { ++changed; });
  dialog->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return dialog->loadFailed(); }));
  // After a failed load the dialog knows neither the highest number nor which instalments are
  // paid, and both matter for a new plan or instalment.
  EXPECT_FALSE(findIn<QPushButton>(dialog, "generarButton")->isEnabled());
  EXPECT_FALSE(findIn<QPushButton>(dialog, "newCuotaButton")->isEnabled());
  EXPECT_TRUE(message().startsWith("Error al cargar las cuotas: "));
  execute("ALTER TABLE opecuotas_away RENAME TO opecuotas");
  QSignalSpy loads(dialog, &OperacionCuotasDialog::loadFinished);
  // The reload button has to keep working after a failure, since it is the way back to the other
  // buttons.
  click(dialog, "reloadButton");
  ASSERT_TRUE(zptest::waitUntil([&] { return !loads.isEmpty() && !dialog->isLoading(); }));
  EXPECT_TRUE(findIn<QPushButton>(dialog, "generarButton")->isEnabled());
}

// A failed load shows its error where the rows go: neither "no instalments"
// nor the rows of an earlier load, whose actions would act on what may have
// changed. A load that succeeds brings the rows back.
TEST_F(CuotasDialog, AFailedLoadShowsItsErrorInPlaceOfTheRows) {
  // Names the first of the four pages that is visible, or gives an empty string if none is. A page
  // the dialog has not created counts as not shown.
  auto shownPage = [&] {
    for (const char* name : {"loadErrorState", "emptyState", "cuotasTable", "loadingIndicator"})
      if (auto* w = dialog->findChild<QWidget*>(name); w && w->isVisible()) return QString(name);
    return QString();
  };
  // loadFinished is sent after a failed load too, so the same helper serves both outcomes.
  auto reload = [&] {
    QSignalSpy loads(dialog, &OperacionCuotasDialog::loadFinished);
    click(dialog, "reloadButton");
    ASSERT_TRUE(zptest::waitUntil([&] { return !loads.isEmpty() && !dialog->isLoading(); }));
  };
  // Once with no instalments and once with two, because the error page has to take the place of
  // the empty state as well as of the table.
  for (const int planned : {0, 2}) {
    SCOPED_TRACE(planned);
    // Clears what the round before left, so the number of rows is exactly the planned one.
    execute("DELETE FROM opecuotas");
    if (planned) addPlan(planned);
    openDialog();
    EXPECT_EQ(shownPage(), planned ? "cuotasTable" : "emptyState");
    execute("ALTER TABLE opecuotas RENAME TO opecuotas_away");
    reload();
    EXPECT_TRUE(dialog->loadFailed());
    EXPECT_EQ(shownPage(), "loadErrorState");
    EXPECT_TRUE(findIn<QLabel>(dialog, "loadError")->text().startsWith("Error al cargar las cuotas: "))
        << findIn<QLabel>(dialog, "loadError")->text().toStdString();
    // The page and the message bar give the same text.
    EXPECT_EQ(findIn<QLabel>(dialog, "loadError")->text(), message());
    execute("ALTER TABLE opecuotas_away RENAME TO opecuotas");
    reload();
    EXPECT_EQ(shownPage(), planned ? "cuotasTable" : "emptyState");
    dialog->reject();
  }
}

// The deletes, a plan and the instalment form tell the caller once the rows
// are reloaded, and show their message then; a payment tells it at once.
TEST_F(CuotasDialog, TheCallerIsToldWhenTheReloadedRowsShow) {
  addPlan(2);
  // What the dialog looks like at the very moment it calls back: the number of rows and whether it
  // is still loading.
  struct Seen {
    qsizetype rows;
    bool loading;
  };
  QList<Seen> seen;
  auto row = zptest::await(db().getOperacionByCodigoCon(op));
  // Built here and not through openDialog(), because the callback has to record the dialog's state
  // instead of counting calls.
  dialog = new OperacionCuotasDialog(window(), *row, [&] {
    seen << Seen{dialog->cuotas().size(), dialog->isLoading()};
  });
  dialog->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  // Expects exactly one call since the last check, made with the reloaded rows in place, then
  // clears the record for the next action. An ASSERT in it leaves just this lambda.
  auto expectSeen = [&](qsizetype rows, const QString& text) {
    ASSERT_TRUE(zptest::waitUntil([&] { return !seen.isEmpty() && !dialog->isBusy(); }));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].rows, rows) << text.toStdString();
    EXPECT_FALSE(seen[0].loading) << text.toStdString();
    EXPECT_EQ(message(), text);
    seen.clear();
  };

  // Two rows stored and three appended make the five expected. The later steps build on that: 4
  // after one delete, 5 after a new instalment, 0 at the end.
  generate("3", false);
  expectSeen(5, "Se han generado 3 cuotas exitosamente");

  clickRow(0, "delete");
  click(waitDialog<ConfirmDeleteDialog>(), "confirmDeleteAccept");
  expectSeen(4, "Cuota #1 eliminada");

  click(dialog, "newCuotaButton");
  auto* form = waitDialog<CuotaFormDialog>();
  ASSERT_NE(form, nullptr);
  click(form, "cuotaSave");
  expectSeen(5, "Cuota guardada con éxito");

  click(dialog, "deleteAllButton");
  click(waitDialog<ConfirmDeleteDialog>(), "confirmDeleteAccept");
  expectSeen(0, "Todas las cuotas han sido eliminadas");
}

TEST_F(CuotasDialog, EveryHeadingShowsWholeAndTheColumnsFillTheTable) {
  addPlan(12);
  // A wide and a narrower window, both wide enough for the table to be shown instead of the cards.
  for (const int width : {1280, 900}) {
    SCOPED_TRACE(width);
    // Resized before the dialog opens, so the columns are laid out for this width from the start.
    window()->resize(width, 860);
    QCoreApplication::processEvents();
    openDialog();
    auto* table = findIn<QTableView>(dialog, "cuotasTable");
    ASSERT_TRUE(table->isVisible());
    QHeaderView* header = table->horizontalHeader();
    int total = 0;
    for (int c = 0; c < table->model()->columnCount(); ++c) {
      const QString heading = table->model()->headerData(c, Qt::Horizontal).toString();
      // What the heading row's style needs to draw the heading whole.
      EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << heading.toStdString();
      total += header->sectionSize(c);
    }
    // Sharing the width out in whole pixels can lose a little in each column, so a shortfall of up
    // to one pixel per column is allowed.
    EXPECT_GE(total, table->viewport()->width() - table->model()->columnCount());
    dialog->reject();
    // Deletes the closed dialog now, so the next round does not work beside the former one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(CuotasDialog, NarrowWindowShowsCardsThatPayAndPrint) {
  addPlan(3);
  // The narrow width is set before opening, and the dialog then shows its instalments as cards.
  window()->resize(420, 860);
  QCoreApplication::processEvents();
  openDialog();
  auto* cards = findIn<QListView>(dialog, "cuotasCards");
  ASSERT_NE(cards, nullptr);
  EXPECT_TRUE(cards->isVisible());
  ASSERT_EQ(cards->model()->rowCount(), 3);
  EXPECT_TRUE(findIn<QLabel>(dialog, "totalCount")->isVisible());
  // The same helper as for the table: the dialog gives the button's place on the card. Row 1 is
  // instalment 2.
  clickRow(1, "status");
  auto* pay = waitDialog<PagoCuotaDialog>();
  ASSERT_NE(pay, nullptr);
  written([&] { click(pay, "payConfirm"); });
  // No method was chosen, so the payment goes through with the one the form proposes.
  EXPECT_EQ(message(), "Pago registrado para la Cuota #2 (Efectivo)");
}

}  // namespace
