// The list pattern, driven through the client list against a real SQLite
// file: sorting, searching, the two bodies, deleting, the form's result, the
// report and the failures.
#include "ciudades/city_choice_field.h"
#include "clientes/client_cuenta_corriente_dialog.h"
#include "clientes/client_form_dialog.h"
#include "clientes/client_list_view.h"
#include "engine/channels.h"
#include "locale_provider.h"
#include "reference_fixture.h"
#include "widgets/confirm_delete_dialog.h"

#include <poppler-qt6.h>

#include <QLineEdit>
#include <QStackedWidget>

namespace {

using reftest::barText;
using reftest::bodyState;
using reftest::clickHeading;
using reftest::clickRowButton;
using reftest::reloadAfter;
using reftest::search;

class ClientListTest : public reftest::DatabaseTest {
 protected:
  // Inserts a client and returns the id given by the store. The document number and the address
  // are built from the name, so for "Ana" they are "D-Ana" and "C-Ana". Searches look at those
  // fields as well, which matters when choosing names and search texts.
  qint64 add(const QString& name, const QString& email, const QString& city = "Asunción",
             const QString& phone = "0981") {
    Client c;
    c.nombreap = name;
    c.nrodocumento = "D-" + name.left(3);
    c.direccion = "C-" + name;
    c.ciudad = city;
    c.telefono = phone;
    c.email = email;
    return zptest::await(db().insertClient(c));
  }
  // Clients with ids 1..10; names chosen for the sort cases.
  void addTen() {
    const QStringList names{"carlos", "Beatriz", "Zoe", "ana", "Ángel", "david", "Elena", "fabio", "Gustavo", "Zulma"};
    for (int i = 0; i < names.size(); ++i) add(names[i], QString("c%1@x.py").arg(i + 1), "Asunción", QString("09%1").arg(i));
  }
  QStringList shownNames() const {
    QStringList out;
    for (const Client& c : view->shownRecords()) out << c.nombreap;
    return out;
  }
  QList<qint64> shownIds() const {
    QList<qint64> out;
    // A row without an id shows up as -1 in the comparison instead of reading an empty optional.
    for (const Client& c : view->shownRecords()) out << c.id.value_or(-1);
    return out;
  }
  // Returns nullptr when no confirmation is open, which the tests use to wait for it to close.
  ConfirmDeleteDialog* confirmation() { return view->findChild<ConfirmDeleteDialog*>(); }

