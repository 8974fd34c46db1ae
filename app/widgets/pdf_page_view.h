// The page area of the document preview: the pages of a document as images in
// one column, page 1 first, each on a white sheet with a soft shadow and 14
// pixels below it, zoomable from 1x to 5x and pannable.
//
// The zoom is one view transformation (a scale and a shift) shared by the
// zoom controls and the gestures:
//   setZoom(v, focal)   v clamped to 1..5; above 1.01 a scale about `focal`
//                       (the top-left corner without one), else the identity
//   double click        back to 1x above 1.2x, otherwise 2.5x about the point
//   wheel               scrolls the column at 1.05x or less, pans the zoomed
//                       view above (a sideways wheel, or Shift + wheel, pans
//                       it sideways); Ctrl + wheel zooms about the pointer
//   pinch (touch pad or touch screen)  zooms about its centre
//   drag                pans the zoomed view, scrolls the column at 1.05x or less
// A zoomed view pans within a margin of 24 pixels around the pages' column:
// sideways as far as the view's width, up and down over the whole column
// (what lies above or below the view comes into it: the column itself does
// not scroll while zoomed, and its scroll bar is hidden).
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
  // The same pages at another resolution: the view stays where it is.
  void replaceImages(const QList<QImage>& pages);
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // The size in pixels of the image of a page.
  QSize pageImageSize(int page) const { return pages_.value(page).size(); }
  // The pages at 1x, in the column's coordinates (before scrolling and zooming).
  QList<QRectF> pageRects() const;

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
  double columnHeight() const;

  QList<QPixmap> pages_;
  QTransform transform_;
  double currentScale_ = 1.0;
  int scroll_ = 0;
  QScrollBar* scrollBar_;
  std::optional<QPointF> doubleTapPosition_;
  std::optional<QPointF> dragFrom_;
};
