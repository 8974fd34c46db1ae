// The login screen against a real database in a temporary folder.
#include <gtest/gtest.h>

#include "app_drawer.h"
#include "database_helper.h"
#include "shell_fixture.h"
#include "splash_screen.h"
#include "support/look_check.h"
#include "widgets/app_bar.h"
#include "widgets/message_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// Drives the login as a user would, from the splash screen on, through widgets found by their
// object names. An attempt is started by a click or the Enter key, its end is taken from
// loginFinished, and its effects are read from the message bar, the fields and currentUser. Since
// currentUser is shared between tests, SetUp clears it before the application root is built. The
// end of an attempt and the arrival of the home page are separate moments, so tests that need the
// page wait for it after submit().
class LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    currentUser.reset();
    root = std::make_unique<shelltest::Root>(new SplashScreen);
    login = root->waitForScreen<LoginScreen>();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use login
    // without checking it.
    ASSERT_NE(login, nullptr);
  }
  void type(const QString& user, const QString& password) {
    root->find<QLineEdit>("userField")->setText(user);
    root->find<QLineEdit>("passwordField")->setText(password);
  }
  // Clicks "Ingresar" and waits for the attempt to end; true when admitted.
  bool submit() {
    // The spy must exist before the click, or a signal sent during the click would be missed.
    QSignalSpy done(login, &LoginScreen::loginFinished);
    root->click("loginButton");
    // Throws because the ASSERT macros can't be used in a function that returns a value.
    if (!zptest::waitUntil([&] { return done.count() > 0; })) throw std::runtime_error("no answer");
    return done.first().first().toBool();
  }
  // Null as long as no message has been raised, which the empty-fields test relies on.
  MessageBar* bar() const { return MessageBar::find(root->app.get()); }

  std::unique_ptr<shelltest::Root> root;
  // Not owned here: it points at a screen inside root. submit() listens to this object, so after a
  // sign-out it must be set to the new screen first.
  LoginScreen* login = nullptr;
};

TEST_F(LoginTest, AdminWithTheDefaultPasswordOpensTheHomePage) {
  type("admin", "597");
  ASSERT_TRUE(submit());
  ASSERT_NE(root->waitForScreen<HomePage>(), nullptr);
  ASSERT_TRUE(currentUser.has_value());
  EXPECT_EQ(currentUser->codigoUsu, "admin");
  EXPECT_EQ(bar()->text(), "¡Inicio de sesión exitoso!");
  EXPECT_EQ(bar()->kind(), MessageBar::Success);
  EXPECT_EQ(root->find<QLabel>("drawerUserCode")->text(), "@admin");
}

TEST_F(LoginTest, TheHomePageReachedThroughTheLoginShowsTheMenusScrollBarForADarkSurface) {
  // A height of 520 is too little for the menu with a category open, so its scroll bar has to
  // appear.
  root->app->resize(1280, 520);
  type("admin", "597");
  ASSERT_TRUE(submit());
  ASSERT_NE(root->waitForScreen<HomePage>(), nullptr);
  root->click("drawer_category_1");
  QScrollBar* bar = root->find<QScrollArea>("drawerScroll")->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  // The thin bar of the style sheet, not the default one with its arrow buttons,
  // and one that the look check takes for the theme's thin bar.
  QScrollBar plain(Qt::Vertical);
  EXPECT_LT(bar->width(), plain.sizeHint().width());
  EXPECT_EQ(zptest::look::faults(root->find<QWidget>("appDrawer"), zptest::look::ScrollBarTracks), QStringList());
}

TEST_F(LoginTest, EmptyFieldsShowBothMessagesAndAskNothing) {
  QSignalSpy done(login, &LoginScreen::loginFinished);
  root->click("loginButton");
  EXPECT_EQ(root->find<QLabel>("userFieldError")->text(), "Por favor ingresa tu usuario");
  EXPECT_EQ(root->find<QLabel>("passwordFieldError")->text(), "Por favor ingresa tu contraseña");
  EXPECT_TRUE(root->find<QLabel>("userFieldError")->isVisible());
  EXPECT_TRUE(root->find<QLabel>("passwordFieldError")->isVisible());
  EXPECT_FALSE(login->isLoading());
  // Runs the pending events first, so that an attempt reported late would still be counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(done.count(), 0);
  EXPECT_EQ(bar(), nullptr);
}

TEST_F(LoginTest, WrongPasswordShowsTheRedMessageKeepsTheFieldsAndTheRightOneThenWorks) {
  type("admin", "598");
  EXPECT_FALSE(submit());
  EXPECT_EQ(bar()->text(), "Credenciales incorrectas. Por favor, inténtalo de nuevo.");
  EXPECT_EQ(bar()->kind(), MessageBar::Failure);
  EXPECT_EQ(root->find<QLineEdit>("userField")->text(), "admin");
  EXPECT_EQ(root->find<QLineEdit>("passwordField")->text(), "598");
  EXPECT_FALSE(currentUser.has_value());
  EXPECT_NE(root->screen<LoginScreen>(), nullptr);

  // Only the password is typed again; the user code is the one kept from the refused attempt.
  root->find<QLineEdit>("passwordField")->setText("597");
  EXPECT_TRUE(submit());
}

