/*
 * Turns print, file chooser and URL requests into channel messages and their untyped replies into
 * typed futures. Each public function packs its arguments into a map, sends it with call, passes
 * the pending reply through ui::offThread and converts the answer in a continuation.
 */
#include "services/platform_services.h"

#include <QVariantMap>

#include "engine/channels.h"
#include "engine/messenger.h"
#include "utils/ui_future.h"

namespace ch = engine::channels;

namespace platform {

static QFuture<QVariant> call(const char* channel, const char* method, const QVariantMap& args) {
  return engine::Messenger::instance().invoke(QString::fromLatin1(channel), QString::fromLatin1(method),
                                              args);
}

QFuture<QList<QImage>> rasterPdf(const QByteArray& pdf, double dpi) {
  return ui::offThread(call(ch::kPrinting, ch::kRaster, {{ch::kBytes, pdf}, {ch::kDpi, dpi}}))
      .then([](const QVariant& v) {
        // A reply that is not a list gives no pages. An entry that cannot be converted stays in
        // the list as a null image, so positions still match page numbers.
        QList<QImage> pages;
        for (const QVariant& page : v.toList()) pages << page.value<QImage>();
        return pages;
      });
}

QFuture<bool> printPdf(const QByteArray& pdf, const QString& jobName) {
  // An empty reply converts to false and so looks the same as a cancelled dialog.
  return ui::offThread(call(ch::kPrinting, ch::kPrint, {{ch::kBytes, pdf}, {ch::kName, jobName}}))
      .then([](const QVariant& v) { return v.toBool(); });
}

QFuture<bool> sharePdf(const QByteArray& pdf, const QString& fileName) {
  return ui::offThread(call(ch::kPrinting, ch::kShare, {{ch::kBytes, pdf}, {ch::kFilename, fileName}}))
      .then([](const QVariant& v) { return v.toBool(); });
}

QFuture<QStringList> openFiles(const QString& title, const QStringList& extensions, bool multiple) {
  return ui::offThread(call(ch::kFileChooser, ch::kOpen,
                            {{ch::kTitle, title}, {ch::kExtensions, extensions}, {ch::kMultiple, multiple}}))
      .then([](const QVariant& v) { return v.toStringList(); });
}

QFuture<QString> saveFile(const QString& title, const QString& suggestedName, const QStringList& extensions,
                          const QByteArray& bytes) {
  QVariantMap args{{ch::kTitle, title}, {ch::kSuggestedName, suggestedName}, {ch::kExtensions, extensions}};
  // Null and empty differ here: without the key only a path is asked for, while an empty but
  // non-null array is still sent as content.
  if (!bytes.isNull()) args.insert(ch::kBytes, bytes);
  return ui::offThread(call(ch::kFileChooser, ch::kSave, args)).then([](const QVariant& v) {
    return v.toString();
  });
}

QFuture<bool> openUrl(const QString& url) {
  return ui::offThread(call(ch::kUrlOpener, ch::kOpen, {{ch::kUrl, url}})).then([](const QVariant& v) {
    return v.toBool();
  });
}

}  // namespace platform
