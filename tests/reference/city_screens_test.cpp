// The city list and form: the code and description limits, texts stored as
// typed, a new city replacing one with its code, no print button.
#include "ciudades/city_form_dialog.h"
#include "ciudades/city_list_view.h"
#include "reference_fixture.h"
#include "widgets/confirm_delete_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using CityScreensTest = reftest::FormTest<CityFormDialog>;

struct CodeCase {
  const char* name;
  QString code;
  QString description;
  // An empty message means that the field is accepted; the test derives from both messages whether
  // the save should succeed.
  const char* codeMessage;
  const char* descriptionMessage;
  QString storedCode;  // what typing leaves in the field and saving stores
};

class CityFormLimits : public CityScreensTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CityFormLimits, CheckLengthsWithoutTrimming) {
  openForm();
  const CodeCase& c = GetParam();
  // Real key events are needed here because the case is about typing: "ASUN" must leave "ASU" in
  // the field.
  QTest::keyClicks(edit("codigoField"), c.code);  // typing stops at the limit
  edit("descripcionField")->setText(c.description);
  EXPECT_EQ(edit("codigoField")->text(), c.storedCode);
  save();
  EXPECT_EQ(error("codigoField"), QString::fromUtf8(c.codeMessage));
  EXPECT_EQ(error("descripcionField"), QString::fromUtf8(c.descriptionMessage));
  // A case has no separate flag for success. Only when both expected messages are empty does the
  // test wait for the form to close and read the table; otherwise the form must still be open.
  const bool valid = QString::fromUtf8(c.codeMessage).isEmpty() && QString::fromUtf8(c.descriptionMessage).isEmpty();
  if (valid) {
    ASSERT_TRUE(waitClosed());
    const QList<City> cities = zptest::await(db().getCities());
    ASSERT_EQ(cities.size(), 1);
    // Nothing is trimmed on the way to the table: the code of two blanks is stored as two blanks,
    // and " Luque " keeps the blank on each side.
    EXPECT_EQ(cities[0].codigociu, c.storedCode);
    EXPECT_EQ(cities[0].descripcionciu, c.description);
    EXPECT_EQ(reftest::barText(host_.get()), "Ciudad agregada correctamente");
  } else {
    EXPECT_EQ(finished->count(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CityFormLimits,
    ::testing::Values(
        CodeCase{"Valid", "ASU", "Asunción", "", "", "ASU"},
        CodeCase{"CodeCutAtThree", "ASUN", "Asunción", "", "", "ASU"},
        CodeCase{"BlanksAreKept", "  ", " Luque ", "", "", "  "},
        CodeCase{"EmptyCode", "", "Luque", "Por favor ingresa el código", "", ""},
        CodeCase{"EmptyDescription", "LUQ", "", "", "Por favor ingresa la descripción", "LUQ"},
        CodeCase{"DescriptionOf50", "X", QString(50, 'd'), "", "", "X"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CityScreensTest, TheDescriptionStopsAt50AndTheCounterFollows) {
  openForm();
  // Five of the 55 letters are refused, so the counter must read 50/50 and not the number of keys
  // pressed.
  QTest::keyClicks(edit("descripcionField"), QString(55, 'a'));
  EXPECT_EQ(edit("descripcionField")->text().size(), 50);
  EXPECT_EQ(form->findChild<QLabel*>("descripcionFieldCounter")->text(), "50/50");
}

TEST_F(CityScreensTest, ANewCityWithAnExistingCodeReplacesItCodesDifferingInCaseDoNot) {
  zptest::await(db().insertCity(City{"ASU", "Asunción"}));
  auto* view = openInWindow<CityListView>();
  EXPECT_EQ(view->findChild<QPushButton*>("printButton"), nullptr);
  // The first pass saves "ASU" again and replaces the seeded row, leaving one city. The second
  // saves "asu", which is another code, and makes two.
  for (const auto& [code, description] : {std::pair<QString, QString>{"ASU", "Asunción Capital"}, {"asu", "Otra"}}) {
    // The spy is made before the click so that a load finishing early is still counted, and anew
    // in each pass so that the load of the first cannot satisfy the wait of the second.
    QSignalSpy loads(view, &reflist::ReferenceListBase::loadFinished);
    QTest::mouseClick(view->findChild<QPushButton*>("newButton"), Qt::LeftButton);
    // The list opened this dialog, not openForm(), so the fixture's pointer is set by hand before
    // edit() and save() are used.
    form = view->findChild<CityFormDialog*>();
    ASSERT_NE(form, nullptr);
    edit("codigoField")->setText(code);
    edit("descripcionField")->setText(description);
    save();
    ASSERT_TRUE(zptest::waitUntil([&] { return !loads.isEmpty(); }));  // may have come inside the click
    // The closed dialog must be gone before the next pass; otherwise findChild() could return the
    // old form instead of the new one.
    ASSERT_TRUE(zptest::waitUntil([&] { return view->findChild<CityFormDialog*>() == nullptr; }));
  }
  QStringList shown;
  for (const City& c : view->shownRecords()) shown << c.codigociu + "=" + c.descripcionciu;
  EXPECT_EQ(shown, (QStringList{"ASU=Asunción Capital", "asu=Otra"}));  // description order
}

TEST_F(CityScreensTest, EditingShowsTheCodeReadOnlyAndRewritesTheDescription) {
  zptest::await(db().insertCity(City{"LUQ", "Luque"}));
  City city{"LUQ", "Luque"};
  openForm(&city);
  EXPECT_EQ(form->findChild<QLabel*>("dialogTitle")->text(), "Modificar Ciudad");
  // The code identifies the row to rewrite, so only the description may change while editing.
  EXPECT_TRUE(edit("codigoField")->isReadOnly());
  edit("descripcionField")->setText("Luque Centro");
  save();
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(reftest::barText(host_.get()), "Ciudad modificada correctamente");
  // value(0) yields a default City when the list is empty, so a lost row shows up as a failed
  // comparison and not as an access out of range.
  EXPECT_EQ(zptest::await(db().getCities()).value(0).descripcionciu, "Luque Centro");
}

// A city written longer than the form admits (a file restored from
// elsewhere): the form shows it whole and refuses to save it as it is.
struct StoredTooLong {
  const char* name;
  City stored;
  const char* codeMessage;
  const char* descriptionMessage;
};

// GoogleTest finds this overload by argument type and prints the case's name; without it a failing
// case would be shown as a dump of the struct's bytes.
void PrintTo(const StoredTooLong& c, std::ostream* os) { *os << c.name; }

class CityStoredTooLong : public CityScreensTest, public ::testing::WithParamInterface<StoredTooLong> {
 protected:
  // Sorted, so that two snapshots are equal whenever they hold the same cities, whatever order the
  // store returns them in.
  QStringList stored() {
    QStringList out;
    for (const City& c : zptest::await(db().getCities())) out << c.codigociu + "=" + c.descripcionciu;
    out.sort();
    return out;
  }
};

TEST_P(CityStoredTooLong, ShowsItWholeAndRefusesItUnchangedWritingNothing) {
  const StoredTooLong& c = GetParam();
  // If saving cut "ASUN" to "ASU", it would overwrite "Capital". Having that row in the table
  // makes such a write visible in the comparison with the earlier snapshot.
  zptest::await(db().insertCity(City{"ASU", "Capital"}));  // the row a cut code would reach
  zptest::await(db().insertCity(c.stored));
  const QStringList before = stored();
  openForm(&c.stored);
  EXPECT_EQ(edit("codigoField")->text(), c.stored.codigociu);
  EXPECT_EQ(edit("descripcionField")->text(), c.stored.descripcionciu);
  save();
  EXPECT_EQ(error("codigoField"), QString::fromUtf8(c.codeMessage));
  EXPECT_EQ(error("descripcionField"), QString::fromUtf8(c.descriptionMessage));
  EXPECT_EQ(finished->count(), 0);
  // The refusal is shown at the fields alone: the message bar stays empty, as no save was
  // attempted that could succeed or fail.
  EXPECT_EQ(reftest::barText(host_.get()), "");
  EXPECT_EQ(stored(), before);
}

// Each case breaks one limit and respects the other: four characters against three for the code,
// 60 against 50 for the description. The field within its limit must show no message.
INSTANTIATE_TEST_SUITE_P(
    Cases, CityStoredTooLong,
    ::testing::Values(
        StoredTooLong{"CodeOfFour", {"ASUN", "Asunción"}, "El código no puede tener más de 3 caracteres", ""},
        StoredTooLong{"DescriptionOf60",
                      {"LUQ", QString(60, 'd')},
                      "",
                      "La descripción no puede tener más de 50 caracteres"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CityScreensTest, ALongDescriptionShortenedToTheLimitRewritesTheCityItOpened) {
  const City luque{"LUQ", QString(60, 'd')};
  // A second city with a similar code, there to show that the save reaches only the row that was
  // opened.
  zptest::await(db().insertCity(City{"LU", "Otra"}));
  zptest::await(db().insertCity(luque));
  openForm(&luque);
  QLineEdit* description = edit("descripcionField");
  description->setFocus();
  // Ten backspaces take the 60 letters to exactly 50, the longest text the form saves. The "x"
  // typed next must then be refused.
  for (int i = 0; i < 10; ++i) QTest::keyClick(description, Qt::Key_Backspace);
  QTest::keyClicks(description, "x");  // the limit holds again once reached
  EXPECT_EQ(description->text(), QString(50, 'd'));
  save();
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(reftest::barText(host_.get()), "Ciudad modificada correctamente");
  const QList<City> cities = zptest::await(db().getCities());
  ASSERT_EQ(cities.size(), 2);
  // "LUQ" must hold the 50 letters and "LU" its old description. With the size check above, this
  // shows that the city was rewritten and not added a second time.
  for (const City& c : cities) EXPECT_EQ(c.descripcionciu, c.codigociu == "LUQ" ? QString(50, 'd') : "Otra");
}

TEST_F(CityScreensTest, SavingACityDeletedMeanwhileShowsTheFailureAndStaysOpen) {
  City city{"LUQ", "Luque"};
  openForm(&city);  // not in the table: the update changes no row
  save();
  EXPECT_EQ(waitBar(), "Error al guardar ciudad: la ciudad ya no existe.");
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Failure);
  EXPECT_EQ(finished->count(), 0);
  // A failed update must not turn into an insert: the table is as empty as before the save.
  EXPECT_TRUE(zptest::await(db().getCities()).isEmpty());
}

TEST_F(CityScreensTest, ListSearchesCodeAndDescriptionAndDeletes) {
  zptest::await(db().insertCity(City{"ASU", "Asunción"}));
  zptest::await(db().insertCity(City{"LUQ", "Luque"}));
  auto* view = openInWindow<CityListView>();
  // "uq" stands in the middle of "Luque" and, in capitals, of "LUQ", so a match need not start the
  // text and ignores case.
  reftest::search(view, "uq");
  ASSERT_EQ(view->shownRecords().size(), 1);
  // This search replaces the one before and leaves "ASU" as row 0, the row that the delete button
  // below acts on.
  reftest::search(view, "AS");
  ASSERT_EQ(view->shownRecords().size(), 1);
  reftest::clickRowButton(view, 0, "delete");
  auto* confirm = view->findChild<ConfirmDeleteDialog*>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->findChild<QLabel*>("confirmDeleteMessage")->text(),
            "¿Estás seguro de que deseas eliminar este registro?");
  QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return reftest::barText(view) == "Ciudad eliminada correctamente"; }));
  // The success message can appear before the list has loaded again, so the body is examined only
  // once loading has ended.
  ASSERT_TRUE(zptest::waitUntil([&] { return !view->isLoading(); }));
  // The search for "AS" is still in force after the reload and matches nothing now, so the body is
  // empty although "Luque" remains in the table.
  EXPECT_EQ(reftest::bodyState(view), "empty");
  EXPECT_EQ(zptest::await(db().getCities()).size(), 1);
}

}  // namespace
