// One native service registered on a registrar of its own, the dialogs it
// opens, and small PDF documents to hand it.
#pragma once

#include "engine/messenger.h"
#include "engine/plugin_registrar.h"
#include "support/test_support.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace plugintest {

class Registered {
 public:
  explicit Registered(engine::PluginRegistrationFunction registration)
      : registrar_(std::make_unique<engine::PluginRegistrar>("test", nullptr)) {
    registration(registrar_.get());
  }
  engine::PluginRegistrar* registrar() const { return registrar_.get(); }

 private:
  std::unique_ptr<engine::PluginRegistrar> registrar_;
};

inline QFuture<QVariant> call(const char* channel, const char* method, const QVariantMap& args = {}) {
  return engine::Messenger::instance().invoke(channel, method, args);
}

// How a call failed; success when it did not.
inline engine::MethodResult failure(QFuture<QVariant> future) {
  try {
    zptest::await(future);
  } catch (const engine::ChannelError& e) {
    return e.result();
  }
  return engine::MethodResult::success();
}

// The visible dialog of type T with the object name, once it is shown.
template <typename T>
T* waitForDialog(const QString& objectName) {
  T* found = nullptr;
  zptest::waitUntil([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<T*>(w); d && d->isVisible() && d->objectName() == objectName) {
        found = d;
        return true;
      }
    }
    return false;
  });
  return found;
}

// An A4 document of `pages` pages, each saying "Page N".
inline QByteArray makePdf(int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int i = 1; i <= pages; ++i) {
      if (i > 1) writer.newPage();
      painter.setFont(QFont("DejaVu Sans", 24));
      painter.drawText(QPointF(72, 100), QStringLiteral("Page %1").arg(i));
      painter.fillRect(QRectF(72, 200, 200, 100), Qt::black);
    }
  }
  return bytes;
}

}  // namespace plugintest
