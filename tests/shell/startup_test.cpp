// Start-up through the splash screen, with a temporary application folder
// (each case has a HOME of its own).
#include <gtest/gtest.h>

#include "database_helper.h"
#include "shell_fixture.h"
#include "splash_screen.h"
#include "widgets/app_bar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// A global, because Qt's message handler is a bare function pointer with no room for a context.
// Tests clear it before they install collect, so lines of an earlier case don't count.
QStringList g_log;
void collect(QtMsgType, const QMessageLogContext&, const QString& message) { g_log << message; }

// Returns -1 when the file can't be opened or read, which stays apart from the 0 SQLite reports
// for a database without a stamp. The read-only flag also keeps a missing file from being created
// by the check itself.
int userVersion(const QString& path) {
  sqlite3* db = nullptr;
  int version = -1;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  // Runs after a failed open too, since SQLite may hand out a handle even then; closing a null
  // handle does nothing.
  sqlite3_close(db);
  return version;
}

// Dereferences the login and its bar unchecked, so call it once waitForScreen has found a
// LoginScreen.
QString loginTitle(const shelltest::Root& root) { return root.screen<LoginScreen>()->findChild<AppBar*>()->title(); }

TEST(StartupTest, FirstRunCreatesTheDataFolderAndTheDatabaseThenShowsTheLogin) {
  ASSERT_FALSE(QFileInfo::exists(SplashScreen::dataFolder()));
  EXPECT_TRUE(SplashScreen::dataFolder().startsWith(zptest::testRoot()));
  shelltest::Root root(new SplashScreen);
  EXPECT_NE(root.find("splashScreen"), nullptr);
  ASSERT_NE(root.waitForScreen<LoginScreen>(), nullptr);
  EXPECT_TRUE(QFileInfo(SplashScreen::dataFolder()).isDir());
  EXPECT_EQ(QFileInfo(SplashScreen::databasePath()).fileName(), "zeruze.db");
  EXPECT_EQ(userVersion(SplashScreen::databasePath()), 22);
  EXPECT_EQ(DatabaseHelper::instance().getDatabasePath(), SplashScreen::databasePath());
  EXPECT_EQ(LocaleProvider::instance().code(), "es");
  EXPECT_EQ(loginTitle(root), "Inicio de Sesión");
  // No way back: the splash fades out over the login, then it is gone.
  EXPECT_NE(root.find("splashScreen"), root.app->currentScreen());
  EXPECT_TRUE(zptest::waitUntil([&] { return root.find("splashScreen") == nullptr; }, 5000));
}

TEST(StartupTest, ADatabaseThatCannotBeOpenedIsLoggedAndTheLoginFollowsInSpanish) {
  // A folder where the database file should be.
  QDir().mkpath(SplashScreen::databasePath());
  g_log.clear();
  qInstallMessageHandler(collect);
  shelltest::Root root(new SplashScreen);
  const bool reached = root.waitForScreen<LoginScreen>() != nullptr;
  // The default handler comes back before the ASSERT, which leaves the test at once on failure and
  // would otherwise keep collect installed for the cases that follow.
  qInstallMessageHandler(nullptr);
  ASSERT_TRUE(reached);
  EXPECT_EQ(loginTitle(root), "Inicio de Sesión");
  // filter matches the prefix anywhere in a message, so the next check also asks that it stands at
  // the start.
  ASSERT_EQ(g_log.filter(SplashScreen::kErrorPrefix).size(), 1) << g_log.join("\n").toStdString();
  EXPECT_TRUE(g_log.filter(SplashScreen::kErrorPrefix).first().startsWith(SplashScreen::kErrorPrefix));
}

TEST(StartupTest, ADataFolderThatCannotBeCreatedIsLoggedAndTheLoginFollows) {
  // A plain file in place of the application support folder.
  const QString support = QFileInfo(SplashScreen::dataFolder()).path();
  // Makes the parent alone, leaving the support folder's own name free for the file; no folder can
  // then be created beneath it.
  QDir().mkpath(QFileInfo(support).path());
  QFile blocker(support);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  g_log.clear();
  qInstallMessageHandler(collect);
  shelltest::Root root(new SplashScreen);
  const bool reached = root.waitForScreen<LoginScreen>() != nullptr;
  qInstallMessageHandler(nullptr);
  ASSERT_TRUE(reached);
  EXPECT_EQ(g_log.filter(SplashScreen::kErrorPrefix).size(), 1);
  EXPECT_EQ(LocaleProvider::instance().code(), "es");
}

}  // namespace
