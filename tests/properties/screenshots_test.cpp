// Pictures of the property screens for a person to look at: written only
// when ZP_SCREENSHOT_DIR names a folder.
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

}  // namespace
