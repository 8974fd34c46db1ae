// The photo gallery of a saved property against a real SQLite file and a
// real photo folder: picks through the file chooser (answered by a fake),
// the camera's fallback, the cover rule, deleting, and the copies' names.
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>

#include "engine/channels.h"
#include "inmuebles/property_form_dialog.h"
#include "inmuebles/property_photo_files.h"
#include "inmuebles/property_photo_gallery.h"
#include "inmuebles/property_photo_viewer.h"
#include "property_fixture.h"
#include "widgets/app_theme.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

namespace ch = engine::channels;

// Drives the gallery inside a real form on a shown host window, with a fake in place of the file
// chooser. A test usually stores a property, opens its gallery, queues chooser answers, and then
// presses buttons through run(), which waits for the operation to end. Results are checked both in
// the gallery's own list and in the database, since the two can differ.
class GalleryTest : public proptest::PropertyDb {
 protected:
  // The host is shown before a form is opened on it, because isVisible() is false for a child
  // whose window is hidden.
  void SetUp() override {
    PropertyDb::SetUp();
    host_ = std::make_unique<QWidget>();
    host_->resize(1200, 800);
    host_->show();
    chooser = std::make_unique<zptest::FakeChannel>(ch::kFileChooser);
    pickedDir = zptest::makeTempDir("picked");
  }
  // The pictures lie in a folder of their own, apart from the property photo folder, so a picked
  // photo has to be copied to get there.
  QString picture(const QString& name, const QColor& color = Qt::darkCyan) {
    return proptest::writeImage(pickedDir + "/" + name, color);
  }
  // The answers of the file chooser's successive "open" calls (empty: cancelled).
  void answers(const QList<QStringList>& lists) {
    // The handler outlives this call, so it shares ownership of the queue. Each "open" takes one
    // list from the front; once the queue is empty, further calls get an empty list, which counts
    // as cancelled.
    auto queue = std::make_shared<QList<QStringList>>(lists);
    chooser->answer(ch::kOpen, [queue](const QVariant&) {
      return engine::MethodResult::success(queue->isEmpty() ? QStringList() : queue->takeFirst());
    });
  }
  // With an id the form edits a stored property; without one it gets nullptr and starts a new one.
  // The pointer is to a local, so it is good only until this method returns. The wait lets the
  // stored photos load before a test looks at them, and tab 1 is brought to the front so that
  // visibility checks and clicks reach the gallery.
  PropertyPhotoGallery* openGallery(const std::optional<qint64>& id) {
    Property p = proptest::property("Casa");
    p.idIn = id;
    form = new PropertyFormDialog(host_.get(), id ? &p : nullptr);
    form->open();
    gallery = form->gallery();
    EXPECT_TRUE(zptest::waitUntil([&] { return !gallery->isLoading(); }));
    form->tabs()->setCurrentIndex(1);
    return gallery;
  }
  // Runs one operation of the gallery through its button and waits for its end.
  void run(const std::function<void()>& act) {
    // The spy is connected before the action, so an operation that ends at once, inside the click,
    // is counted as well.
    QSignalSpy done(gallery, &PropertyPhotoGallery::operationFinished);
    act();
    ASSERT_TRUE(zptest::waitUntil([&] { return done.count() > 0; }));
  }
  // Use this just for buttons whose press ends in operationFinished; with another button the wait
  // in run() would time out.
  void click(const char* button) {
    run([&] { QTest::mouseClick(gallery->findChild<QPushButton*>(button), Qt::LeftButton); });
  }
  // This does not wait, because some tile buttons open a dialog that the test must handle first.
  // The failed assertion on a missing button leaves this helper, not the calling test.
  void clickTile(int index, const char* button) {
    QToolButton* b = gallery->tiles().at(index)->findChild<QToolButton*>(button);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // The whole exchange runs inside one run(), so the spy is in place before the confirming click
  // starts the deletion. The confirmation is polled for, as it need not exist when the click
  // returns.
  void deleteTile(int index) {
    run([&] {
      clickTile(index, "deletePhotoButton");
      ConfirmDeleteDialog* confirm = nullptr;
      ASSERT_TRUE(
          zptest::waitUntil([&] { return (confirm = form->findChild<ConfirmDeleteDialog*>()) != nullptr; }));
      EXPECT_EQ(confirm->findChild<QLabel*>("confirmDeleteMessage")->text(),
                "¿Estás seguro de que quieres eliminar esta foto de la propiedad?");
      QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    });
  }
  // A hidden label gives an empty string, so comparing with "" checks that no count is shown,
  // whatever text the label still holds.
  QString count() {
    auto* l = gallery->findChild<QLabel*>("photoCount");
    return l->isVisible() ? l->text() : QString();
  }
  // Reads the stored rows, not the gallery's list. Returning a list rather than one id lets a test
  // notice two covers, or none.
  QList<qint64> covers(qint64 id) {
    QList<qint64> out;
    for (const PropertyImage& img : photosOf(id))
      if (img.isCover) out << *img.id;
    return out;
  }

  // Members are destroyed in reverse order, so the fake chooser goes before the host window. The
  // form and the gallery are plain pointers that this fixture does not delete; the form is created
  // with the host as its parent.
  std::unique_ptr<QWidget> host_;
  std::unique_ptr<zptest::FakeChannel> chooser;
  QString pickedDir;
  PropertyFormDialog* form = nullptr;
  PropertyPhotoGallery* gallery = nullptr;
};

// Two picks are made, one file and then four. The second pick goes into a list that already has a
// cover, so none of its photos may become one.
TEST_F(GalleryTest, AGalleryPickAppendsInItsOrderAndOnlyTheFirstIntoAnEmptyListIsTheCover) {
  const qint64 id = add(proptest::property("Casa"));
  openGallery(id);
  EXPECT_TRUE(gallery->findChild<QWidget*>("galleryEmpty")->isVisible());
  QStringList five;
  for (int i = 0; i < 5; ++i) five << picture(QString("f%1.png").arg(i));
  // The first "open" call returns f0.png alone and the second the other four, which gives the
  // counts 1 and 5.
  answers({{five.at(0)}, five.mid(1)});
  click("uploadPhotosButton");
  EXPECT_EQ(count(), "1 foto");
  click("uploadPhotosButton");
  EXPECT_EQ(count(), "5 fotos");
  ASSERT_EQ(gallery->photos().size(), 5);
  EXPECT_EQ(gallery->tiles().size(), 5);
  EXPECT_EQ(form->findChild<QLabel*>("photoTabBadge")->text(), "5");
  // A copy's name is the property's id and a sixteen-digit number, with the extension of the
  // picked file: for property 7, "prop_7_" and the digits, then ".png".
  const QRegularExpression name(QString("^prop_%1_\\d{16}\\.png$").arg(id));
  for (int i = 0; i < 5; ++i) {
    const PropertyImage& img = gallery->photos().at(i);
    EXPECT_TRUE(img.id);
    EXPECT_EQ(img.propertyId, id);
    EXPECT_EQ(img.isCover, i == 0 ? 1 : 0);
    EXPECT_TRUE(name.match(QFileInfo(img.imagePath).fileName()).hasMatch()) << img.imagePath.toStdString();
    EXPECT_EQ(QFileInfo(img.imagePath).path(), DatabaseHelper::propertyImagesFolder());
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(img.createdAt).hasMatch());
  }
  EXPECT_EQ(photosOf(id).size(), 5);
  // The store must hold exactly one cover, and it must be the same photo that the gallery lists
  // first.
  EXPECT_EQ(covers(id), QList<qint64>{*gallery->photos().first().id});
  // Cancelled after the form closes, the photographs stay in the store.
  QTest::mouseClick(form->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
  EXPECT_EQ(photosOf(id).size(), 5);
  // The files are counted as well as the rows, because closing the form could drop copies that it
  // still took for unsaved.
  EXPECT_EQ(proptest::photoFiles().size(), 5);
}

TEST_F(GalleryTest, ACancelledPickOpensTheFileChooserWhichSkipsOtherSchemes) {
  const qint64 id = add(proptest::property("Casa"));
  openGallery(id);
  const QString a = picture("a.png");
  answers({{}, {}});
  click("uploadPhotosButton");  // both cancelled: nothing, no message
  // One press asks the chooser twice: an empty first answer leads to a second question, and two
  // empty answers end the operation quietly.
  EXPECT_EQ(chooser->callsOf(ch::kOpen).size(), 2u);
  EXPECT_TRUE(gallery->photos().isEmpty());
  EXPECT_TRUE(reftest::barText(host_.get()).isEmpty());
  answers({{}, {"content://media/12", QUrl::fromLocalFile(a).toString()}});
  click("emptySelectButton");
  ASSERT_EQ(gallery->photos().size(), 1);
  EXPECT_EQ(photosOf(id).size(), 1);
}

TEST_F(GalleryTest, WithoutACameraTomarFotoSaysSoThenPicksFromTheGallery) {
  AppTheme::apply();  // the bar takes its colour from the theme
  const qint64 id = add(proptest::property("Casa"));
  openGallery(id);
  // The first answer cancels the gallery pick, so the file chooser is asked next and supplies the
  // picture. That is why two "open" calls are expected for one press.
  answers({{}, {picture("b.jpg.png")}});
  click("takePhotoButton");
  EXPECT_EQ(reftest::barText(host_.get()),
            "No se pudo abrir la cámara (este equipo no tiene cámara disponible). Intentando con selector de "
            "archivos...");
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Caution);
  EXPECT_EQ(MessageBar::colorOf(MessageBar::Caution), QColor(0xEF, 0x6C, 0x00));
  // The colour is also read from the grabbed pixels, near the left edge at half height, because
  // colorOf() alone would not show that the bar is really painted with it.
  MessageBar* bar = MessageBar::find(host_.get());
  const QImage shown = bar->grab().toImage();
  EXPECT_EQ(shown.pixelColor(6, shown.height() / 2), QColor(0xEF, 0x6C, 0x00));  // as painted
  EXPECT_EQ(chooser->callsOf(ch::kOpen).size(), 2u);
  EXPECT_EQ(gallery->photos().size(), 1);
}

