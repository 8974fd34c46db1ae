// A fresh database file in a temporary folder, a window of the default size
// that holds one screen, and the ways these tests read a look back from the
// widgets: their fonts and palettes, their graphics effects, and their pixels.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "database_helper.h"
#include "locale_provider.h"
#include "support/test_support.h"
#include "widgets/app_theme.h"
#include "widgets/circular_progress.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/reference_list_base.h"

#include <functional>
#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name(QColor::HexArgb).toStdString(); }

namespace themetest {

constexpr int kWidth = 1280;  // the program's first window size
constexpr int kHeight = 720;

class ThemeTest : public testing::Test {
 protected:
  void SetUp() override {
    AppTheme::apply();
    zptest::await(LocaleProvider::instance().setLocale("es"));
    zptest::await(DatabaseHelper::instance().initDb(zptest::makeTempDir("db") + "/zeruze.db"));
    window_ = std::make_unique<QWidget>();
    window_->setObjectName("appRoot");
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window_->resize(kWidth, kHeight);
    window_->show();
  }
  void TearDown() override {
    window_.reset();
    // Dialogs and views closed by a case are deleted later: not in the next case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWidget* window() const { return window_.get(); }
  DatabaseHelper& db() const { return DatabaseHelper::instance(); }

  // Puts the screen into the window, in place of the one before, and waits
  // until it has loaded what it shows.
  template <typename W>
  W* host(W* screen) {
    if (screen_) {
      screen_->hide();
      screen_->deleteLater();
    }
    screen_ = screen;
    window_->layout()->addWidget(screen);
    screen->show();
    settle();
    return screen;
  }
  // A window narrowed across a layout class takes the narrower class's
  // minimum only once it is there: it may take a second resize.
  void resizeWindow(int width, int height = kHeight) {
    for (int i = 0; i < 3 && (i == 0 || window_->size() != QSize(width, height)); ++i) {
      window_->resize(width, height);
      settle();
    }
    EXPECT_EQ(window_->size(), QSize(width, height));
  }

  // Whether a busy indicator is shown anywhere in the window: a screen still
  // loading what it shows.
  bool busy() const {
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      if (auto* bar = qobject_cast<QProgressBar*>(w); bar && bar->maximum() == 0) return true;
      if (qobject_cast<CircularProgress*>(w)) return true;
    }
    return false;
  }

  // Loads and layouts settle over a few passes of the event loop.
  void settle() const {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
    }
    EXPECT_TRUE(zptest::waitUntil([this] { return !busy(); })) << "a screen stays busy";
    for (int i = 0; i < 6; ++i) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }

  // The shown widget of that type and name (a closed view may still await
  // its deferred deletion).
  template <typename W>
  W* shown(const QString& name) const {
    for (W* w : window_->findChildren<W*>(name))
      if (w->isVisible()) return w;
    return nullptr;
  }

  // The shown dialog over the window, if any (the last one opened).
  QDialog* shownDialog() const {
    QDialog* found = nullptr;
    for (QDialog* d : window_->findChildren<QDialog*>())
      if (d->isVisible()) found = d;
    return found;
  }

  std::unique_ptr<QWidget> window_;
  QPointer<QWidget> screen_;
};

// The widget and its descendants.
inline QList<QWidget*> treeOf(QWidget* top) {
  QList<QWidget*> all{top};
  all += top->findChildren<QWidget*>();
  return all;
}

// Where a widget sits, for failure messages: its class and the object names
// up to the top.
inline std::string pathOf(const QWidget* w) {
  QStringList names;
  for (const QWidget* p = w; p; p = p->parentWidget())
    names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                            : p->objectName());
  return names.join('/').toStdString();
}

// The widget as drawn in its window, its graphics effect included; a window
// as drawn on the screen, within its mask, on a transparent ground.
inline QImage drawn(QWidget* w) {
  if (w->isWindow()) {
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    w->render(&p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
  }
  QWidget* top = w->window();
  return top->grab(QRect(w->mapTo(top, QPoint(0, 0)), w->size()))
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

inline QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// The pixels left open by a rounded top-left corner, in the band three
// pixels wide along the corner's two edges (the content of a card or a dialog
// lies further in): on a window, those less than half opaque; on a card,
// those nearer to the colour at the very corner than to the white face.
inline int openCornerPixels(const QImage& image, int size = 16) {
  const bool transparentGround = qAlpha(image.pixel(0, 0)) == 0;
  const auto distance = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
  };
  const QRgb outside = image.pixel(0, 0);
  const QRgb face = qRgb(255, 255, 255);
  int open = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (x >= 3 && y >= 3) continue;
      const QRgb p = image.pixel(x, y);
      if (transparentGround ? qAlpha(p) < 128 : distance(p, outside) < distance(p, face)) ++open;
    }
  }
  return open;
}

// The same count for an ideal rounded rect of the given radius.
inline int openCornerPixelsOfRadius(qreal radius) {
  QImage image(64, 64, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(image.rect()), radius, radius);
  p.fillPath(path, Qt::white);
  p.end();
  return openCornerPixels(image);
}

}  // namespace themetest
