// The application's entry routine, run by the engine once the host program
// has started it: SQLite made ready, the two shared holders made, the theme
// applied and the root with its first screen handed to the engine's view.
#include "count_provider.h"
#include "engine/app_entry.h"
#include "locale_provider.h"
#include "login_screen.h"
#include "my_app.h"
#include "splash_screen.h"
#include "utils/pending_work.h"
#include "widgets/app_fonts.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/shadow_card.h"
#include "widgets/zelo_prax_logo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDebug>
#include <QLabel>

#include <sqlite3.h>

#include <cmath>

namespace {

// Loads SQLite and checks it by opening and closing one in-memory database.
bool prepareSqlite(QString* error) {
  if (sqlite3_initialize() != SQLITE_OK) {
    *error = QStringLiteral("sqlite3_initialize failed");
    return false;
  }
  sqlite3* probe = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) *error = QString::fromUtf8(sqlite3_errstr(rc));
  sqlite3_close(probe);
  return rc == SQLITE_OK;
}

}  // namespace

extern "C" Q_DECL_EXPORT void zeloprax_app_main(engine::AppHost* host) {
  // The theme's faces are registered on a worker while SQLite, the holders
  // and the style sheet are made ready; nothing before AppTheme::apply()
  // lays out text.
  AppFonts::loadAhead();
  QString error;
  if (!prepareSqlite(&error)) {
    // Nothing of the application can run without its database engine.
    qCritical().noquote() << "Error cargando SQLite: " + error;
    auto* message = new QLabel(QStringLiteral("zeloPRAX no puede iniciar: SQLite no está disponible (%1).").arg(error));
    message->setAlignment(Qt::AlignCenter);
    host->setRootWidget(message);
    return;
  }
  // The data store opens its file through the SQLite access layer (db/).
  // When the event loop ends, the database work and its continuations end
  // too, before the host tears down the window and unloads this library.
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &ui::finishPendingWork);
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &ZeloPraxLogo::finishDrawing);
  Icons::prepare();  // the login's fields show icons
  CountProvider::instance();
  LocaleProvider::instance();  // "es" until the start-up restores the saved language
  // The brand marks of the splash and the login are drawn on a worker while
  // the theme is applied and the splash made: their word mark's faces are
  // the slowest text of the first frame.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
  ZeloPraxLogo::drawAhead({SplashScreen::logoOptions(), LoginScreen::logoOptions()}, ratio);
  if (ratio == std::round(ratio)) CardShadow::drawAhead(AppTheme::surface(), int(ratio));  // the login's card
  AppTheme::apply();
  host->setRootWidget(new MyApp);
}