TEST_F(GalleryTest, AChosenFileThatCannotBeCopiedIsReported) {
  openGallery(add(proptest::property("Casa")));
  // Both answers name the same missing file, so the result is the same whether the chooser is
  // asked once or twice.
  answers({{pickedDir + "/missing.png"}, {pickedDir + "/missing.png"}});
  click("uploadPhotosButton");
  EXPECT_TRUE(reftest::barText(host_.get()).startsWith("Error al seleccionar imágenes: El archivo no existe"))
      << reftest::barText(host_.get()).toStdString();
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Failure);
  EXPECT_TRUE(gallery->photos().isEmpty());
  // A failed copy must leave neither a photo in the list nor a file in the folder.
  EXPECT_TRUE(proptest::photoFiles().isEmpty());
}

TEST_F(GalleryTest, DeletingTheCoverMakesTheFirstRemainingOneTheCoverInTheStoreToo) {
  // Each round stores a new property in the same database. Its id is part of the file names, so
  // the rounds do not share files.
  for (bool deleteCover : {true, false}) {
    SCOPED_TRACE(deleteCover ? "delete the cover" : "delete another");
    const qint64 id = add(proptest::property("Casa"));
    const QString folder = DatabaseHelper::propertyImagesFolder();
    // The pictures are written straight into the photo folder, since a file elsewhere is kept when
    // its photo is deleted.
    const qint64 first = addPhoto(id, proptest::writeImage(folder + QString("/p%1_1.png").arg(id)), 1);
    const qint64 second = addPhoto(id, proptest::writeImage(folder + QString("/p%1_2.png").arg(id)));
    const qint64 third = addPhoto(id, proptest::writeImage(folder + QString("/p%1_3.png").arg(id)));
    openGallery(id);
    // Cover first, then the newest.
    ASSERT_EQ(gallery->photos().size(), 3);
    EXPECT_EQ(*gallery->photos().at(0).id, first);
    EXPECT_EQ(*gallery->photos().at(1).id, third);
    // The tiles stand in the order first, third, second. Deleting tile 0 leaves third in front,
    // which becomes the cover; deleting tile 1 removes third, and first stays the cover.
    deleteTile(deleteCover ? 0 : 1);
    ASSERT_EQ(gallery->photos().size(), 2);
    EXPECT_EQ(gallery->photos().at(0).isCover, 1);
    EXPECT_EQ(gallery->photos().at(1).isCover, 0);
    EXPECT_EQ(covers(id), QList<qint64>{deleteCover ? third : first});
    // The file must be gone along with the row: p<id>_1.png in the round that deletes the cover,
    // p<id>_3.png in the other.
    EXPECT_FALSE(QFile::exists(folder + QString("/p%1_%2.png").arg(id).arg(deleteCover ? 1 : 3)));
    Q_UNUSED(second);
    // The form is closed before the next round opens its own, as the fixture keeps a pointer to
    // just one form.
    form->clickOutside();
  }
}

