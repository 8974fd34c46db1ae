// Where the photo gallery gets its images from on this desktop.
//
// - The gallery pick: the platform's file chooser, several images at once;
//   the chosen paths, empty when cancelled.
// - The camera: this desktop has none, so the pick fails (the gallery then
//   falls back to the file chooser, as on any platform without a camera).
// - The file chooser: the same open dialog, filtered to images; one entry per
//   chosen file (a path or a "file:" address), empty when cancelled.
//
// User-interface thread only (the platform channels are).
#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

namespace image_picker {

// The extensions the dialogs offer, without dots.
const QStringList& imageExtensions();

QFuture<QStringList> pickGalleryImages();
QFuture<QString> takeCameraPhoto();
QFuture<QStringList> chooseImageFiles();

}  // namespace image_picker
