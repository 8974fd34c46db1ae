#include "inmuebles/photo_thumbnails.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>

#include "widgets/app_theme.h"
#include "widgets/reference_list/reference_list_delegates.h"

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

void paintCropped(QPainter* p, const QRectF& rect, const QImage& image, bool broken, qreal radius) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(rect, radius, radius);
  p->setClipPath(clip);
  if (!image.isNull()) {
    const QSizeF target = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
    const qreal sx = image.width() / target.width();
    const qreal sy = image.height() / target.height();
    const QRectF source((target.width() - rect.width()) / 2.0 * sx,
                        (target.height() - rect.height()) / 2.0 * sy, rect.width() * sx, rect.height() * sy);
    p->drawImage(rect, image, source);
  } else {
    p->fillRect(rect, QColor(0xEE, 0xEE, 0xEE));
    if (broken)
      reflist::paintIcon(p, rect.toRect().adjusted(0, -16, 0, -16), QStringLiteral("broken_image"),
                         AppTheme::lineIcon(), 40);
  }
  p->restore();
}

void paintCoverBadge(QPainter* p, const QPointF& topLeft) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  QFont f = QApplication::font();
  f.setPixelSize(11);
  f.setBold(true);
  const QString text = QStringLiteral("PORTADA");
  const QRectF badge(topLeft, QSizeF(QFontMetrics(f).horizontalAdvance(text) + 30, 22));
  QPainterPath path;
  path.addRoundedRect(badge, 11, 11);
  p->fillPath(path, AppTheme::coverStar());
  reflist::paintIcon(p, QRect(int(badge.left()) + 4, int(badge.top()), 16, 22), QStringLiteral("star"),
                     Qt::white, 14);
  p->setFont(f);
  p->setPen(Qt::white);
  p->drawText(badge.adjusted(22, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
  p->restore();
}

}  // namespace photo_thumbnails
