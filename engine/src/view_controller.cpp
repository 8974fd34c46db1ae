#include "engine/view_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>

namespace engine {

ViewController::ViewController(int width, int height, const Project& project) : project_(project) {
  view_ = new QWidget;
  view_->setObjectName("engineView");
  view_->resize(width, height);
  auto* layout = new QVBoxLayout(view_);
  layout->setContentsMargins(0, 0, 0, 0);

  const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(project_.assetsFolder);
  library_.setFileName(QDir(folder).filePath("libapp.so"));
  if (!library_.load()) {
    error_ = library_.errorString();
    return;
  }
  auto entry = reinterpret_cast<ZpAppEntryFunction>(library_.resolve(ZP_APP_ENTRY_SYMBOL));
  if (!entry) {
    error_ = library_.errorString();
    return;
  }
  loaded_ = true;
  entry(this);
}

ViewController::~ViewController() {
  delete view_.data();
}

void ViewController::setRootWidget(QWidget* root) {
  if (!view_ || !root) return;
  view_->layout()->addWidget(root);
}

}  // namespace engine
