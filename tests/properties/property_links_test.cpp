// The owner and feature links of a property and its overview, against a
// real SQLite file: add, a duplicate owner refused in orange, remove, the
// quantity rule, and what the overview shows.
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>

#include "inmuebles/choice_field.h"
#include "inmuebles/property_feature_dialogs.h"
#include "inmuebles/property_overview_dialog.h"
#include "inmuebles/property_owner_dialogs.h"
#include "property_fixture.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/entry_row_delegate.h"

namespace {

using reftest::barKind;
using reftest::barText;

// Each test starts with one stored property and a shown host window, and opens the real dialogs on
// it. The helpers find a dialog once it is visible, press its buttons and wait for the list to
// reload; the tests then compare the table, the message bar and the stored rows.
class LinksTest : public proptest::PropertyDb {
 protected:
  void SetUp() override {
    PropertyDb::SetUp();
    host_ = std::make_unique<QWidget>();
    host_->resize(1200, 800);
    host_->show();
    p = proptest::property("Casa quinta");
    // The id given by the store is put back into the property, because the dialogs and the tests
    // look up the links by it.
    p.idIn = add(p);
  }
  // The document number is made from the first three letters of the name, so "Ana Benítez" gets
  // "D-Ana", which the owner list is later expected to show.
  qint64 addOwner(const QString& name, const QString& email) {
    return zptest::await(db().insertOwner(Owner{std::nullopt, name, "D-" + name.left(3), "", "", "", email}));
  }
  // Waits until `make` gives a dialog of its kind that is shown.
  template <typename D>
  D* shown(QWidget* parent) {
    D* d = nullptr;
    EXPECT_TRUE(zptest::waitUntil([&] {
      // Hidden dialogs are passed over, since one that was closed may still be a child of its
      // parent. On a timeout the result is null, so callers check it before use.
      for (D* c : parent->findChildren<D*>())
        if (c->isVisible()) d = c;
      return d != nullptr;
    }));
    return d;
  }
  // A cell without an item gives an empty string, so the list still has one entry for each row and
  // its indexes match the table's.
  static QStringList column(QTableWidget* t, int c) {
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r) out << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return out;
  }
  template <typename D>
  void waitReload(D* dialog, const std::function<void()>& act) {
    // The signal belongs to the base class, so this serves both the owner and the feature dialog.
    // The spy starts before the action; a reload that ends early is still seen, and an older one
    // is not counted.
    QSignalSpy loaded(dialog, &PropertyLinksDialog::rowsLoaded);
    act();
    ASSERT_TRUE(zptest::waitUntil([&] { return loaded.count() > 0; }));
  }
  // Nothing is awaited after the click. Wrap the call in waitReload() when the answer makes the
  // list reload.
  void confirm(QWidget* parent, bool yes) {
    auto* c = shown<ConfirmDeleteDialog>(parent);
    ASSERT_NE(c, nullptr);
    QTest::mouseClick(yes ? c->confirmButton() : c->cancelButton(), Qt::LeftButton);
  }
  std::unique_ptr<QWidget> host_;
  Property p;
};

