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
#include <QString>

namespace photo_thumbnails {

// Reads the file now, on the calling thread: no side longer than `maxSide`
// (an image already smaller keeps its size).
QImage read(const QString& path, int maxSide);

// The same on a worker thread.
QFuture<QImage> load(const QString& path, int maxSide);

}  // namespace photo_thumbnails
