// Start-up with a language stored by an earlier run.
#include <gtest/gtest.h>

#include "database_helper.h"
#include "shell_fixture.h"
#include "splash_screen.h"
#include "widgets/app_bar.h"

#include <QDir>

namespace {

QString loginTitle(const shelltest::Root& root) { return root.screen<LoginScreen>()->findChild<AppBar*>()->title(); }

// Stores the setting "locale" in the database the start-up will open.
void storeLocale(const QString& value) {
  QDir().mkpath(SplashScreen::dataFolder());
  zptest::await(DatabaseHelper::instance().initDb(SplashScreen::databasePath()));
  zptest::await(DatabaseHelper::instance().run([value](db::Executor& ex) {
    ex.execute("INSERT OR REPLACE INTO app_settings(key, value) VALUES('locale', ?)", {value});
    return true;
  }));
}

struct StoredCase {
  const char* stored;
  const char* code;
  const char* title;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.stored; }

class StoredLanguageTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredLanguageTest, LoginOpensInTheStoredLanguageOnlyWhenItIsSupported) {
  storeLocale(GetParam().stored);
  shelltest::Root root(new SplashScreen);
  ASSERT_NE(root.waitForScreen<LoginScreen>(), nullptr);
  EXPECT_EQ(LocaleProvider::instance().code(), GetParam().code);
  EXPECT_EQ(loginTitle(root), GetParam().title);
  EXPECT_TRUE(root.find<QPushButton>(QString("chip_") + GetParam().code)->isChecked());
}

// The start-up runs from the splash's making: when it is over before the
// window appears, the splash still comes first and gives way as it shows.
TEST(StoredLanguageEarlyTest, AStartUpOverBeforeTheWindowAppearsStillShowsTheSplashFirst) {
  storeLocale("pt");
  shelltest::quietUpdateCheck();
  AppTheme::apply();
  MyApp app(new SplashScreen);
  app.resize(1280, 720);
  ASSERT_TRUE(zptest::waitUntil([] { return LocaleProvider::instance().code() == "pt"; }));
  QCoreApplication::processEvents();
  EXPECT_NE(qobject_cast<SplashScreen*>(app.currentScreen()), nullptr);
  app.show();
  // No turn of the event loop in between: the login is there as the window shows.
  auto* login = qobject_cast<LoginScreen*>(app.currentScreen());
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->findChild<AppBar*>()->title(), "Iniciar Sessão");
  EXPECT_TRUE(zptest::waitUntil([&] { return app.findChild<SplashScreen*>() == nullptr; }));  // no way back
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredLanguageTest,
                         ::testing::Values(StoredCase{"pt", "pt", "Iniciar Sessão"}, StoredCase{"en", "en", "Sign In"},
                                           StoredCase{"fr", "es", "Inicio de Sesión"},
                                           StoredCase{"ES", "es", "Inicio de Sesión"}),
                         [](const auto& info) { return std::string("stored_") + info.param.stored; });

}  // namespace
