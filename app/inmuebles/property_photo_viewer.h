// A photograph shown large on a nearly black dialog: a header line (icon,
// text, close button "Cerrar"), the whole image fitted inside, zoomable from
// half size to four times with the wheel and panned by dragging, and an
// optional footer. A file that cannot be read shows a broken-image icon.
//
// Usage:
//   PhotoViewerDialog::Look look;
//   look.size = {800, 600};
//   look.headerIcon = "star"; look.headerIconColor = QColor(0xFFA000); look.headerText = "Foto de Portada";
//   look.footer = {{"star", "Foto Principal / Portada"}, {"", "Fecha: 01/02/2025 10:00"}};
//   (new PhotoViewerDialog(this, "/path/photo.jpg", look))->open();
//
// Object names: "photoViewer", "photoViewerTitle", "photoViewerClose",
// "photoViewerImage" (its property "broken" is true for an unreadable file),
// "photoViewerFooter". User-interface thread only.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QWidget>
#include <utility>

#include "widgets/modal_dialog.h"

// The image area: fitted whole, zoom 0.5 to 4 around the pointer, drag to pan.
class ZoomableImage : public QWidget {
  Q_OBJECT
 public:
  explicit ZoomableImage(QWidget* parent = nullptr);
  // A null image shows the broken-image icon.
  void setImage(const QImage& image);
  bool isBroken() const { return broken_; }
  double zoom() const { return zoom_; }
  void setZoom(double zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRectF imageRect() const;
  void clampPan();

  QImage image_;
  bool loaded_ = false;
  bool broken_ = false;
  double zoom_ = 1.0;
  QPointF pan_;
  QPoint dragFrom_;
  bool dragging_ = false;
};

class PhotoViewerDialog : public ModalDialog {
  Q_OBJECT
 public:
  struct Look {
    QSize size{800, 600};
    QString headerIcon;
    QColor headerIconColor;
    QString headerText;
    // Footer lines side by side: (icon name or empty, text).
    QList<std::pair<QString, QString>> footer;
  };

  PhotoViewerDialog(QWidget* parent, const QString& imagePath, const Look& look);

  ZoomableImage* image() const { return image_; }

 signals:
  // The file has been read (or found unreadable).
  void imageLoaded();

 private:
  ZoomableImage* image_;
};
