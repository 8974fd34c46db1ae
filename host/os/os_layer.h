// The few window-system services the host program stands on, in the shape
// of the desktop API it was designed for: a window class with a window
// procedure, windows addressed by handles, a message loop, monitor DPI, the
// user's light/dark preference, the dark title-bar attribute and the
// console. QtOsLayer serves them on Qt (X11); tests drive a fake.
// Call from the user-interface thread only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

namespace host::os {

using WindowHandle = quintptr;  // 0: no window
using MonitorHandle = quintptr;
using WParam = quintptr;
using LParam = qintptr;
using LResult = qintptr;

struct Point {
  int x = 0;
  int y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

// Physical pixels; right and bottom exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The messages a window procedure receives.
enum Message : unsigned {
  kNcCreate = 0x0081,    // second: const CreateStruct*
  kDestroy = 0x0002,     // the window is going away
  kClose = 0x0010,       // the user asks to close; the default destroys the window
  kSize = 0x0005,        // the client area changed size
  kActivate = 0x0006,    // first: non-zero when activated
  kFontChange = 0x001D,  // the system's fonts changed
  kDpiChanged = 0x02E0,  // first: the new DPI; second: const Rect* suggested window rectangle
  kColorizationChanged = 0x0320,  // the desktop's colours or light/dark mode changed
};

struct CreateStruct {
  void* createParam = nullptr;
};

class OsLayer;
// A window class's procedure; `os` is the layer that owns the window.
using WindowProcedure = LResult (*)(OsLayer& os, WindowHandle window, unsigned message, WParam first, LParam second);

struct WindowClass {
  QString name;
  WindowProcedure procedure = nullptr;
};

enum class Style { OverlappedWindow };

// SetWindowPos flags.
enum : unsigned { kNoZOrder = 0x0004, kNoActivate = 0x0010 };

class OsLayer {
 public:
  virtual ~OsLayer() = default;

  // Window class and windows.
  virtual bool registerClass(const WindowClass& windowClass) = 0;
  virtual void unregisterClass(const QString& name) = 0;
  // Creates a hidden window of a registered class at a rectangle in physical
  // pixels; sends kNcCreate with `createParam` before it returns. 0 on failure.
  virtual WindowHandle createWindow(const QString& className, const QString& title, Style style, const Rect& rect,
                                    void* createParam) = 0;
  // Sends kDestroy to the window's procedure, then removes the window.
  virtual bool destroyWindow(WindowHandle window) = 0;
  virtual LResult defaultProcedure(WindowHandle window, unsigned message, WParam first, LParam second) = 0;
  virtual void setUserData(WindowHandle window, void* data) = 0;
  virtual void* userData(WindowHandle window) const = 0;
  // Lets the frame and title bar follow the window's DPI, where that is the OS's job.
  virtual void enableNonClientDpiScaling(WindowHandle window) = 0;

  // The handle by which a widget made elsewhere (the engine's view) is addressed.
  virtual WindowHandle handleForWidget(QWidget* widget) = 0;
  virtual void setParent(WindowHandle child, WindowHandle parent) = 0;
  virtual void moveWindow(WindowHandle window, const Rect& rect, bool repaint) = 0;
  virtual void setWindowPos(WindowHandle window, const Rect& rect, unsigned flags) = 0;
  virtual void setFocus(WindowHandle window) = 0;
  // Shows the window in its normal state; whether it was visible before.
  virtual bool showNormal(WindowHandle window) = 0;
  virtual Rect clientRect(WindowHandle window) const = 0;

  // Message loop: runs until postQuit, and gives the quit code.
  virtual int runMessageLoop() = 0;
  virtual void postQuit(int exitCode) = 0;

  // Monitors.
  virtual MonitorHandle monitorNearest(const Point& point) const = 0;
  virtual int monitorDpi(MonitorHandle monitor) const = 0;

  // The user's "apps use light theme" setting: 1 light, 0 dark; nothing when
  // the desktop keeps no such setting.
  virtual std::optional<quint32> appsUseLightTheme() const = 0;
  // The dark title-bar attribute of a window; false when it cannot be set.
  virtual bool setDarkTitleBar(WindowHandle window, bool dark) = 0;

  // Console.
  virtual bool attachParentConsole() = 0;
  virtual bool debuggerPresent() const = 0;
  virtual bool allocateConsole() = 0;
  // Reopens standard output (1) or error (2) on the console; false on failure.
  virtual bool reopenOnConsole(int descriptor) = 0;
  virtual void duplicateDescriptor(int from, int to) = 0;

  // The program's command line, the program name first; nothing when it
  // cannot be split.
  virtual std::optional<QList<QByteArray>> commandLine() const = 0;
};

}  // namespace host::os
