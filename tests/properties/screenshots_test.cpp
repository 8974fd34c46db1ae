// Pictures of the property screens for a person to look at: written only
// when ZP_SCREENSHOT_DIR names a folder.
#include <QPointer>
#include <QTabWidget>

#include "inmuebles/property_feature_dialogs.h"
#include "inmuebles/property_ficha_pdf_generator.h"
#include "inmuebles/property_form_dialog.h"
#include "inmuebles/property_list_view.h"
#include "inmuebles/property_overview_dialog.h"
#include "inmuebles/property_owner_dialogs.h"
#include "inmuebles/property_photo_gallery.h"
#include "property_fixture.h"
#include "support/look_check.h"
#include "support/pdf_readback.h"
#include "widgets/app_theme.h"
#include "widgets/comprobante_preview_dialog.h"

namespace {

// Fills a database with five varied properties, opens the property screens on them and saves each
// as a PNG, with the data sheet as a PDF. The checks cover only that the screens open, load and
// save; how they look is left to the person. Each test starts from the rows SetUp() stores, and
// photographs, features and owners go to the first of them, which is also the row the tests open.
// Dialogs are grabbed only after their loading has ended, so that the pictures do not show a
// half-filled screen.
class PropertyScreenshots : public proptest::PropertyDb {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
    // Skipping comes before the base class is set up, so an ordinary run creates no database for
    // these tests. A skip in SetUp() also keeps the test body from running.
    if (dir_.isEmpty()) GTEST_SKIP() << "ZP_SCREENSHOT_DIR not set";
    PropertyDb::SetUp();
    // Applied before any widget is created, so the pictures show the application's theme.
    AppTheme::apply();
    zptest::await(db().insertCity(City{"ASU", "Asunción"}));
    zptest::await(db().insertCity(City{"LUQ", "Luque"}));
    // The properties below carry their type as text, and two of them, Lote and Oficina, use types
    // that are not in this list.
    for (const char* type : {"Casa", "Departamento", "Terreno", "Local comercial"})
      zptest::await(db().insertPropertyType(PropertyType{std::nullopt, type}));
    // The rows differ on purpose in what the list has to format: whole and broken areas, a price
    // of zero, a price of nine digits, two currencies and several statuses.
    const struct {
      const char* description;
      const char* type;
      const char* status;
      const char* city;
      double area;
      double sale;
      const char* currency;
    } rows[] = {
        {"Casa quinta con piscina", "Casa", "En venta", "Luque", 1200, 185000, "USD"},
        {"Departamento 2 dormitorios", "Departamento", "Alquiler", "Asunción", 85, 650, "USD"},
        {"Terreno esquina", "Lote", "En venta", "Asunción", 360.5, 450000000, "PYG"},
        {"Salón comercial centro", "Local comercial", "En reparación", "Asunción", 140, 0, "PYG"},
        {"Oficina con cochera", "Oficina", "Alquilada", "Luque", 60.25, 1250.5, "USD"},
    };
    for (const auto& r : rows) {
      Property p = proptest::property(r.description, r.type, r.status, r.city, r.area, r.sale, r.currency);
      if (QString(r.description).startsWith("Oficina"))
        p.direccionIn.clear();  // a card without its address line
      // Kept in order of insertion, so the first id is the house with the pool.
      ids_ << add(p);
    }
  }
  // Grabs the widget itself, not the screen, and takes the image format from the ending of the
  // name. A picture that cannot be written fails the test but lets the remaining ones be saved.
  void save(QWidget* w, const QString& name) { EXPECT_TRUE(w->grab().save(dir_ + "/" + name)); }
  // Photographs, features and owners of the first property.
  void furnish() {
    // One colour per photograph, so that the pictures can be told apart and their order seen. The
    // loop below runs over exactly these five.
    const QColor colors[] = {QColor(0x4D, 0xB6, 0xAC), QColor(0xFF, 0xB7, 0x4D), QColor(0x79, 0x86, 0xCB),
                             QColor(0xE5, 0x73, 0x73), QColor(0x81, 0xC7, 0x84)};
    const QString folder = DatabaseHelper::propertyImagesFolder();
    for (int i = 0; i < 5; ++i)
      addPhoto(ids_.first(),
               proptest::writeImage(folder + QString("/prop_1_%1.png").arg(i), colors[i], {320, 240}),
               i == 0 ? 1 : 0);
    addPhoto(ids_.first(), folder + "/gone.png");  // a file that is no longer there
    const struct {
      const char* name;
      int quantity;
    } features[] = {{"Dormitorios", 4}, {"Baños", 3}, {"Piscina", 1}, {"Quincho", 1}, {"Cochera techada", 2}};
    for (const auto& f : features) {
      PropertyPropertyFeature link;
      link.propertyId = ids_.first();
      // The feature is stored first because the link needs the id that the insertion returns.
      link.featureId = zptest::await(db().insertPropertyFeature(PropertyFeature{std::nullopt, f.name}));
      link.quantity = f.quantity;
      zptest::await(db().insertPropertyPropertyFeature(link));
    }
    for (const char* name : {"Juan Pérez", "María González"}) {
      PropertyPropertyOwner link;
      link.propertyId = ids_.first();
      // As with the features, the owner must exist before the link can name it. The remainder is
      // between 0 and 999, so the number lies between 4567890 and 4568889.
      link.ownerId = zptest::await(
          db().insertOwner(Owner{std::nullopt, name, QString::number(4567890 + qHash(QString(name)) % 1000),
                                 "", "", "", QString(name).left(4) + "@correo.com.py"}));
      zptest::await(db().insertPropertyPropertyOwner(link));
    }
  }
  QString dir_;
  QList<qint64> ids_;
};

