// The OS layer on two monitors of different DPI. Qt's screens are fixed when
// the program starts, so the case runs in a child test process whose
// offscreen platform has two screens.
#include "os/qt_os_layer.h"
#include "support/test_support.h"
#include "win32_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QWindow>

using namespace host;

namespace {

// Present only in the child's environment, where it selects the second half of the test.
constexpr char kChildFlag[] = "ZP_TWO_SCREENS_CHILD";

// Notes what a DPI change carries, then lets the base class act on it as usual.
class DpiWindow : public Win32Window {
 public:
  using Win32Window::Win32Window;
  std::optional<os::Rect> suggested;
  unsigned dpi = 0;

 protected:
  os::LResult ProcessMessage(os::WindowHandle window, unsigned message, os::WParam first,
                             os::LParam second) override {
    if (message == os::kDpiChanged) {
      // The message carries a pointer to the rectangle, so the value is copied for checks made
      // after the handler has returned.
      suggested = *reinterpret_cast<const os::Rect*>(second);
      // The low 16 bits hold the DPI.
      dpi = first & 0xFFFF;
    }
    return Win32Window::ProcessMessage(window, message, first, second);
  }
};

}  // namespace

// The parent run writes the screen layout, starts this same program with a filter for this one
// test, and judges its output. The flag keeps the child from starting a child of its own.
TEST(QtOsLayerScreens, MovingToAMonitorOfAnotherDpiKeepsTheLogicalSize) {
  if (!qEnvironmentVariableIsSet(kChildFlag)) {
    const QString config = QDir(zptest::makeTempDir("screens")).filePath("screens.json");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [
      {"name": "plain", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96},
      {"name": "dense", "x": 1920, "y": 0, "width": 2880, "height": 1620, "logicalDpi": 144, "logicalBaseDpi": 96}
    ]})");
    file.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    env.insert(kChildFlag, "1");
    QProcess child;
    child.setProcessEnvironment(env);
    // The filter repeats the suite and test name as text, so renaming the test means changing it
    // here too.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=QtOsLayerScreens.MovingToAMonitorOfAnotherDpiKeepsTheLogicalSize"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A filter that matches nothing also exits with 0, so the line reporting one passed test is
    // required as well.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return;
  }

  QScreen* dense = nullptr;
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == "dense") dense = screen;
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  ASSERT_NE(dense, nullptr);
  // 144 / 96 = 1.5, the factor between logical and device pixels on this screen.
  ASSERT_DOUBLE_EQ(dense->devicePixelRatio(), 1.5);
  char program[] = "pelvar";
  char* argv[] = {program, nullptr};
  os::QtOsLayer os(1, argv);
  EXPECT_EQ(os.monitorDpi(os.monitorNearest({10, 10})), 96);

  DpiWindow window(os);
  ASSERT_TRUE(window.OpenWindow("pelvar-screens", {10, 10}, {1280, 720}));
  QWidget* widget = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == "pelvar-screens") widget = w;
  ASSERT_NE(widget, nullptr);
  ASSERT_EQ(widget->geometry(), QRect(10, 10, 1280, 720));

  // The window has to start on the plain screen, or the assignment below would change nothing and
  // send no message.
  ASSERT_NE(widget->windowHandle()->screen(), dense);
  widget->windowHandle()->setScreen(dense);
  // Checked without running the event loop, so the DPI message must arrive during setScreen
  // itself.
  ASSERT_TRUE(window.suggested.has_value());
  EXPECT_EQ(window.dpi, 144u);
  // The suggestion is in device pixels, 1280 * 1.5 = 1920 by 720 * 1.5 = 1080, while the QWidget
  // keeps counting in logical ones.
  EXPECT_EQ(window.suggested->width(), 1920);
  EXPECT_EQ(window.suggested->height(), 1080);
  EXPECT_EQ(widget->size(), QSize(1280, 720)) << "the same logical size on the denser monitor";
  EXPECT_EQ(window.ClientArea(), (os::Rect{0, 0, 1920, 1080}));
}
