// The cover of a property's photographs: the former cover is cleared and the
// new one set in one transaction, so a property never has two covers or none.
#include "crash_write.h"

ZP_CRASH_WRITE(propertyCover) {
  crashtest::Write w;
  w.save = [](qint64 unit) {
    DatabaseHelper& h = DatabaseHelper::instance();
    // Preparation, row by row: the property and three photographs, the first the cover.
    Property property;
    property.descripcionIn = QString("crash-%1").arg(unit);
    property.tipoIn = "Casa";
    property.estadoIn = "En Venta";
    property.direccionIn = "Calle 1";
    property.ciudadIn = "Luque";
    property.moneda = "PYG";
    const qint64 id = crashtest::wait(h.insertProperty(property));
    qint64 last = 0;
    for (int n = 0; n < 3; ++n) {
      PropertyImage image;
      image.propertyId = id;
      image.imagePath = QString("/photos/%1-%2.jpg").arg(unit).arg(n);
      image.createdAt = "2030-01-01T00:00:00";
      image.isCover = n == 0 ? 1 : 0;
      last = crashtest::wait(h.insertPropertyImage(image));
    }
    // The write under test.
    crashtest::wait(h.setPropertyCoverImage(id, last));
  };
  w.check = [](db::Executor& ex, qint64 unit) {
    const db::Rows photos = ex.rawQuery(
        "SELECT i.imagePath, i.isCover FROM property_images i JOIN properties p ON i.propertyId = p.idIn "
        "WHERE p.descripcionIn = ? ORDER BY i.id",
        {QString("crash-%1").arg(unit)});
    if (photos.size() < 3) return crashtest::UnitState::Absent;  // the preparation was cut short
    QStringList covers;
    for (const auto& photo : photos)
      if (photo.value("isCover").toInt() == 1) covers << photo.value("imagePath").toString();
    if (covers == QStringList{QString("/photos/%1-2.jpg").arg(unit)}) return crashtest::UnitState::Whole;
    if (covers == QStringList{QString("/photos/%1-0.jpg").arg(unit)}) return crashtest::UnitState::Absent;
    return crashtest::UnitState::Partial;
  };
  return w;
}
