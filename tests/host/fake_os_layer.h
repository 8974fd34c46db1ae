// An OS layer that tests drive: windows are records, the monitor's DPI and
// the light/dark preference are whatever the test sets, and every message
// goes straight to the window procedure.
#pragma once

#include "os/os_layer.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

namespace hosttest {

using namespace host::os;

// The inline overrides answer straight from the public fields, so assigning a field changes what
// the host sees at its next call, even between two messages.
class FakeOsLayer : public OsLayer {
 public:
  // Records are keyed by handle, so a test asks about a window by the handle the host uses for it.
  struct Window {
    QString className;
    QString title;
    Rect rect;
    bool visible = false;
    WindowHandle parent = 0;
    void* userData = nullptr;
    WindowProcedure procedure = nullptr;  // null for widgets made elsewhere
    QPointer<QWidget> widget;
    std::optional<bool> dark;  // the title-bar attribute, once set
    // Counted apart from the value, so that setting the same look twice can be told from setting
    // it once.
    int titleBarSets = 0;
    unsigned lastPosFlags = 0;
  };

  // What the test sets.
  int dpi = 96;
  // 0 asks for dark and 1 for light; empty means there is no setting to read.
  std::optional<quint32> lightTheme;
  bool failCreate = false;
  // An empty optional stands for having no command line at all, which differs from a list holding
  // just the program name.
  std::optional<QList<QByteArray>> arguments = QList<QByteArray>{"pelvar"};
  bool parentConsole = true;
  bool debugger = false;
  bool canAllocateConsole = false;
  bool canReopen = true;
  // RunHost does its work in one blocking call, so this hook is where a test inspects the window
  // and sends kClose.
  std::function<void()> onLoopStart;
  std::function<void(WindowHandle)> onShow;
  std::function<void(int)> onQuit;

  // What the test reads.
  QStringList classes;
  QStringList log;  // console steps and quits, in order
  // Stays empty until a quit is posted, so exit code 0 can be told from no quit.
  std::optional<int> quitCode;
  WindowHandle focused = 0;

  // Null once the window has been destroyed, which is how tests check that it is gone.
  const Window* window(WindowHandle handle) const;
  // The first live window of a registered class.
  WindowHandle topLevel() const;
  int liveWindows() const;
  LResult send(WindowHandle window, unsigned message, WParam first = 0, LParam second = 0);

  bool registerClass(const WindowClass& windowClass) override;
  void unregisterClass(const QString& name) override;
  WindowHandle createWindow(const QString& className, const QString& title, Style style, const Rect& rect,
                            void* createParam) override;
  bool destroyWindow(WindowHandle window) override;
  LResult defaultProcedure(WindowHandle window, unsigned message, WParam first, LParam second) override;
  void setUserData(WindowHandle window, void* data) override;
  void* userData(WindowHandle window) const override;
  void enableNonClientDpiScaling(WindowHandle) override {}
  WindowHandle handleForWidget(QWidget* widget) override;
  void setParent(WindowHandle child, WindowHandle parent) override;
  void moveWindow(WindowHandle window, const Rect& rect, bool repaint) override;
  void setWindowPos(WindowHandle window, const Rect& rect, unsigned flags) override;
  // Records the handle and moves no Qt focus, so a test can reset the field and watch for the next
  // request.
  void setFocus(WindowHandle window) override { focused = window; }
  bool showNormal(WindowHandle window) override;
  Rect clientRect(WindowHandle window) const override;
  int runMessageLoop() override;
  void postQuit(int exitCode) override;
  // One monitor covers all points, so dpi applies wherever a window opens.
  MonitorHandle monitorNearest(const Point&) const override { return 1; }
  int monitorDpi(MonitorHandle) const override { return dpi; }
  std::optional<quint32> appsUseLightTheme() const override { return lightTheme; }
  bool setDarkTitleBar(WindowHandle window, bool dark) override;
  bool attachParentConsole() override;
  bool debuggerPresent() const override { return debugger; }
  bool allocateConsole() override;
  bool reopenOnConsole(int descriptor) override;
  void duplicateDescriptor(int from, int to) override;
  std::optional<QList<QByteArray>> commandLine() const override { return arguments; }

 private:
  Window* find(WindowHandle handle);
  // A std::map keeps an element's address while others are added or erased.
  std::map<WindowHandle, Window> windows_;
  QHash<QString, WindowProcedure> procedures_;
  // Starts above 0, the value that stands for no window.
  WindowHandle next_ = 100;
  bool inLoop_ = false;
  std::function<void(int)> exitLoop_;
};

}  // namespace hosttest
