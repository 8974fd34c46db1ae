#include "printing_plugin.h"

#include "dialogs.h"
#include "engine/channels.h"

#include <QFileDialog>
#include <QFuture>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent>

#include <poppler-qt6.h>

#include <memory>

namespace ch = engine::channels;

namespace printing {

static std::unique_ptr<Poppler::Document> openDocument(const QByteArray& pdf, QString* error) {
  std::unique_ptr<Poppler::Document> document = pdf.isEmpty() ? nullptr : Poppler::Document::loadFromData(pdf);
  if (!document || document->isLocked() || document->numPages() <= 0) {
    *error = "The document is not a readable PDF.";
    return nullptr;
  }
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  return document;
}

RasterResult rasterize(const QByteArray& pdf, double dpi) {
  RasterResult result;
  auto document = openDocument(pdf, &result.error);
  if (!document) return result;
  for (int i = 0; i < document->numPages(); ++i) {
    const auto page = document->page(i);
    QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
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
static QString printDocument(const QByteArray& pdf, QPrinter* printer) {
  QString error;
  auto document = openDocument(pdf, &error);
  if (!document) return error;
  const int count = document->numPages();
  int first = 1, last = count;
  if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
    first = qBound(1, printer->fromPage(), count);
    last = qBound(first, printer->toPage() > 0 ? printer->toPage() : count, count);
  }
  const double dpi = std::min<double>(printer->resolution(), kPrintDpi);
  QPainter painter;
  if (!painter.begin(printer)) return "The printer could not be started.";
  for (int number = first; number <= last; ++number) {
    if (number > first && !printer->newPage()) return "The printer refused a new page.";
    const auto page = document->page(number - 1);
    const QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
    if (image.isNull()) return QStringLiteral("Page %1 could not be drawn.").arg(number);
    const QRect area = painter.viewport();
    QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                       size.width(), size.height());
    painter.drawImage(target, image);
  }
  if (!painter.end()) return "The printer could not finish the document.";
  return {};
}

}  // namespace printing

namespace {

class PrintingPlugin : public QObject {
 public:
  explicit PrintingPlugin(engine::PluginRegistrar* registrar) : QObject(registrar), registrar_(registrar) {
    registrar->setMethodHandler(ch::kPrinting,
                                [this](const engine::MethodCall& call, engine::ReplyPtr reply) { handle(call, reply); });
  }

 private:
  void handle(const engine::MethodCall& call, const engine::ReplyPtr& reply) {
    const QVariantMap args = plugins::argumentMap(call.arguments);
    if (call.method == ch::kRaster) {
      raster(args, reply);
    } else if (call.method == ch::kPrint) {
      print(args, reply);
    } else if (call.method == ch::kShare) {
      share(args, reply);
    } else {
      reply->notImplemented();
    }
  }

  void raster(const QVariantMap& args, const engine::ReplyPtr& reply) {
    bool ok = false;
    const double dpi = args.value(ch::kDpi).toDouble(&ok);
    if (!ok || !(dpi > 0) || dpi > printing::kMaxDpi) {
      reply->error("invalid-arguments", QStringLiteral("The resolution must be above 0 and at most %1 dpi.")
                                            .arg(printing::kMaxDpi));
      return;
    }
    const QByteArray bytes = args.value(ch::kBytes).toByteArray();
    QtConcurrent::run([bytes, dpi] { return printing::rasterize(bytes, dpi); })
        .then(this, [reply](const printing::RasterResult& result) {
          if (!result.error.isEmpty()) {
            reply->error("invalid-pdf", result.error);
            return;
          }
          QVariantList pages;
          for (const QImage& page : result.pages) pages << QVariant::fromValue(page);
          reply->success(pages);
        });
  }

  void print(const QVariantMap& args, const engine::ReplyPtr& reply) {
    const QByteArray bytes = args.value(ch::kBytes).toByteArray();
    QString error;
    auto document = printing::openDocument(bytes, &error);
    if (!document) {
      reply->error("invalid-pdf", error);
      return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(args.value(ch::kName).toString());
    printer->setCreator("pelvar");
    printer->setFromTo(1, document->numPages());
    if (const auto page = document->page(0)) printer->setPageSize(QPageSize(page->pageSizeF(), QPageSize::Point));
    auto* dialog = new QPrintDialog(printer.get(), registrar_->view());
    dialog->setObjectName("printingPrintDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinMax(1, document->numPages());
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    QObject::connect(dialog, &QPrintDialog::finished, this, [this, reply, printer, bytes](int result) {
      if (result != QDialog::Accepted) {
        reply->success(false);  // cancelled: no failure
        return;
      }
      QtConcurrent::run([printer, bytes] { return printing::printDocument(bytes, printer.get()); })
          .then(this, [reply, printer](const QString& failure) {
            if (failure.isEmpty())
              reply->success(true);
            else
              reply->error("print-failed", failure);
          });
    });
    dialog->open();
  }

  void share(const QVariantMap& args, const engine::ReplyPtr& reply) {
    const QByteArray bytes = args.value(ch::kBytes).toByteArray();
    QFileDialog* dialog = plugins::makeSaveDialog(registrar_->view(), QString(), args.value(ch::kFilename).toString(),
                                                  {"pdf"}, "printingShareDialog");
    QObject::connect(dialog, &QFileDialog::finished, this, [dialog, reply, bytes](int result) {
      const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
      if (path.isEmpty()) {
        reply->success(false);
        return;
      }
      if (const QString error = plugins::writeFile(path, bytes); !error.isEmpty()) {
        reply->error("write-failed", error, path);
        return;
      }
      reply->success(true);
    });
    dialog->open();
  }

  engine::PluginRegistrar* registrar_;
};

}  // namespace

void PrintingPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  if (registrar) new PrintingPlugin(registrar);
}
