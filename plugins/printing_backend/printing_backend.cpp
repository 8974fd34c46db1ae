/*
 * Renders PDF pages with Poppler, either into a list of images or onto a printer. Both ways open
 * the document from its bytes for each job, so no document object is shared between threads. For
 * printing, the dialog runs on the user-interface thread, its finished handler starts
 * printDocument on a worker, and whenDone brings the outcome back to the reply. The single backend
 * object has no state of its own.
 */
#include "printing_backend.h"

#include <poppler-qt6.h>

#include <QAbstractPrintDialog>
#include <QDialog>
#include <QFuture>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent>
#include <memory>

#include "dialogs.h"
#include "work.h"

namespace printing {

namespace {

// `error` must not be null and is written only on failure. Empty data, a document still locked by
// a password and one without pages all give the same message.
std::unique_ptr<Poppler::Document> openDocument(const QByteArray& pdf, QString* error) {
  std::unique_ptr<Poppler::Document> document =
      pdf.isEmpty() ? nullptr : Poppler::Document::loadFromData(pdf);
  if (!document || document->isLocked() || document->numPages() <= 0) {
    *error = "The document is not a readable PDF.";
    return nullptr;
  }
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  return document;
}

RasterResult rasterizeDocument(const QByteArray& pdf, double dpi) {
  RasterResult result;
  auto document = openDocument(pdf, &result.error);
  if (!document) return result;
  for (int i = 0; i < document->numPages(); ++i) {
    const auto page = document->page(i);
    QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
    // All pages or none: the images drawn so far are dropped, so a caller never takes a partial
    // list for the whole document.
    if (image.isNull()) {
      result.pages.clear();
      result.error = QStringLiteral("Page %1 could not be drawn.").arg(i + 1);
      return result;
    }
    result.pages << image;
  }
  return result;
}

// Paints the chosen pages of the document onto the printer, each page image
// fitted into the printable area. Safe on a worker thread: a painter on a
// printer may run off the user-interface thread. Empty on success.
QString printDocument(const QByteArray& pdf, QPrinter* printer) {
  QString error;
  auto document = openDocument(pdf, &error);
  if (!document) return error;
  const int count = document->numPages();
  int first = 1, last = count;
  // Page numbers count from 1, and 0 means not set. With 10 pages, 3 to 20 prints 3 to 10, 5 to 2
  // prints only page 5, and 4 to 0 prints 4 to 10.
  if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
    first = qBound(1, printer->fromPage(), count);
    last = qBound(first, printer->toPage() > 0 ? printer->toPage() : count, count);
  }
  // Caps the size of the page images: a 1200 dpi printer gets them at 300 dpi, a 203 dpi one at
  // 203. drawImage then stretches them to the printer's pixels.
  const double dpi = std::min<double>(printer->resolution(), kPrintDpi);
  QPainter painter;
  if (!painter.begin(printer)) return "The printer could not be started.";
  for (int number = first; number <= last; ++number) {
    // begin() already provides the first sheet, so a new page is asked for only between pages; one
    // more would come out blank.
    if (number > first && !printer->newPage()) return "The printer refused a new page.";
    const auto page = document->page(number - 1);
    const QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
    if (image.isNull()) return QStringLiteral("Page %1 could not be drawn.").arg(number);
    const QRect area = painter.viewport();
    // Keeps the proportions and centres the rest. A 2000 x 2500 image in a 4000 x 6000 area
    // becomes 4000 x 5000, with 500 left above and below.
    QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.x() + (area.width() - size.width()) / 2,
                       area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
    painter.drawImage(target, image);
  }
  // The job is completed here, so a failure at this late point still has to be reported.
  if (!painter.end()) return "The printer could not finish the document.";
  return {};
}

class PopplerBackend : public Backend {
 public:
  RasterResult rasterize(const QByteArray& pdf, double dpi) const override {
    return rasterizeDocument(pdf, dpi);
  }

  void print(QObject* context, QWidget* parent, const QByteArray& bytes, const QString& name,
             const engine::ReplyPtr& reply) const override {
    QString error;
    // Opened before the dialog, so an unreadable document is refused without asking the user
    // anything, and for the page count and paper size. The worker opens its own copy later.
    auto document = openDocument(bytes, &error);
    if (!document) {
      reply->error("invalid-pdf", error);
      return;
    }
    // The dialog keeps only a plain pointer to the printer. The copies held by the finished
    // handler and the worker keep it alive until the job is over.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(name);
    printer->setCreator("pelvar");
    printer->setFromTo(1, document->numPages());
    // The first page sets the paper size for the whole job. PDF sizes are in points, 72 to the
    // inch, so A4 is about 595 x 842.
    if (const auto page = document->page(0))
      printer->setPageSize(QPageSize(page->pageSizeF(), QPageSize::Point));
    auto* dialog = new QPrintDialog(printer.get(), parent);
    dialog->setObjectName("printingPrintDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinMax(1, document->numPages());
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    // Tied to `context` and not to the dialog: when the context is destroyed, neither the print
    // job nor the answer follows.
    QObject::connect(dialog, &QPrintDialog::finished, context, [context, reply, printer, bytes](int result) {
      if (result != QDialog::Accepted) {
        reply->success(false);  // cancelled: no failure
        return;
      }
      plugins::whenDone(context,
                        QtConcurrent::run([printer, bytes] { return printDocument(bytes, printer.get()); }),
                        [reply, printer](const QString& failure) {
                          if (failure.isEmpty())
                            reply->success(true);
                          else
                            reply->error("print-failed", failure);
                        });
    });
    plugins::openOverWindow(dialog);
  }
};

}  // namespace
}  // namespace printing

// Created on the first call and owned by this library, so callers must not delete it. The header
// declares it extern "C", which keeps the symbol equal to the plain name the plug-in looks up.
const printing::Backend* zp_printing_backend() {
  static const printing::PopplerBackend backend;
  return &backend;
}
