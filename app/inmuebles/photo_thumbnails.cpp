#include "inmuebles/photo_thumbnails.h"

#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace photo_thumbnails {

QImage read(const QString& path, int maxSide) {
  if (path.isEmpty()) return {};
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // Decoding at a smaller size where the format can (JPEG scales while it decodes).
  if (size.isValid() && maxSide > 0 && std::max(size.width(), size.height()) > maxSide)
    reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
  QImage image = reader.read();
  if (image.isNull()) return {};
  if (maxSide > 0 && std::max(image.width(), image.height()) > maxSide)
    image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

QFuture<QImage> load(const QString& path, int maxSide) {
  return QtConcurrent::run([path, maxSide] { return read(path, maxSide); });
}

}  // namespace photo_thumbnails
