/*
 * Sends addresses to the URL opener service and records what it passes on to the desktop. Browser
 * takes over Qt's http and https handlers, so an accepted address lands in its list. A refused one
 * has to come back as a ChannelError and leave that list empty.
 */
#include "engine/channels.h"
#include "plugin_fixture.h"
#include "url_opener_plugin.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

namespace ch = engine::channels;
using plugintest::call;

namespace {

// Stands in for the user's browser.
class Browser : public QObject {
  Q_OBJECT

 public:
  Browser() {
    // Qt calls the slot by its name, which is why the class needs Q_OBJECT and the moc include at
    // the end.
    QDesktopServices::setUrlHandler("http", this, "open");
    QDesktopServices::setUrlHandler("https", this, "open");
  }
  // Handlers count for the whole process, so they are removed with the object.
  ~Browser() override {
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
  }
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

}  // namespace

TEST(UrlOpener, OpensHttpAndHttpsAddresses) {
  plugintest::Registered service{&UrlOpenerPluginRegisterWithRegistrar};
  Browser browser;
  for (const char* url : {"https://zeloprax.example/descargas?v=1.0.2", "http://example.com", "HTTPS://Example.com/a"}) {
    EXPECT_TRUE(zptest::await(call(ch::kUrlOpener, ch::kOpen, {{ch::kUrl, url}})).toBool()) << url;
  }
  ASSERT_EQ(browser.opened.size(), 3);
  EXPECT_EQ(browser.opened[0], QUrl("https://zeloprax.example/descargas?v=1.0.2"));
}

TEST(UrlOpener, RefusesEveryOtherAddress) {
  plugintest::Registered service{&UrlOpenerPluginRegisterWithRegistrar};
  Browser browser;
  const char* refused[] = {
      "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "ftp://example.com/x", "",
      "http://",            "example.com",         "//example.com", "http://exa mple.com", "data:text/html,<b>x</b>",
  };
  for (const char* url : refused) {
    try {
      zptest::await(call(ch::kUrlOpener, ch::kOpen, {{ch::kUrl, url}}));
      // Reached only when await() did not throw.
      ADD_FAILURE() << "opened " << url;
    } catch (const engine::ChannelError& e) {
      EXPECT_EQ(e.result().code, "invalid-url") << url;
    }
  }
  EXPECT_TRUE(browser.opened.isEmpty());
}

#include "url_opener_test.moc"
