/*
 * Exercises the Qt-backed OS layer with real widgets, real GTK settings files and a private D-Bus
 * session bus. ConfigHome redirects the settings folder and makeLayer() keeps the process off the
 * user's bus, so the results depend on what a test writes and not on the desktop it runs on.
 * CountingWindow shows whether a preference change reaches a window's procedure. The portal case
 * runs in a child process, because the session bus connection is made once per process.
 */
#include "fake_portal.h"
#include "os/qt_os_layer.h"
#include "support/test_support.h"
#include "win32_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>

using namespace host;
using host::os::QtOsLayer;

namespace {

// Points the user's configuration at a folder of the test's own.
class ConfigHome {
 public:
  // The former value is read before the body overwrites the variable, so the destructor can put it
  // back.
  ConfigHome() : folder_(zptest::makeTempDir("config")), former_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", folder_.toUtf8());
  }
  // A variable that was unset comes back empty, which the XDG base directory rules treat the same
  // way.
  ~ConfigHome() { qputenv("XDG_CONFIG_HOME", former_); }
  // Creates missing folders such as gtk-3.0 and replaces the whole file, so a second write leaves
  // nothing of the first.
  void write(const QString& relative, const QByteArray& text) const {
    const QString path = QDir(folder_).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }

 private:
  QString folder_;
  QByteArray former_;
};

QtOsLayer makeLayer() {
  // Comes before the layer is built, so the layer meets the replaced bus address from its first
  // moment.
  hosttest::isolateFromSessionBus();
  // Static, because the layer is handed pointers to these arrays and is used after this function
  // has returned.
  static char program[] = "pelvar";
  static char first[] = "a";
  static char second[] = "b c";
  static char* argv[] = {program, first, second, nullptr};
  return QtOsLayer(3, argv);
}

// Returns the first match or null. Tests pick titles of their own so that a window left by another
// case is not found instead.
QWidget* topLevelTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == title) return w;
  return nullptr;
}

// Counts the messages that reach it.
class CountingWindow : public Win32Window {
 public:
  using Win32Window::Win32Window;
  QList<unsigned> messages;

 protected:
  os::LResult ProcessMessage(os::WindowHandle window, unsigned message, os::WParam first,
                             os::LParam second) override {
    // Noted before the base class handles it, so a message is listed even if handling it closes
    // the window.
    messages << message;
    return Win32Window::ProcessMessage(window, message, first, second);
  }
};

}  // namespace

TEST(QtOsLayer, LightOrDarkPreferenceComesFromTheGtkSettings) {
  struct Case {
    const char* name;
    QString file;
    QByteArray text;
    std::optional<quint32> light;
  };
  // The prefer-dark key accepts a number or a word. Without it the theme name decides:
  // "Adwaita-dark" gives 0 and "Adwaita" gives 1. With neither key the answer is empty, not light.
  const Case cases[] = {
      {"prefers dark", "gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=1\n", 0u},
      {"prefers dark, as a word", "gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=true\n", 0u},
      {"prefers light", "gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=0\n", 1u},
      {"a dark theme", "gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita-dark\n", 0u},
      {"a light theme", "gtk-4.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n", 1u},
      {"no such setting", "gtk-3.0/settings.ini", "[Settings]\ngtk-font-name=Cantarell 11\n", std::nullopt},
      {"no file", "", "", std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so that no settings file carries over to the next one.
    ConfigHome home;
    if (!c.file.isEmpty()) home.write(c.file, c.text);
    EXPECT_EQ(makeLayer().appsUseLightTheme(), c.light) << c.name;
  }
  // GTK 4's file comes first.
  ConfigHome home;
  home.write("gtk-4.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=1\n");
  home.write("gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=0\n");
  // The two files disagree, so 0 can only come from the GTK 4 one.
  EXPECT_EQ(makeLayer().appsUseLightTheme(), 0u);
}

TEST(QtOsLayer, KeepsTheWholeCommandLine) {
  const auto line = makeLayer().commandLine();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, (QList<QByteArray>{"pelvar", "a", "b c"}));
}

// Follows one window from opening to the end of the loop. The steps build on each other: the
// content must be set before Reveal for its size to be checked, and it is detached again before
// the window closes.
TEST(QtOsLayer, AWindowOpensHiddenShowsOnRevealAndClosingEndsTheLoop) {
  QtOsLayer os = makeLayer();
  Win32Window window(os);
  ASSERT_TRUE(window.OpenWindow("pelvar-layer-test", {10, 10}, {640, 360}));
  QWidget* widget = topLevelTitled("pelvar-layer-test");
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->isVisible());
  EXPECT_EQ(widget->geometry(), QRect(10, 10, 640, 360));
  EXPECT_EQ(window.ClientArea(), (os::Rect{0, 0, 640, 360}));

  QWidget content;
  // The widget joins the window through its handle and becomes a Qt child of it.
  window.SetContentWindow(os.handleForWidget(&content));
  EXPECT_EQ(content.parentWidget(), widget);
  // False means that the window was hidden before this call.
  EXPECT_FALSE(window.Reveal());
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(content.geometry(), QRect(0, 0, 640, 360));
  widget->resize(500, 300);
  EXPECT_EQ(content.size(), QSize(500, 300)) << "the content follows the window";

  // Activation gives the content the focus, but never takes it from a control inside it.
  auto* field = new QLineEdit(&content);
  field->show();
  field->setFocus();
  widget->activateWindow();
  os.send(window.window(), os::kActivate, 1);
  EXPECT_EQ(widget->focusWidget(), field);
  // With the field gone nothing inside the content holds the focus, so the next activation gives
  // it to the content itself.
  delete field;
  os.send(window.window(), os::kActivate, 1);
  EXPECT_EQ(widget->focusWidget(), &content);

  // Qt deletes child widgets with their parent, and this one lives on the stack.
  content.setParent(nullptr);  // the test's own, not the window's
  window.SetExitOnClose(true);
  QPointer<QWidget> watched = widget;
  // close() returns false because the widget refuses the close event, yet the window is gone by
  // the next line: the procedure has taken it down.
  EXPECT_FALSE(widget->close()) << "the window procedure decides";
  EXPECT_EQ(window.window(), 0u);
  // The quit was posted before the loop began, and still ends it with code 0.
  EXPECT_EQ(os.runMessageLoop(), 0);
  // The widget itself is deleted later, from the event loop, so the QPointer is polled until it
  // clears.
  ASSERT_TRUE(zptest::waitUntil([&] { return watched.isNull(); }));
}

