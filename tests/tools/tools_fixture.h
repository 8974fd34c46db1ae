// A real database file in a temporary folder, a shown window holding the
// screen under test, and a fake file chooser.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "database_helper.h"
#include "engine/channels.h"
#include "locale_provider.h"
#include "support/test_support.h"
#include "widgets/app_theme.h"
#include "widgets/message_bar.h"
#include "widgets/modal_dialog.h"

namespace toolstest {

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline QByteArray readAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class Fixture : public testing::Test {
 protected:
  void SetUp() override {
    AppTheme::apply();
    folder_ = zptest::makeTempDir("db");
    dbPath_ = QDir(folder_).filePath("zeruze.db");
    zptest::await(db().initDb(dbPath_));
    zptest::await(LocaleProvider::instance().setLocale("es"));
    chooser_ = std::make_unique<zptest::FakeChannel>(engine::channels::kFileChooser);
    window_ = std::make_unique<QWidget>();
    window_->setObjectName("testWindow");
    window_->resize(1280, 800);
    new QVBoxLayout(window_.get());
    window_->layout()->setContentsMargins(0, 0, 0, 0);
    window_->show();
  }

  void TearDown() override {
    window_.reset();
    chooser_.reset();
  }

  DatabaseHelper& db() const { return DatabaseHelper::instance(); }
  QWidget* window() const { return window_.get(); }
  zptest::FakeChannel& chooser() const { return *chooser_; }

  template <typename View>
  View* show(View* view) {
    window_->layout()->addWidget(view);
    return view;
  }

  void resizeWindow(int width, int height) {
    window_->resize(width, height);
    QApplication::processEvents();
  }

  // The shown widget of that type and name below the window (dialogs
  // included); a redrawn screen's former content may still await deletion.
  template <typename W = QWidget>
  W* find(const QString& name) const {
    // Widgets added to a shown screen show on the next turn of the event loop.
    QApplication::processEvents();
    const QList<W*> all = window_->findChildren<W*>(name);
    for (W* w : all)
      if (w->isVisible()) return w;
    return nullptr;
  }
  template <typename W = QWidget>
  W* waitFor(const QString& name) const {
    W* found = nullptr;
    zptest::waitUntil([&] { return (found = find<W>(name)) != nullptr; });
    return found;
  }
  QString text(const QString& labelName) const {
    auto* label = find<QLabel>(labelName);
    return label ? label->text() : QString();
  }
  void click(const QString& buttonName) const {
    auto* b = waitFor<QAbstractButton>(buttonName);
    ASSERT_NE(b, nullptr) << buttonName.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
  }

  // The text of the window's message bar, empty when none shows.
  QString message() const {
    MessageBar* bar = MessageBar::find(window_.get());
    return bar && bar->isShowing() ? bar->text() : QString();
  }

  QString folder_;
  QString dbPath_;
  std::unique_ptr<zptest::FakeChannel> chooser_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace toolstest