TEST_F(PropertyScreenshots, ListAsTableAndCards) {
  auto* view = openInWindow<PropertyListView>(1280, 560);
  save(window(), "property_list_table.png");
  // The same open list is narrowed, not opened again, so the picture also shows the result of the
  // change of layout.
  resizeWindow(view, 420, 820);
  zptest::look::settle(window());  // the search card takes its narrow form a pass later
  save(window(), "property_list_cards.png");
}

TEST_F(PropertyScreenshots, FormTabsAndGallery) {
  const QColor colors[] = {QColor(0x4D, 0xB6, 0xAC), QColor(0xFF, 0xB7, 0x4D), QColor(0x79, 0x86, 0xCB),
                           QColor(0xE5, 0x73, 0x73), QColor(0x81, 0xC7, 0x84)};
  const QString folder = DatabaseHelper::propertyImagesFolder();
  // The photographs are stored before the form opens, because the gallery reads them while it
  // loads.
  for (int i = 0; i < 5; ++i)
    addPhoto(ids_.first(),
             proptest::writeImage(folder + QString("/prop_1_%1.png").arg(i), colors[i], {320, 240}),
             i == 0 ? 1 : 0);
  addPhoto(ids_.first(), folder + "/gone.png");  // a file that is no longer there
  auto* view = openInWindow<PropertyListView>(1280, 800);
  reftest::clickRowButton(view, 0, "edit");
  auto* form = view->findChild<PropertyFormDialog*>();
  ASSERT_NE(form, nullptr);
  // The form's lists and its gallery load separately, so both have to be finished.
  ASSERT_TRUE(zptest::waitUntil([&] { return !form->isLoadingLists() && !form->gallery()->isLoading(); }));
  save(form, "property_form_data.png");
  form->tabs()->setCurrentIndex(1);
  QTest::qWait(300);  // the thumbnails load on a worker
  save(form, "property_form_gallery.png");
  // The first form must be destroyed before the second opens; otherwise the search by type below
  // could return the old one.
  QPointer<PropertyFormDialog> closed(form);
  form->clickOutside();
  ASSERT_TRUE(zptest::waitUntil([&] { return closed.isNull(); }));
  QTest::mouseClick(view->findChild<QPushButton*>("newButton"), Qt::LeftButton);
  auto* fresh = view->findChild<PropertyFormDialog*>();
  // The null check comes first, so a form that did not open fails the wait and is not
  // dereferenced.
  ASSERT_TRUE(zptest::waitUntil([&] { return fresh && !fresh->isLoadingLists(); }));
  // A new property has no photographs yet, so this tab shows the gallery's empty state.
  fresh->tabs()->setCurrentIndex(1);
  save(fresh, "property_form_gallery_empty.png");
  fresh->clickOutside();
}

TEST_F(PropertyScreenshots, OverviewLinkDialogsAndDataSheet) {
  // Has to run before the dialogs open, since they read the photographs, features and owners when
  // they load.
  furnish();
  auto* view = openInWindow<PropertyListView>(1280, 800);
  // A copy, so the dialogs and the data sheet all work on the same record whatever the list does
  // meanwhile.
  const Property p = view->shownRecords().first();
  auto* overview = new PropertyOverviewDialog(view, p);
  overview->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !overview->isLoading(); }));
  QTest::qWait(300);  // the strip's pictures load on a worker
  save(overview, "property_overview.png");
  overview->clickOutside();
  auto* owners = new PropertyOwnerManagementDialog(view, p);
  owners->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !owners->isLoading(); }));
  save(owners, "property_owners.png");
  QTest::mouseClick(owners->actionButton(), Qt::LeftButton);
  // The picker is looked for inside the owners dialog, which is its parent.
  auto* picker = owners->findChild<PropertyOwnerSelectionDialog*>();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(zptest::waitUntil([&] { return !picker->isLoading(); }));
  save(picker, "property_owner_picker.png");
  // Closed without a choice and before its parent, so the property's owners stay as they were.
  picker->reject();
  owners->clickOutside();
  auto* features = new PropertyFeatureManagementDialog(view, p);
  features->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !features->isLoading(); }));
  save(features, "property_features.png");
  features->clickOutside();
  const QByteArray pdf = zptest::await(
      PropertyFichaPdfGenerator::generatePdfBytes(p, ComprobantePdfPreviewDialog::pageFormat(), "es"));
  QFile file(dir_ + "/property_ficha.pdf");
  // Nothing is written unless the file opened; the QFile closes it and flushes the bytes when it
  // goes out of scope.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
}

}  // namespace
