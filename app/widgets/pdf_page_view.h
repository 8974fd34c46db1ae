// The page area of the document preview: the pages of a document as images in
// one column, page 1 first, each on a white sheet with a soft shadow and 14
// pixels below it, zoomable from 1x to 5x and pannable.
//
// The zoom is one view transformation (a scale and a shift) shared by the
// zoom controls and the gestures:
//   setZoom(v, focal)   v clamped to 1..5; above 1.01 a scale about `focal`
//                       (the top-left corner without one), else the identity
//   double click        back to 1x above 1.2x, otherwise 2.5x about the point
//   wheel               scrolls at 1.05x or less, zooms about the pointer above
//                       (Ctrl + wheel always zooms)
//   pinch (touch pad or touch screen)  zooms about its centre
//   drag                pans the zoomed view (within a margin of 24 pixels),
//                       scrolls the column at 1.05x or less
// After every gesture the scale shown follows the transformation when it moved
// by more than 0.01 (scaleChanged).
//
// Call from the user-interface thread only.
#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QTransform>
#include <QWidget>

#include <optional>

class QScrollBar;

class PdfPageView : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kMinScale = 1.0;
  static constexpr double kMaxScale = 5.0;
  static constexpr int kPageGap = 14;
  static constexpr int kBoundaryMargin = 24;

  explicit PdfPageView(QWidget* parent = nullptr);

  void setPages(const QList<QImage>& pages);
  int pageCount() const { return static_cast<int>(pages_.size()); }

  double currentScale() const { return currentScale_; }
  QTransform transformation() const { return transform_; }
  // Vertical scrolling of the page column, only at 1.05x or less.
  bool scrollingEnabled() const { return currentScale_ <= 1.05; }
  int scrollOffset() const { return scroll_; }
  void setScrollOffset(int offset);
  int maxScrollOffset() const;

  // Width in pixels at which a page is shown at 1x.
  int pageDisplayWidth() const;

  void setZoom(double value, std::optional<QPointF> focalPoint = std::nullopt);
  void handleDoubleTap();
  // A gesture step: scales the transformation by `factor` about `focal`.
  void zoomBy(double factor, const QPointF& focal);
  void panBy(const QPointF& delta);

 signals:
  void scaleChanged(double scale);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void syncScaleFromMatrix();
  void clampTransform();
  void updateScrollBar();
  QList<QRectF> pageRects() const;  // at 1x, in column coordinates
  double columnHeight() const;

  QList<QPixmap> pages_;
  QTransform transform_;
  double currentScale_ = 1.0;
  int scroll_ = 0;
  QScrollBar* scrollBar_;
  std::optional<QPointF> doubleTapPosition_;
  std::optional<QPointF> dragFrom_;
};
