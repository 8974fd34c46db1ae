/*
 * Drives Win32Window through FakeOsLayer, without a real window system: a test sends messages
 * straight to the window procedure and then reads the recorded window, focus or quit code. Opened
 * bundles a layer with a window already open on it. Win32Window counts its live windows in a
 * static counter and shares one window class among them, so a window left open by one test would
 * disturb the class checks of another.
 */
#include "fake_os_layer.h"
#include "support/test_support.h"
#include "win32_window.h"

#include <gtest/gtest.h>

using namespace host;
using namespace host::os;
using hosttest::FakeOsLayer;

namespace {

struct Opened {
  // Declared before the window, which refers to it, so that it is destroyed after the window has
  // been torn down.
  FakeOsLayer os;
  std::unique_ptr<Win32Window> window;
  WindowHandle handle = 0;

  explicit Opened(int dpi = 96, std::optional<quint32> light = std::nullopt) {
    // DPI and theme are set before OpenWindow, because opening already reads both.
    os.dpi = dpi;
    os.lightTheme = light;
    window = std::make_unique<Win32Window>(os);
    // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(window->OpenWindow("pelvar", {10, 10}, {1280, 720}));
    handle = window->window();
  }
  // Looks the record up afresh at each call. The window must still be open, as the lookup gives
  // null after it closes.
  const FakeOsLayer::Window& record() const { return *os.window(handle); }
};

// A window whose creation hook fails, as when the engine cannot start.
class FailingWindow : public Win32Window {
 public:
  using Win32Window::Win32Window;
  // Tells a hook that ran and failed from one that was not reached.
  int created = 0;

 protected:
  bool OnWindowCreated() override {
    ++created;
    return false;
  }
};

}  // namespace

TEST(Win32Window, OpensScaledToTheMonitorsDpiAndHidden) {
  struct Case {
    int dpi;
    Rect expected;
  };
  // At 168 DPI the factor is 1.75: 10 becomes 17.5 and is cut to 17, the size becomes 2240 x 1260,
  // and the far corner lands at 17 + 2240 = 2257 and 17 + 1260 = 1277.
  const Case cases[] = {
      {96, {10, 10, 1290, 730}},
      {120, {12, 12, 1612, 912}},
      {144, {15, 15, 1935, 1095}},  // (15, 15), 1920 x 1080
      {168, {17, 17, 2257, 1277}},  // 1.75: truncated, not rounded
  };
  for (const Case& c : cases) {
    Opened w(c.dpi);
    ASSERT_NE(w.handle, 0u) << c.dpi;
    EXPECT_EQ(w.record().rect, c.expected) << c.dpi;
    EXPECT_EQ(w.record().rect.width(), c.expected.width()) << c.dpi;
    EXPECT_EQ(w.record().title, "pelvar");
    EXPECT_EQ(w.record().className, kWindowClassName);
    EXPECT_FALSE(w.record().visible) << "a window opens hidden";
  }
}

TEST(Win32Window, RevealShowsAndTellsWhetherItWasVisible) {
  Opened w;
  EXPECT_FALSE(w.window->Reveal());
  EXPECT_TRUE(w.record().visible);
  // The second call finds the window already showing and so returns true.
  EXPECT_TRUE(w.window->Reveal());
}

TEST(Win32Window, DpiChangeMovesToTheSuggestedRectangle) {
  Opened w(96);
  const Rect suggested{40, 30, 40 + 1920, 30 + 1080};
  // The DPI is packed into both 16-bit halves, and the rectangle travels as a pointer, which must
  // stay valid until send returns.
  EXPECT_EQ(w.os.send(w.handle, kDpiChanged, 144 | (144 << 16), reinterpret_cast<LParam>(&suggested)), 0);
  EXPECT_EQ(w.record().rect, suggested);
  // The move must neither restack the window nor activate it.
  EXPECT_EQ(w.record().lastPosFlags, unsigned(kNoZOrder | kNoActivate));
}