  // Set by each test when it opens the list. The helpers above that read rows or dialogs go
  // through it, so they may be called only after that.
  ClientListView* view = nullptr;
};

TEST_F(ClientListTest, SortsByTheColumnsKeyAndKeepsTheSortThroughSearches) {
  addTen();
  view = openInWindow<ClientListView>();
  ASSERT_EQ(bodyState(view), "table");
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));  // the store's order until a heading is clicked

  clickHeading(view, 0);  // ID ascending, as numbers: 9 before 10
  // Ascending order by id equals the order in which the store delivered the rows, so only this
  // second click shows that the heading sorts at all.
  clickHeading(view, 0);  // and descending
  EXPECT_EQ(view->sortOrder(), Qt::DescendingOrder);
  EXPECT_EQ(shownIds(), (QList<qint64>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

  clickHeading(view, 1);  // a new column starts ascending; case ignored, accented letters after z
  EXPECT_EQ(view->sortColumn(), 1);
  EXPECT_EQ(view->sortOrder(), Qt::AscendingOrder);
  EXPECT_EQ(shownNames(), (QStringList{"ana", "Beatriz", "carlos", "david", "Elena", "fabio", "Gustavo", "Zoe",
                                       "Zulma", "Ángel"}));

  clickHeading(view, 6);  // "Opciones" sorts nothing
  EXPECT_EQ(view->sortColumn(), 1);

  clickHeading(view, 1);  // descending, then a search keeps that order
  search(view, "z");
  // The letter is found at the start of "Zulma" and "Zoe" and at the end of "Beatriz", whatever
  // its case. The rows are loaded anew by the search and still come in descending order.
  EXPECT_EQ(shownNames(), (QStringList{"Zulma", "Zoe", "Beatriz"}));
  EXPECT_EQ(view->searchText(), "z");
}

TEST_F(ClientListTest, SearchTextIsPassedAsTypedBlanksAndPercentIncluded) {
  add("Ana Paz", "a@x.py");
  add("Luis", "l@x.py", "Luque");
  add("Rosa", "r@x.py", "Villarrica", "0971 555");  // the phone, not shown, is searched too
  view = openInWindow<ClientListView>();

  search(view, " ");  // blanks are searched literally: rows that hold one
  // "Ana Paz" has a blank in the name and Rosa one in the phone "0971 555". Luis has none in any
  // field, so his row would appear if the blank were trimmed away to an empty search.
  EXPECT_EQ(shownNames(), (QStringList{"Ana Paz", "Rosa"}));
  search(view, "%");
  // No client holds a percent sign, yet all three rows match: in the query it stands for any text.
  EXPECT_EQ(shownNames().size(), 3);
  search(view, "555");
  EXPECT_EQ(shownNames(), QStringList{"Rosa"});
  search(view, "nadie");
  EXPECT_EQ(bodyState(view), "empty");
  EXPECT_EQ(view->findChild<QLabel*>("emptyText")->text(),
            "No hay clientes registrados o no se encontraron resultados.");
}

TEST_F(ClientListTest, ClearButtonShowsOnlyAfterASearchAndBringsEveryRowBack) {
  add("Ana", "a@x.py");
  add("Luis", "l@x.py");
  view = openInWindow<ClientListView>();
  auto* field = view->findChild<QLineEdit*>("searchField");
  auto* clear = view->findChild<QWidget*>("clearSearchButton");
  ASSERT_NE(clear, nullptr);
  QTest::keyClicks(field, "Ana");  // typing alone neither loads nor shows the button
  EXPECT_FALSE(view->isLoading());
  EXPECT_FALSE(clear->isVisible());
  // Enter is what starts the search; only then do the rows narrow to one and the clear button
  // appear.
  reloadAfter(view, [&] { QTest::keyClick(field, Qt::Key_Return); });
  EXPECT_TRUE(clear->isVisible());
  EXPECT_EQ(shownNames(), QStringList{"Ana"});
  // Clearing does three things at once: it empties the field, drops the search in force and loads
  // all rows again. The checks below take them one by one.
  reloadAfter(view, [&] { QTest::mouseClick(clear, Qt::LeftButton); });
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(view->searchText(), "");
  EXPECT_EQ(shownNames().size(), 2);
  EXPECT_FALSE(clear->isVisible());
}

TEST_F(ClientListTest, CrossingWidth768SwitchesTableAndCardsKeepingRowsSearchAndSort) {
  addTen();
  view = openInWindow<ClientListView>(1200);
  // Two clicks give the names in descending order, which differs from the state of a fresh list. A
  // sort lost while switching bodies would therefore be noticed.
  clickHeading(view, 1);
  clickHeading(view, 1);
  search(view, "a");
  const QStringList before = shownNames();
  // 767 is the widest window that shows cards and 768 the narrowest that shows the table, so the
  // two resizes test both sides of the limit.
  resizeWindow(view, 767);
  EXPECT_EQ(bodyState(view), "cards");
  EXPECT_EQ(shownNames(), before);
  EXPECT_EQ(view->searchText(), "a");
  EXPECT_EQ(view->sortOrder(), Qt::DescendingOrder);
  // The cards are painted in the same order: the first card is the first row.
  auto* cards = view->findChild<QListView*>("cardList");
  EXPECT_EQ(cards->model()->rowCount(), before.size());
  // Asks the card list itself which item lies under the middle of the first row's open area, so
  // the painted order is compared and not only the data behind it.
  EXPECT_EQ(cards->indexAt(view->buttonRect(0, "open").center()).row(), 0);
  resizeWindow(view, 768);
  EXPECT_EQ(bodyState(view), "table");
  EXPECT_EQ(shownNames(), before);
}

TEST_F(ClientListTest, CancelOrClickOutsideTheConfirmationLeavesTheRow) {
  add("Ana", "a@x.py");
  add("Luis", "l@x.py");
  view = openInWindow<ClientListView>();
  // The first pass closes the confirmation with its cancel button, the second by a click outside
  // it. Both must leave the list and the table with two clients.
  for (bool outside : {false, true}) {
    clickRowButton(view, 0, "delete");
    ConfirmDeleteDialog* dialog = confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("confirmDeleteMessage")->text(),
              "¿Estás seguro de que quieres eliminar este cliente?");
    if (outside) {
      EXPECT_TRUE(dialog->clickOutside());
    } else {
      QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    }
    // The dialog may outlive the click for a moment. Without this wait the second pass could pick
    // up the confirmation that is just closing.
    ASSERT_TRUE(zptest::waitUntil([&] { return confirmation() == nullptr; }));
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(zptest::await(db().getClients()).size(), 2);
    EXPECT_EQ(shownNames().size(), 2);
  }
}

