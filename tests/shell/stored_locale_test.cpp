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

INSTANTIATE_TEST_SUITE_P(Stored, StoredLanguageTest,
                         ::testing::Values(StoredCase{"pt", "pt", "Iniciar Sessão"}, StoredCase{"en", "en", "Sign In"},
                                           StoredCase{"fr", "es", "Inicio de Sesión"},
                                           StoredCase{"ES", "es", "Inicio de Sesión"}),
                         [](const auto& info) { return std::string("stored_") + info.param.stored; });

}  // namespace