TEST_F(GalleryTest, DeletingTheOnlyPhotoShowsTheEmptyStateAndAFileOutsideTheFolderStays) {
  const qint64 id = add(proptest::property("Casa"));
  const QString outside = picture("elsewhere.png");
  addPhoto(id, outside, 1);
  openGallery(id);
  deleteTile(0);
  EXPECT_TRUE(gallery->photos().isEmpty());
  EXPECT_TRUE(photosOf(id).isEmpty());
  // The row is deleted but the file is not: the picture lies outside the photo folder and is still
  // the user's own.
  EXPECT_TRUE(QFile::exists(outside));
  EXPECT_TRUE(gallery->findChild<QWidget*>("galleryEmpty")->isVisible());
  EXPECT_EQ(count(), "");
}

TEST_F(GalleryTest, DeletingAPhotoAlreadyGoneIsAFailureAndTheCoverStays) {
  const qint64 id = add(proptest::property("Casa"));
  const QString cover = proptest::writeImage(DatabaseHelper::propertyImagesFolder() + "/x.png");
  const qint64 coverId = addPhoto(id, cover, 1);
  const qint64 other = addPhoto(id, proptest::writeImage(DatabaseHelper::propertyImagesFolder() + "/y.png"));
  openGallery(id);
  // The row is removed behind the gallery's back, so the gallery still lists two photos when the
  // user deletes the first.
  ASSERT_EQ(zptest::await(DatabaseHelper::instance().deletePropertyImage(coverId)), 1);  // another window
  deleteTile(0);
  EXPECT_EQ(reftest::barText(host_.get()), "Error al eliminar la foto: la foto ya no existe");
  EXPECT_EQ(reftest::barKind(host_.get()), MessageBar::Failure);
  // After the failure the gallery keeps its old list, so it shows two photos while the store holds
  // one.
  EXPECT_EQ(gallery->photos().size(), 2);
  EXPECT_EQ(covers(id), QList<qint64>());  // no other photo was made the cover
  EXPECT_EQ(photosOf(id).size(), 1);
  EXPECT_EQ(*photosOf(id).first().id, other);
}

