#include "splash_screen.h"

#include "count_provider.h"
#include "database_helper.h"
#include "locale_provider.h"
#include "login_screen.h"
#include "my_app.h"
#include "widgets/app_theme.h"
#include "widgets/circular_progress.h"
#include "widgets/zelo_prax_logo.h"
#include "utils/ui_future.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

QString errorText(const std::exception& e) {
  if (auto* db = dynamic_cast<const db::DatabaseError*>(&e)) return db->message();
  return QString::fromUtf8(e.what());
}

}  // namespace

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {
  setObjectName("splashScreen");
  setAttribute(Qt::WA_StyledBackground);
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  auto* logo = new ZeloPraxLogo({110, true, 34, true}, this);
  column->addWidget(logo, 0, Qt::AlignHCenter);
  column->addSpacing(28);
  column->addWidget(new CircularProgress(this, Qt::white, 30, 3), 0, Qt::AlignHCenter);
  column->addStretch(1);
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
  if (started_) return;
  started_ = true;
  // Every step that waits is asynchronous: the brand paints meanwhile.
  _initializeApp();
}

void SplashScreen::_initializeApp() {
  const auto fail = [this](const QString& error) {
    qDebug().noquote() << QString::fromLatin1(kErrorPrefix) + error;
    _finish();
  };
  const QString folder = dataFolder();
  if (folder.isEmpty()) return fail(QStringLiteral("no application support folder"));
  if (!QDir(folder).exists() && !QDir().mkpath(folder))
    return fail(QStringLiteral("cannot create the folder ") + folder);

  ui::on(this, DatabaseHelper::instance().initDb(databasePath()))
      .then([] { return LocaleProvider::instance().loadSavedLocale(); })
      .unwrap()
      .then([this] {
        CountProvider::instance().loadCounts();
        _finish();
      })
      .onFailed([fail](const std::exception& e) { fail(errorText(e)); })
      .onFailed([fail] { fail(QStringLiteral("unknown error")); });
}

void SplashScreen::_finish() {
  // On the next turn: a failure can end the start-up while the splash is
  // still being shown.
  QTimer::singleShot(0, this, [this] {
    if (MyApp* app = MyApp::of(this); app && app->currentScreen() == this) app->replaceScreen(new LoginScreen, 250);
  });
}
