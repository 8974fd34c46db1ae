// The real program under a real X server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "support/test_support.h"
#include "support/version_server.h"
#include "x11_session.h"

using e2e::X11Session;

namespace {

QString pelvarIn(const QString& folder) { return QDir(folder).filePath("pelvar"); }
QString fixtureApp() { return QDir(ZP_FIXTURES_DIR).filePath("app/libapp.so"); }

// A user configuration that asks GTK programs for their dark variant.
QString darkConfig() {
  const QString config = zptest::makeTempDir("config");
  // QFile creates no missing folders, so this has to come before the open.
  QDir(config).mkpath("gtk-3.0");
  // Leaving the function closes the file and writes it out, before the program that reads it
  // starts.
  QFile file(QDir(config).filePath("gtk-3.0/settings.ini"));
  file.open(QIODevice::WriteOnly);
  file.write("[Settings]\ngtk-application-prefer-dark-theme=1\n");
  return config;
}

}  // namespace

TEST(Pelvar, OpensItsWindowAndExitsWithZeroWhenClosed) {
  X11Session session;
  QProcessEnvironment env;
  // GTK looks for gtk-3.0/settings.ini under this folder, so the theme does not depend on the
  // settings of whoever runs the test.
  env.insert("XDG_CONFIG_HOME", darkConfig());
  ASSERT_TRUE(session.start(pelvarIn(zptest::bundleDir()), {}, env)) << session.errorOutput().toStdString();
  ASSERT_TRUE(session.connect());
  const uint32_t window = session.waitForWindow("pelvar");
  ASSERT_NE(window, 0u) << session.errorOutput().toStdString();
  // No window manager: the window lies exactly where the program put it.
  EXPECT_EQ(session.geometry(window), QRect(10, 10, 1280, 720));
  EXPECT_EQ(session.property(window, "_GTK_THEME_VARIANT"), "dark");
  session.requestClose(window);
  // waitForExit() gives -1 for a crash or a timeout, so zero here means a normal end.
  EXPECT_EQ(session.waitForExit(), 0) << session.errorOutput().toStdString();
}

TEST(Pelvar, ClosesWithZeroOverADialogThatCannotBeLeft) {
  // The login's update check finds a required update with no address: its
  // dialog stays over the login for as long as the program runs.
  zptest::VersionServer server;
  server.serve(R"({"min_version": "9.0.0", "latest_version": "9.0.0"})");
  X11Session session;
  QProcessEnvironment env;
  env.insert("ZELOPRAX_VERSION_SERVER", server.address());
  ASSERT_TRUE(session.start(pelvarIn(zptest::bundleDir()), {}, env)) << session.errorOutput().toStdString();
  ASSERT_TRUE(session.connect());
  const uint32_t window = session.waitForWindow("pelvar");
  ASSERT_NE(window, 0u) << session.errorOutput().toStdString();
  // The close has to wait for the dialog: sent earlier, it could reach a login with nothing over
  // it, and the case would pass without testing anything.
  ASSERT_NE(session.waitForWindow("Actualización Obligatoria"), 0u) << session.errorOutput().toStdString();
  session.requestClose(window);
  EXPECT_EQ(session.waitForExit(), 0) << session.errorOutput().toStdString();
}

TEST(Pelvar, HandsItsArgumentsToTheApplicationExactly) {
  const QString bundle = e2e::copyBundle(zptest::bundleDir(), fixtureApp());
  const QString record = QDir(zptest::makeTempDir("args")).filePath("arguments.json");
  QProcessEnvironment env;
  env.insert("ZP_FIXTURE_ARGS_FILE", record);
  X11Session session;
  // Qt's own options too: they belong to the application, not to the toolkit.
  ASSERT_TRUE(session.start(pelvarIn(bundle), {"a", "b c", "-platform", "offscreen"}, env));
  ASSERT_TRUE(session.connect());
  const uint32_t window = session.waitForWindow("pelvar");
  ASSERT_NE(window, 0u) << session.errorOutput().toStdString();
  // Read only once the window is up: the program is still running, and nothing else tells when the
  // record is there.
  QFile file(record);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Comparing whole lists checks order and number too: "b c" has to arrive as one argument, not
  // two.
  EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).array().toVariantList(),
            (QVariantList{"a", "b c", "-platform", "offscreen"}));
  session.requestClose(window);
  EXPECT_EQ(session.waitForExit(), 0);
}

TEST(Pelvar, ExitsWithOneWhenTheApplicationLibraryCannotBeLoaded) {
  const QString garbage = QDir(zptest::makeTempDir("garbage")).filePath("libapp.so");
  {
    // The inner block closes the file, so its bytes are on disk before copyBundle() copies it.
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
  }
  struct Case {
    const char* name;
    QString app;
  };
  // A null path makes copyBundle() leave the library out; the other bundle gets a file of the
  // right name with the wrong content.
  const Case cases[] = {{"missing", QString()}, {"broken", garbage}};
  for (const Case& c : cases) {
    const QString bundle = e2e::copyBundle(zptest::bundleDir(), c.app);
    X11Session session;
    // Launching still succeeds, as start() only waits for the process to run; the failure shows in
    // the exit code.
    ASSERT_TRUE(session.start(pelvarIn(bundle), {})) << c.name << session.errorOutput().toStdString();
    EXPECT_EQ(session.waitForExit(), 1) << c.name << session.errorOutput().toStdString();
    // errorOutput() keeps what it has read, so an earlier call takes nothing away from this check.
    EXPECT_TRUE(session.errorOutput().contains("application library cannot be loaded")) << c.name;
  }
}
