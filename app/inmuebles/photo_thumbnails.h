// Photographs read from their files off the interface thread, turned by
// their orientation tag and scaled down to a bounded size.
//
//   ui::on(this, photo_thumbnails::load(path, 480)).then([this](const QImage& img) { ... });
//
// The image is null when the file is missing or cannot be decoded. Callable
// from any thread; the work runs on the global thread pool.
#pragma once

#include <QFuture>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace photo_thumbnails {

// Reads the file now, on the calling thread: no side longer than `maxSide`
// (an image already smaller keeps its size).
QImage read(const QString& path, int maxSide);

// The same on a worker thread.
QFuture<QImage> load(const QString& path, int maxSide);

// Paints `image` cropped to fill `rect` (centred) with rounded corners; a
// null image paints a light grey area, with a broken-image icon when `broken`.
void paintCropped(QPainter* painter, const QRectF& rect, const QImage& image, bool broken, qreal radius);
// The amber badge of a cover photograph, a star and "PORTADA", at `topLeft`.
void paintCoverBadge(QPainter* painter, const QPointF& topLeft);

}  // namespace photo_thumbnails
