/*
 * Supplies images to the gallery as futures: both choosers hand the same extension list to the
 * platform's open dialog, while the camera source ends in failure.
 */
#include "inmuebles/property_image_picker.h"

#include <QFuture>
#include <stdexcept>

#include "services/platform_services.h"

namespace image_picker {

const QStringList& imageExtensions() {
  static const QStringList kExtensions{"jpg", "jpeg", "png", "gif", "bmp", "webp", "JPG", "JPEG", "PNG"};
  return kExtensions;
}

QFuture<QStringList> pickGalleryImages() {
  return platform::openFiles(QStringLiteral("Seleccionar fotos"), imageExtensions(), true);
}

QFuture<QString> takeCameraPhoto() {
  // The error travels inside the future, so callers meet it in their failure handler.
  return QtFuture::makeExceptionalFuture<QString>(
      std::make_exception_ptr(std::runtime_error("este equipo no tiene cámara disponible")));
}

QFuture<QStringList> chooseImageFiles() {
  return platform::openFiles(QStringLiteral("Seleccionar imágenes"), imageExtensions(), true);
}

}  // namespace image_picker
