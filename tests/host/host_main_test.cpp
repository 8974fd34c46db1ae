#include "fake_os_layer.h"
#include "host_fixture.h"
#include "host_main.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace host;
using namespace host::os;
using hosttest::FakeOsLayer;

TEST(HostArguments, EverythingAfterTheProgramNameInOrderAsUtf8) {
  struct Case {
    const char* name;
    std::optional<QList<QByteArray>> commandLine;
    QStringList expected;
  };
  // A bad argument keeps its slot: dropping "\xff\xfe" from the third case would turn three
  // arguments into two and move "c" forward. The bytes ED A0 80 would decode to U+D800, a
  // surrogate, which UTF-8 does not allow.
  const Case cases[] = {
      {"two arguments", QList<QByteArray>{"pelvar", "a", "b c"}, {"a", "b c"}},
      {"program name only", QList<QByteArray>{"pelvar"}, {}},
      {"no command line", std::nullopt, {}},
      {"UTF-8 kept", QList<QByteArray>{"pelvar", "Asunci\xc3\xb3n"}, {QString::fromUtf8("Asunci\xc3\xb3n")}},
      {"unconvertible becomes empty in its place", QList<QByteArray>{"pelvar", "a", "\xff\xfe", "c"}, {"a", "", "c"}},
      {"a lone surrogate is unconvertible", QList<QByteArray>{"pelvar", "\xed\xa0\x80"}, {""}},
      {"an empty argument stays", QList<QByteArray>{"pelvar", "", "x"}, {"", "x"}},
  };
  for (const Case& c : cases) {
    FakeOsLayer os;
    os.arguments = c.commandLine;
    EXPECT_EQ(CollectArguments(os), c.expected) << c.name;
  }
}

TEST(HostConsole, AttachesToTheParentsConsoleOrOpensOneUnderADebugger) {
  struct Case {
    const char* name;
    bool parent, debugger, allocate, reopen;
    QStringList log;
  };
  // A parent console ends the step after "attach", and without a debugger so does a failed attach.
  // A reopen that fails is followed by a dup step, once for descriptor 1 and once for 2.
  const Case cases[] = {
      {"from a command prompt", true, false, false, true, {"attach"}},
      {"from the desktop", false, false, false, true, {"attach"}},
      {"under a debugger, no console to open", false, true, false, true, {"attach", "allocate"}},
      {"under a debugger", false, true, true, true, {"attach", "allocate", "reopen 1", "reopen 2"}},
      {"reopening fails", false, true, true, false,
       {"attach", "allocate", "reopen 1", "dup 1 1", "reopen 2", "dup 1 2"}},
  };
  for (const Case& c : cases) {
    FakeOsLayer os;
    os.parentConsole = c.parent;
    os.debugger = c.debugger;
    os.canAllocateConsole = c.allocate;
    os.canReopen = c.reopen;
    os.failCreate = true;  // stop right after the console step
    EXPECT_EQ(RunHost(os), 1) << c.name;
    EXPECT_EQ(os.log, c.log) << c.name;
  }
}

TEST(HostMain, RunsUntilTheWindowClosesThenExitsWithZero) {
  FakeOsLayer os;
  os.arguments = QList<QByteArray>{"pelvar", "a", "b c"};
  QStringList seen;
  os.onLoopStart = [&] {
    const WindowHandle main = os.topLevel();
    // The window opens hidden, so the test waits for it to be shown before looking for the
    // content.
    ASSERT_TRUE(zptest::waitUntil([&] { return os.window(main)->visible; }));
    // The stand-in application's root keeps its entry arguments.
    QWidget* root = nullptr;
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == "fixtureRoot") root = w;
    ASSERT_NE(root, nullptr);
    // Copied while the window still stands, because the next line closes it.
    seen = root->property("entryArguments").toStringList();
    os.send(main, kClose);
  };
  EXPECT_EQ(RunHost(os), 0);
  EXPECT_EQ(seen, (QStringList{"a", "b c"}));
  EXPECT_EQ(os.log.last(), "quit 0");
  EXPECT_EQ(os.liveWindows(), 0);
  EXPECT_TRUE(os.classes.isEmpty());
}

TEST(HostMain, OpensTitledPelvarAtItsLogicalPlaceAndSize) {
  for (const int dpi : {96, 144}) {
    FakeOsLayer os;
    os.dpi = dpi;
    Rect rect;
    QString title;
    os.onLoopStart = [&] {
      const WindowHandle main = os.topLevel();
      // The record goes away with the window, so its values are copied before kClose.
      rect = os.window(main)->rect;
      title = os.window(main)->title;
      os.send(main, kClose);
    };
    EXPECT_EQ(RunHost(os), 0);
    EXPECT_EQ(title, "pelvar");
    const double scale = dpi / 96.0;
    // Origin and size are scaled and truncated separately, then added: at 144 DPI the scale is
    // 1.5, giving 15 + 1920 = 1935 on the right and 15 + 1080 = 1095 at the bottom.
    EXPECT_EQ(rect, (Rect{int(10 * scale), int(10 * scale), int(10 * scale) + int(1280 * scale),
                          int(10 * scale) + int(720 * scale)}))
        << dpi;
  }
}

TEST(HostMain, AWindowThatCannotBeCreatedExitsWithOne) {
  FakeOsLayer os;
  os.failCreate = true;
  EXPECT_EQ(RunHost(os), 1);
  // The 1 is RunHost's own result and not a posted exit code.
  EXPECT_FALSE(os.quitCode.has_value());
}