TEST_F(GalleryTest, WhileAConfirmationIsOpenTheOtherActionsWait) {
  const qint64 id = add(proptest::property("Casa"));
  addPhoto(id, proptest::writeImage(DatabaseHelper::propertyImagesFolder() + "/x.png"), 1);
  addPhoto(id, proptest::writeImage(DatabaseHelper::propertyImagesFolder() + "/y.png"));
  openGallery(id);
  // clickTile() is used here rather than deleteTile(), because the confirmation has to stay open
  // while the other buttons are checked.
  clickTile(0, "deletePhotoButton");
  ConfirmDeleteDialog* confirm = nullptr;
  ASSERT_TRUE(
      zptest::waitUntil([&] { return (confirm = form->findChild<ConfirmDeleteDialog*>()) != nullptr; }));
  EXPECT_FALSE(gallery->findChild<QPushButton*>("uploadPhotosButton")->isEnabled());
  EXPECT_FALSE(gallery->tiles().at(1)->findChild<QToolButton*>("coverButton")->isEnabled());
  EXPECT_FALSE(form->findChild<QPushButton*>("saveButton")->isEnabled());
  // Cancelling counts as the end of the operation too: it emits operationFinished, which run()
  // waits for, and the buttons come back.
  run([&] { QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton); });
  EXPECT_TRUE(gallery->findChild<QPushButton*>("uploadPhotosButton")->isEnabled());
  EXPECT_TRUE(gallery->tiles().at(1)->findChild<QToolButton*>("coverButton")->isEnabled());
  EXPECT_FALSE(
      gallery->tiles().at(0)->findChild<QToolButton*>("coverButton")->isEnabled());  // the cover's star
  EXPECT_EQ(photosOf(id).size(), 2);
}

