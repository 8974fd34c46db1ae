/*
 * Serves three requests on the printing channel: pages as images, printing, and saving the
 * document as a file. Rendering and printing go through a backend library that backend() loads on
 * demand, while saving needs only the shared dialogs. Raster work runs on a worker thread and is
 * answered on the plug-in's thread; print hands its reply to the backend, and share answers when
 * its dialog finishes. The exported rasterize() gives other code the same renderer without the
 * channel.
 */
#include "printing_plugin.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFuture>
#include <QLibrary>
#include <QtConcurrent>
#include <utility>

#include "dialogs.h"
#include "engine/channels.h"
#include "printing_backend.h"
#include "work.h"

namespace ch = engine::channels;

namespace printing {

namespace {

// The backend library beside this one, loaded once, on the first request
// that needs it (from any thread). Null, with the reason, when it cannot be.
const Backend* backend(QString* error) {
  // Written only while `loaded` is being initialized. The language lets one thread do that while
  // others wait, so later reads need no lock. A failure is kept as well: the load is not tried
  // again in this process.
  static QString failure;
  static const Backend* loaded = [] {
    Dl_info self{};
    // Looks up the file this code was loaded from by the address of one of its own functions, so
    // the backend is found beside it whatever the working directory is.
    if (!dladdr(reinterpret_cast<void*>(&PrintingPluginRegisterWithRegistrar), &self) || !self.dli_fname) {
      failure = QStringLiteral("The printing library's folder is unknown.");
      return static_cast<const Backend*>(nullptr);
    }
    // Destroying a QLibrary does not unload the library, so the returned pointer stays valid after
    // this local object is gone.
    QLibrary library(QFileInfo(QFile::decodeName(self.dli_fname)).dir().filePath(kPrintingBackendLibrary));
    const auto entry = reinterpret_cast<const Backend* (*)()>(library.resolve(kPrintingBackendEntry));
    // resolve() loads the library first if needed, so this one test catches both a missing file
    // and a missing entry point.
    if (!entry) {
      failure = library.errorString();
      return static_cast<const Backend*>(nullptr);
    }
    return entry();
  }();
  if (!loaded && error) *error = QStringLiteral("The PDF renderer could not be loaded: ") + failure;
  return loaded;
}

}  // namespace

// Blocks until all pages are drawn, and on the first call also while the backend loads. A backend
// that cannot be loaded is reported in the result's error, with no pages. The limit on `dpi` is
// checked in the plug-in's raster(), not here.
RasterResult rasterize(const QByteArray& pdf, double dpi) {
  QString error;
  if (const Backend* renderer = backend(&error)) return renderer->rasterize(pdf, dpi);
  return RasterResult{{}, error};
}

}  // namespace printing

namespace {

class PrintingPlugin : public QObject {
 public:
  explicit PrintingPlugin(engine::PluginRegistrar* registrar) : QObject(registrar), registrar_(registrar) {
    registrar->setMethodHandler(ch::kPrinting, [this](const engine::MethodCall& call,
                                                      engine::ReplyPtr reply) { handle(call, reply); });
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
    // Written as !(dpi > 0) so that NaN is refused too, as NaN <= 0 would be false. A missing or
    // non-numeric value leaves `ok` false. 1200 passes; 0 and 1200.5 do not.
    if (!ok || !(dpi > 0) || dpi > printing::kMaxDpi) {
      reply->error(
          "invalid-arguments",
          QStringLiteral("The resolution must be above 0 and at most %1 dpi.").arg(printing::kMaxDpi));
      return;
    }
    const QByteArray bytes = args.value(ch::kBytes).toByteArray();
    // The renderer loads, the first time, on the worker too.
    plugins::whenDone(this, QtConcurrent::run([bytes, dpi] {
                        // The second half of the pair is filled only when there is no backend,
                        // which keeps that case apart from a document that cannot be read.
                        QString error;
                        const printing::Backend* renderer = printing::backend(&error);
                        return renderer ? std::make_pair(renderer->rasterize(bytes, dpi), QString())
                                        : std::make_pair(printing::RasterResult(), error);
                      }),
                      [reply](const std::pair<printing::RasterResult, QString>& outcome) {
                        const auto& [result, unavailable] = outcome;
                        // Must be tested first: without a backend the result is a default one with
                        // an empty error, and would pass for a document of no pages.
                        if (!unavailable.isEmpty()) {
                          reply->error("unavailable", unavailable);
                          return;
                        }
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
    QString error;
    // Loaded on the calling thread, unlike in raster(), because the backend goes on to open a
    // dialog, which belongs to the user-interface thread.
    const printing::Backend* renderer = printing::backend(&error);
    if (!renderer) {
      reply->error("print-failed", error);
      return;
    }
    // From here the backend owes the answer, and it comes after this call has returned. `this` is
    // the context that ends the work if the plug-in goes away.
    renderer->print(this, registrar_->view(), args.value(ch::kBytes).toByteArray(),
                    args.value(ch::kName).toString(), reply);
  }

  // The answer is true once the file is written and false when the dialog is cancelled. The chosen
  // path is passed on only with a write error.
  void share(const QVariantMap& args, const engine::ReplyPtr& reply) {
    const QByteArray bytes = args.value(ch::kBytes).toByteArray();
    QFileDialog* dialog = plugins::makeSaveDialog(
        registrar_->view(), QString(), args.value(ch::kFilename).toString(), {"pdf"}, "printingShareDialog");
    // The handler holds its own `bytes`, since the request's arguments are gone by the time the
    // user chooses a file.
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
    plugins::openOverWindow(dialog);
  }

  engine::PluginRegistrar* registrar_;
};

}  // namespace

// A null registrar is ignored. Otherwise the new object belongs to the registrar, its QObject
// parent.
void PrintingPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  if (registrar) new PrintingPlugin(registrar);
}
