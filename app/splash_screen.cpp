#include "splash_screen.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "count_provider.h"
#include "database_helper.h"
#include "locale_provider.h"
#include "login_screen.h"
#include "my_app.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/circular_progress.h"
#include "widgets/zelo_prax_logo.h"

namespace {

QString errorText(const std::exception& e) {
  if (auto* db = dynamic_cast<const db::DatabaseError*>(&e)) return db->message();
  return QString::fromUtf8(e.what());
}

}  // namespace

ZeloPraxLogoOptions SplashScreen::logoOptions() { return {110, true, 34, true}; }

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {
  setObjectName("splashScreen");
  setAttribute(Qt::WA_StyledBackground);
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  auto* logo = new ZeloPraxLogo(logoOptions(), this);
  column->addWidget(logo, 0, Qt::AlignHCenter);
  column->addSpacing(28);
  column->addWidget(new CircularProgress(this, Qt::white, 30, 3), 0, Qt::AlignHCenter);
  column->addStretch(1);
  // The start-up's waiting steps (the database) begin at once, while the
  // splash is laid out and drawn for the first time; the login follows once
  // they are done and the splash has been shown.
  _initializeApp();
}

QString SplashScreen::dataFolder() {
  const QString support = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (support.isEmpty()) return {};
  return support + QStringLiteral("/data");
}

QString SplashScreen::databasePath() {
  const QString folder = dataFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/zeruze.db");
}

void SplashScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The steps may be over with their result still on its way to this thread.
  if (done_)
    _finish();
  else if (pending_.isFinished())
    _settle();  // ends in _done(), which finishes now
}

void SplashScreen::_initializeApp() {
  const QString folder = dataFolder();
  if (folder.isEmpty()) return _fail(QStringLiteral("no application support folder"));
  if (!QDir(folder).exists() && !QDir().mkpath(folder))
    return _fail(QStringLiteral("cannot create the folder ") + folder);

  // The stored language is read as soon as the database is open, off the
  // interface thread: both are usually done before the splash has been drawn
  // for the first time. It is applied only after a successful opening.
  pending_ = ui::offThread(DatabaseHelper::instance().initDb(databasePath()))
                 .then([] { return LocaleProvider::readSavedLocale(); })
                 .unwrap();
  ui::on(this, pending_).then([this] { _settle(); }).onFailed([this] { _settle(); });
}

void SplashScreen::_settle() {
  if (settled_) return;
  settled_ = true;
  try {
    const std::optional<QString> stored = pending_.result();  // rethrows a failure of either step
    LocaleProvider::instance().applySavedLocale(stored);
    CountProvider::instance().loadCounts();
  } catch (const std::exception& e) {
    return _fail(errorText(e));
  } catch (...) {
    return _fail(QStringLiteral("unknown error"));
  }
  _done();
}

void SplashScreen::_fail(const QString& error) {
  qDebug().noquote() << QString::fromLatin1(kErrorPrefix) + error;
  _done();
}

void SplashScreen::_done() {
  done_ = true;
  if (shown_) _finish();
}

void SplashScreen::_finish() {
  // Called once the splash is shown and the steps are over, never from the
  // constructor. When the steps were over first, this runs as the window
  // appears: the login takes the splash's place before the window's first
  // paint on screen, and the splash fades out over it.
  if (MyApp* app = MyApp::of(this); app && app->currentScreen() == this)
    app->replaceScreen(new LoginScreen(app), 250);
}
