// The update check against a version document served from 127.0.0.1, and
// the update dialog.
#include <gtest/gtest.h>

#include "engine/channels.h"
#include "login_screen.h"
#include "services/version_service.h"
#include "shell_fixture.h"
#include "support/version_server.h"
#include "widgets/force_update_dialog.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

namespace {

using zptest::VersionServer;


UpdateCheckResult check() { return zptest::await(VersionService::instance().checkForUpdate()); }

// The expectations are measured against a running version of 1.0.0. A min_version above it
// requires the update and, with no latest_version, is reported as the latest: "1.1" alone gives
// required and "1.1". force_update counts as a JSON true, not as the string "true". A store_urls,
// message or latest_version of the wrong type discards the whole document, even with a newer
// version in it.
TEST(VersionServiceTest, ClassifiesTheDocument) {
  struct Case {
    const char* body;
    UpdateStatus status;
    const char* latest;  // "" for none
  } cases[] = {
      {R"({"min_version":"1.0.0","latest_version":"1.0.1"})", UpdateStatus::optional, "1.0.1"},
      {R"({"min_version":"1.0.0","latest_version":"1.0.1","force_update":true})", UpdateStatus::required, "1.0.1"},
      {R"({"min_version":"1.0.0","latest_version":"1.0.1","force_update":"true"})", UpdateStatus::optional, "1.0.1"},
      {R"({"min_version":"1.1"})", UpdateStatus::required, "1.1"},
      {R"({"min_version":1.1})", UpdateStatus::required, "1.1"},
      {R"({"min_version":2,"latest_version":"2.1.0"})", UpdateStatus::required, "2.1.0"},
      {R"({"latest_version":"1.0"})", UpdateStatus::upToDate, ""},
      {R"({"latest_version":"1.0.0+9"})", UpdateStatus::upToDate, ""},
      {R"({"latest_version":"1.0.x"})", UpdateStatus::upToDate, ""},
      {R"({"latest_version":"1.0.1+3"})", UpdateStatus::optional, "1.0.1+3"},
      {R"({"latest_version":"  1.0.10 "})", UpdateStatus::optional, "1.0.10"},
      {R"({"latest_version":"0.9.9","min_version":"0.1"})", UpdateStatus::upToDate, ""},
      {R"({"latest_version":null,"min_version":""})", UpdateStatus::upToDate, ""},
      {R"({})", UpdateStatus::upToDate, ""},
      {R"([1,2])", UpdateStatus::upToDate, ""},
      {R"("1.0.1")", UpdateStatus::upToDate, ""},
      {R"(<html>not json</html>)", UpdateStatus::upToDate, ""},
      {"{\"latest_version\":\"1.0.1\",\"x\":\"\xff\xfe\"}", UpdateStatus::upToDate, ""},  // not UTF-8
      {R"({"latest_version":"1.0.1","store_urls":"https://x"})", UpdateStatus::upToDate, ""},
      {R"({"latest_version":"1.0.1","message":["a"]})", UpdateStatus::upToDate, ""},
      {R"({"latest_version":["1.0.1"]})", UpdateStatus::upToDate, ""},
  };
  VersionServer server;
  server.use();
  for (const auto& c : cases) {
    server.serve(c.body);
    const UpdateCheckResult r = check();
    EXPECT_EQ(int(r.status), int(c.status)) << c.body;
    // A result without a latest version reads as "", which is how the table writes "none".
    EXPECT_EQ(r.latestVersion.value_or(""), c.latest) << c.body;
  }
  // Checks the request line of the exchange and leaves the headers open.
  EXPECT_TRUE(server.request().startsWith("GET /zeloprax/version.json HTTP/1.1\r\n"));
}

TEST(VersionServiceTest, CarriesTheStoreAddressAndTheMessagesOnlyWithAnUpdate) {
  VersionServer server;
  server.use();
  // The expected address is the one under "windows"; the "linux" entry is there to show that the
  // key matters.
  server.serve(R"({"latest_version":"1.2","store_urls":{"windows":"https://example.org/get","linux":"x"},
                   "message":{"es":"Hola","en":"Hello","pt":null}})");
  UpdateCheckResult r = check();
  EXPECT_EQ(r.storeUrl.value_or(""), "https://example.org/get");
  // The null Portuguese entry is dropped, which leaves the Spanish and the English one.
  EXPECT_EQ(r.messages.size(), 2);
  EXPECT_EQ(r.messageFor("en").value_or(""), "Hello");
  EXPECT_EQ(r.messageFor("pt").value_or(""), "Hola");  // no Portuguese entry: the Spanish one

  // The address and message are sent again, but 1.0 equals the running 1.0.0, so neither may reach
  // the result.
  server.serve(R"({"latest_version":"1.0","store_urls":{"windows":"https://example.org/get"},"message":{"es":"x"}})");
  r = check();
  EXPECT_EQ(r.status, UpdateStatus::upToDate);
  EXPECT_FALSE(r.storeUrl.has_value());
  EXPECT_TRUE(r.messages.isEmpty());
}

TEST(VersionServiceTest, AServerErrorOrNoServerIsUpToDate) {
  VersionServer server;
  server.use();
  // On its own this body would demand an update, 9 being above 1.0.0. Up to date therefore shows
  // that the HTTP status decides before the content.
  server.serve(R"({"min_version":"9"})", "404 Not Found");
  EXPECT_EQ(check().status, UpdateStatus::upToDate);
  server.serve(R"({"min_version":"9"})", "500 Internal Server Error");
  EXPECT_EQ(check().status, UpdateStatus::upToDate);

  // Starts from the current configuration so that just the server changes and the other settings
  // stay as they were.
  VersionService::Config c = VersionService::instance().config();
  c.server = QUrl("http://127.0.0.1:9");  // nobody listens
  VersionService::instance().setConfig(c);
  EXPECT_EQ(check().status, UpdateStatus::upToDate);
}

TEST(VersionServiceTest, AServerThatNeverAnswersIsUpToDateAfterTheTimeOutsWithoutFreezing) {
  VersionServer server;
  server.silence();
  // The 300 given here is also the least time in milliseconds the check must take below; a quicker
  // end would mean it failed for another reason than silence.
  server.use(300);
  QElapsedTimer clock;
  clock.start();
  auto future = VersionService::instance().checkForUpdate();
  EXPECT_FALSE(future.isFinished());  // the call itself does not wait
  int turns = 0;
  // The condition doubles as a counter: it is evaluated again while the loop turns, so a check
  // that blocked the thread would leave the count near zero.
  ASSERT_TRUE(zptest::waitUntil([&] {
    ++turns;
    return future.isFinished();
  }, 10000));
  EXPECT_EQ(future.result().status, UpdateStatus::upToDate);
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_GT(turns, 10);  // the event loop kept running meanwhile
}

// The login asks once its first frame is on screen, and shows the answer.
TEST(VersionServiceTest, TheLoginAsksForAnUpdateOnceItIsOnScreen) {
  VersionServer server;
  // 9.0.0 lies above the running version, so the answer is a required update and a dialog must
  // appear.
  server.serve(R"({"min_version":"9.0.0"})");
  server.use();
  LoginScreen login;
  login.resize(900, 600);
  login.show();
  ASSERT_TRUE(
      zptest::waitUntil([&] { return login.findChild<ForceUpdateDialog*>("forceUpdateDialog") != nullptr; }));
  EXPECT_TRUE(server.request().startsWith("GET /zeloprax/version.json HTTP/1.1\r\n"));
  // The service is shared by the whole process while this server ends with the test, so the
  // address is set back to the closed port.
  shelltest::quietUpdateCheck();
}

TEST(VersionServiceTest, ComparesDottedVersions) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {{"1.0.0", "1.0.1", -1}, {"1.0.0", "1.0", 0},    {"1.0.0", "1.0.0+9", 0}, {"1.0.0", "1.0.x", 0},
               {"1.0.0", "0.9.99", 1}, {"1.0.0", "1.0.0.1", -1}, {"1.0.0", "", 1},       {"1.0.0", "10", -1}};
  for (const auto& c : cases) {
    const int r = VersionService::compareVersions(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since the sign is what matters: -3 becomes 0 - 1 = -1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

// The dialog over a login-sized window.
struct DialogCase : ::testing::Test {
  // The language belongs to a process-wide provider, so each case starts from Spanish, the
  // language most expected texts are written in.
  void SetUp() override {
    zptest::await(LocaleProvider::instance().setLocale("es"));
    window.resize(900, 600);
    window.show();
  }
  // Some cases switch to English or Portuguese; tests after them must find Spanish again.
  void TearDown() override { zptest::await(LocaleProvider::instance().setLocale("es")); }
  ForceUpdateDialog* open(const UpdateCheckResult& r) {
    // The dialog closed before (and its scrim) are gone first.
    zptest::waitUntil([&] {
      // findChild returns the first match, so a dialog still on its way out could be taken for the
      // new one.
      return !window.findChild<ForceUpdateDialog*>() && !window.findChild<QWidget*>("modalBarrier");
    });
    // The future finishes when the dialog is left, or at once when none is shown. It is kept in
    // the fixture so a case can ask whether the user got past the dialog.
    done = ForceUpdateDialog::showIfNeeded(&window, r);
    return window.findChild<ForceUpdateDialog*>("forceUpdateDialog");
  }
  QString text(ForceUpdateDialog* d, const char* name) { return d->findChild<QLabel*>(name)->text(); }
  QWidget window;
  QFuture<void> done;
};

// A null version or address leaves the optional unset, which is not the same as holding an empty
// string.
UpdateCheckResult result(UpdateStatus s, const char* latest, const char* url = nullptr,
                         QHash<QString, QString> messages = {}) {
  UpdateCheckResult r;
  r.status = s;
  if (latest) r.latestVersion = QString(latest);
  if (url) r.storeUrl = QString(url);
  r.messages = std::move(messages);
  return r;
}

TEST_F(DialogCase, UpToDateShowsNothing) {
  EXPECT_EQ(open(UpdateCheckResult()), nullptr);
  EXPECT_TRUE(done.isFinished());
}

TEST_F(DialogCase, OptionalUpdateCanBePostponedOrClickedAway) {
  auto* d = open(result(UpdateStatus::optional, "1.0.1", "https://example.org/get"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(text(d, "dialogTitle"), "Nueva Versión Disponible");
  EXPECT_EQ(text(d, "updateMessage"), "Hay una nueva versión disponible de zeloPRAX con mejoras y correcciones.");
  EXPECT_EQ(text(d, "updateVersions"), "v1.0.0 → v1.0.1");
  ASSERT_NE(d->findChild<QPushButton*>("laterButton"), nullptr);
  EXPECT_EQ(d->findChild<QPushButton*>("laterButton")->text(), "Más tarde");
  EXPECT_FALSE(done.isFinished());
  QTest::mouseClick(d->findChild<QPushButton*>("laterButton"), Qt::LeftButton);
  // No event loop turn lies between the click and this check, so the future has to finish within
  // the click itself.
  EXPECT_TRUE(done.isFinished());

  d = open(result(UpdateStatus::optional, "1.0.1"));
  // mouseClick aims at the middle of a widget by default; the point near the corner is given to
  // hit the barrier itself.
  QTest::mouseClick(window.findChild<QWidget*>("modalBarrier"), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(done.isFinished());
}

TEST_F(DialogCase, RequiredUpdateCannotBeLeftAndWithoutAnAddressCannotBeDone) {
  auto* d = open(result(UpdateStatus::required, "1.1"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(text(d, "dialogTitle"), "Actualización Obligatoria");
  EXPECT_EQ(d->findChild<QPushButton*>("laterButton"), nullptr);
  EXPECT_FALSE(d->findChild<QPushButton*>("updateNowButton")->isEnabled());
  // Three ways out are tried in turn: a click beside the dialog, Escape and close(). The events
  // are then processed, so that a closing put off to the next turn would show as well.
  QTest::mouseClick(window.findChild<QWidget*>("modalBarrier"), Qt::LeftButton, {}, QPoint(2, 2));
  QTest::keyClick(d, Qt::Key_Escape);
  d->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(done.isFinished());
}

TEST_F(DialogCase, TextsFollowTheLanguageAndServerTextsStayPlain) {
  zptest::await(LocaleProvider::instance().setLocale("en"));
  auto* d = open(result(UpdateStatus::required, "2.0", nullptr, {{"es", "<b>Nueva</b> versión"}}));
  EXPECT_EQ(text(d, "dialogTitle"), "Update Required");
  EXPECT_EQ(text(d, "updateMessage"), "<b>Nueva</b> versión");  // only a Spanish message: shown in English too
  EXPECT_EQ(d->findChild<QLabel*>("updateMessage")->textFormat(), Qt::PlainText);
  EXPECT_EQ(d->findChild<QPushButton*>("updateNowButton")->text(), "Update now");
  // done(0) ends even a required dialog, which refuses close(). Without it the next open() would
  // still find this one.
  d->done(0);

  zptest::await(LocaleProvider::instance().setLocale("pt"));
  // An empty Portuguese message counts as none, yet the Spanish one does not step in here: the
  // built-in Portuguese text is expected. In the case above no entry for the language existed, and
  // the Spanish message was shown.
  d = open(result(UpdateStatus::optional, "2.0", nullptr, {{"es", "Hola"}, {"pt", ""}}));
  EXPECT_EQ(text(d, "updateMessage"), "Há uma nova versão do zeloPRAX disponível com melhorias e correções.");
  EXPECT_EQ(d->findChild<QPushButton*>("laterButton")->text(), "Mais tarde");
}

TEST_F(DialogCase, UpdateNowOpensOnlyWebAddressesAndStaysOpen) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {{"https://example.org/zeloprax.exe", true}, {"http://example.org/get", true},
               {"file:///etc/passwd", false},              {"javascript:alert(1)", false},
               {"C:\\setup.exe", false},                   {"https://", false},
               {"ms-settings:windowsupdate", false}};
  for (const auto& c : cases) {
    // A new fake channel for every address, so the calls are counted from zero.
    zptest::FakeChannel opener(engine::channels::kUrlOpener);
    opener.answerValue(engine::channels::kOpen, true);
    auto* d = open(result(UpdateStatus::required, "1.1", c.url));
    QTest::mouseClick(d->findChild<QPushButton*>("updateNowButton"), Qt::LeftButton);
    QCoreApplication::processEvents();
    const auto calls = opener.callsOf(engine::channels::kOpen);
    ASSERT_EQ(calls.size(), c.opened ? 1u : 0u) << c.url;
    if (c.opened) {
      EXPECT_EQ(calls.front().arguments.toMap().value(engine::channels::kUrl).toString(), c.url);
    }
    EXPECT_TRUE(d->isVisible());
    // The update button leaves the dialog open, so it is ended here before the next address gets
    // its own.
    d->done(0);
  }
}

}  // namespace
