// The three property catalogues (types, statuses, features) as one suite:
// the same behaviour with each one's texts, table and length limit.
#include "fixture.h"
#include "inmuebles/property_catalogue.h"
#include "inmuebles/property_catalogue_form_dialog.h"

namespace {

using Kind = PropertyCatalogue::Kind;

// Runs the same form tests once for each catalogue, with GetParam() choosing which. A test opens
// the form on the fixture's window, types into widgets found by object name, saves, and reads the
// table back through the same catalogue to see what was stored. Before reading, it waits for the
// dialog to finish or for a message to show, according to whether the save should succeed. The
// last test stands outside the fixture and opens a new database of its own.
class CatalogueForm : public ref2test::Fixture, public testing::WithParamInterface<Kind> {
 protected:
  const PropertyCatalogue& catalogue() const { return PropertyCatalogue::of(GetParam()); }
  QString name(const char* suffix) const { return catalogue().name + suffix; }
  PropertyCatalogueFormDialog* openForm(std::optional<CatalogueEntry> entry = std::nullopt) {
    // Without an entry the form adds one; with an entry that carries a code it edits that row.
    // Tests keep the pointer only to ask whether the dialog is still visible.
    auto* dialog = new PropertyCatalogueFormDialog(window(), catalogue(), std::move(entry));
    open(dialog);
    return dialog;
  }
  // setText() replaces the whole text, so typing "Casa quinta" over "Casa" does not append. The
  // limit tests send key clicks instead.
  void type(const QString& text) { edit(name("DescripcionField"))->setText(text); }
  void save() { click("saveButton"); }
  QList<CatalogueEntry> entries(const QString& search = {}) { return zptest::await(catalogue().list(search)); }
  // The entries other than the statuses a new database holds.
  QList<CatalogueEntry> added() {
    QList<CatalogueEntry> out;
    // A comparison with an empty optional is false, so a status without a code would be left out
    // as well.
    for (const CatalogueEntry& e : entries())
      if (GetParam() != Kind::Statuses || e.code > 2) out << e;
    return out;
  }
  // Goes straight to insert() and so past the form's checks, which is how a test gets an entry
  // longer than the limit. Returns the code the new row was given.
  qint64 store(const QString& description) {
    return zptest::await(catalogue().insert(CatalogueEntry{std::nullopt, description}));
  }
};

TEST_P(CatalogueForm, ANewEntryIsStoredExactlyAsTyped) {
  openForm();
  EXPECT_EQ(text("dialogTitle"), catalogue().formTitleNew.es);
  // Blanks are kept: only an empty field is refused.
  type(" Casa de campo ");
  save();
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(result(), QDialog::Accepted);
  EXPECT_EQ(message(), catalogue().added);
  const QList<CatalogueEntry> all = added();
  // Has to be an ASSERT: all[0] on an empty list is out of range.
  ASSERT_EQ(all.size(), 1);
  EXPECT_EQ(all[0].description, " Casa de campo ");
}

TEST_P(CatalogueForm, ADescriptionOfBlanksIsAcceptedAndAnEmptyOneRefused) {
  PropertyCatalogueFormDialog* dialog = openForm();
  // The refused save must leave this dialog open, because the second half of the test types into
  // the same field.
  save();
  EXPECT_EQ(fieldError(name("DescripcionField")), "Por favor ingrese una descripción");
  EXPECT_TRUE(dialog->isVisible());
  type("   ");
  save();
  ASSERT_TRUE(waitForFinished());
  const QList<CatalogueEntry> all = added();
  ASSERT_EQ(all.size(), 1);
  EXPECT_EQ(all[0].description, "   ");
}

TEST_P(CatalogueForm, TheDescriptionStopsAtTheCataloguesLimit) {
  // Written out here and not taken from the catalogue, so a changed maxLength fails the test.
  const int limit = GetParam() == Kind::Statuses ? 60 : 100;
  EXPECT_EQ(catalogue().maxLength, limit);
  openForm();
  QLineEdit* field = edit(name("DescripcionField"));
  field->setFocus();
  // Sends five keys too many: for statuses 65 are typed and 60 stay.
  QTest::keyClicks(field, QString(limit + 5, QLatin1Char('a')));
  EXPECT_EQ(field->text().size(), limit);
  // One arg() call fills both marks, giving "60/60" for statuses and "100/100" for the others.
  EXPECT_EQ(text(name("DescripcionFieldCounter")), QStringLiteral("%1/%1").arg(limit));
  save();
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(added().at(0).description.size(), limit);
}

TEST_P(CatalogueForm, AnEntryStoredLongerThanTheLimitShowsWholeAndIsRefusedUnchanged) {
  const int limit = catalogue().maxLength;
  const QString longer = QString(limit + 10, QLatin1Char('e'));
  const qint64 code = store(longer);
  PropertyCatalogueFormDialog* dialog = openForm(CatalogueEntry{code, longer});
  QLineEdit* field = edit(name("DescripcionField"));
  EXPECT_EQ(field->text(), longer);
  // For statuses this reads "70/60": the counter shows the real length, not one cut to the limit.
  EXPECT_EQ(text(name("DescripcionFieldCounter")), QStringLiteral("%1/%2").arg(limit + 10).arg(limit));
  field->setFocus();
  QTest::keyClicks(field, "x");  // no typing past the limit
  EXPECT_EQ(field->text(), longer);
  save();
  EXPECT_EQ(fieldError(name("DescripcionField")),
            QStringLiteral("La descripción no puede tener más de %1 caracteres").arg(limit));
  // The checks that follow expect nothing to have happened, so a late close or message must get
  // its chance to show first.
  settle();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(finishedCount(), 0);
  EXPECT_EQ(message(), "");
  const QList<CatalogueEntry> all = added();
  ASSERT_EQ(all.size(), 1);
  EXPECT_EQ(all[0].description, longer);
}

TEST_P(CatalogueForm, EditingKeepsTheCodeAndChangesTheDescription) {
  const qint64 code = store("Casa");
  // Set before the form opens, as the title is compared in English. The success message below has
  // no language variants and stays the same text.
  zptest::await(LocaleProvider::instance().setLocale("en"));
  openForm(CatalogueEntry{code, "Casa"});
  EXPECT_EQ(text("dialogTitle"), catalogue().formTitleEdit.en);
  EXPECT_EQ(edit(name("DescripcionField"))->text(), "Casa");
  type("Casa quinta");
  save();
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(message(), catalogue().modified);
  const QList<CatalogueEntry> all = added();
  ASSERT_EQ(all.size(), 1);
  // One row with the old code shows that the save updated the row and did not delete it and add
  // another.
  EXPECT_EQ(all[0].code, code);
  EXPECT_EQ(all[0].description, "Casa quinta");
}

TEST_P(CatalogueForm, EditingAnEntryDeletedMeanwhileShowsTheFailureAndStaysOpen) {
  const qint64 code = store("Casa");
  PropertyCatalogueFormDialog* dialog = openForm(CatalogueEntry{code, "Casa"});
  // Removed only after the form was opened with it, so the save looks for a code that is gone.
  zptest::await(catalogue().remove(code));
  type("Casa quinta");
  save();
  ASSERT_TRUE(waitForMessage());
  // Only the start is compared, since the rest depends on the cause. The whole message is printed
  // if the check fails.
  EXPECT_TRUE(message().startsWith("Error al guardar: ")) << message().toStdString();
  EXPECT_EQ(messageKind(), MessageBar::Failure);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(finishedCount(), 0);
  // A failed edit must not bring the deleted entry back as a new row.
  EXPECT_TRUE(added().isEmpty());
}

TEST_P(CatalogueForm, ANewEntryTakesTheNextCodeAfterTheHighestWasDeleted) {
  store("A");
  const qint64 highest = store("B");
  // The highest code is free again here, but must not be reused: if "B" had code 5, "C" gets 6.
  zptest::await(catalogue().remove(highest));
  openForm();
  type("C");
  save();
  ASSERT_TRUE(waitForFinished());
  qint64 newest = 0;
  // Goes through all entries, unfiltered; one without a code counts as 0 and cannot win.
  for (const CatalogueEntry& e : entries()) newest = std::max(newest, e.code.value_or(0));
  EXPECT_EQ(newest, highest + 1);
}

TEST_P(CatalogueForm, CancelWritesNothing) {
  openForm();
  type("Casa");
  click("cancelButton");
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(result(), QDialog::Rejected);
  settle();
  EXPECT_TRUE(added().isEmpty());
}

TEST_P(CatalogueForm, SearchesTheDescriptionOnlyWithLikeRules) {
  store("Casa de campo");
  store("Ático");
  store("Depto 12");
  const auto descriptions = [this](const QString& search) {
    QStringList out;
    for (const CatalogueEntry& e : entries(search)) out << e.description;
    return out;
  };
  EXPECT_EQ(descriptions("casa"), QStringList{"Casa de campo"});
  // Case is ignored for plain letters, as "casa" finds "Casa", but "á" does not match "Á".
  EXPECT_TRUE(descriptions("ático").isEmpty());
  EXPECT_EQ(descriptions("12"), QStringList{"Depto 12"});
  // "%" reaches the search as a wildcard and matches every row. Compared with entries() and not
  // with 3, because statuses also hold their two initial rows.
  EXPECT_EQ(descriptions("%").size(), entries().size());
}

INSTANTIATE_TEST_SUITE_P(Catalogues, CatalogueForm,
                         testing::Values(Kind::Types, Kind::Statuses, Kind::Features),
                         [](const testing::TestParamInfo<Kind>& info) {
                           // The view id becomes part of the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return PropertyCatalogue::of(info.param).viewId.toStdString();
                         });

TEST(PropertyCatalogues, ANewDatabaseHoldsTwoStatusesAndNoTypesOrFeatures) {
  zptest::await(DatabaseHelper::instance().initDb(zptest::makeTempDir("db") + "/zeruze.db"));
  const QList<CatalogueEntry> statuses = zptest::await(PropertyCatalogue::statuses().list({}));
  ASSERT_EQ(statuses.size(), 2);
  EXPECT_EQ(statuses[0].code, 1);
  EXPECT_EQ(statuses[0].description, "En Venta");
  EXPECT_EQ(statuses[1].code, 2);
  EXPECT_EQ(statuses[1].description, "En Alquiler");
  EXPECT_TRUE(zptest::await(PropertyCatalogue::types().list({})).isEmpty());
  EXPECT_TRUE(zptest::await(PropertyCatalogue::features().list({})).isEmpty());
}

}  // namespace
