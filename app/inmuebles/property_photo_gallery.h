// The photographs tab of the property form: a top row ("Tomar Foto", "Subir
// Fotos" and the count), then the empty state or a grid of tiles in 2, 3 or
// 4 columns (below 450, below 700, from 700 pixels of width). A tile shows
// the photograph cropped to fill it, the cover with an amber border and a
// "PORTADA" badge, and three buttons: make it the cover, view it large,
// delete it (after a confirmation).
//
// A saved property's photographs are loaded when the gallery is made and
// every change is stored at once. A new property's photographs are pending:
// their copies are made in the photo folder and the form's save stores them
// (pendingPhotos()); copies().dropPending() deletes them when the form closes
// without saving.
//
// While an addition, a cover change or a deletion runs, the add buttons and
// the tiles' cover and delete buttons are disabled, as they are while the
// form saves (setLocked). busyChanged() tells the form.
//
// Object names: "takePhotoButton", "uploadPhotosButton", "photoCount",
// "galleryLoading", "galleryEmpty", "emptyTakePhotoButton",
// "emptySelectButton", "photoGrid"; tiles "photoTile" with "coverButton",
// "viewButton", "deletePhotoButton" (tiles(), in list order).
// User-interface thread only.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "inmuebles/property_image_model.h"
#include "inmuebles/property_photo_files.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class PhotoGrid;

class PropertyPhotoGallery : public QWidget {
  Q_OBJECT
 public:
  // `idIn`: the saved property's key, or none for a new property.
  PropertyPhotoGallery(const std::optional<qint64>& idIn, QWidget* parent);

  const QList<PropertyImage>& photos() const { return photos_; }
  bool isLoading() const { return loading_; }
  bool isBusy() const { return busy_; }
  void setLocked(bool locked);
  PhotoCopies& copies() { return copies_; }
  QList<QWidget*> tiles() const;

  // The operations of the tab.
  void _loadPropertyImages();
  void _uploadPhotos();
  void _takePhoto();
  void _makeCoverPhoto(int index);
  void _deletePhoto(int index);
  void _viewPhotoFullscreen(const PropertyImage& image);

  // The tile's picture (null while it loads or when it cannot be read) and
  // whether it could not be read.
  QImage thumbnail(const QString& path, bool* broken);

 signals:
  void photosChanged(int count);
  void busyChanged(bool busy);
  // An operation of the tab has ended (its messages shown).
  void operationFinished();

 private:
  using Done = std::function<void(const QString& error)>;  // empty: success

  void buildUi();
  void redraw();
  void setBusy(bool busy);
  void updateEnabled();
  void finishOperation();
  void uploadFlow(std::function<void()> finished);
  void fileChooserStep(std::function<void()> finished);
  void addSequence(QStringList paths, int index, Done done);
  void _addSingleImage(const QString& path, Done done);
  void setCoverAt(int index);
  void afterDelete(int index, bool wasCover);

  std::optional<qint64> idIn_;
  QList<PropertyImage> photos_;
  bool loading_ = false;
  bool busy_ = false;
  bool locked_ = false;
  PhotoCopies copies_;
  QHash<QString, QImage> thumbnails_;
  QHash<QString, bool> thumbnailLoading_;

  QWidget* topRow_ = nullptr;
  QPushButton* take_ = nullptr;
  QPushButton* upload_ = nullptr;
  QLabel* count_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* loadingPage_ = nullptr;
  QWidget* emptyPage_ = nullptr;
  QPushButton* emptyTake_ = nullptr;
  QPushButton* emptySelect_ = nullptr;
  QWidget* gridPage_ = nullptr;
  PhotoGrid* grid_ = nullptr;
};
