// Queries of properties, their photographs and their feature and owner links.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "database_helper.h"
#include "database_helper_patterns.h"

using db::Conflict;
using db::Executor;
using namespace dbpatterns;

namespace {

// Deletes the photograph file at `path` when it is a regular file inside the
// program's "property_images" folder; a path read from the database is
// outside input, so anything else is left alone. False when a deletion failed.
bool removePhotoFile(const QString& path) {
  if (path.isEmpty()) return true;
  const QFileInfo file(path);
  if (!file.exists() || file.isSymLink() || !file.isFile()) return true;
  const QString folder = QFileInfo(DatabaseHelper::propertyImagesFolder()).canonicalFilePath();
  if (folder.isEmpty() || !file.canonicalFilePath().startsWith(folder + QLatin1Char('/'))) return true;
  return QFile::remove(file.canonicalFilePath());
}

QList<PropertyImage> imagesOf(Executor& ex, qint64 propertyId) {
  const auto query = db::Query().where("propertyId = ?", {propertyId}).orderBy("isCover DESC, id DESC");
  QList<PropertyImage> out;
  for (const auto& row : ex.query("property_images", query)) out << PropertyImage::fromMap(row);
  return out;
}

}  // namespace

QString DatabaseHelper::propertyImagesFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
      .filePath(QStringLiteral("property_images"));
}

// --- properties ---

QFuture<QList<Property>> DatabaseHelper::getProperties(const QString& searchQuery) {
  return run([searchQuery](Executor& ex) {
    return listWithSearch<Property>(
        ex, "properties", searchQuery,
        "descripcionIn LIKE ? OR tipoIn LIKE ? OR estadoIn LIKE ? OR direccionIn LIKE ? OR ciudadIn LIKE ?");
  });
}

QFuture<qint64> DatabaseHelper::insertProperty(const Property& property) {
  return insertRow(*this, "properties", property.toMap(), Conflict::Replace);
}

QFuture<qint64> DatabaseHelper::insertPropertyWithImages(const Property& property,
                                                        const QList<PropertyImage>& images) {
  const RecordMap row = property.toMap();
  return transaction([row, images](Executor& ex) {
    const qint64 id = ex.insert("properties", row, Conflict::Replace);
    for (const PropertyImage& image : images) {
      PropertyImage stored = image;
      stored.id.reset();
      stored.propertyId = id;
      ex.insert("property_images", stored.toMap(), Conflict::None);
    }
    return id;
  });
}

QFuture<int> DatabaseHelper::updateProperty(const Property& property) {
  return updateRows(*this, "properties", property.toMap(), "idIn = ?", {fields::orNull(property.idIn)});
}

// The row goes first and the photograph files after it, so a failed delete
// loses no photograph. The rows of the photographs and links stay.
QFuture<int> DatabaseHelper::deleteProperty(qint64 idIn) {
  return run([idIn](Executor& ex) {
    QList<PropertyImage> images;
    try {
      images = imagesOf(ex, idIn);
    } catch (const std::exception&) {
      images.clear();  // the files stay; the property is still deleted
    }
    const int deleted = ex.remove("properties", "idIn = ?", {idIn});
    if (deleted > 0) {
      for (const auto& image : images)
        if (!removePhotoFile(image.imagePath)) break;  // the first failure leaves the remaining files
    }
    return deleted;
  });
}

// --- photographs ---

QFuture<QList<PropertyImage>> DatabaseHelper::getPropertyImages(qint64 propertyId) {
  return run([propertyId](Executor& ex) { return imagesOf(ex, propertyId); });
}

QFuture<qint64> DatabaseHelper::insertPropertyImage(const PropertyImage& image) {
  return insertRow(*this, "property_images", image.toMap(), Conflict::None);
}

// The row goes first, then its file (a deleted row with a file left behind
// loses nothing; the reverse would).
QFuture<int> DatabaseHelper::deletePropertyImage(qint64 id) {
  return run([id](Executor& ex) {
    QString path;
    try {
      const db::Rows rows = ex.query("property_images", db::Query().where("id = ?", {id}).limit(1));
      if (!rows.isEmpty() && !rows.first().value("imagePath").isNull())
        path = rows.first().value("imagePath").toString();
    } catch (const db::DatabaseError&) {
      path.clear();
    }
    const int deleted = ex.remove("property_images", "id = ?", {id});
    if (deleted > 0) removePhotoFile(path);
    return deleted;
  });
}

QFuture<void> DatabaseHelper::setPropertyCoverImage(qint64 propertyId, qint64 imageId) {
  return transaction([propertyId, imageId](Executor& ex) {
    ex.update("property_images", {{"isCover", 0}}, "propertyId = ?", {propertyId});
    if (ex.update("property_images", {{"isCover", 1}}, "id = ?", {imageId}) == 0)
      throw db::DatabaseError(QStringLiteral("la foto ya no existe"));  // the property keeps its cover
  });
}

// --- feature links ---

QFuture<db::Rows> DatabaseHelper::getPropertyPropertyFeaturesByPropertyId(qint64 propertyId) {
  return rawRows(
      *this,
      "SELECT ppf.id, ppf.propertyId, ppf.featureId, ppf.quantity, pf.descripcionCar AS featureDescription "
      "FROM property_property_features ppf JOIN propertyfea pf ON ppf.featureId = pf.codigoCar "
      "WHERE ppf.propertyId = ?",
      {propertyId});
}

QFuture<qint64> DatabaseHelper::insertPropertyPropertyFeature(const PropertyPropertyFeature& link) {
  return insertRow(*this, "property_property_features", link.toMap(), Conflict::Replace);
}

QFuture<int> DatabaseHelper::updatePropertyPropertyFeature(const PropertyPropertyFeature& link) {
  return updateRows(*this, "property_property_features", link.toMap(), "id = ?", {fields::orNull(link.id)});
}

QFuture<int> DatabaseHelper::deletePropertyPropertyFeature(qint64 id) {
  return removeRows(*this, "property_property_features", "id = ?", {id});
}

// --- owner links ---

QFuture<db::Rows> DatabaseHelper::getPropertyPropertyOwnersByPropertyId(qint64 propertyId) {
  return rawRows(
      *this,
      "SELECT ppo.id, ppo.propertyId, ppo.ownerId, o.nombreapellidoPro AS ownerName, "
      "o.nrodocumentoPro AS ownerDocument "
      "FROM property_property_owners ppo JOIN owners o ON ppo.ownerId = o.id WHERE ppo.propertyId = ?",
      {propertyId});
}

// 0 when the owner is linked to the property already (nothing changed).
QFuture<qint64> DatabaseHelper::insertPropertyPropertyOwner(const PropertyPropertyOwner& link) {
  return insertRow(*this, "property_property_owners", link.toMap(), Conflict::Ignore);
}

QFuture<int> DatabaseHelper::deletePropertyPropertyOwner(qint64 id) {
  return removeRows(*this, "property_property_owners", "id = ?", {id});
}