TEST_F(ClientListTest, ConfirmedDeleteReloadsAndTheLastRowLeavesTheEmptyText) {
  add("Ana", "a@x.py");
  view = openInWindow<ClientListView>();
  clickRowButton(view, 0, "delete");
  QTest::mouseClick(confirmation()->confirmButton(), Qt::LeftButton);
  // Both conditions are needed. Just after the click the list may not be loading yet, so an idle
  // list alone would not prove that the delete and the reload are over.
  ASSERT_TRUE(zptest::waitUntil([&] { return !view->isLoading() && shownNames().isEmpty(); }));
  EXPECT_EQ(barText(view), "Cliente eliminado correctamente");
  EXPECT_EQ(reftest::barKind(view), MessageBar::Standard);
  EXPECT_EQ(bodyState(view), "empty");
  EXPECT_TRUE(zptest::await(db().getClients()).isEmpty());
}

TEST_F(ClientListTest, ClosingTheFormWithoutSavingDoesNotReloadSavingDoes) {
  add("Ana", "a@x.py");
  execute("INSERT INTO cities (codigociu, descripcionciu) VALUES ('ASU', 'Asunción')");
  view = openInWindow<ClientListView>();
  // One spy covers the whole test: it must count no load after the two closings and exactly one
  // after the save.
  QSignalSpy loads(view, &reflist::ReferenceListBase::loadFinished);
  // Pass 0 uses the cancel button and pass 1 a click outside the form; neither may start a load.
  for (int how = 0; how < 2; ++how) {
    QTest::mouseClick(view->findChild<QPushButton*>("newButton"), Qt::LeftButton);
    auto* form = view->findChild<ClientFormDialog*>();
    ASSERT_NE(form, nullptr);
    if (how == 0) QTest::mouseClick(form->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    if (how == 1) form->clickOutside();
    ASSERT_TRUE(zptest::waitUntil([&] { return view->findChild<ClientFormDialog*>() == nullptr; }));
    EXPECT_FALSE(view->isLoading());
  }
  EXPECT_EQ(loads.count(), 0);

  clickRowButton(view, 0, "edit");
  auto* form = view->findChild<ClientFormDialog*>();
  ASSERT_NE(form, nullptr);
  // The client's city is settled against the entries as they arrive, so the save is not clicked
  // before that load has ended.
  ASSERT_TRUE(zptest::waitUntil([&] { return !form->cityField()->isLoading(); }));
  form->findChild<QLineEdit*>("nombreapField")->setText("Ana María");
  QTest::mouseClick(form->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() == 1; }));
  EXPECT_EQ(shownNames(), QStringList{"Ana María"});
  EXPECT_EQ(barText(view), "Cliente modificado correctamente");
}

// The print service is faked: it records the job and answers as told.
class ClientReportTest : public ClientListTest {
 protected:
  // A member of the fixture, so the fake is in place before the test opens its list and stays
  // until the test ends.
  zptest::FakeChannel printing{engine::channels::kPrinting};
};

