// Properties, their photographs (files and rows) and their link tables.
#include <QDir>
#include <QFileInfo>

#include "queries_fixture.h"

namespace {

// Fixture whose tests begin with one stored property, Casa quinta, and an existing folder for
// photograph files. The static helpers go through the shared DatabaseHelper, while addPhoto writes
// a real file as well as a row, so a test can check the disk and the table separately.
class PropertyQueries : public QueriesTest {
 protected:
  void SetUp() override {
    // The base class opens the database, so it has to run before addProperty inserts anything.
    QueriesTest::SetUp();
    images = DatabaseHelper::propertyImagesFolder();
    // Opening a file for writing creates the file but not its directory; without this, addPhoto
    // would fail at its open.
    QDir().mkpath(images);
    propertyId = addProperty("Casa quinta", "Casa", "En Venta", "Ruta 2", "Luque");
  }

  // Returns the new row's id. The figures are fixed, so properties made here differ in their texts
  // alone; the 450 is read back later as superficiet.
  static qint64 addProperty(const char* description, const char* type, const char* status,
                            const char* address, const char* city) {
    return zptest::await(helper().insertProperty(
        {std::nullopt, description, type, status, address, city, 450, 120, 80000, 90000, "USD"}));
  }

  // A photograph file with its row; the file lies in `folder` (the images folder by default).
  qint64 addPhoto(qint64 property, const QString& name, int isCover = 0, QString folder = {}) {
    // A default argument cannot name a non-static member, so an empty string stands for the images
    // folder.
    if (folder.isEmpty()) folder = images;
    const QString file = QDir(folder).filePath(name);
    QFile f(file);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning an id cannot do.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
    f.close();
    // The date is the same for every photograph made here, so the newest-first order seen in the
    // tests cannot come from it.
    return await(helper().insertPropertyImage({std::nullopt, property, file, "", "2025-01-01", isCover}));
  }

  // Keeps the order of the query, which is what the cover test compares.
  static QList<qint64> photoIds(qint64 property) {
    QList<qint64> out;
    for (const auto& image : zptest::await(helper().getPropertyImages(property))) out << *image.id;
    return out;
  }

  QString images;
  qint64 propertyId = 0;
};

}  // namespace

TEST_F(PropertyQueries, ListSearchUpdateAndKeepTheLandArea) {
  auto& h = helper();
  addProperty("Departamento céntrico", "Departamento", "En Alquiler", "Calle Luque 10", "Asunción");
  addProperty("Terreno", "Terreno", "En Venta", "Ruta 1", "Areguá");
  struct Case {
    const char* search;
    QStringList expected;
  };
  // The comparison covers order as well as content. "luque" finds Casa quinta by its city and the
  // flat by its address, Calle Luque 10, despite the capital letter; "alquiler" matches a status.
  // "%" returns the three rows although none of their texts contains that character.
  for (const Case& c : {Case{"", {"Casa quinta", "Departamento céntrico", "Terreno"}},
                        Case{"luque", {"Casa quinta", "Departamento céntrico"}},  // city or address
                        Case{"alquiler", {"Departamento céntrico"}}, Case{"terr", {"Terreno"}},
                        Case{"%", {"Casa quinta", "Departamento céntrico", "Terreno"}}}) {
    SCOPED_TRACE(c.search);
    QStringList got;
    for (const auto& p : await(h.getProperties(c.search))) got << p.descripcionIn;
    EXPECT_EQ(got, c.expected);
  }
  // value(0) yields a default Property when nothing is found, so a failed search shows up as a
  // wrong area instead of an access out of range.
  Property p = await(h.getProperties("Casa quinta")).value(0);
  EXPECT_EQ(p.superficiet, 450.0);
  p.valorven = 95000;
  EXPECT_EQ(await(h.updateProperty(p)), 1);
  EXPECT_EQ(await(h.getProperties("Casa quinta")).value(0).valorven, 95000.0);
  // The update finds its row by idIn and returns the number of rows changed; 999 names no row,
  // hence 0.
  p.idIn = 999;
  EXPECT_EQ(await(h.updateProperty(p)), 0);
}

