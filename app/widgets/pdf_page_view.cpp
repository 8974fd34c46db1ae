/*
 * Lays the page images out in one column, scrolls it and paints it through a zoom transformation.
 * Wheel, drag and pinch input ends in setScrollOffset(), panBy() or zoomBy(), with
 * scrollingEnabled() choosing between scrolling and panning. A column point y lands on screen at
 * (y - scroll_) * scale + dy, so scroll_ counts column pixels and the shift counts view pixels.
 * currentScale_ is a copy of the matrix's scale that has to be brought up to date after the matrix
 * changes.
 */
#include "widgets/pdf_page_view.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "widgets/app_theme.h"

namespace {
constexpr int kSidePadding = 16;
constexpr int kTopPadding = 16;
constexpr int kMaxPageWidth = 860;
}  // namespace

PdfPageView::PdfPageView(QWidget* parent) : QWidget(parent) {
  setObjectName("previewPageView");
  setAttribute(Qt::WA_AcceptTouchEvents);
  grabGesture(Qt::PinchGesture);
  setMouseTracking(false);
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setObjectName("previewScrollBar");
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int v) {
    if (v == scroll_) return;
    scroll_ = v;
    update();
  });
  updateScrollBar();
}

// Goes back to the top but leaves the zoom alone. The pages must be in place before
// updateScrollBar(), which takes its range from their heights.
void PdfPageView::setPages(const QList<QImage>& pages) {
  pages_.clear();
  for (const QImage& img : pages) pages_ << QPixmap::fromImage(img);
  scroll_ = 0;
  updateScrollBar();
  update();
}

// With an equal count the scroll range is not worked out again, which relies on the new images
// having the proportions of the old ones.
void PdfPageView::replaceImages(const QList<QImage>& pages) {
  if (pages.size() != pages_.size()) {
    setPages(pages);
    return;
  }
  for (int i = 0; i < pages.size(); ++i) pages_[i] = QPixmap::fromImage(pages[i]);
  update();
}

// Room for the scroll bar is set aside even while it is hidden, so pages don't change width when
// it appears. With a width of 600 and a bar of 14, a page gets 600 - 32 - 14 = 554.
int PdfPageView::pageDisplayWidth() const {
  return std::max(1, std::min(kMaxPageWidth, width() - 2 * kSidePadding - scrollBar_->sizeHint().width()));
}

QList<QRectF> PdfPageView::pageRects() const {
  QList<QRectF> rects;
  const double w = pageDisplayWidth();
  const double x = (width() - w) / 2.0;
  double y = kTopPadding;
  for (const QPixmap& p : pages_) {
    // An image without width would divide by zero. Its sheet is made 1.4142 times as high as wide
    // instead, and the pages after it still get a place.
    const double h = p.width() > 0 ? w * p.height() / p.width() : w * 1.4142;
    rects << QRectF(x, y, w, h);
    y += h + kPageGap;
  }
  return rects;
}

double PdfPageView::columnHeight() const {
  const QList<QRectF> rects = pageRects();
  return rects.isEmpty() ? 0 : rects.back().bottom() + kPageGap;
}

int PdfPageView::maxScrollOffset() const {
  return std::max(0, static_cast<int>(std::ceil(columnHeight())) - height());
}

void PdfPageView::setScrollOffset(int offset) {
  scroll_ = std::clamp(offset, 0, maxScrollOffset());
  updateScrollBar();
  update();
}

void PdfPageView::updateScrollBar() {
  const int max = maxScrollOffset();
  scroll_ = std::clamp(scroll_, 0, max);
  const int w = scrollBar_->sizeHint().width();
  scrollBar_->setGeometry(width() - w, 0, w, height());
  // setRange() can move the bar's value, and the valueChanged slot would write that to scroll_.
  // With the bar at 500, a new maximum of 400 and scroll_ just reset to 0, the view would jump to
  // 400.
  QSignalBlocker block(scrollBar_);
  scrollBar_->setRange(0, max);
  scrollBar_->setPageStep(std::max(1, height()));
  scrollBar_->setSingleStep(40);
  scrollBar_->setValue(scroll_);
  scrollBar_->setVisible(max > 0 && scrollingEnabled());
}

void PdfPageView::setZoom(double value, std::optional<QPointF> focalPoint) {
  value = std::clamp(value, kMinScale, kMaxScale);
  if (value > 1.01) {
    QTransform m = QTransform::fromScale(value, value);
    if (focalPoint) {
      // Keeps the focal point where it is: at 2.5x about x = 100 the shift is -150, and 100 * 2.5
      // - 150 = 100.
      const QPointF shift = -(value - 1.0) * *focalPoint;
      m = QTransform(value, 0, 0, value, shift.x(), shift.y());
    }
    transform_ = m;
    currentScale_ = value;
  } else {
    transform_ = QTransform();
    currentScale_ = 1.0;
  }
  // Must follow the change of currentScale_, which decides whether the bar is visible.
  updateScrollBar();
  update();
  emit scaleChanged(currentScale_);
}

void PdfPageView::handleDoubleTap() {
  if (currentScale_ > 1.2) {
    setZoom(1.0);
  } else {
    setZoom(2.5, doubleTapPosition_);
  }
}

