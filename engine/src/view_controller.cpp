#include "engine/view_controller.h"

#include "engine/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include <dlfcn.h>

#include <thread>

namespace engine {

namespace {

// The application library as loaded by preloadApplicationLibrary(): a
// reference of the worker's own, given back once the controller has its own.
class Preload {
 public:
  ~Preload() { take(); }

  void start(const QByteArray& path) {
    if (worker_.joinable() || taken_) return;
    worker_ = std::thread([this, path] { handle_ = dlopen(path.constData(), RTLD_LAZY | RTLD_LOCAL); });
  }
  // Waits for the worker; returns at once when there is none.
  void wait() {
    if (worker_.joinable()) worker_.join();
  }
  void take() {
    wait();
    taken_ = true;
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
  }

 private:
  std::thread worker_;
  void* handle_ = nullptr;
  bool taken_ = false;
};

// Rows of the view drawn at a time while it is hidden.
constexpr int kHiddenFrameBand = 64;

Preload& preload() {
  static Preload instance;
  return instance;
}

// Counts a paint of the visible view as a frame.
class FrameWatcher : public QObject {
 public:
  FrameWatcher(QWidget* view, Engine* engine) : QObject(view), engine_(engine) { view->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && engine_) {
      // After the paint has finished, not before.
      QTimer::singleShot(0, engine_, [engine = engine_] {
        if (engine) engine->frameDrawn();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<Engine> engine_;
};

}  // namespace

void preloadApplicationLibrary(const QString& assetsFolder) {
  // The toolkit is not there yet to say where the program is.
  const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  if (program.isEmpty()) return;
  const QString folder = QDir(QFileInfo(program).path()).filePath(assetsFolder);
  preload().start(QFile::encodeName(QDir(folder).filePath(kAppLibraryName)));
}

ViewController::ViewController(int width, int height, const Project& project) : project_(project) {
  view_ = new QWidget;
  view_->setObjectName("engineView");
  view_->resize(width, height);
  auto* layout = new QVBoxLayout(view_);
  layout->setContentsMargins(0, 0, 0, 0);
  engine_ = std::make_unique<Engine>(view_.data());

  // A library loading on the preload's worker is in memory once it is done.
  preload().wait();
  const auto releasePreload = qScopeGuard([] { preload().take(); });
  const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(project_.assetsFolder);
  library_.setFileName(QDir(folder).filePath(kAppLibraryName));
  if (!QFileInfo::exists(library_.fileName())) {
    error_ = QStringLiteral("%1 does not exist").arg(library_.fileName());
    qWarning("engine: the application library cannot be loaded: %s", qPrintable(error_));
    return;
  }
  if (!library_.load()) {
    error_ = library_.errorString();
    qWarning("engine: the application library cannot be loaded: %s", qPrintable(error_));
    return;
  }
  entry_ = reinterpret_cast<ZpAppEntryFunction>(library_.resolve(ZP_APP_ENTRY_SYMBOL));
  if (!entry_) {
    error_ = QStringLiteral("%1 does not export %2").arg(library_.fileName(), ZP_APP_ENTRY_SYMBOL);
    qWarning("engine: the application library has no entry routine: %s", qPrintable(error_));
    return;
  }
  loaded_ = true;
  new FrameWatcher(view_.data(), engine_.get());
  QTimer::singleShot(0, view_.data(), [this] { runEntry(); });
}

ViewController::~ViewController() {
  // The services first (their dialogs may belong to the view), then the view.
  engine_.reset();
  delete view_.data();
}

void ViewController::runEntry() {
  if (entryRan_ || !entry_) return;
  entryRan_ = true;
  // The application lays out text from its first step on.
  fontSystemReady();
  // An exception must not cross the event loop; the view stays as the
  // entry routine left it.
  try {
    entry_(this);
  } catch (const std::exception& e) {
    qCritical("engine: the application's entry routine failed: %s", e.what());
  } catch (...) {
    qCritical("engine: the application's entry routine failed");
  }
}

void ViewController::forceRedraw() {
  if (!view_ || framePending_) return;
  framePending_ = true;
  // Queued behind the entry routine, so the first frame shows what it built.
  QTimer::singleShot(0, view_.data(), [this] { drawFrame(); });
}

void ViewController::drawFrame() {
  framePending_ = false;
  if (!view_ || !engine_) return;
  if (view_->isVisible()) {
    view_->repaint();
  } else {
    // A hidden view is drawn offscreen: the application's widgets paint as
    // they will once shown. Band by band into one small image, which stays
    // in the caches: a window-sized image would have every page of it
    // faulted in and zeroed for this one frame.
    const QSize size = view_->size().expandedTo(QSize(1, 1));
    const int bandHeight = qMin(size.height(), kHiddenFrameBand);
    QImage band(size.width(), bandHeight, QImage::Format_ARGB32_Premultiplied);
    for (int top = 0; top < size.height(); top += bandHeight) {
      band.fill(Qt::transparent);
      view_->render(&band, QPoint(), QRegion(0, top, size.width(), bandHeight));
    }
  }
  engine_->frameDrawn();
}

std::optional<qintptr> ViewController::handleTopLevelWindowProc(unsigned message, quintptr first, qintptr second) {
  if (!engine_) return std::nullopt;
  return engine_->offerTopLevelMessage(TopLevelMessage{message, first, second});
}

void ViewController::setRootWidget(QWidget* root) {
  if (!view_ || !root) return;
  // The new root replaces the former one.
  QLayout* layout = view_->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* former = item->widget(); former && former != root) former->deleteLater();
    delete item;
  }
  layout->addWidget(root);
}

}  // namespace engine