TEST_F(ClientReportTest, PrintsTheRowsShownInTheirOrderAsJobDocument) {
  addTen();
  // The answer is prepared before the button is clicked, so the job finds it waiting.
  printing.answerValue(engine::channels::kPrint, true);
  view = openInWindow<ClientListView>();
  clickHeading(view, 1);
  clickHeading(view, 1);  // names descending
  search(view, "a");
  // Made before the click, so a print that finishes at once is not missed.
  QSignalSpy printed(view, &reflist::ReferenceListBase::printFinished);
  QTest::mouseClick(view->findChild<QPushButton*>("printButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return !printed.isEmpty(); }));
  const auto calls = printing.callsOf(engine::channels::kPrint);
  // The report goes out as one job, however many rows it holds.
  ASSERT_EQ(calls.size(), 1u);
  const QVariantMap args = calls[0].arguments.toMap();
  EXPECT_EQ(args.value(engine::channels::kName).toString(), "Document");

  // The bytes handed to the print service are read back as a PDF, so the test checks the finished
  // document and not the data it was made from.
  std::unique_ptr<Poppler::Document> doc =
      Poppler::Document::loadFromData(args.value(engine::channels::kBytes).toByteArray());
  ASSERT_TRUE(doc);
  const QString text = doc->page(0)->text(QRectF());
  // Moves past each piece found, so the next search starts behind it. The title, the headings and
  // the names must therefore appear in exactly this order; searching from the start each time
  // would accept them in any order.
  qsizetype at = 0;
  QStringList expected{"Reporte de Clientes", "ID", "Nombre y Apellido", "Dirección", "Ciudad", "Email"};
  // Taken from the screen after sorting and searching, so the report is held to the rows shown and
  // not to the order of the table.
  expected << shownNames();
  for (const QString& piece : expected) {
    // A missing or misplaced piece gives -1, and the failure then prints that piece together with
    // the whole text of the page.
    const qsizetype found = text.indexOf(piece, at);
    ASSERT_GE(found, 0) << piece.toStdString() << "\n" << text.toStdString();
    at = found + piece.size();
  }
  EXPECT_FALSE(text.contains("Nro Documento"));  // the report has its own columns
}

TEST_F(ClientReportTest, AnEmptyListShowsTheEmptyReportMessageAndPrintsNothing) {
  view = openInWindow<ClientListView>();
  EXPECT_EQ(bodyState(view), "empty");
  // The message is checked right after the click, with no waiting: an empty list is turned away
  // before any print job is made, and the fake records no call.
  QTest::mouseClick(view->findChild<QPushButton*>("printButton"), Qt::LeftButton);
  EXPECT_EQ(barText(view), "No hay clientes para generar el reporte.");
  EXPECT_TRUE(printing.calls().empty());
}

TEST_F(ClientReportTest, AFailedPrintShowsTheErrorInRed) {
  add("Ana", "a@x.py");
  printing.answerError(engine::channels::kPrint, "printer", "La impresora no responde");
  view = openInWindow<ClientListView>();
  QSignalSpy printed(view, &reflist::ReferenceListBase::printFinished);
  QTest::mouseClick(view->findChild<QPushButton*>("printButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return !printed.isEmpty(); }));
  // Only the part that comes from the print service is compared; the bar's text is printed when it
  // is missing.
  EXPECT_TRUE(barText(view).contains("La impresora no responde")) << barText(view).toStdString();
  EXPECT_EQ(reftest::barKind(view), MessageBar::Failure);
}

TEST_F(ClientListTest, AFailedSearchShowsTheErrorInPlaceOfTheRowsItDoesNotKnow) {
  add("Ana", "a@x.py");
  view = openInWindow<ClientListView>();
  // Renaming the table while the list is open makes its next query fail with SQLite's own message,
  // "no such table".
  execute("ALTER TABLE clients RENAME TO clients_gone");
  search(view, "x");
  EXPECT_TRUE(barText(view).contains("no such table")) << barText(view).toStdString();
  EXPECT_EQ(reftest::barKind(view), MessageBar::Failure);
  // The rows of the search before do not answer this one.
  EXPECT_EQ(bodyState(view), "error");
  EXPECT_EQ(shownNames(), QStringList());
  // The failed search has left no rows, so printing gives the same message as an empty list and
  // cannot send the rows of the earlier load.
  QTest::mouseClick(view->findChild<QPushButton*>("printButton"), Qt::LeftButton);
  EXPECT_EQ(barText(view), "No hay clientes para generar el reporte.");
}

TEST_F(ClientListTest, AFailedDeleteShowsTheErrorInRedAndNothingFollows) {
  add("Ana", "a@x.py");
  view = openInWindow<ClientListView>();
  // The confirmation is opened while the table still exists. Renaming it afterwards makes the
  // delete itself fail, and not an earlier load.
  clickRowButton(view, 0, "delete");
  execute("ALTER TABLE clients RENAME TO clients_gone");
  // Started after the first load, so any count would mean a reload following the failed delete.
  QSignalSpy loads(view, &reflist::ReferenceListBase::loadFinished);
  QTest::mouseClick(confirmation()->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return barText(view).contains("no such table"); }));
  EXPECT_EQ(reftest::barKind(view), MessageBar::Failure);
  EXPECT_EQ(loads.count(), 0);
  EXPECT_FALSE(view->isLoading());
}

TEST_F(ClientListTest, TheAccountStatementActionOpensTheClientsStatement) {
  add("Ana", "a@x.py");
  view = openInWindow<ClientListView>();
  // A closed statement may remain as a hidden child of the list, so the visible one is looked for
  // among all of them. The return type is spelled out because the lambda returns both a dialog
  // pointer and nullptr, whose types differ.
  auto statementShown = [&]() -> ClientCuentaCorrienteDialog* {
    for (auto* d : view->findChildren<ClientCuentaCorrienteDialog*>())
      if (d->isVisible()) return d;
    return nullptr;
  };
  clickRowButton(view, 0, "cuentaCorriente");
  ASSERT_TRUE(zptest::waitUntil([&] { return statementShown() != nullptr; }));
  ClientCuentaCorrienteDialog* statement = statementShown();
  EXPECT_EQ(statement->findChild<QLabel*>("cuentaTitle")->text(), "Cuenta Corriente: Ana");
  // The statement loads its contents after it has opened; the test lets that finish before closing
  // it.
  ASSERT_TRUE(zptest::waitUntil([&] { return !statement->isLoading(); }));
  EXPECT_TRUE(statement->clickOutside());
  ASSERT_TRUE(zptest::waitUntil([&] { return statementShown() == nullptr; }));
  // 500 is below the limit of 768, so the same action is now reached through a card.
  resizeWindow(view, 500);
  clickRowButton(view, 0, "cuentaCorriente");  // the card has it too
  ASSERT_TRUE(zptest::waitUntil([&] { return statementShown() != nullptr; }));
  EXPECT_TRUE(statementShown()->clickOutside());
}

TEST_F(ClientListTest, ACardTapOpensTheClientInTheForm) {
  add("Ana", "a@x.py");
  view = openInWindow<ClientListView>(500);
  ASSERT_EQ(bodyState(view), "cards");
  // On a card, "open" is the area that brings up the form, so this click stands for a tap on the
  // card.
  clickRowButton(view, 0, "open");
  auto* form = view->findChild<ClientFormDialog*>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->findChild<QLineEdit*>("nombreapField")->text(), "Ana");
}

}  // namespace