TEST(Win32Window, TitleBarFollowsTheLightOrDarkSetting) {
  struct Case {
    const char* name;
    std::optional<quint32> light;
    std::optional<bool> dark;
  };
  const Case cases[] = {
      {"dark mode", 0u, true},
      {"light mode", 1u, false},
      {"no setting keeps the default look", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Opened w(96, c.light);
    EXPECT_EQ(w.record().dark, c.dark) << c.name;
    // Without a setting the attribute is not touched at all, rather than being set to light.
    EXPECT_EQ(w.record().titleBarSets, c.dark ? 1 : 0) << c.name;
  }
}

TEST(Win32Window, ThemeSwitchWhileRunningReappliesTheTitleBar) {
  Opened w(96, 1u);
  EXPECT_EQ(w.record().dark, false);
  w.os.lightTheme = 0u;
  w.os.send(w.handle, kColorizationChanged);
  EXPECT_EQ(w.record().dark, true);
  w.os.lightTheme = 1u;
  w.os.send(w.handle, kColorizationChanged);
  EXPECT_EQ(w.record().dark, false);
  // The setting disappears: the title bar stays as it was.
  w.os.lightTheme = std::nullopt;
  w.os.send(w.handle, kColorizationChanged);
  EXPECT_EQ(w.record().dark, false);
  // One set at opening and one for each of the two switches; the message without a setting adds
  // none.
  EXPECT_EQ(w.record().titleBarSets, 3);
}

TEST(Win32Window, ContentWindowFillsTheClientAreaAndTakesFocus) {
  Opened w;
  QWidget content;
  const WindowHandle child = w.os.handleForWidget(&content);
  w.window->SetContentWindow(child);
  EXPECT_EQ(w.os.window(child)->parent, w.handle);
  // The child's rectangle is relative to the client area, so it starts at 0, 0 and not at the
  // window's 15 or 10 on the screen.
  EXPECT_EQ(w.os.window(child)->rect, (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(w.os.focused, child);

  // The user resizes the window; the content follows.
  w.os.setWindowPos(w.handle, Rect{10, 10, 810, 610}, 0);
  // Changing the rectangle in the fake does not resize the content, so the size message is sent by
  // hand. 810 - 10 and 610 - 10 give 800 x 600.
  w.os.send(w.handle, kSize);
  EXPECT_EQ(w.os.window(child)->rect, (Rect{0, 0, 800, 600}));
  EXPECT_EQ(content.size(), QSize(800, 600));

  // Cleared first, or the check would pass on the focus given by SetContentWindow.
  w.os.focused = 0;
  w.os.send(w.handle, kActivate, 1);
  EXPECT_EQ(w.os.focused, child);
}

TEST(Win32Window, ClosingEndsTheLoopOnlyWithExitOnClose) {
  for (const bool exitOnClose : {false, true}) {
    Opened w;
    w.window->SetExitOnClose(exitOnClose);
    w.os.send(w.handle, kClose);
    // The window is destroyed in both cases; the flag decides only whether a quit is posted.
    EXPECT_EQ(w.window->window(), 0u);
    EXPECT_EQ(w.os.liveWindows(), 0);
    EXPECT_EQ(w.os.quitCode.has_value(), exitOnClose);
    if (exitOnClose) {
      EXPECT_EQ(*w.os.quitCode, 0);
    }
  }
}

TEST(Win32Window, WindowClassLivesUntilTheLastWindowGoes) {
  // Outside the inner scope, so the class list can still be read after both windows are gone.
  FakeOsLayer os;
  {
    Win32Window first(os);
    Win32Window second(os);
    ASSERT_TRUE(first.OpenWindow("a", {0, 0}, {10, 10}));
    ASSERT_TRUE(second.OpenWindow("b", {0, 0}, {10, 10}));
    EXPECT_EQ(os.classes, QStringList{kWindowClassName}) << "registered once";
    first.Teardown();
    EXPECT_EQ(os.classes, QStringList{kWindowClassName}) << "another window is alive";
  }
  // The end of the scope destroys the second window, the last one, and the class goes with it.
  EXPECT_TRUE(os.classes.isEmpty());
  EXPECT_EQ(Win32Window::liveWindowCount(), 0);
}

TEST(Win32Window, OpeningAgainReplacesTheFormerWindow) {
  Opened w;
  const WindowHandle first = w.handle;
  ASSERT_TRUE(w.window->OpenWindow("pelvar", {10, 10}, {640, 480}));
  // The former handle no longer finds a record: the old window was destroyed, not reused.
  EXPECT_EQ(w.os.window(first), nullptr);
  EXPECT_EQ(w.os.liveWindows(), 1);
}

TEST(Win32Window, FailuresToCreate) {
  FakeOsLayer os;
  {
    os.failCreate = true;
    FailingWindow window(os);
    EXPECT_FALSE(window.OpenWindow("pelvar", {10, 10}, {1280, 720}));
    EXPECT_EQ(window.created, 0) << "no hook without a window";
  }
  {
    os.failCreate = false;
    FailingWindow window(os);
    EXPECT_FALSE(window.OpenWindow("pelvar", {10, 10}, {1280, 720}));
    // The hook ran and refused. OpenWindow reports failure although the window exists, so the
    // caller still has something to tear down.
    EXPECT_EQ(window.created, 1);
    ASSERT_NE(window.window(), 0u) << "created but hidden";
    EXPECT_FALSE(os.window(window.window())->visible);
    window.Teardown();
    EXPECT_EQ(os.liveWindows(), 0);
  }
}
