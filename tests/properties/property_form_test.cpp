// The property form against a real SQLite file: what a new form chooses,
// the edit mode's choices, the validation, what a save stores, and a new
// property stored with its pending photographs as one unit.
#include <QComboBox>
#include <QSemaphore>
#include <QTabWidget>
#include <QToolButton>

#include "ciudades/city_choice_field.h"
#include "ciudades/city_form_dialog.h"
#include "engine/channels.h"
#include "inmuebles/choice_field.h"
#include "inmuebles/property_form_dialog.h"
#include "inmuebles/property_photo_gallery.h"
#include "property_fixture.h"

namespace {

namespace ch = engine::channels;

// Seeds the catalogues, then drives the dialog through its named widgets. A test opens the form,
// fills it, saves, and reads the result from the database. The inherited `form` is the open dialog
// and `finished` records its closing.
class PropertyFormTest : public reftest::FormTest<PropertyFormDialog> {
 protected:
  // The order of the inserts matters: tests choose types and statuses by index, so "casa " is 2
  // and "Alquiler" is 1.
  void SetUp() override {
    FormTest::SetUp();
    // The photographs are files outside the database, so a new database alone wouldn't clear them,
    // and later tests count what is in this folder.
    QDir(DatabaseHelper::propertyImagesFolder()).removeRecursively();
    for (const char* type : {"Casa", "Terreno", "casa "})
      zptest::await(db().insertPropertyType(PropertyType{std::nullopt, type}));
    // Removes the statuses already present, so that "En venta" is the first entry a new form
    // chooses.
    execute("DELETE FROM propertysta");
    for (const char* status : {"En venta", "Alquiler"})
      zptest::await(db().insertPropertyStatus(PropertyStatus{std::nullopt, status}));
    zptest::await(db().insertCity(City{"ASU", "Asunción"}));
    zptest::await(db().insertCity(City{"LUQ", "Luque"}));
    codes_.clear();
    // Keeps the codes in the order the database returns them; tests use a position in this list as
    // the index in the currency combo.
    for (const Moneda& m : zptest::await(db().getMonedas())) codes_ << m.codigoMon;
  }
  // Without a property the form opens for a new record, with one it opens for editing. It returns
  // only once the lists are loaded, because until then the combos can't be relied on to hold the
  // entries a test chooses.
  PropertyFormDialog* open(const Property* p = nullptr) {
    if (p)
      openForm(p);
    else
      openForm();
    // An EXPECT, since gtest's fatal ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_TRUE(zptest::waitUntil([&] { return !form->isLoadingLists(); }));
    return form;
  }
  QComboBox* combo(const char* name) { return form->findChild<QComboBox*>(name); }
  QStringList items(const char* name) {
    QStringList out;
    for (int i = 0; i < combo(name)->count(); ++i) out << combo(name)->itemText(i);
    return out;
  }
  // Entries read like "Encarnación (ENC)", so the description is matched as a prefix. A failed
  // ASSERT here leaves only this helper; the calling test goes on.
  void chooseCity(const QString& description) {
    QComboBox* c = combo("ciudadCombo");
    const int at = c->findText(description, Qt::MatchStartsWith);
    ASSERT_GE(at, 0) << description.toStdString();
    c->setCurrentIndex(at);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand to make this count as the user's choice.
    emit c->activated(at);
  }
  void fill(const char* field, const QString& text) { edit(field)->setText(text); }
  // Fills each text field and the city but leaves type, status and currency as they are, so a test
  // can set those first. The surrounding blanks let the saving tests see the trimming, and the
  // empty built area must come back as 0.
  void fillValid() {
    fill("descripcionInField", "  Casa quinta ");
    fill("direccionInField", " Ruta 2 km 30 ");
    fill("superficietField", " 1200.5 ");
    fill("superficiecField", "");
    fill("valortasaField", "90000");
    fill("valorvenField", "150000.75");
    chooseCity("Luque");
  }
  QList<Property> stored() { return zptest::await(db().getProperties()); }
  QStringList codes_;
};

// Type, status and currency start on their first entry, but the city starts on none: the user has
// to choose it, and the placeholder asks for that.
TEST_F(PropertyFormTest, NewPropertyStartsWithTheFirstEntriesAndNoCity) {
  open();
  EXPECT_EQ(form->windowTitle(), "Nuevo Inmueble");
  EXPECT_EQ(combo("tipoCombo")->currentText(), "Casa");
  EXPECT_EQ(combo("estadoCombo")->currentText(), "En venta");
  EXPECT_TRUE(combo("monedaCombo")->currentText().startsWith(codes_.first() + " - "));
  EXPECT_FALSE(form->cityField()->chosen());
  EXPECT_EQ(combo("ciudadCombo")->placeholderText(), "Selecciona una ciudad");
  for (const char* f : {"descripcionInField", "superficietField", "valorvenField"})
    EXPECT_EQ(edit(f)->text(), "");
  EXPECT_EQ(form->findChild<QLabel*>("photoTabBadge")->text(), "0");
}

// Each required text is valid here, so the missing city is the only thing that can stop the save.
TEST_F(PropertyFormTest, SavingWithoutACityShowsItsMessageUnderTheField) {
  open();
  fill("descripcionInField", "Casa");
  fill("direccionInField", "Palma 1");
  fill("superficietField", "100");
  save();
  EXPECT_EQ(error("ciudad"), "Selecciona una ciudad");
  EXPECT_EQ(finished->count(), 0);
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(PropertyFormTest, ValidationShowsEveryMessageAndReturnsToTheDataTab) {
  open();
  chooseCity("Asunción");
  fill("descripcionInField", "   ");
  fill("direccionInField", "Palma 1");
  fill("superficietField", "1.500,50");
  fill("superficiecField", "nan");
  fill("valortasaField", "1e999");
  fill("valorvenField", "12abc");
  // Leaves the data tab before saving, so that returning to index 0 can only be the work of the
  // failed validation.
  form->tabs()->setCurrentIndex(1);
  save();
  EXPECT_EQ(form->tabs()->currentIndex(), 0);
  EXPECT_EQ(error("descripcionInField"), "Por favor ingresa la descripción");
  EXPECT_EQ(error("direccionInField"), "");
  for (const char* f : {"superficietField", "superficiecField", "valortasaField", "valorvenField"})
    EXPECT_EQ(error(f), "Ingresa un número válido") << f;
  // An emptied total area gets a different message from an unreadable one, and the second save has
  // to replace the first message.
  fill("superficietField", "");
  save();
  EXPECT_EQ(error("superficietField"), "Ingresa la superficie total");
  EXPECT_EQ(finished->count(), 0);
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(PropertyFormTest, ANewPropertyIsReadBackExactlyFromTheFile) {
  open();
  combo("tipoCombo")->setCurrentIndex(2);  // "casa " exactly as stored
  combo("estadoCombo")->setCurrentIndex(1);
  // indexOf gives -1 for a code that isn't listed; the check below stops the test before that
  // could clear the combo's choice.
  const int usd = int(codes_.indexOf("USD"));
  ASSERT_GE(usd, 0);
  combo("monedaCombo")->setCurrentIndex(usd);
  fillValid();
  clearBar();
  save();
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(finished->at(0).at(0).toInt(), QDialog::Accepted);
  EXPECT_EQ(waitBar(), "Inmueble y fotos agregados correctamente");
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Standard);
  // A second connection reads the file itself.
  const db::Rows rows =
      zptest::await(db().run([](db::Executor& ex) { return ex.rawQuery("SELECT * FROM properties", {}); }));
  ASSERT_EQ(rows.size(), 1);
  const Property p = Property::fromMap(rows.first());
  EXPECT_EQ(p.descripcionIn, "Casa quinta");
  EXPECT_EQ(p.direccionIn, "Ruta 2 km 30");
  EXPECT_EQ(p.tipoIn, "casa ");
  EXPECT_EQ(p.estadoIn, "Alquiler");
  EXPECT_EQ(p.ciudadIn, "Luque");
  EXPECT_EQ(p.moneda, "USD");
  EXPECT_EQ(p.superficiet, 1200.5);
  EXPECT_EQ(p.superficiec, 0.0);
  EXPECT_EQ(p.valortasa, 90000.0);
  EXPECT_EQ(p.valorven, 150000.75);
}

// Type, status and currency come back exactly as stored, with an entry of their own in front when
// the catalogue lacks them. The city differs: "luque" is matched regardless of case and is saved
// in the catalogue's spelling, "Luque".
TEST_F(PropertyFormTest, EditModeKeepsEveryStoredTextChosen) {
  const struct {
    const char* name;
    const char* type;
    const char* status;
    const char* currency;
    QStringList types;  // the entries offered
    int typeAt;
  } cases[] = {
      {"exact match", "Terreno", "Alquiler", "PYG", {"Casa", "Terreno", "casa "}, 1},
      {"another case is its own entry", "CASA", "en venta", "PYG", {"CASA", "Casa", "Terreno", "casa "}, 0},
      {"a deleted type is its own entry",
       "Quinta",
       "Vendido",
       "XYZ",
       {"Quinta", "Casa", "Terreno", "casa "},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Property p = proptest::property("Casa de campo", c.type, c.status, "luque", 0, 0, c.currency);
    p.valortasa = 0;
    p.superficiec = 0;
    // The returned id goes into the record before the form opens, so that the save modifies this
    // row.
    p.idIn = zptest::await(db().insertProperty(p));
    open(&p);
    EXPECT_EQ(form->windowTitle(), "Modificar Inmueble");
    EXPECT_EQ(items("tipoCombo"), c.types);
    EXPECT_EQ(combo("tipoCombo")->currentIndex(), c.typeAt);
    EXPECT_EQ(combo("estadoCombo")->currentText(), QString(c.status));
    EXPECT_TRUE(combo("monedaCombo")->currentText().startsWith(c.currency));
    EXPECT_EQ(form->cityField()->chosen(), QString("Luque"));  // the city's description, as the city does
    for (const char* f : {"superficietField", "superficiecField", "valortasaField", "valorvenField"})
      EXPECT_EQ(edit(f)->text(), "") << f;  // stored zeros show empty fields
    // The stored area of 0 shows as an empty field, and the total area is required, so the save
    // would stop at validation without this.
    fill("superficietField", "75");
    clearBar();
    save();
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(waitBar(), "Inmueble modificado correctamente");
    // Each pass adds a property to the same database, so the one under test is the last; the id
    // check below confirms it.
    const QList<Property> all = stored();
    ASSERT_FALSE(all.isEmpty());
    const Property back = all.last();
    EXPECT_EQ(back.idIn, p.idIn);
    EXPECT_EQ(back.tipoIn, QString(c.type));
    EXPECT_EQ(back.estadoIn, QString(c.status));
    EXPECT_EQ(back.moneda, QString(c.currency));
    EXPECT_EQ(back.ciudadIn, "Luque");
    EXPECT_EQ(back.superficiet, 75.0);
    EXPECT_EQ(back.valorven, 0.0);
  }
}

// The fixture's values pass validation, so the save gets as far as the database and fails there
// because no row has this id. The form stays open with its button enabled again, so the user can
// retry.
TEST_F(PropertyFormTest, AnEditedPropertyThatIsGoneIsAFailureAndTheFormStays) {
  Property p = proptest::property("Casa");
  p.idIn = 999;  // never stored
  open(&p);
  clearBar();
  save();
  EXPECT_EQ(waitBar(), "Error al guardar el inmueble: el inmueble ya no existe.");
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Failure);
  EXPECT_EQ(finished->count(), 0);
  EXPECT_TRUE(form->findChild<QPushButton*>("saveButton")->isEnabled());
}

TEST_F(PropertyFormTest, ADoubleClickOnGuardarStoresOneProperty) {
  open();
  fillValid();
  auto* button = form->findChild<QPushButton*>("saveButton");
  QTest::mouseClick(button, Qt::LeftButton);
  // Checked straight after the click, before any wait: the button has to be disabled within the
  // click's own handling, or the second click would start another save.
  EXPECT_FALSE(button->isEnabled());  // while the save runs
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(stored().size(), 1);
}

// While a save runs the form does not close: not by "Cancelar", its close
// button, Escape nor a click outside. Closed meanwhile, the save went on
// unseen: the list would not reload and a stored property would look unsaved
// (and be entered again).
TEST_F(PropertyFormTest, TheFormStaysOpenWhileItsSaveRuns) {
  open();
  fillValid();
  // `held` tells the test that the blocking job has started, and `gate` keeps it there until
  // released. Both are shared pointers copied into the job, so they outlive whichever side
  // finishes first.
  auto gate = std::make_shared<QSemaphore>(0), held = std::make_shared<QSemaphore>(0);
  db().run([gate, held](db::Executor&) {  // the save waits behind this
    held->release();
    gate->acquire();
  });
  // Waits until the job really occupies the database, so the save below can't finish before the
  // attempts to close the form.
  held->acquire();
  save();
  EXPECT_FALSE(form->findChild<QPushButton*>("cancelButton")->isEnabled());
  EXPECT_FALSE(form->findChild<QToolButton*>("closeButton")->isEnabled());
  // Tries the three ways out that don't go through a button; none may hide the form or emit
  // finished.
  form->reject();
  QTest::keyClick(form, Qt::Key_Escape);
  form->clickOutside();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(finished->count(), 0);
  // Lets the blocking job end, and the waiting save then runs and closes the form as accepted.
  gate->release();
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(finished->at(0).at(0).toInt(), int(QDialog::Accepted));
  EXPECT_EQ(stored().size(), 1);
}

// Three cities compete after the reload: the stored "Luque", the new "Encarnación" and the unsaved
// choice "Asunción". The last must win.
TEST_F(PropertyFormTest, AddingACityKeepsTheUsersChoice) {
  Property p = proptest::property("Casa", "Casa", "En venta", "Luque");
  p.idIn = zptest::await(db().insertProperty(p));
  open(&p);
  chooseCity("Asunción");
  QTest::mouseClick(form->findChild<QToolButton*>("addCityButton"), Qt::LeftButton);
  CityFormDialog* cityForm = nullptr;
  // The city dialog may appear some time after the click, so the condition looks for it repeatedly
  // and stores the pointer as it finds it.
  ASSERT_TRUE(zptest::waitUntil([&] { return (cityForm = form->findChild<CityFormDialog*>()) != nullptr; }));
  cityForm->findChild<QLineEdit*>("codigoField")->setText("ENC");
  cityForm->findChild<QLineEdit*>("descripcionField")->setText("Encarnación");
  // Connected before the click, so that the spy is already listening when the reload it causes
  // ends.
  QSignalSpy loaded(form->cityField(), &CityChoiceField::loaded);
  QTest::mouseClick(cityForm->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
  ASSERT_TRUE(loaded.wait(60000));
  EXPECT_TRUE(items("ciudadCombo").contains("Encarnación (ENC)"));
  EXPECT_EQ(form->cityField()->chosen(), QString("Asunción"));
}

// ---------------------------------------------------------------- with photographs

class PropertyFormPhotos : public PropertyFormTest {
 protected:
  // The fake channel answers the file chooser's open call with three picture paths, so no system
  // dialog appears. The pictures lie in a temporary folder apart from the photo folder, which lets
  // tests tell the originals from the form's copies.
  void SetUp() override {
    PropertyFormTest::SetUp();
    chooser = std::make_unique<zptest::FakeChannel>(ch::kFileChooser);
    const QString dir = zptest::makeTempDir("picked");
    for (int i = 0; i < 3; ++i) picked << proptest::writeImage(QString("%1/foto%2.png").arg(dir).arg(i));
    chooser->answerValue(ch::kOpen, picked);
  }
  // Clicks the upload button and returns when the gallery reports the end of the operation.
  // Polling the spy's count also catches a signal emitted during the click itself.
  void addPicked() {
    QSignalSpy done(form->gallery(), &PropertyPhotoGallery::operationFinished);
    QTest::mouseClick(form->gallery()->findChild<QPushButton*>("uploadPhotosButton"), Qt::LeftButton);
    ASSERT_TRUE(zptest::waitUntil([&] { return done.count() > 0; }));
  }
  std::unique_ptr<zptest::FakeChannel> chooser;
  QStringList picked;
};

// Before the save a photograph is only a file copy and an entry in the gallery, with no id and
// property id 0. The save creates the property first and then ties the rows to its id.
TEST_F(PropertyFormPhotos, ANewPropertysThreePendingPhotosAreStoredWithItsNewId) {
  open();
  fillValid();
  addPicked();
  ASSERT_EQ(form->gallery()->photos().size(), 3);
  EXPECT_EQ(form->findChild<QLabel*>("photoTabBadge")->text(), "3");
  for (const PropertyImage& img : form->gallery()->photos()) {
    EXPECT_FALSE(img.id);
    EXPECT_EQ(img.propertyId, 0);
    EXPECT_TRUE(QFileInfo(img.imagePath).fileName().startsWith("temp_prop_"));
    EXPECT_TRUE(img.imagePath.endsWith(".png"));
    EXPECT_TRUE(QFile::exists(img.imagePath));
  }
  clearBar();
  save();
  ASSERT_TRUE(waitClosed());
  EXPECT_EQ(waitBar(), "Inmueble y fotos agregados correctamente");
  const QList<Property> all = stored();
  ASSERT_EQ(all.size(), 1);
  QList<PropertyImage> photos = zptest::await(db().getPropertyImages(*all.first().idIn));
  ASSERT_EQ(photos.size(), 3);
  // Sorted by id to recover the order of insertion, which the cover checks below depend on.
  std::sort(photos.begin(), photos.end(), [](const auto& a, const auto& b) { return *a.id < *b.id; });
  EXPECT_EQ(photos[0].isCover, 1);  // the first photograph added to the empty list
  EXPECT_EQ(photos[1].isCover, 0);
  EXPECT_EQ(photos[2].isCover, 0);
  for (const PropertyImage& img : photos) EXPECT_TRUE(QFile::exists(img.imagePath));  // kept after the close
  // Still three files: the save neither leaves extra copies behind nor loses one.
  EXPECT_EQ(proptest::photoFiles().size(), 3);
}

TEST_F(PropertyFormPhotos, AFailedSecondPhotoRowLeavesNoPropertyAndARetryStoresAll) {
  // The first photograph finds 0 rows and goes in; the second finds 1 and is aborted. The failure
  // thus comes after the property and one photograph were written, and both have to be rolled
  // back.
  execute(
      "CREATE TRIGGER one_photo BEFORE INSERT ON property_images "
      "WHEN (SELECT count(*) FROM property_images) >= 1 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  open();
  fillValid();
  addPicked();
  clearBar();
  save();
  EXPECT_TRUE(waitBar().startsWith("Error al guardar el inmueble: "));
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Failure);
  EXPECT_EQ(finished->count(), 0);
  EXPECT_TRUE(stored().isEmpty());
  // Queries the whole table, because with no property stored there is no id to ask
  // getPropertyImages for.
  EXPECT_TRUE(zptest::await(db().run([](db::Executor& ex) {
                return ex.rawQuery("SELECT * FROM property_images", {});
              })).isEmpty());
  EXPECT_EQ(proptest::photoFiles().size(), 3);  // the copies wait for the retry
  // With the obstacle gone, the same open form saves again from the fields and photographs it
  // still holds, with nothing entered twice.
  execute("DROP TRIGGER one_photo");
  save();
  ASSERT_TRUE(waitClosed());
  ASSERT_EQ(stored().size(), 1);
  EXPECT_EQ(zptest::await(db().getPropertyImages(*stored().first().idIn)).size(), 3);
}

// Runs once for "Cancelar" and once for a click outside, as both must clean up.
TEST_F(PropertyFormPhotos, ClosingANewPropertyWithoutSavingDeletesItsCopies) {
  for (bool outside : {false, true}) {
    open();
    addPicked();
    ASSERT_EQ(proptest::photoFiles().size(), 3);
    if (outside)
      form->clickOutside();
    else
      QTest::mouseClick(form->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    ASSERT_TRUE(waitClosed());
    // The copies may be deleted after the form has closed, so this waits. It also leaves the
    // folder empty for the next pass, which again expects exactly 3 files.
    ASSERT_TRUE(zptest::waitUntil([&] { return proptest::photoFiles().isEmpty(); }));
    for (const QString& p : picked) EXPECT_TRUE(QFile::exists(p));  // the chosen files stay
  }
}

TEST_F(PropertyFormPhotos, ThePendingCoverChosenIsStoredAsHeld) {
  open();
  fillValid();
  addPicked();
  // Moves the cover from the first photograph, which gets it by default, to the one at index 1
  // while none of them has a row yet.
  form->gallery()->_makeCoverPhoto(1);
  save();
  ASSERT_TRUE(waitClosed());
  QList<PropertyImage> photos = zptest::await(db().getPropertyImages(*stored().first().idIn));
  ASSERT_EQ(photos.size(), 3);
  int covers = 0;
  // Adds up the flags: a sum of 1 shows that the old cover was cleared, where two covers would
  // give 2.
  for (const PropertyImage& img : photos) covers += int(img.isCover);
  EXPECT_EQ(covers, 1);
  // The cover is the second photograph added (ids follow the list's order).
  std::sort(photos.begin(), photos.end(), [](const auto& a, const auto& b) { return *a.id < *b.id; });
  EXPECT_EQ(photos[1].isCover, 1);
}

}  // namespace