namespace {

TEST_F(ClientListTest, FollowsTheLanguageInForceWhileReportAndMessagesStaySpanish) {
  add("Ana", "a@x.py");
  view = openInWindow<ClientListView>();
  // The language changes while the list is already open, so its title, buttons and headings must
  // be updated in place and not only when they are created.
  zptest::await(LocaleProvider::instance().setLocale("pt"));
  EXPECT_EQ(view->findChild<QLabel*>("listTitle")->text(), "Lista de Clientes");
  EXPECT_EQ(view->findChild<QPushButton*>("newButton")->text(), "Novo Cliente");
  EXPECT_EQ(view->findChild<QPushButton*>("printButton")->text(), "Imprimir");
  auto* table = view->findChild<QTableView*>("listTable");
  EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Nome Completo");
  EXPECT_EQ(table->model()->headerData(6, Qt::Horizontal).toString(), "Opções");
  // The confirmation is opened after the change, so its texts show that new dialogs take the
  // language in force as well.
  clickRowButton(view, 0, "delete");
  ConfirmDeleteDialog* dialog = confirmation();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel()->text(), "Confirmar Exclusão");
  EXPECT_EQ(dialog->confirmButton()->text(), "Deletar");
  EXPECT_EQ(dialog->findChild<QLabel*>("confirmDeleteMessage")->text(),
            "Tem certeza de que deseja excluir este cliente?");
  // A second change on the same open list shows that the texts follow each switch, and not just
  // the first one away from the starting language.
  zptest::await(LocaleProvider::instance().setLocale("en"));
  EXPECT_EQ(view->findChild<QLabel*>("listTitle")->text(), "Client List");
  EXPECT_EQ(view->findChild<QLineEdit*>("searchField")->placeholderText(),
            "Nombre, documento, dirección, ciudad o email");  // the hint is Spanish in every language
}

}  // namespace