// The delete icon is drawn in the theme's red while it can be pressed, and
// faded while another action runs: the two must not look alike.
TEST_F(GalleryTest, TheDeleteIconIsRedWhileLiveAndFadedWhileAnActionRuns) {
  const qint64 id = add(proptest::property("Casa"));
  // The picture is dark blue so that it adds no pixels near the theme's red to the count below.
  addPhoto(id, proptest::writeImage(DatabaseHelper::propertyImagesFolder() + "/x.png", Qt::darkBlue), 1);
  openGallery(id);
  QToolButton* button = gallery->tiles().at(0)->findChild<QToolButton*>("deletePhotoButton");
  ASSERT_TRUE(zptest::waitUntil([&] { return button->isVisible(); }));
  // Grabs the button's area out of the whole form, so the pixels are those the user sees, with
  // what lies behind the button. Pending events are handled first, so that a change of state has
  // been repainted.
  const auto redPixels = [&] {
    QCoreApplication::processEvents();
    const QImage image = form->grab(QRect(button->mapTo(form, QPoint()), button->size()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QColor red = AppTheme::danger();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // A pixel counts as red when its three channel differences add up to less than 40: 13 on
        // each channel gives 39 and counts, while 14, 13 and 13 give 40 and do not.
        if (std::abs(c.red() - red.red()) + std::abs(c.green() - red.green()) +
                std::abs(c.blue() - red.blue()) <
            40)
          ++n;
      }
    return n;
  };
  // This 40 is a number of pixels and has nothing to do with the colour distance above. It asks
  // for a clearly visible icon, not a few stray pixels.
  EXPECT_GT(redPixels(), 40) << "live";
  clickTile(0, "deletePhotoButton");
  ConfirmDeleteDialog* confirm = nullptr;
  ASSERT_TRUE(
      zptest::waitUntil([&] { return (confirm = form->findChild<ConfirmDeleteDialog*>()) != nullptr; }));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(redPixels(), 0) << "faded";
  // Cancelling ends the action, so the test does not finish with a confirmation still open.
  run([&] { QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton); });
}

TEST_F(GalleryTest, MakingAPhotoTheCoverStoresItAtOnce) {
  const qint64 id = add(proptest::property("Casa"));
  addPhoto(id, proptest::writeImage(DatabaseHelper::propertyImagesFolder() + "/x.png"), 1);
  const qint64 other = addPhoto(id, proptest::writeImage(DatabaseHelper::propertyImagesFolder() + "/y.png"));
  openGallery(id);
  run([&] { clickTile(1, "coverButton"); });
  EXPECT_EQ(covers(id), QList<qint64>{other});
  // The new cover keeps its place at index 1. The list is not sorted again when the cover changes,
  // although a freshly loaded gallery puts the cover first.
  EXPECT_EQ(gallery->photos().at(1).isCover, 1);
  EXPECT_EQ(gallery->photos().at(0).isCover, 0);
  // The cover's star is a filled amber star that cannot be pressed; the
  // other tile's is white and can.
  auto starColour = [&](int tile) {
    QToolButton* star = gallery->tiles().at(tile)->findChild<QToolButton*>("coverButton");
    // The icon is drawn in the mode that matches the button's state, because a disabled icon can
    // have a picture of its own.
    const QImage drawn =
        star->icon().pixmap(star->iconSize(), star->isEnabled() ? QIcon::Normal : QIcon::Disabled).toImage();
    // Just the fully opaque pixels are collected. The smoothed edges are partly transparent and
    // would add mixed colours, whereas a filled star leaves a single colour in the set.
    QSet<QRgb> solid;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (drawn.pixelColor(x, y).alpha() == 255) solid.insert(drawn.pixelColor(x, y).rgb());
    return std::make_pair(star->isEnabled(), solid);
  };
  EXPECT_EQ(starColour(1), std::make_pair(false, QSet<QRgb>{QColor(0xFF, 0xA0, 0x00).rgb()}));
  EXPECT_EQ(starColour(0), std::make_pair(true, QSet<QRgb>{QColor(Qt::white).rgb()}));
}

TEST_F(GalleryTest, AMissingFileShowsABrokenTileAndABrokenViewer) {
  const qint64 id = add(proptest::property("Casa"));
  const QString gone = DatabaseHelper::propertyImagesFolder() + "/gone.png";
  // The row is stored directly and no file is written, so the path points at nothing. The fixed
  // date lets the viewer's footer be compared exactly.
  PropertyImage img;
  img.propertyId = id;
  img.imagePath = gone;
  img.createdAt = "03/04/2025 09:15";
  img.isCover = 1;
  zptest::await(db().insertPropertyImage(img));
  openGallery(id);
  bool broken = false;
  // The thumbnail is asked for again and again, because the first call may return before the
  // failed load is known.
  ASSERT_TRUE(zptest::waitUntil([&] {
    gallery->thumbnail(gone, &broken);
    return broken;
  }));
  clickTile(0, "viewButton");
  PhotoViewerDialog* viewer = nullptr;
  ASSERT_TRUE(zptest::waitUntil([&] { return (viewer = form->findChild<PhotoViewerDialog*>()) != nullptr; }));
  ASSERT_TRUE(zptest::waitUntil([&] { return viewer->image()->property("broken").toBool(); }));
  EXPECT_EQ(viewer->findChild<QLabel*>("photoViewerTitle")->text(), "Foto de Portada");
  QStringList footer;
  // Empty labels are left out, so the comparison covers just the texts that say something.
  for (QLabel* l : viewer->findChild<QWidget*>("photoViewerFooter")->findChildren<QLabel*>())
    if (!l->text().isEmpty()) footer << l->text();
  EXPECT_EQ(footer, (QStringList{"Foto Principal / Portada", "Fecha: 03/04/2025 09:15"}));
  viewer->clickOutside();
}