TEST_F(LoginTest, CodesAreLookedUpAsTyped) {
  struct Case {
    const char* user;
    const char* password;
  } cases[] = {{" admin", "597"}, {"admin ", "597"}, {"ADMIN", "597"}, {"nadie", "597"}, {"admin", " 597"}};
  // Each pair differs from the right one in a single field, so a trim or a change of case on
  // either side would let one in. All of them run on the same screen, which must take a new
  // attempt after each refusal.
  for (const auto& c : cases) {
    type(c.user, c.password);
    EXPECT_FALSE(submit()) << "'" << c.user << "' '" << c.password << "'";
    EXPECT_EQ(bar()->text(), "Credenciales incorrectas. Por favor, inténtalo de nuevo.");
  }
}

TEST_F(LoginTest, AFailedLookUpEndsTheBusyStateAndTheUserMayTryAgain) {
  // With the table renamed, the look-up fails inside the database while the rows are kept for the
  // second half of the test.
  zptest::await(DatabaseHelper::instance().run([](db::Executor& ex) {
    ex.execute("ALTER TABLE users RENAME TO users_away");
    return true;
  }));
  type("admin", "597");
  EXPECT_FALSE(submit());
  EXPECT_FALSE(login->isLoading());
  EXPECT_TRUE(root->find("loginButton")->isVisible());
  // Only the start is compared; the error's own text follows it.
  EXPECT_TRUE(bar()->text().startsWith("Error al iniciar sesión: ")) << bar()->text().toStdString();
  EXPECT_EQ(bar()->kind(), MessageBar::Failure);
  EXPECT_FALSE(currentUser.has_value());

  zptest::await(DatabaseHelper::instance().run([](db::Executor& ex) {
    ex.execute("ALTER TABLE users_away RENAME TO users");
    return true;
  }));
  // Nothing is typed again, so this also shows that the fields survived the failed attempt.
  EXPECT_TRUE(submit());
}

TEST_F(LoginTest, EnterInThePasswordFieldLogsIn) {
  type("admin", "597");
  // submit() would click the button, so the key press gets its own spy, again made before the
  // event.
  QSignalSpy done(login, &LoginScreen::loginFinished);
  QTest::keyClick(root->find<QLineEdit>("passwordField"), Qt::Key_Return);
  ASSERT_TRUE(zptest::waitUntil([&] { return done.count() > 0; }));
  EXPECT_TRUE(done.first().first().toBool());
}

TEST_F(LoginTest, ChoosingEnglishRelabelsAtOnceStoresItAndTheHomePageFollows) {
  root->click("chip_en");
  // Read straight after the click with no wait: the labels must change within the click itself.
  EXPECT_EQ(login->findChild<AppBar*>()->title(), "Sign In");
  EXPECT_EQ(root->find<QPushButton>("loginButton")->text(), "Sign In");
  EXPECT_EQ(root->find<QPushButton>("exitButton")->text(), "Exit");
  EXPECT_EQ(root->find<QLabel>("userFieldLabel")->text(), "Username");
  EXPECT_TRUE(root->find<QPushButton>("chip_en")->isChecked());
  EXPECT_FALSE(root->find<QPushButton>("chip_es")->isChecked());
  std::optional<QString> stored;
  // The stored value may arrive later than the new labels, so the table is polled until it holds
  // "en".
  ASSERT_TRUE(zptest::waitUntil([&] {
    stored = zptest::await(DatabaseHelper::instance().run([](db::Executor& ex) {
      const auto rows = ex.rawQuery("SELECT value FROM app_settings WHERE key = 'locale'");
      // With no row yet the result is an empty optional, which differs from "en" and keeps the
      // poll going.
      return rows.empty() ? std::optional<QString>() : std::optional<QString>(rows.front().value("value").toString());
    }));
    return stored == QString("en");
  }));

  type("admin", "597");
  ASSERT_TRUE(submit());
  EXPECT_EQ(bar()->text(), "Sign in successful!");
  auto* home = root->waitForScreen<HomePage>();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->currentAppBarTitle(), "Client & Property Management");
  EXPECT_EQ(root->find<QPushButton>("signOutButton")->text(), "Sign Out");
}

TEST_F(LoginTest, SigningOutClearsTheUserAndShowsANewLogin) {
  type("admin", "597");
  ASSERT_TRUE(submit());
  auto* home = root->waitForScreen<HomePage>();
  ASSERT_NE(home, nullptr);
  // Adds a second tab, so that the single tab found after the next login proves that none was
  // carried over.
  home->_openOrSelectTab(AppDrawer::requestFor("clientes"));
  root->click("signOutButton");
  EXPECT_FALSE(currentUser.has_value());
  auto* next = root->waitForScreen<LoginScreen>();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, login);
  // The former page may stay in the window for a while after the new screen is current, so its
  // removal is waited for.
  ASSERT_TRUE(zptest::waitUntil([&] { return root->find("homePage") == nullptr; }));
  EXPECT_EQ(root->find<QLineEdit>("userField")->text(), "");  // a new screen, empty fields

  // The next login starts with the dashboard alone.
  login = next;
  type("admin", "597");
  ASSERT_TRUE(submit());
  ASSERT_EQ(root->waitForScreen<HomePage>()->tabs().size(), 1);
}

}  // namespace
