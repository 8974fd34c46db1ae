// The one window in which every document is seen before it leaves the program.
//
// A generator hands the dialog a builder (a page format in, the PDF bytes out,
// later), a file name and a title; the dialog never keeps the bytes: it calls
// the builder for the preview and again for every print and every download.
//
//   QFuture<void> closed = ComprobantePdfPreviewDialog::show(this,
//       [row](const zpdf::PageFormat& format) { return ReciboCuotaPdfGenerator::generatePdfBytes(row, format,
//       "es"); }, "Recibo_Cuota_12_3", "Recibo de cuota");
//   ui::then(closed, this, [] { /* the dialog was closed */ });
//
// The page format given to the builder is always A4 portrait with margins of
// 2 cm (pageFormat()). Pages are shown as images rendered by the print and
// preview service (platform::rasterPdf); "Imprimir" sends the bytes to the
// system print dialog under the job name `fileName` (platform::printPdf), and
// "Descargar" hands them to the system save and share function under
// downloadName(fileName) (platform::sharePdf). A failure shows, in red at the
// foot of the dialog for 4 seconds, "Error al imprimir: " or "Error al
// descargar: " and the error's text; a cancelled print shows nothing.
//
// Object names for tests: "previewTitle", "previewPrintButton",
// "previewDownloadButton", "previewCloseButton", "previewPageView",
// "previewLoading", "previewError", "zoomOutButton", "zoomLabel",
// "zoomInButton", "previewMessage".
//
// Call from the user-interface thread only.
#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <functional>

#include "widgets/modal_dialog.h"
#include "zpdf/zpdf.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class PdfPageView;

class ComprobantePdfPreviewDialog : public ModalDialog {
  Q_OBJECT

 public:
  using Builder = std::function<QFuture<QByteArray>(const zpdf::PageFormat& format)>;

  // Opens the dialog over `context`'s window; the future completes when it
  // closes. A new dialog (at 100 %) for every call.
  static QFuture<void> show(QWidget* context, Builder builder, const QString& fileName, const QString& title);
  using QWidget::show;

  // A4 portrait, 595.28 x 841.89 points, margins of 2 cm.
  static zpdf::PageFormat pageFormat();
  // `fileName`, followed by ".pdf" unless it already ends with exactly ".pdf".
  static QString downloadName(const QString& fileName);

  PdfPageView* pageView() const { return pageView_; }
  double currentScale() const;
  // The dots per inch the pages are rendered at for this window.
  double renderDpi() const;
  // The resolution for the zoom shown: that of the pages' first rendering
  // at 1x; zoomed in, as many pixels as the zoomed page covers on the
  // screen, up to maxZoomDpi().
  double zoomDpi() const;
  // At most 400 dots per inch, and less for a long document: its pages'
  // images take at most about 256 MB together.
  double maxZoomDpi() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ComprobantePdfPreviewDialog(QWidget* parent, Builder builder, QString fileName, QString title);

  QFuture<QByteArray> _build() const;
  void _render();
  void _send(const QString& failurePrefix, std::function<QFuture<bool>(const QByteArray&)> service);
  void _print();
  void _download();
  void _showFailure(const QString& text);
  void _setZoom(double value);
  // Renders the pages again at the resolution of the zoom shown, off the
  // interface thread; the pages shown stay until the new ones are there.
  void _sharpen();
  void _updateZoomBar();
  void _fitToWindow();
  void _placeZoomBar();

  Builder builder_;
  QString fileName_;
  QString title_;

  QLabel* titleLabel_;
  QPushButton* printButton_;
  QPushButton* downloadButton_;
  QToolButton* closeButton_;
  QStackedWidget* pageStack_;
  QLabel* errorLabel_;
  PdfPageView* pageView_;
  QWidget* zoomBar_;
  QToolButton* zoomOut_;
  QPushButton* zoomLabel_;
  QToolButton* zoomIn_;
  QLabel* message_;
  QTimer* messageTimer_;
  QTimer* sharpenTimer_;
  QByteArray bytes_;     // the document shown
  double baseDpi_ = 0;   // the resolution of its first rendering
  double shownDpi_ = 0;  // the resolution of its pages' images
  int renderRound_ = 0;  // the latest rendering asked for; an older one's pages are dropped
};
