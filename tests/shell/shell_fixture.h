// A root of the application in a window of a given size, the update check
// pointed at a closed local port, and helpers to find what the root shows.
#pragma once

#include "home_page.h"
#include "locale_provider.h"
#include "login_screen.h"
#include "my_app.h"
#include "services/version_service.h"
#include "support/test_support.h"
#include "widgets/app_theme.h"

#include <QPushButton>
#include <QTest>

#include <memory>

namespace shelltest {

// Points the update check at a port where nobody listens: up to date at once.
inline void quietUpdateCheck() {
  VersionService::Config c = VersionService::defaultConfig();
  c.server = QUrl("http://127.0.0.1:9");
  VersionService::instance().setConfig(c);
}

struct Root {
  explicit Root(QWidget* first = nullptr, int width = 1280, int height = 720) {
    quietUpdateCheck();
    AppTheme::apply();
    app = std::make_unique<MyApp>(first);
    app->resize(width, height);
    app->show();
  }
  template <typename T>
  T* screen() const {
    return qobject_cast<T*>(app->currentScreen());
  }
  template <typename T>
  T* waitForScreen(int timeoutMs = 60000) const {
    zptest::waitUntil([&] { return screen<T>() != nullptr; }, timeoutMs);
    return screen<T>();
  }
  template <typename T = QWidget>
  T* find(const QString& name) const {
    return app->findChild<T*>(name);
  }
  void click(const QString& name) const {
    auto* w = find<QWidget>(name);
    if (!w) throw std::runtime_error(("no widget " + name).toStdString());
    QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();  // widgets a click adds show on the next turn
  }
  void resize(int width) const {
    app->resize(width, app->height());
    QCoreApplication::processEvents();
  }
  std::unique_ptr<MyApp> app;
};

}  // namespace shelltest