TEST(QtOsLayer, ChangingTheGtkSettingsReachesTheWindow) {
  ConfigHome home;
  // Starts light, so that the rewrite below is a real change of preference.
  home.write("gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=0\n");
  QtOsLayer os = makeLayer();
  CountingWindow window(os);
  ASSERT_TRUE(window.OpenWindow("pelvar-theme-test", {0, 0}, {100, 100}));
  home.write("gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=1\n");
  // Waiting runs the event loop, through which the file change has to be noticed; ten seconds
  // leave room for a slow notification.
  EXPECT_TRUE(zptest::waitUntil([&] { return window.messages.contains(os::kColorizationChanged); }, 10000));
  EXPECT_EQ(os.appsUseLightTheme(), 0u);
}

TEST(QtOsLayer, AFileRewrittenAtTheSameSizeAndTimeIsReadAgain) {
  // An editor that saves twice within the clock's resolution leaves size and
  // time stamp as they were: the new preference must be read all the same.
  ConfigHome home;
  home.write("gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=0\n");
  QtOsLayer os = makeLayer();
  EXPECT_EQ(os.appsUseLightTheme(), 1u);
  const QString path = QtOsLayer::gtkSettingsFiles().last();
  const QDateTime stamp = QFileInfo(path).lastModified();
  // One digit differs, 0 against 1, so the length stays the same and only the contents can tell
  // the two files apart.
  home.write("gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=1\n");
  QFile file(path);
  // ReadWrite keeps the contents; opening with WriteOnly alone would empty the file.
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // Puts back the time stamp taken before the rewrite.
  ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
  file.close();
  EXPECT_EQ(os.appsUseLightTheme(), 0u);
}

TEST(QtOsLayer, MonitorDpiAndTitleBarWithoutX11) {
  QtOsLayer os = makeLayer();
  EXPECT_EQ(os.monitorDpi(os.monitorNearest({10, 10})), 96);
  Win32Window window(os);
  ASSERT_TRUE(window.OpenWindow("pelvar-offscreen", {0, 0}, {10, 10}));
  EXPECT_FALSE(os.setDarkTitleBar(window.window(), true)) << "no X11 under the offscreen platform";
}

TEST(QtOsLayer, TheDesktopPortalsColourSchemeComesFirstAndIsFollowed) {
  // Qt keeps the first session bus a process connects to: the case runs in a
  // process of its own, where no former case has connected to another bus.
  if (!qEnvironmentVariableIsSet("ZP_PORTAL_CASE")) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZP_PORTAL_CASE", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=QtOsLayer.TheDesktopPortalsColourSchemeComesFirstAndIsFollowed"});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(zptest::waitUntil([&] { return child.state() == QProcess::NotRunning; }));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    return;
  }
  // Built before makeLayer(), whose isolation step then leaves the private bus address in place.
  hosttest::FakePortal portal;
  ASSERT_TRUE(portal.ok());
  ConfigHome home;
  // GTK's file says dark while the portal says light, so the answer of 1 below must come from the
  // portal.
  home.write("gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=1\n");

  portal.setScheme(2);  // prefers light, whatever GTK's file says
  QtOsLayer os = makeLayer();
  EXPECT_EQ(os.appsUseLightTheme(), 1u);

  CountingWindow window(os);
  ASSERT_TRUE(window.OpenWindow("pelvar-portal-test", {0, 0}, {100, 100}));
  portal.announce(1);  // the user switches to dark
  ASSERT_TRUE(zptest::waitUntil([&] { return window.messages.contains(os::kColorizationChanged); }, 10000));
  EXPECT_EQ(os.appsUseLightTheme(), 0u);

  portal.announce(0);  // no preference: GTK's file counts again
  // The second message belongs to this announcement; the first came from the switch to dark.
  ASSERT_TRUE(zptest::waitUntil([&] { return window.messages.count(os::kColorizationChanged) == 2; }, 10000));
  EXPECT_EQ(os.appsUseLightTheme(), 0u);
  // Dark was also the portal's previous answer, so the turn to light is what proves that the file
  // is being read again.
  home.write("gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=0\n");
  EXPECT_EQ(os.appsUseLightTheme(), 1u);
}
