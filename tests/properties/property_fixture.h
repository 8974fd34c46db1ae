// Properties, their catalogues and photographs in a real database file, for
// the property screens' tests.
#pragma once

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>

#include "inmuebles/property_model.h"
#include "reference/reference_fixture.h"

namespace proptest {

inline Property property(const QString& description, const QString& type = "Casa",
                         const QString& status = "En venta", const QString& city = "Asunción",
                         double area = 120, double sale = 150000, const QString& currency = "USD") {
  Property p;
  p.descripcionIn = description;
  p.tipoIn = type;
  p.estadoIn = status;
  p.direccionIn = "Calle " + description;
  p.ciudadIn = city;
  p.superficiet = area;
  p.superficiec = area / 2;
  p.valortasa = sale * 0.9;
  p.valorven = sale;
  p.moneda = currency;
  return p;
}

// A small picture file of `color` (PNG unless the name says otherwise).
inline QString writeImage(const QString& path, const QColor& color = QColor(0x4D, 0xB6, 0xAC),
                          QSize size = {64, 48}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QDir().mkpath(QFileInfo(path).path());
  const bool ok = image.save(path, "PNG");
  EXPECT_TRUE(ok) << path.toStdString();
  return path;
}

class PropertyDb : public reftest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // Each test starts with an empty photo folder.
    QDir(DatabaseHelper::propertyImagesFolder()).removeRecursively();
  }
  qint64 add(const Property& p) { return zptest::await(db().insertProperty(p)); }
  qint64 addPhoto(qint64 propertyId, const QString& path, int cover = 0) {
    PropertyImage image;
    image.propertyId = propertyId;
    image.imagePath = path;
    image.createdAt = "01/02/2025 10:30";
    image.isCover = cover;
    return zptest::await(db().insertPropertyImage(image));
  }
  QList<Property> stored() { return zptest::await(db().getProperties()); }
  QList<PropertyImage> photosOf(qint64 id) { return zptest::await(db().getPropertyImages(id)); }
};

// The files now in the photo folder.
inline QStringList photoFiles() {
  return QDir(DatabaseHelper::propertyImagesFolder()).entryList(QDir::Files, QDir::Name);
}

}  // namespace proptest
