// The concept list: search on every keystroke with the counters reloaded
// after each load, the tax text, its sort keys, and a form that closes
// through the list's callback.
#include "fixture.h"

#include "configuraciones/user_list_view.h"
#include "count_provider.h"
#include "operaciones/concept_form_dialog.h"
#include "operaciones/concept_list_view.h"

namespace {

class ConceptList : public ref2test::Fixture {
 protected:
  void add(const QString& descripcion, double impuesto) {
    Concept c;
    c.descripcionCon = descripcion;
    c.impuesto = impuesto;
    zptest::await(db().insertConcept(c));
  }
  ConceptListView* view() { return showList(new ConceptListView); }
};

TEST_F(ConceptList, EveryKeystrokeSearchesAndReloadsTheCounters) {
  add("Comisión", 10);
  add("Alquiler", 0);
  QSignalSpy counters(&CountProvider::instance(), &CountProvider::changed);
  ConceptListView* list = view();
  ASSERT_TRUE(zptest::waitUntil([&] { return counters.size() >= 1; }));
  QSignalSpy loads(list, &reflist::ReferenceListBase::loadFinished);
  const qsizetype countersBefore = counters.size();

  QLineEdit* search = edit("searchField");
  QTest::keyClicks(search, "Co");
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.size() == 2 && counters.size() >= countersBefore + 2; }));
  EXPECT_EQ(column(list, 1), QStringList{"Comisión"});
  EXPECT_EQ(list->searchText(), "Co");
  EXPECT_TRUE(find<QAction>("clearSearch")->isVisible());

  QTest::keyClick(search, Qt::Key_Backspace);
  QTest::keyClick(search, Qt::Key_Backspace);
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.size() == 4 && counters.size() >= countersBefore + 4; }));
  EXPECT_EQ(column(list, 1).size(), 2);
  EXPECT_FALSE(find<QAction>("clearSearch")->isVisible());
}

// The search field's face as painted: its top edge and a point inside it.
struct FieldFace {
  QColor edge;
  QColor inside;
};
FieldFace faceOf(QLineEdit* field) {
  const QImage image = field->grab().toImage();
  return {image.pixelColor(image.width() / 2, 0), image.pixelColor(image.width() - 12, image.height() / 2)};
}

TEST_F(ConceptList, TheSearchFieldIsFilledLightGreyWithoutAnOutlineWhileOtherListsKeepTheirs) {
  view();
  QLineEdit* search = edit("searchField");
  for (bool focused : {false, true}) {
    if (focused) {
      search->setFocus();
      ASSERT_TRUE(zptest::waitUntil([&] { return search->hasFocus(); }));
    }
    const FieldFace face = faceOf(search);
    EXPECT_EQ(face.inside, AppTheme::fieldFill()) << "focused: " << focused;
    EXPECT_EQ(face.edge, AppTheme::fieldFill()) << "an outline, focused: " << focused;
  }

  // Another list's field: white inside an outline.
  QWidget other;
  other.resize(1280, 700);
  auto* users = new UserListView(&other);
  users->resize(other.size());
  other.show();
  ASSERT_TRUE(zptest::waitUntil([&] { return !users->isLoading(); }));
  const FieldFace plain = faceOf(users->findChild<QLineEdit*>("searchField"));
  EXPECT_EQ(plain.inside, AppTheme::surface());
  EXPECT_NE(plain.edge, AppTheme::surface());
}

TEST_F(ConceptList, ShowsTheTaxAsTextAndSortsByItsValue) {
  add("Comisión", 10);
  add("IVA", 21.5);
  add("Exento", 0);
  add("Reducido", 5);
  ConceptListView* list = view();
  list->onSort(2, Qt::AscendingOrder);
  EXPECT_EQ(column(list, 2), (QStringList{"0%", "5%", "10%", "21.50%"}));
  EXPECT_EQ(column(list, 1), (QStringList{"Exento", "Reducido", "Comisión", "IVA"}));
  list->onSort(0, Qt::DescendingOrder);
  EXPECT_EQ(column(list, 1), (QStringList{"Reducido", "Exento", "IVA", "Comisión"}));
  list->onSort(3, Qt::AscendingOrder);  // "Opciones"
  EXPECT_EQ(list->sortColumn(), 0);
}

TEST_F(ConceptList, SortsDescriptionsByCharacterCodeWithCaseKept) {
  for (const char* d : {"alquiler", "Árbol", "zona", "Zona"}) add(QString::fromUtf8(d), 0);
  ConceptListView* list = view();
  list->onSort(1, Qt::AscendingOrder);
  EXPECT_EQ(column(list, 1), (QStringList{"Zona", "alquiler", "zona", "Árbol"}));
}

TEST_F(ConceptList, SavingANewConceptReloadsTheListAndClosesTheForm) {
  ConceptListView* list = view();
  EXPECT_EQ(text("emptyText"), "No hay conceptos registrados o no se encontraron resultados.");
  QSignalSpy loads(list, &reflist::ReferenceListBase::loadFinished);
  click("newButton");
  auto* form = find<ConceptFormDialog>("conceptFormDialog");
  ASSERT_NE(form, nullptr);
  QSignalSpy closed(form, &QDialog::finished);
  edit("conceptDescripcionField")->setText("IVA");
  edit("conceptImpuestoField")->setText("21,5");
  click("saveButton");
  ASSERT_TRUE(zptest::waitUntil([&] { return !closed.isEmpty() && !loads.isEmpty() && !list->isLoading(); }));
  EXPECT_EQ(closed.first().first().toInt(), ModalDialog::Dismissed);
  EXPECT_EQ(column(list, 2), QStringList{"21.50%"});
  EXPECT_EQ(message(), "Concepto agregado correctamente");
}

TEST_F(ConceptList, DeletingAfterTheConfirmationShowsTheMessage) {
  add("IVA", 21);
  ConceptListView* list = view();
  QSignalSpy counters(&CountProvider::instance(), &CountProvider::changed);
  list->deleteRow(0);
  confirmDelete();
  ASSERT_TRUE(waitForMessage());
  EXPECT_EQ(message(), "Concepto eliminado correctamente");
  // The reload after the delete, and the delete itself, reload the counters.
  ASSERT_TRUE(zptest::waitUntil([&] { return counters.size() >= 2 && !list->isLoading(); }));
  EXPECT_TRUE(zptest::await(db().getConcepts()).isEmpty());
  EXPECT_EQ(list->shownRows()->rowCount(), 0);
}

TEST_F(ConceptList, TextsFollowTheLanguage) {
  zptest::await(LocaleProvider::instance().setLocale("en"));
  ConceptListView* list = view();
  EXPECT_EQ(text("listTitle"), "Operation Concepts List");
  EXPECT_EQ(list->shownRows()->headerData(2, Qt::Horizontal).toString(), "Tax (%)");
  zptest::await(LocaleProvider::instance().setLocale("pt"));
  EXPECT_EQ(text("listTitle"), "Lista de Conceitos de Operações");
  EXPECT_EQ(list->shownRows()->headerData(2, Qt::Horizontal).toString(), "Imposto (%)");
}

}  // namespace
