/*
 * Drives a host window on a fake operating-system layer, with an engine controller running a small
 * fixture application. A test opens the window, lets the Qt event loop run until the application
 * has drawn and the window shows, then sends messages as the system would. Results are read from
 * the fake's window record and from counters kept as properties on the application's root widget.
 * The channel messenger is one instance for the whole process, so its handlers show whether an
 * engine is still attached.
 */
#include "engine/channels.h"
#include "engine_host_window.h"
#include "fake_os_layer.h"
#include "host_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace host;
using namespace host::os;
using hosttest::FakeOsLayer;

namespace {

class EngineHostWindowTest : public testing::Test {
 protected:
  // Declared before the window that is built on it, so it is destroyed after that window.
  FakeOsLayer os;
  std::unique_ptr<EngineHostWindow> window;

  bool open(const engine::Project& project) {
    window = std::make_unique<EngineHostWindow>(os, project);
    return window->OpenWindow("pelvar", {10, 10}, {1280, 720});
  }
  // Looked up afresh on each call, because destroying the window erases its record; the result is
  // then null. open() must have run first.
  const FakeOsLayer::Window* record() const { return os.window(window->window()); }
  bool waitVisible() {
    return zptest::waitUntil([&] { return record() && record()->visible; });
  }
};

}  // namespace

TEST_F(EngineHostWindowTest, StaysHiddenUntilTheApplicationDrewItsFirstFrame) {
  int paintsAtReveal = -1;
  // The hook runs inside the show call, so it takes the paint count at the moment of reveal. If
  // the window is never shown, -1 remains.
  os.onShow = [&](WindowHandle) { paintsAtReveal = hosttest::fixtureRoot(window->controller())->property("paintCount").toInt(); };
  ASSERT_TRUE(open(hosttest::fixtureProject()));
  EXPECT_FALSE(record()->visible);
  EXPECT_EQ(hosttest::fixtureRoot(window->controller()), nullptr) << "the entry routine runs from the event loop";

  ASSERT_TRUE(waitVisible());
  EXPECT_GT(paintsAtReveal, 0) << "revealed before the application drew";
  // The engine's view is the content window and fills the client area.
  const WindowHandle content = window->contentWindow();
  ASSERT_NE(content, 0u);
  EXPECT_EQ(os.window(content)->widget, window->controller()->view());
  // Relative to the parent's client area, so the window's own position of 10, 10 does not appear
  // here.
  EXPECT_EQ(os.window(content)->rect, (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(window->controller()->view()->size(), QSize(1280, 720));
}

TEST_F(EngineHostWindowTest, RegistersTheThreeServicesInOrder) {
  ASSERT_TRUE(open(hosttest::fixtureProject()));
  EXPECT_EQ(window->controller()->engine()->pluginNames(),
            (QStringList{"FileChooserPlugin", "PrintingPlugin", "UrlOpenerPlugin"}));
  auto& messenger = engine::Messenger::instance();
  for (const char* channel :
       {engine::channels::kFileChooser, engine::channels::kPrinting, engine::channels::kUrlOpener})
    EXPECT_TRUE(messenger.hasHandler(channel)) << channel;
}

TEST_F(EngineHostWindowTest, FontChangeMakesTheApplicationReloadFonts) {
  ASSERT_TRUE(open(hosttest::fixtureProject()));
  ASSERT_TRUE(waitVisible());
  QWidget* root = hosttest::fixtureRoot(window->controller());
  const int before = root->property("fontChangeCount").toInt();
  os.send(window->window(), kFontChange);
  EXPECT_EQ(root->property("fontChangeCount").toInt(), before + 1);
}

TEST_F(EngineHostWindowTest, TheEngineSeesMessagesFirst) {
  ASSERT_TRUE(open(hosttest::fixtureProject()));
  ASSERT_TRUE(waitVisible());
  QWidget* root = hosttest::fixtureRoot(window->controller());
  // A value from the delegate ends the handling and becomes the answer, while nullopt lets the
  // message go on. 7 stands out because the fake's default answer is 0.
  window->controller()->engine()->addTopLevelDelegate([](const engine::TopLevelMessage& m) -> std::optional<qintptr> {
    if (m.id == kFontChange) return 7;
    return std::nullopt;
  });
  EXPECT_EQ(os.send(window->window(), kFontChange), 7);
  EXPECT_EQ(root->property("fontChangeCount").toInt(), 0) << "handled by the engine, not passed on";
  // Other messages still reach the window.
  const Rect suggested{0, 0, 100, 100};
  // The message carries only the rectangle's address; send() returns after the handling, so a
  // local is enough.
  os.send(window->window(), kDpiChanged, 0, reinterpret_cast<LParam>(&suggested));
  EXPECT_EQ(record()->rect, suggested);
}

TEST_F(EngineHostWindowTest, ClosingReleasesTheEngineBeforeTheLoopEnds) {
  ASSERT_TRUE(open(hosttest::fixtureProject()));
  ASSERT_TRUE(waitVisible());
  window->SetExitOnClose(true);
  // QPointer turns null when its widget is deleted, so destruction can be checked without touching
  // a dead object.
  QPointer<QWidget> root = hosttest::fixtureRoot(window->controller());
  QPointer<QWidget> view = window->controller()->view();
  bool releasedFirst = false;
  // Runs before the loop is told to leave. Checking here, not after send(), proves the order:
  // root, view, controller and handlers must be gone by the time the quit is posted.
  os.onQuit = [&](int) {
    releasedFirst = root.isNull() && view.isNull() && !window->controller() &&
                    !engine::Messenger::instance().hasHandler(engine::channels::kPrinting);
  };
  os.send(window->window(), kClose);
  EXPECT_EQ(os.quitCode, 0);
  EXPECT_TRUE(releasedFirst);
  EXPECT_EQ(os.liveWindows(), 0);
}

TEST_F(EngineHostWindowTest, AnApplicationLibraryThatCannotStartFailsTheWindow) {
  struct Case {
    const char* name;
    QString folder;
  };
  const QString garbage = zptest::makeTempDir("garbage");
  QFile file(QDir(garbage).filePath("libapp.so"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("this is no library");
  file.close();
  const Case cases[] = {
      {"missing", zptest::makeTempDir("empty")},
      {"not a library", garbage},
      {"no entry routine", hosttest::fixtureFolder("noentry")},
  };
  for (const Case& c : cases) {
    engine::Project project;
    project.assetsFolder = c.folder;
    EXPECT_FALSE(open(project)) << c.name;
    // A failed open leaves the system window in place but hidden; Teardown() is what removes it.
    ASSERT_NE(record(), nullptr) << c.name;
    EXPECT_FALSE(record()->visible) << c.name;
    EXPECT_FALSE(engine::Messenger::instance().hasHandler(engine::channels::kFileChooser)) << c.name;
    window->Teardown();
    EXPECT_EQ(os.liveWindows(), 0) << c.name;
    // Without this, open() would construct the next case's window while the old one still exists,
    // since the assignment destroys the old one last.
    window.reset();
  }
}
