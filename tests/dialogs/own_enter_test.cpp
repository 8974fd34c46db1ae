// Fields that give Enter a job of their own inside a form: a suggestion
// field chooses (and saves nothing), a search field of a dialog's list
// searches (and closes nothing), the next line of an invoice is added; and
// what a chosen suggestion shows.
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>

#include "clientes/facturacion_form_dialog.h"
#include "dialogs_fixture.h"
#include "inmuebles/owner_model.h"
#include "inmuebles/property_owner_dialogs.h"
#include "operaciones/operacion_form_dialog.h"
#include "operaciones/operacion_pickers.h"
#include "widgets/message_bar.h"
#include "widgets/suggestion_field.h"

namespace {

class OwnEnter : public dialogtest::Fixture {
 protected:
  // The two clients both match "ana", so a highlight can be moved between them, and the concept's
  // description is long enough to overflow its field. The form is returned once it has loaded;
  // nothing is chosen yet and it has no line.
  FacturacionFormDialog* openInvoice() {
    addClient("Ana María", "4321");
    addClient("Anabel Ruiz", "999");
    Concept c;
    c.descripcionCon = "Comisión inmobiliaria por la venta de la propiedad";
    c.impuesto = 10;
    zptest::await(db().insertConcept(c));
    auto* d = new FacturacionFormDialog(
        window(), std::nullopt, [] {}, QDate(2025, 3, 10));
    d->open();
    EXPECT_TRUE(zptest::waitUntil([d] { return !d->isLoading(); }));
    QCoreApplication::processEvents();
    return d;
  }
  qint64 invoices() { return scalar("SELECT COUNT(*) FROM facturacioncab"); }
};

TEST_F(OwnEnter, EnterInASuggestionFieldChoosesTheHighlightedEntryAndSavesNothing) {
  FacturacionFormDialog* form = openInvoice();
  QSignalSpy finished(form, &QDialog::finished);
  auto* client = findIn<SuggestionField>(form, "clientFieldBox");
  ASSERT_NE(client, nullptr);
  client->edit()->setFocus();
  QTest::keyClicks(client->edit(), "ana");
  // The order matters: the first entry is highlighted to begin with, so one Down below reaches
  // Anabel.
  ASSERT_EQ(client->shownSuggestions(), (QStringList{"Ana María - 4321", "Anabel Ruiz - 999"}));
  QTest::keyClick(client->edit(), Qt::Key_Down);  // the highlight moved: the second one
  QTest::keyClick(client->edit(), Qt::Key_Return);
  EXPECT_EQ(client->text(), "Anabel Ruiz - 999");
  EXPECT_TRUE(client->shownSuggestions().isEmpty());
  // The list closed, Enter has nothing to choose: it goes no further either.
  QTest::keyClick(client->edit(), Qt::Key_Return);
  // Without this a save wrongly started by Enter could still be queued, and the count of 0 would
  // prove nothing.
  settleWrites();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(finished.count(), 0);
  EXPECT_EQ(invoices(), 0);
  // No save ran (it would have asked for a line).
  MessageBar* bar = MessageBar::find(window());
  // The text after << is evaluated only when the check fails, and it can fail only with a bar that
  // exists, so a null bar is not dereferenced.
  EXPECT_TRUE(!bar || !bar->isShowing()) << bar->text().toStdString();
}

TEST_F(OwnEnter, AChosenConceptShowsFromItsStart) {
  FacturacionFormDialog* form = openInvoice();
  auto* conceptField = findIn<SuggestionField>(form, "conceptFieldBox");
  conceptField->edit()->setFocus();
  QTest::keyClicks(conceptField->edit(), "comis");
  QTest::keyClick(conceptField->edit(), Qt::Key_Return);
  ASSERT_TRUE(conceptField->text().startsWith("#1 - Comisión inmobiliaria"));
  // Too long for the field: its start is what shows.
  ASSERT_GT(conceptField->edit()->fontMetrics().horizontalAdvance(conceptField->text()),
            conceptField->edit()->width());
  // A QLineEdit scrolls to keep its cursor in view, so a cursor at 0 is what makes the start of an
  // overlong text visible.
  EXPECT_EQ(conceptField->edit()->cursorPosition(), 0);
  EXPECT_EQ(invoices(), 0);
}

TEST_F(OwnEnter, EnterInTheNextLinesFieldsAddsTheLineNotTheInvoice) {
  FacturacionFormDialog* form = openInvoice();
  auto* conceptField = findIn<SuggestionField>(form, "conceptFieldBox");
  conceptField->edit()->setFocus();
  QTest::keyClicks(conceptField->edit(), "comis");
  // This Enter only chooses the concept; the one in the price field below is the one under test.
  QTest::keyClick(conceptField->edit(), Qt::Key_Return);
  fill(form, "cantidadField", "2");
  fill(form, "precioField", "550");
  auto* price = findIn<QLineEdit>(form, "precioField");
  price->setFocus();
  QTest::keyClick(price, Qt::Key_Return);
  // Checked without waiting: the line is added while the key is handled, with no write to the
  // database.
  EXPECT_EQ(findIn<QTableWidget>(form, "detailsTable")->rowCount(), 1);
  EXPECT_TRUE(form->isVisible());
  settleWrites();
  EXPECT_EQ(invoices(), 0);
}

TEST_F(OwnEnter, EnterInAPickerChoosesTheFirstSuggestionUnlessMovedAndSavesNothing) {
  const qint64 ana = addClient("Ana Benítez", "1234567");
  const qint64 anabel = addClient("Anabel Ruiz", "7654321");
  auto* form = new OperacionFormDialog(window(), std::nullopt, [] {});
  form->open();
  ASSERT_TRUE(zptest::waitUntil([form] { return !form->isLoading(); }));
  QCoreApplication::processEvents();
  PickerField* client = form->clientField();
  struct Case {
    int downs;
    qint64 chosen;
  } cases[] = {{0, ana}, {1, anabel}};
  // Both rounds use the same form. With no Down the first suggestion, Ana, is taken; with one Down
  // it is Anabel. clear() drops the previous round's choice, which could otherwise pass for this
  // round's.
  for (const Case& c : cases) {
    client->clear();
    client->edit()->setFocus();
    QTest::keyClicks(client->edit(), "ana");
    ASSERT_TRUE(zptest::waitUntil([&] { return client->suggestionList()->isVisible(); }));
    // Unlike the invoice's suggestion field, the keys are sent to the picker's list here and not
    // to its line edit.
    for (int i = 0; i < c.downs; ++i) QTest::keyClick(client->suggestionList(), Qt::Key_Down);
    QTest::keyClick(client->suggestionList(), Qt::Key_Return);
    EXPECT_EQ(client->chosen(), c.chosen) << c.downs;
    EXPECT_EQ(client->edit()->cursorPosition(), 0);  // its text from the start
  }
  // The list closed: Enter in the field saves nothing.
  QTest::keyClick(client->edit(), Qt::Key_Return);
  settleWrites();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(client->error().isEmpty());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionescab"), 0);
}

TEST_F(OwnEnter, EnterInTheSearchFieldOfADialogsListSearchesAndClosesNothing) {
  for (const char* name : {"Juan Pérez", "María López"}) {
    Owner o;
    o.nombreapellidoPro = name;
    // The document number and the e-mail are derived from a hash of the name only to fill the
    // fields; no check below reads them.
    o.nrodocumentoPro = QString::number(qHash(QString(name)) % 100000);
    o.emailPro = QString::number(qHash(QString(name))) + "@x.py";
    zptest::await(db().insertOwner(o));
  }
  auto* picker = new PropertyOwnerSelectionDialog(window());
  QSignalSpy finished(picker, &QDialog::finished);
  picker->open();
  auto* list = picker->findChild<QListWidget*>("ownerList");
  // The owners load after the dialog opens. Both must be listed first, so that the drop to one row
  // below can only come from the search.
  ASSERT_TRUE(zptest::waitUntil([&] { return list && list->count() == 2; }));
  auto* search = findIn<QLineEdit>(picker, "ownerSearchField");
  search->setFocus();
  QTest::keyClicks(search, "juan");
  ASSERT_TRUE(zptest::waitUntil([&] { return list->count() == 1; }));
  QTest::keyClick(search, Qt::Key_Return);
  // Lets a close that Enter might have queued happen before the dialog is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(picker->isVisible());
  EXPECT_EQ(finished.count(), 0);
  // The one match left in the list must not be taken as the choice either.
  EXPECT_FALSE(picker->chosen().has_value());
  EXPECT_EQ(list->count(), 1);
}

}  // namespace
