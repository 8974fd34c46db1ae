// Pictures of the property screens for a person to look at: written only
// when ZP_SCREENSHOT_DIR names a folder.
#include <QPointer>
#include <QTabWidget>

#include "inmuebles/property_form_dialog.h"
#include "inmuebles/property_list_view.h"
#include "inmuebles/property_photo_gallery.h"
#include "property_fixture.h"
#include "widgets/app_theme.h"

namespace {

class PropertyScreenshots : public proptest::PropertyDb {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
    if (dir_.isEmpty()) GTEST_SKIP() << "ZP_SCREENSHOT_DIR not set";
    PropertyDb::SetUp();
    AppTheme::apply();
    zptest::await(db().insertCity(City{"ASU", "Asunción"}));
    zptest::await(db().insertCity(City{"LUQ", "Luque"}));
    for (const char* type : {"Casa", "Departamento", "Terreno", "Local comercial"})
      zptest::await(db().insertPropertyType(PropertyType{std::nullopt, type}));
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
    for (const auto& r : rows)
      ids_ << add(proptest::property(r.description, r.type, r.status, r.city, r.area, r.sale, r.currency));
  }
  void save(QWidget* w, const QString& name) { EXPECT_TRUE(w->grab().save(dir_ + "/" + name)); }
  QString dir_;
  QList<qint64> ids_;
};

TEST_F(PropertyScreenshots, ListAsTableAndCards) {
  auto* view = openInWindow<PropertyListView>(1280, 560);
  save(window(), "property_list_table.png");
  resizeWindow(view, 420, 820);
  save(window(), "property_list_cards.png");
}

TEST_F(PropertyScreenshots, FormTabsAndGallery) {
  const QColor colors[] = {QColor(0x4D, 0xB6, 0xAC), QColor(0xFF, 0xB7, 0x4D), QColor(0x79, 0x86, 0xCB),
                           QColor(0xE5, 0x73, 0x73), QColor(0x81, 0xC7, 0x84)};
  const QString folder = DatabaseHelper::propertyImagesFolder();
  for (int i = 0; i < 5; ++i)
    addPhoto(ids_.first(),
             proptest::writeImage(folder + QString("/prop_1_%1.png").arg(i), colors[i], {320, 240}),
             i == 0 ? 1 : 0);
  addPhoto(ids_.first(), folder + "/gone.png");  // a file that is no longer there
  auto* view = openInWindow<PropertyListView>(1280, 800);
  reftest::clickRowButton(view, 0, "edit");
  auto* form = view->findChild<PropertyFormDialog*>();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(zptest::waitUntil([&] { return !form->isLoadingLists() && !form->gallery()->isLoading(); }));
  save(form, "property_form_data.png");
  form->tabs()->setCurrentIndex(1);
  QTest::qWait(300);  // the thumbnails load on a worker
  save(form, "property_form_gallery.png");
  QPointer<PropertyFormDialog> closed(form);
  form->clickOutside();
  ASSERT_TRUE(zptest::waitUntil([&] { return closed.isNull(); }));
  QTest::mouseClick(view->findChild<QPushButton*>("newButton"), Qt::LeftButton);
  auto* fresh = view->findChild<PropertyFormDialog*>();
  ASSERT_TRUE(zptest::waitUntil([&] { return fresh && !fresh->isLoadingLists(); }));
  fresh->tabs()->setCurrentIndex(1);
  save(fresh, "property_form_gallery_empty.png");
  fresh->clickOutside();
}

}  // namespace
