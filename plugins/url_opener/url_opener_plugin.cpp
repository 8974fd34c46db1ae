/*
 * Checks an address received on the channel and passes it to the desktop to open. The check is a
 * separate exported function, so other code can apply the same rule.
 */
#include "url_opener_plugin.h"

#include "engine/channels.h"

#include <QDesktopServices>

namespace ch = engine::channels;

bool isOpenableUrl(const QString& text) {
  // Strict parsing: the address may come from outside, and a lenient parse
  // could turn it into something other than what was shown.
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  // A bare host name without a scheme counts as relative, and a mailto address has no host, so
  // both stop here.
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == "http" || scheme == "https";
}

namespace {

class UrlOpenerPlugin : public QObject {
 public:
  explicit UrlOpenerPlugin(engine::PluginRegistrar* registrar) : QObject(registrar) {
    registrar->setMethodHandler(ch::kUrlOpener, [](const engine::MethodCall& call, engine::ReplyPtr reply) {
      if (call.method != ch::kOpen) {
        reply->notImplemented();
        return;
      }
      const QString text = call.arguments.toMap().value(ch::kUrl).toString();
      if (!isOpenableUrl(text)) {
        reply->error("invalid-url", "Only http and https addresses can be opened.", text);
        return;
      }
      // Parsed exactly as in the check, so the address opened is the one that was checked. A
      // refusal by the desktop is answered as success with the value false.
      reply->success(QDesktopServices::openUrl(QUrl(text.trimmed(), QUrl::StrictMode)));
    });
  }
};

}  // namespace

void UrlOpenerPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  if (registrar) new UrlOpenerPlugin(registrar);
}