TEST_F(LinksTest, OwnersAreLinkedOnceUnlinkedAndStayOwners) {
  addOwner("Ana Benítez", "ana@correo.py");
  addOwner("Luis Ramírez", "luis@correo.py");
  auto* dialog = new PropertyOwnerManagementDialog(host_.get(), p);
  dialog->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  EXPECT_TRUE(dialog->findChild<QLabel*>("linksEmpty")->isVisible());
  EXPECT_EQ(dialog->findChild<QLabel*>("linksEmpty")->text(),
            "No hay propietarios asociados a este inmueble.");

  // Opens the picker from the dialog's button, searches and clicks a row. The checks inside expect
  // two stored owners and Ana as the single hit, so it fits just the searches made in this test.
  auto pick = [&](const QString& search, int row) {
    QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    auto* picker = shown<PropertyOwnerSelectionDialog>(dialog);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(zptest::waitUntil([&] { return !picker->isLoading(); }));
    EXPECT_EQ(picker->owners().size(), 2);  // every owner with an empty search
    // The spy is created after the first load has ended, so it counts just the loads that the
    // search text causes.
    QSignalSpy loaded(picker, &PropertyOwnerSelectionDialog::ownersLoaded);
    picker->findChild<QLineEdit*>("ownerSearchField")->setText(search);
    ASSERT_TRUE(zptest::waitUntil([&] { return loaded.count() > 0 && !picker->isLoading(); }));
    auto* list = picker->findChild<QListWidget*>("ownerList");
    ASSERT_EQ(list->count(), 1);  // part of the e-mail address finds the owner
    // The name is the entry's main line; the document a line of its own under it.
    EXPECT_EQ(list->item(0)->text(), "Ana Benítez");
    EXPECT_EQ(list->item(0)->data(EntryRowDelegate::SubtitleRole).toString(), "D-Ana");
    // The item's rectangle is in the coordinates of the list's viewport, so the click must go to
    // the viewport and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  // The link is made and the list reloaded before the table is read; otherwise the new row might
  // not be there yet.
  waitReload(dialog, [&] { pick("ana@", 0); });
  EXPECT_EQ(barText(host_.get()), "Propietario Ana Benítez asociado correctamente.");
  auto* table = dialog->table();
  EXPECT_EQ(column(table, 1), QStringList{"Ana Benítez"});
  EXPECT_TRUE(column(table, 0).first().startsWith("#"));

  // The same owner again: orange, and still one row.
  pick("ana@", 0);
  // The bar may still show the earlier success, which starts with "Propietario". Waiting for "El
  // propietario" tells the refusal from that old text.
  ASSERT_TRUE(zptest::waitUntil([&] { return barText(host_.get()).startsWith("El propietario"); }));
  EXPECT_EQ(barText(host_.get()), "El propietario Ana Benítez ya está asociado a este inmueble.");
  EXPECT_EQ(barKind(host_.get()), MessageBar::Warning);
  // The refusal is checked in the store as well, since the table alone could hide a second link.
  EXPECT_EQ(zptest::await(db().getPropertyPropertyOwnersByPropertyId(*p.idIn)).size(), 1);

  // Cancelling the confirmation changes nothing; "Eliminar" unlinks.
  QTest::mouseClick(table->cellWidget(0, 3)->findChild<QToolButton*>("unlinkButton"), Qt::LeftButton);
  confirm(dialog, false);
  EXPECT_EQ(zptest::await(db().getPropertyPropertyOwnersByPropertyId(*p.idIn)).size(), 1);
  QTest::mouseClick(table->cellWidget(0, 3)->findChild<QToolButton*>("unlinkButton"), Qt::LeftButton);
  // Confirming unlinks and reloads the list, so this answer is wrapped in the wait, unlike the
  // cancelled one above.
  waitReload(dialog, [&] { confirm(dialog, true); });
  EXPECT_EQ(barText(host_.get()), "Propietario Ana Benítez desvinculado correctamente.");
  EXPECT_TRUE(zptest::await(db().getPropertyPropertyOwnersByPropertyId(*p.idIn)).isEmpty());
  // Just the link was removed: both owners are still stored.
  EXPECT_EQ(zptest::await(db().getOwners("")).size(), 2);
}

// Removing a link that is gone already (removed meanwhile) is reported as a
// failure, not as done, and the list reloads to what is stored.
TEST_F(LinksTest, RemovingALinkThatIsGoneIsAFailure) {
  const qint64 owner = addOwner("Ana Benítez", "ana@correo.py");
  zptest::await(db().insertPropertyPropertyOwner(PropertyPropertyOwner{std::nullopt, *p.idIn, owner}));
  const qint64 feature = zptest::await(db().insertPropertyFeature(PropertyFeature{std::nullopt, "Piscina"}));
  zptest::await(
      db().insertPropertyPropertyFeature(PropertyPropertyFeature{std::nullopt, *p.idIn, feature, 1}));
  // Deletes every row of a link table with plain SQL, without the open dialog knowing. The name is
  // put into the text because SQL parameters can stand for values but not for tables.
  auto drop = [&](const char* table) {
    zptest::await(db().run([table](db::Executor& ex) { ex.execute(QString("DELETE FROM %1").arg(table)); }));
  };

  auto* owners = new PropertyOwnerManagementDialog(host_.get(), p);
  owners->open();
  // The row must be in the table before its button can be pressed, so the wait asks for the row as
  // well as for the end of loading.
  ASSERT_TRUE(zptest::waitUntil([&] { return !owners->isLoading() && owners->table()->rowCount() == 1; }));
  QTest::mouseClick(owners->table()->cellWidget(0, 3)->findChild<QToolButton*>("unlinkButton"),
                    Qt::LeftButton);
  // The order matters: the confirmation is already asked for when the link disappears, so the
  // dialog acts on a row that it still shows.
  drop("property_property_owners");
  waitReload(owners, [&] { confirm(owners, true); });
  EXPECT_EQ(barText(host_.get()),
            "Error al desvincular propietario: Ana Benítez ya no estaba asociado a este inmueble.");
  EXPECT_EQ(barKind(host_.get()), MessageBar::Failure);
  // The failure reloads the list too, so the stale row goes.
  EXPECT_EQ(owners->table()->rowCount(), 0);
  // The first dialog is closed before the feature dialog opens on the same host.
  owners->reject();

  auto* features = new PropertyFeatureManagementDialog(host_.get(), p);
  features->open();
  ASSERT_TRUE(
      zptest::waitUntil([&] { return !features->isLoading() && features->table()->rowCount() == 1; }));
  QTest::mouseClick(features->table()->cellWidget(0, 3)->findChild<QToolButton*>("deleteFeatureButton"),
                    Qt::LeftButton);
  // The same sequence for features: the link vanishes between the press and the confirmation, and
  // the removal must report a failure.
  drop("property_property_features");
  waitReload(features, [&] { confirm(features, true); });
  EXPECT_EQ(barText(host_.get()), "Error al eliminar la característica: la característica ya no existe.");
  EXPECT_EQ(barKind(host_.get()), MessageBar::Failure);
  EXPECT_EQ(features->table()->rowCount(), 0);
}

// The upper limit is the largest signed 32-bit number: 2147483647 is accepted and 2147483648
// refused. A plus sign and spaces around the number are allowed, and text of just spaces counts as
// empty, with its own message.
TEST_F(LinksTest, FeatureQuantitiesAreWholeNumbersFrom1) {
  const struct {
    const char* text;
    std::optional<qint64> value;
    const char* message;
  } cases[] = {
      {"1", 1, ""},
      {"+3", 3, ""},
      {" 3 ", 3, ""},
      {"2147483647", 2147483647, ""},
      {"2147483648", {}, "Por favor ingresa un número entero positivo"},
      {"0", {}, "Por favor ingresa un número entero positivo"},
      {"-2", {}, "Por favor ingresa un número entero positivo"},
      {"2.5", {}, "Por favor ingresa un número entero positivo"},
      {"dos", {}, "Por favor ingresa un número entero positivo"},
      {"", {}, "Por favor ingresa la cantidad"},
      {"  ", {}, "Por favor ingresa la cantidad"},
  };
  // Both functions run on the same text and must agree: in the table a value is present exactly
  // where the message is empty.
  for (const auto& c : cases) {
    EXPECT_EQ(parseFeatureQuantity(c.text), c.value) << c.text;
    EXPECT_EQ(featureQuantityError(c.text), QString::fromUtf8(c.message)) << c.text;
  }
}

TEST_F(LinksTest, FeatureLinksAreAddedChangedAndRemoved) {
  // The form lists the catalogue in this order, so index 0 is "Dormitorios" and index 1 "Baños" in
  // the steps below.
  for (const char* f : {"Dormitorios", "Baños", "Piscina"})
    zptest::await(db().insertPropertyFeature(PropertyFeature{std::nullopt, f}));
  auto* dialog = new PropertyFeatureManagementDialog(host_.get(), p);
  dialog->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  EXPECT_EQ(dialog->findChild<QLabel*>("linksEmpty")->text(),
            "No hay características asociadas a esta propiedad.");

  // Each step: open the form (new, or a row's edit), set it, save; the list reloads.
  const struct {
    // The steps build on each other: each one's expected columns include the rows that earlier
    // steps left, so their order cannot change. A feature of -1 or a null quantity leaves what the
    // form proposes.
    const char* name;
    int editRow;  // -1: a new link
    int feature;  // index in the catalogue
    const char* quantity;
    const char* message;
    QStringList features;
    QStringList quantities;
  } steps[] = {
      {"a new link starts at 1 with the first feature",
       -1,
       -1,
       nullptr,
       "Característica de propiedad agregada correctamente",
       {"Dormitorios"},
       {"1"}},
      {"a feature already linked makes a second row",
       -1,
       0,
       "3",
       "Característica de propiedad agregada correctamente",
       {"Dormitorios", "Dormitorios"},
       {"1", "3"}},
      {"a change can move the link to another feature",
       0,
       1,
       "2",
       "Característica de propiedad modificada correctamente",
       {"Baños", "Dormitorios"},
       {"2", "3"}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    // The text of the id column is kept before an edit, to show later that the row was changed in
    // place and not deleted and added again. It stays empty for a new link.
    const QString before = dialog->table()->rowCount() > 0 && s.editRow >= 0
                               ? dialog->table()->item(s.editRow, 0)->text()
                               : QString();
    if (s.editRow < 0) {
      QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    } else {
      QTest::mouseClick(
          dialog->table()->cellWidget(s.editRow, 3)->findChild<QToolButton*>("editFeatureButton"),
          Qt::LeftButton);
    }
    auto* form = shown<PropertyPropertyFeatureFormDialog>(dialog);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(zptest::waitUntil([&] { return !form->isLoading(); }));
    auto* quantity = form->findChild<QLineEdit*>("quantityField");
    // The proposed values are checked before anything is set, in the step that goes on to save
    // them untouched.
    if (s.editRow < 0 && !s.quantity) {
      EXPECT_EQ(quantity->text(), "1");
      EXPECT_EQ(form->featureField()->currentIndex(), 0);
    }
    if (s.feature >= 0) form->featureField()->setCurrentIndex(s.feature);
    if (s.quantity) quantity->setText(s.quantity);
    // The wait is on the list dialog, not on the form: saving counts as done once the table has
    // been loaded again.
    waitReload(dialog,
               [&] { QTest::mouseClick(form->findChild<QPushButton*>("saveButton"), Qt::LeftButton); });
    EXPECT_EQ(barText(host_.get()), QString::fromUtf8(s.message));
    QStringList features = column(dialog->table(), 1), quantities = column(dialog->table(), 2);
    EXPECT_EQ(features, s.features);
    EXPECT_EQ(quantities, s.quantities);
    if (!before.isEmpty()) {
      EXPECT_EQ(dialog->table()->item(s.editRow, 0)->text(), before);  // the row keeps its id
    }
  }

  QTest::mouseClick(dialog->table()->cellWidget(1, 3)->findChild<QToolButton*>("deleteFeatureButton"),
                    Qt::LeftButton);
  // Row 1 is the second link, "Dormitorios" with 3, so after the removal just "Baños" remains.
  waitReload(dialog, [&] { confirm(dialog, true); });
  EXPECT_EQ(barText(host_.get()), "Característica de propiedad eliminada correctamente");
  EXPECT_EQ(column(dialog->table(), 1), QStringList{"Baños"});
  EXPECT_EQ(zptest::await(db().getPropertyPropertyFeaturesByPropertyId(*p.idIn)).size(), 1);
}

// With no features stored the form still opens, but there is nothing to select, so saving must be
// refused with a message and store no link.
TEST_F(LinksTest, AnEmptyCatalogueStoresNoFeature) {
  auto* dialog = new PropertyFeatureManagementDialog(host_.get(), p);
  dialog->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
  auto* form = shown<PropertyPropertyFeatureFormDialog>(dialog);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(zptest::waitUntil([&] { return !form->isLoading(); }));
  EXPECT_TRUE(form->findChild<QLabel*>("featureEmpty")->isVisible());
  EXPECT_EQ(form->findChild<QLabel*>("featureEmpty")->text(),
            "No hay características disponibles. Agrega algunas primero.");
  QTest::mouseClick(form->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
  // The message is read right after the click without a wait, so the refusal has to happen within
  // the click itself.
  EXPECT_EQ(barText(host_.get()), "Por favor, selecciona una característica.");
  EXPECT_EQ(barKind(host_.get()), MessageBar::Failure);
  EXPECT_TRUE(zptest::await(db().getPropertyPropertyFeaturesByPropertyId(*p.idIn)).isEmpty());
}

TEST_F(LinksTest, TheOverviewShowsTheLinksPhotosAndValue) {
  // The currency decides the decimals: 1500 reads "1.500,00" in USD but "1.500" in PYG. A
  // non-breaking space stands before the code and an ordinary one after it, while an empty
  // currency gives the bare number. A price of 0 leaves the line out.
  const struct {
    double sale;
    const char* currency;
    int photos;
    const char* saleLine;  // nullptr: no sale line
    const char* badge;
  } cases[] = {{0, "USD", 1, nullptr, "1 foto"},
               {1500, "USD", 2, "1.500,00\u00A0USD ", "2 fotos"},
               {1500, "PYG", 0, "1.500\u00A0PYG ", nullptr},
               {2500, "", 0, "2.500", nullptr}};
  const qint64 feature = zptest::await(db().insertPropertyFeature(PropertyFeature{std::nullopt, "Baños"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currency);
    // Each case has a property of its own, so the photos and links of one case do not show in
    // another's overview.
    Property q = proptest::property("Casa", "Casa", "En venta", "Luque", 120.5, c.sale, c.currency);
    q.idIn = add(q);
    PropertyPropertyFeature link;
    link.propertyId = *q.idIn;
    link.featureId = feature;
    link.quantity = 3;
    zptest::await(db().insertPropertyPropertyFeature(link));
    // The first photo of each property is marked as the cover; with a count of 0 the property has
    // none.
    for (int i = 0; i < c.photos; ++i)
      addPhoto(*q.idIn,
               proptest::writeImage(DatabaseHelper::propertyImagesFolder() +
                                    QString("/o%1_%2.png").arg(*q.idIn).arg(i)),
               i == 0 ? 1 : 0);
    auto* overview = new PropertyOverviewDialog(host_.get(), q);
    overview->open();
    ASSERT_TRUE(zptest::waitUntil([&] { return !overview->isLoading(); }));
    auto* features = overview->findChild<QTableWidget*>("featuresTable");
    ASSERT_NE(features, nullptr);
    EXPECT_EQ(column(features, 1), QStringList{"3"});
    QStringList values;
    // The value labels are numbered from 0 without gaps, and the loop ends at the first number
    // that has no label.
    for (int i = 0; auto* v = overview->findChild<QLabel*>(QString("dataValue_%1").arg(i)); ++i)
      values << v->text();
    EXPECT_EQ(values.at(6), "120.50 m²");
    if (c.saleLine) {
      EXPECT_EQ(values.last(), QString::fromUtf8(c.saleLine));
    } else {
      // Without a sale price eight values are shown. With one, the sale line comes after them,
      // which is why it is read as the last value above.
      EXPECT_EQ(values.size(), 8);
    }
    auto* badge = overview->findChild<QLabel*>("photoCountBadge");
    if (c.badge) {
      ASSERT_NE(badge, nullptr);
      EXPECT_EQ(badge->text(), c.badge);
      // The strip has one tile for each photo, the cover included.
      EXPECT_EQ(overview->findChildren<QWidget*>("stripTile").size(), c.photos);
    } else {
      // Without photos the badge is not created at all, which is stricter than being hidden.
      EXPECT_EQ(badge, nullptr);
    }
    // The guarded pointer turns null when the dialog is destroyed, so the wait checks that a click
    // outside deletes the overview and does not just hide it. It also keeps the rounds apart.
    QPointer<PropertyOverviewDialog> gone(overview);
    overview->clickOutside();
    ASSERT_TRUE(zptest::waitUntil([&] { return gone.isNull(); }));
  }
}

}  // namespace
