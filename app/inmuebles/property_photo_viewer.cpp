/*
 * Shows one photograph large in a dark modal dialog, with wheel zoom and drag panning.
 * PhotoViewerDialog builds the header, the image area and an optional footer from the look it is
 * given, sizes itself to the window, then requests the picture and hands the result to
 * ZoomableImage. ZoomableImage keeps only a zoom factor and a pan offset; imageRect() derives the
 * drawn rectangle from them, and painting and clamping both rely on it. Whatever changes the zoom
 * or the pan must therefore call clampPan() and then update().
 */
#include "inmuebles/property_photo_viewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "inmuebles/photo_thumbnails.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/reference_list/reference_list_delegates.h"
#include "widgets/responsive_layout.h"

ZoomableImage::ZoomableImage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("photoViewerImage"));
  setMinimumSize(200, 150);
  setCursor(Qt::OpenHandCursor);
}

// A null image counts as loaded but broken, which paints the icon instead. Each new image starts
// fitted and centred.
void ZoomableImage::setImage(const QImage& image) {
  image_ = image;
  loaded_ = true;
  broken_ = image.isNull();
  setProperty("broken", broken_);
  zoom_ = 1.0;
  pan_ = QPointF();
  update();
}

// The pan stays in widget pixels and is not scaled here; clampPan() only shortens it when the
// smaller image no longer allows it.
void ZoomableImage::setZoom(double zoom) {
  zoom_ = std::clamp(zoom, 0.5, 4.0);
  clampPan();
  update();
}

// Zoom 1 means fitted to the widget. For example, a 4000x3000 image in an 800x800 widget fits as
// 800x600; at zoom 2 and no pan it is 1600x1200 with its corner at (-400, -200). Empty without an
// image or an area.
QRectF ZoomableImage::imageRect() const {
  if (image_.isNull() || width() <= 0 || height() <= 0) return {};
  const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * zoom_;
  const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + pan_;
  return QRectF(centre.x() - fitted.width() / 2.0, centre.y() - fitted.height() / 2.0, fitted.width(),
                fitted.height());
}

// The image may be dragged until its edge meets the middle of the area.
void ZoomableImage::clampPan() {
  const QRectF r = imageRect();
  if (r.isEmpty()) return;
  const double maxX = std::max(0.0, r.width() / 2.0);
  const double maxY = std::max(0.0, r.height() / 2.0);
  pan_.setX(std::clamp(pan_.x(), -maxX, maxX));
  pan_.setY(std::clamp(pan_.y(), -maxY, maxY));
}

void ZoomableImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Tested before the null check, because a broken image is null too and would otherwise paint
  // nothing.
  if (broken_) {
    reflist::paintIcon(&p, rect(), QStringLiteral("broken_image"), AppTheme::lineIcon(), 96);
    return;
  }
  if (image_.isNull()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(imageRect(), image_);
}

void ZoomableImage::wheelEvent(QWheelEvent* event) {
  if (image_.isNull()) return;
  // One usual wheel notch is 120 units, so it multiplies the zoom by 1.25; finer devices give
  // fractional steps.
  const double steps = event->angleDelta().y() / 120.0;
  const double before = zoom_;
  const double after = std::clamp(zoom_ * std::pow(1.25, steps), 0.5, 4.0);
  if (after == before) return;
  // Zoom around the pointer: the point under it stays under it.
  const QPointF centre = QPointF(width() / 2.0, height() / 2.0);
  const QPointF pointer = event->position();
  // With the centre at 400, no pan and the pointer at 600, going from 1 to 1.25 gives 600 - 200 *
  // 1.25 - 400 = -50: the point 200 right of the centre is now 250 right of 350, still at 600.
  pan_ = pointer - (pointer - centre - pan_) * (after / before) - centre;
  // Set before clampPan(), which measures the image at the new zoom.
  zoom_ = after;
  clampPan();
  update();
  event->accept();
}

void ZoomableImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  dragFrom_ = event->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
}

void ZoomableImage::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  pan_ += event->position().toPoint() - dragFrom_;
  // Moved along with the pointer so that the next event adds only its own step.
  dragFrom_ = event->position().toPoint();
  clampPan();
  update();
}

void ZoomableImage::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
}

PhotoViewerDialog::PhotoViewerDialog(QWidget* parent, const QString& imagePath, const Look& look)
    : ModalDialog(parent, ClosesOnOutsideClick) {
  setObjectName(QStringLiteral("photoViewer"));
  setFaceColour(AppTheme::viewerBackground());  // a dark face under the photograph
  contentLayout()->setSpacing(8);
  if (QLayout* outer = layout()) outer->setContentsMargins(12, 10, 12, 12);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  if (!look.headerIcon.isEmpty()) {
    auto* icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(look.headerIcon, look.headerIconColor, 22));
    header->addWidget(icon);
  }
  auto* title = new QLabel(this);
  title->setObjectName(QStringLiteral("photoViewerTitle"));
  title->setTextFormat(Qt::PlainText);
  QFont tf = title->font();
  tf.setPixelSize(16);
  tf.setBold(true);
  title->setFont(tf);
  title->setMinimumWidth(60);
  // The ignored width hint keeps a long title from widening the dialog; the text is cut once, from
  // the look's width, and the tooltip keeps it whole.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // One line, cut with an ellipsis.
  title->setText(
      QFontMetrics(tf).elidedText(look.headerText, Qt::ElideRight, std::max(60, look.size.width() - 120)));
  title->setToolTip(look.headerText);
  header->addWidget(title, 1);
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("photoViewerClose"));
  close->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::onPrimary()));
  close->setIconSize(QSize(22, 22));
  close->setAutoRaise(true);
  close->setToolTip(QStringLiteral("Cerrar"));
  connect(close, &QToolButton::clicked, this, &ModalDialog::reject);
  header->addWidget(close);
  contentLayout()->addLayout(header);

  image_ = new ZoomableImage(this);
  contentLayout()->addWidget(image_, 1);

  if (!look.footer.isEmpty()) {
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("photoViewerFooter"));
    auto* fl = new QHBoxLayout(footer);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(6);
    for (const auto& [iconName, text] : look.footer) {
      if (!iconName.isEmpty()) {
        auto* icon = new QLabel(footer);
        icon->setPixmap(Icons::pixmap(iconName, AppTheme::coverStar(), 18));
        fl->addWidget(icon);
      }
      auto* label = new QLabel(text, footer);
      label->setTextFormat(Qt::PlainText);
      label->setProperty("role", "viewerFootnote");
      fl->addWidget(label);
      fl->addSpacing(12);
    }
    fl->addStretch(1);
    contentLayout()->addWidget(footer);
  }

  // The look's size, or less to keep 16 from the application window's edges.
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  // In an 800 pixel wide window a look of 1000 becomes 768. The floors of 240 and 200 win over the
  // margin in very small windows.
  resize(std::min(look.size.width(), std::max(240, rc.screenWidth() - 32)),
         std::min(look.size.height(), std::max(200, rc.screenHeight() - 32)));

  // The signal follows setImage(), so listeners find the image already in place; it is also
  // emitted when the result is null and the broken icon shows.
  ui::on(this, photo_thumbnails::load(imagePath, 2400)).then([this](const QImage& image) {
    image_->setImage(image);
    emit imageLoaded();
  });
}
