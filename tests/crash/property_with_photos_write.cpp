// A new property stored with its photographs: the property row and its three
// photograph rows go in one transaction, so a property is never left without
// the photographs it was saved with, nor photographs without their property.
#include "crash_write.h"

ZP_CRASH_WRITE(propertyWithPhotos) {
  crashtest::Write w;
  w.save = [](qint64 unit) {
    Property property;
    property.descripcionIn = QString("crash-%1").arg(unit);
    property.tipoIn = "Casa";
    property.estadoIn = "En Venta";
    property.direccionIn = "Calle 1";
    property.ciudadIn = "Luque";
    property.moneda = "PYG";
    QList<PropertyImage> photos;
    for (int n = 0; n < 3; ++n) {
      PropertyImage image;
      image.imagePath = QString("/photos/new-%1-%2.jpg").arg(unit).arg(n);
      image.createdAt = "01/01/2030 10:00";
      image.isCover = n == 0 ? 1 : 0;
      photos << image;
    }
    crashtest::wait(DatabaseHelper::instance().insertPropertyWithImages(property, photos));
  };
  w.check = [](db::Executor& ex, qint64 unit) {
    const qint64 properties =
        ex.firstInt("SELECT COUNT(*) FROM properties WHERE descripcionIn = ?", {QString("crash-%1").arg(unit)})
            .value_or(0);
    const qint64 photos = ex.firstInt("SELECT COUNT(*) FROM property_images i JOIN properties p ON i.propertyId = "
                                      "p.idIn WHERE p.descripcionIn = ?",
                                      {QString("crash-%1").arg(unit)})
                              .value_or(0);
    const qint64 loose =
        ex.firstInt("SELECT COUNT(*) FROM property_images WHERE imagePath LIKE ?", {QString("/photos/new-%1-%%").arg(unit)})
            .value_or(0);
    if (properties == 0 && loose == 0) return crashtest::UnitState::Absent;
    return properties == 1 && photos == 3 && loose == 3 ? crashtest::UnitState::Whole : crashtest::UnitState::Partial;
  };
  return w;
}