TEST_F(GalleryTest, TheViewerZoomsBetweenHalfAndFourTimes) {
  ZoomableImage image;
  image.resize(400, 300);
  image.setImage(QImage(200, 100, QImage::Format_RGB32));
  // Requests outside the range are clamped: 10 becomes 4 and 0.1 becomes 0.5, while 2 stays. The
  // expected values are exact in binary, so plain equality is enough.
  for (auto [asked, got] : {std::pair{10.0, 4.0}, {0.1, 0.5}, {2.0, 2.0}}) {
    image.setZoom(asked);
    EXPECT_EQ(image.zoom(), got);
  }
  EXPECT_FALSE(image.isBroken());
}

// ---------------------------------------------------------------- copies

TEST(PhotoFiles, CopyNamesKeepTheChosenExtension) {
  // The extension is what follows the last dot, with its case kept, so "archive.tar.gz" gives
  // ".gz". No dot, a dot that starts the name, or nothing after the dot gives ".jpg".
  const struct {
    const char* source;
    const char* name;
  } cases[] = {
      {"/x/photo.PNG", "prop_12_1700000000000001.PNG"},
      {"/x/photo.jpeg", "prop_12_1700000000000001.jpeg"},
      {"/x/archive.tar.gz", "prop_12_1700000000000001.gz"},
      {"/x/noext", "prop_12_1700000000000001.jpg"},
      {"/x/.hidden", "prop_12_1700000000000001.jpg"},
      {"/x/trailing.", "prop_12_1700000000000001.jpg"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(photo_files::copyName(photo_files::prefixFor(12), 1700000000000001, c.source), QString(c.name))
        << c.source;
  // A property without an id yet has no number to put in the name, so its copies share a temporary
  // prefix.
  EXPECT_EQ(photo_files::prefixFor(std::nullopt), "temp_prop");
}

TEST(PhotoFiles, ChooserEntriesAsLocalPaths) {
  const struct {
    const char* entry;
    const char* path;
  } cases[] = {
      {"/home/ana/a.png", "/home/ana/a.png"},
      {"file:///home/ana/b%20c.png", "/home/ana/b c.png"},
      {"content://media/external/1", ""},
      {"https://example.com/x.png", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(photo_files::localPathOf(c.entry), QString(c.path)) << c.entry;
}

TEST(PhotoFiles, CopiesNeverReplaceAFileAndRefuseWhatIsNoFile) {
  // The nested target folder does not exist yet; persist() has to create the whole path.
  const QString folder = zptest::makeTempDir("copies") + "/deep/property_images";
  const QString source = proptest::writeImage(zptest::makeTempDir("src") + "/a.png");
  QSet<QString> names;
  // The set merges equal names, so 40 entries mean 40 different names. The folder is counted too,
  // to show that each name has its file.
  for (int i = 0; i < 40; ++i) names.insert(photo_files::persist(source, folder, "temp_prop"));
  EXPECT_EQ(names.size(), 40);  // forty copies in the same few microseconds, forty files
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 40);
  EXPECT_THROW(photo_files::persist(folder, folder, "x"), std::runtime_error);  // a folder
  EXPECT_THROW(photo_files::persist(folder + "/none.png", folder, "x"), std::runtime_error);
}

TEST(PhotoFiles, APendingCopyEndingAfterTheDropIsDeleted) {
  // The folder is emptied first, because files left by earlier tests would make the final check
  // fail.
  QDir(DatabaseHelper::propertyImagesFolder()).removeRecursively();
  const QString source = proptest::writeImage(zptest::makeTempDir("src") + "/a.png");
  PhotoCopies copies;
  QFuture<QString> copy = copies.copy(source, "temp_prop", true);
  copies.dropPending();  // before or after the copy ends: no file is left
  // Without this wait the folder could be found empty just because the copy had not been written
  // yet. The file must be gone by the time the future is finished.
  zptest::waitUntil([&] { return copy.isFinished(); });
  EXPECT_TRUE(QDir(DatabaseHelper::propertyImagesFolder()).entryList(QDir::Files).isEmpty());
}

}  // namespace