TEST_F(PropertyQueries, PhotosComeCoverFirstThenNewest) {
  auto& h = helper();
  const qint64 a = addPhoto(propertyId, "a.jpg", 1);
  const qint64 b = addPhoto(propertyId, "b.jpg");
  const qint64 c = addPhoto(propertyId, "c.jpg");
  EXPECT_EQ(photoIds(propertyId), (QList<qint64>{a, c, b}));

  await(h.setPropertyCoverImage(propertyId, c));
  // With c as the cover, b comes before a because it was added later. The former cover a has lost
  // its flag and falls to the end.
  EXPECT_EQ(photoIds(propertyId), (QList<qint64>{c, b, a}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM property_images WHERE isCover = 1"), 1);

  // A photograph of another property: this one loses its cover, that one gains it.
  const qint64 other = addProperty("Otra", "Casa", "En Venta", "x", "y");
  // Added without the cover flag, so the 1 read below can only come from setPropertyCoverImage.
  const qint64 d = addPhoto(other, "d.jpg");
  await(h.setPropertyCoverImage(propertyId, d));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM property_images WHERE propertyId = ? AND isCover = 1", {propertyId}),
            0);
  EXPECT_EQ(scalar("SELECT isCover FROM property_images WHERE id = ?", {d}), 1);

  // A stored photograph's map names its id: inserting it again fails on the key.
  const PropertyImage stored = await(h.getPropertyImages(propertyId)).value(0);
  EXPECT_TRUE(errorOf(h.insertPropertyImage(stored)).contains("constraint failed"));
}

TEST_F(PropertyQueries, CoverChangeIsOneTransaction) {
  auto& h = helper();
  const qint64 a = addPhoto(propertyId, "a.jpg", 1);
  const qint64 b = addPhoto(propertyId, "b.jpg");
  // A photograph that is not there (deleted meanwhile): refused, and the
  // property keeps its cover.
  EXPECT_TRUE(errorOf(h.setPropertyCoverImage(propertyId, b + 100)).contains("la foto ya no existe"));
  EXPECT_EQ(scalar("SELECT isCover FROM property_images WHERE id = ?", {a}), 1);
  // The second step fails: the first one must not stay.
  exec(QString("CREATE TRIGGER refuse BEFORE UPDATE OF isCover ON property_images WHEN NEW.id = %1 "
               "BEGIN SELECT RAISE(ABORT, 'cover refused'); END")
           .arg(b));
  // RAISE(ABORT) backs out the statement it stops, not the earlier ones of the same transaction.
  // If the flag of a was already cleared, it takes a rollback to bring it back, which is what the
  // next check looks for.
  EXPECT_TRUE(errorOf(h.setPropertyCoverImage(propertyId, b)).contains("cover refused"));
  EXPECT_EQ(scalar("SELECT isCover FROM property_images WHERE id = ?", {a}), 1);
}

TEST_F(PropertyQueries, DeletePhotoRemovesRowThenOnlyFilesInTheImagesFolder) {
  auto& h = helper();
  // The cleaned path and the raw one with ".." in the cases below lead to the same directory: one
  // tests a plain outside path, the other a path that begins with the images folder's text yet
  // leaves it.
  const QString outside = QDir::cleanPath(images + "/../outside");
  QDir().mkpath(outside);
  const QString sibling = images + "_old";  // its name starts with the images folder's
  QDir().mkpath(sibling);
  struct Case {
    const char* name;
    QString folder;  // where the file lies
    bool removeFileFirst;
    bool fileGoes;
  };
  const std::vector<Case> cases{
      {"file in the images folder", images, false, true},
      {"file already gone", images, true, false},
      {"file outside the images folder stays", outside, false, false},
      {"path climbing out of the images folder stays", images + "/../outside", false, false},
      {"file in property_images_old stays", sibling, false, false},
  };
  // Numbers the files p0.jpg to p4.jpg, so the two cases sharing the outside directory do not
  // write the same file.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString("p%1.jpg").arg(n++);
    const qint64 id = addPhoto(propertyId, name, 0, c.folder);
    const QString file = QDir(c.folder).filePath(name);
    if (c.removeFileFirst) QFile::remove(file);
    // The result counts rows, not files: it is 1 even when the file was already gone or has to
    // stay.
    EXPECT_EQ(await(h.deletePropertyImage(id)), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM property_images WHERE id = ?", {id}), 0);
    // A file removed beforehand proves nothing about the deletion, so fileGoes is not consulted in
    // that case.
    if (!c.removeFileFirst) {
      EXPECT_EQ(QFileInfo::exists(file), !c.fileGoes);
    }
  }
  EXPECT_EQ(await(h.deletePropertyImage(9999)), 0);

  // A directory named like a photograph is no regular file: it stays.
  const QString dir = QDir(images).filePath("folder.jpg");
  QDir().mkpath(dir);
  // Inserted directly, because addPhoto would try to open the directory as a file.
  const qint64 id = await(h.insertPropertyImage({std::nullopt, propertyId, dir, "", "x", 0}));
  EXPECT_EQ(await(h.deletePropertyImage(id)), 1);
  EXPECT_TRUE(QFileInfo(dir).isDir());
}

TEST_F(PropertyQueries, DeletePropertyRemovesItsRowThenItsPhotoFiles) {
  auto& h = helper();
  const QString outside = zptest::makeTempDir("elsewhere");
  const QString sibling = images + "_old";  // its name starts with the images folder's
  QDir().mkpath(sibling);
  addPhoto(propertyId, "a.jpg", 1);
  addPhoto(propertyId, "b.jpg", 0, outside);
  addPhoto(propertyId, "c.jpg");
  addPhoto(propertyId, "e.jpg", 0, sibling);
  const qint64 other = addProperty("Otra", "Casa", "En Venta", "x", "y");
  addPhoto(other, "d.jpg");
  exec("INSERT INTO property_property_owners (propertyId, ownerId) VALUES (?, 1)", {propertyId});

  // Returns 1 for the property's own row, whatever number of photographs it has.
  EXPECT_EQ(await(h.deleteProperty(propertyId)), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM properties WHERE idIn = ?", {propertyId}), 0);
  EXPECT_FALSE(QFileInfo::exists(QDir(images).filePath("a.jpg")));
  EXPECT_FALSE(QFileInfo::exists(QDir(images).filePath("c.jpg")));
  EXPECT_TRUE(QFileInfo::exists(QDir(outside).filePath("b.jpg")));  // not ours to delete
  EXPECT_TRUE(QFileInfo::exists(QDir(sibling).filePath("e.jpg")));  // nor this
  EXPECT_TRUE(QFileInfo::exists(QDir(images).filePath("d.jpg")));   // another property's
  // The rows of its photographs and links stay.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM property_images WHERE propertyId = ?", {propertyId}), 4);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM property_property_owners WHERE propertyId = ?", {propertyId}), 1);
  // The photograph and link rows left behind do not count: with the property's row gone, a second
  // delete finds nothing.
  EXPECT_EQ(await(h.deleteProperty(propertyId)), 0);
}

// Triggers make both row deletions fail. The file must survive, since the row that stays still
// points to it; this holds only while the row is deleted before the file.
TEST_F(PropertyQueries, FailedDeleteLosesNoPhotograph) {
  auto& h = helper();
  const qint64 photo = addPhoto(propertyId, "keep.jpg");
  exec("CREATE TRIGGER keep_properties BEFORE DELETE ON properties BEGIN SELECT RAISE(ABORT, 'locked'); END");
  exec(
      "CREATE TRIGGER keep_images BEFORE DELETE ON property_images BEGIN SELECT RAISE(ABORT, 'locked'); END");
  EXPECT_TRUE(errorOf(h.deleteProperty(propertyId)).contains("locked"));
  EXPECT_TRUE(errorOf(h.deletePropertyImage(photo)).contains("locked"));
  EXPECT_TRUE(QFileInfo::exists(QDir(images).filePath("keep.jpg")));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM properties"), 1);
}

TEST_F(PropertyQueries, FeatureLinks) {
  auto& h = helper();
  const qint64 pool = await(h.insertPropertyFeature({std::nullopt, "Piscina"}));
  const qint64 garage = await(h.insertPropertyFeature({std::nullopt, "Garaje"}));
  const qint64 poolLink = await(h.insertPropertyPropertyFeature({std::nullopt, propertyId, pool, 1}));
  const qint64 garageLink = await(h.insertPropertyPropertyFeature({std::nullopt, propertyId, garage, 2}));

  auto links = await(h.getPropertyPropertyFeaturesByPropertyId(propertyId));
  ASSERT_EQ(links.size(), 2);
  // An exact match: an extra, missing or renamed key fails. featureDescription comes from the
  // feature, the other keys from the link.
  EXPECT_EQ(QStringList(links[0].keys()),
            (QStringList{"featureDescription", "featureId", "id", "propertyId", "quantity"}));
  // Garaje is second as it was linked second; sorted by description it would precede Piscina.
  EXPECT_EQ(links[1].value("featureDescription").toString(), "Garaje");
  EXPECT_EQ(PropertyPropertyFeature::fromMap(links[1]).quantity, 2);

  EXPECT_EQ(await(h.updatePropertyPropertyFeature({garageLink, propertyId, garage, 3})), 1);
  EXPECT_EQ(scalar("SELECT quantity FROM property_property_features WHERE id = ?", {garageLink}), 3);

  // A link whose feature is gone is not listed.
  await(h.deletePropertyFeature(pool));
  links = await(h.getPropertyPropertyFeaturesByPropertyId(propertyId));
  ASSERT_EQ(links.size(), 1);
  EXPECT_EQ(links[0].value("featureId").toLongLong(), garage);
  // Returns 1, so the link's row had outlived its feature and was merely left out of the listing.
  EXPECT_EQ(await(h.deletePropertyPropertyFeature(poolLink)), 1);
  EXPECT_EQ(await(h.deletePropertyPropertyFeature(poolLink)), 0);
}

TEST_F(PropertyQueries, OwnerLinksAndTheOneThatExists) {
  auto& h = helper();
  const qint64 luis = await(h.insertOwner({std::nullopt, "Luis", "333", "d", "c", "t", "luis@x"}));
  const qint64 link = await(h.insertPropertyPropertyOwner({std::nullopt, propertyId, luis}));
  EXPECT_GT(link, 0);
  // Linking the same owner twice is no error: it returns 0 in place of an id and adds no row,
  // which is why the first link is checked to be above 0.
  EXPECT_EQ(await(h.insertPropertyPropertyOwner({std::nullopt, propertyId, luis})), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM property_property_owners"), 1);

  const auto links = await(h.getPropertyPropertyOwnersByPropertyId(propertyId));
  ASSERT_EQ(links.size(), 1);
  EXPECT_EQ(links[0].value("id").toLongLong(), link);
  EXPECT_EQ(links[0].value("ownerName").toString(), "Luis");
  EXPECT_EQ(links[0].value("ownerDocument").toString(), "333");

  await(h.deleteOwner(luis));
  EXPECT_TRUE(await(h.getPropertyPropertyOwnersByPropertyId(propertyId)).isEmpty());
  // As with features, deleting the owner hides the link but leaves its row, which is still there
  // to delete.
  EXPECT_EQ(await(h.deletePropertyPropertyOwner(link)), 1);
}