void PdfPageView::zoomBy(double factor, const QPointF& focal) {
  // Written as a negation so that NaN is turned away too, as it would spoil the matrix for good.
  if (!(factor > 0) || !std::isfinite(factor)) return;
  const double scale = std::max(std::fabs(transform_.m11()), std::fabs(transform_.m22()));
  const double target = std::clamp(scale * factor, kMinScale, kMaxScale);
  // The part of the factor left after the limit: at 4x a factor of 2 gives target 5 and k = 1.25.
  const double k = target / scale;
  // Scale about the focal point, in view coordinates.
  transform_ = transform_ * QTransform(k, 0, 0, k, focal.x() * (1 - k), focal.y() * (1 - k));
  clampTransform();
  syncScaleFromMatrix();
  update();
}

void PdfPageView::panBy(const QPointF& delta) {
  transform_ = transform_ * QTransform::fromTranslate(delta.x(), delta.y());
  const double wanted = transform_.dy();
  clampTransform();
  // Past the view's top or bottom the zoomed view goes on over the column:
  // the rest of the move scrolls the column under it.
  const double rest = wanted - transform_.dy();
  if (!scrollingEnabled() && std::fabs(rest) >= 0.5) {
    const int before = scroll_;
    // Divided by the scale to turn view pixels into column pixels: at 2x, dragging 30 pixels
    // beyond the top edge scrolls back by 15.
    scroll_ =
        std::clamp(scroll_ - static_cast<int>(std::lround(rest / transform_.m22())), 0, maxScrollOffset());
    if (scroll_ != before) updateScrollBar();
  }
  syncScaleFromMatrix();
  update();
}

void PdfPageView::clampTransform() {
  // The view's area grown by the boundary margin must keep covering the view.
  const double s = transform_.m11();
  const double w = width(), h = height(), m = kBoundaryMargin;
  // At 2x and a width of 800, dx may run from 800 - 2 * 824 = -848 to 48. With a scale of at least
  // 1 the lower bound stays below the upper one, as std::clamp requires.
  const double dx = std::clamp(transform_.dx(), w - s * (w + m), m * s);
  const double dy = std::clamp(transform_.dy(), h - s * (h + m), m * s);
  transform_ = QTransform(s, 0, 0, transform_.m22(), dx, dy);
}

void PdfPageView::syncScaleFromMatrix() {
  const double scale = std::max(std::fabs(transform_.m11()), std::fabs(transform_.m22()));
  // Compares with the scale last reported, not the last step, so slow gestures add up: from 1.00,
  // a step to 1.008 is silent and the next to 1.016 is reported.
  if (std::fabs(scale - currentScale_) > 0.01) {
    currentScale_ = scale;
    updateScrollBar();
    emit scaleChanged(currentScale_);
  }
}

void PdfPageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::slate200());
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::Antialiasing);
  p.setTransform(transform_);
  // Set after the zoom, so it acts on column coordinates before they are scaled.
  p.translate(0, -scroll_);
  const QList<QRectF> rects = pageRects();
  for (int i = 0; i < rects.size(); ++i) {
    const QRectF& r = rects[i];
    // A soft shadow under the sheet.
    for (int k = 1; k <= 4; ++k) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppTheme::sheetShadow());
      p.drawRoundedRect(r.adjusted(-k, -k + 2, k, k + 2), 2 + k, 2 + k);
    }
    p.fillRect(r, AppTheme::surface());
    p.drawPixmap(r, pages_[i], QRectF(pages_[i].rect()));
  }
}

void PdfPageView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateScrollBar();
}

void PdfPageView::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of a common wheel, so one notch is one step.
  QPointF steps = QPointF(event->angleDelta()) / 120.0;
  if (event->modifiers() & Qt::ControlModifier) {
    zoomBy(std::pow(1.1, steps.y() + steps.x()), event->position());
    event->accept();
    return;
  }
  // Shift turns the wheel sideways.
  if ((event->modifiers() & Qt::ShiftModifier) && steps.x() == 0) steps = QPointF(steps.y(), 0);
  constexpr double kStep = 80;
  if (scrollingEnabled()) {
    setScrollOffset(scroll_ - static_cast<int>(std::lround(steps.y() * kStep)));
  } else {
    panBy(steps * kStep);
  }
  event->accept();
}

void PdfPageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
  event->accept();
}

void PdfPageView::mouseMoveEvent(QMouseEvent* event) {
  // Only the left button sets a start point, so moves with another button held do nothing.
  if (!dragFrom_) return;
  const QPointF delta = event->position() - *dragFrom_;
  dragFrom_ = event->position();
  if (scrollingEnabled()) {
    setScrollOffset(scroll_ - static_cast<int>(std::lround(delta.y())));
  } else {
    panBy(delta);
  }
}

void PdfPageView::mouseReleaseEvent(QMouseEvent* event) {
  dragFrom_.reset();
  event->accept();
}

void PdfPageView::mouseDoubleClickEvent(QMouseEvent* event) {
  doubleTapPosition_ = event->position();
  handleDoubleTap();
  event->accept();
}

bool PdfPageView::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* g = static_cast<QNativeGestureEvent*>(event);
    if (g->gestureType() == Qt::ZoomNativeGesture) {
      // The gesture's value is an increment: 0.05 means a factor of 1.05.
      zoomBy(1.0 + g->value(), g->position());
      return true;
    }
  }
  if (event->type() == QEvent::Gesture) {
    auto* g = static_cast<QGestureEvent*>(event);
    if (auto* pinch = static_cast<QPinchGesture*>(g->gesture(Qt::PinchGesture))) {
      if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
        zoomBy(pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint().toPoint()));
      g->accept(pinch);
      return true;
    }
  }
  return QWidget::event(event);
}
