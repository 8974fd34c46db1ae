/*
 * Opens a DPI-scaled top-level window through the OS layer and routes its messages back to the
 * object that owns it. The object travels as the creation parameter, is stored as the window's
 * user data on kNcCreate, and from then on the static procedure forwards messages to the virtual
 * ProcessMessage. Closing and Teardown meet in kDestroy, so the handles are cleared before
 * anything can destroy the window twice. The window class is shared by the process and goes when
 * the last object does.
 */
#include "win32_window.h"

namespace host {

namespace {

// Counts Win32Window objects, whether or not they have a window open.
int g_liveWindowCount = 0;

// Remembers whether the window class is registered; one per process.
class WindowClassRegistrar {
 public:
  static WindowClassRegistrar& instance() {
    static WindowClassRegistrar registrar;
    return registrar;
  }

  bool ensureRegistered(os::OsLayer& os, os::WindowProcedure procedure) {
    // A failed registration leaves the flag false, so the next window tries again.
    if (!registered_) registered_ = os.registerClass(os::WindowClass{kWindowClassName, procedure});
    return registered_;
  }

  void unregister(os::OsLayer& os) {
    if (!registered_) return;
    os.unregisterClass(kWindowClassName);
    registered_ = false;
  }

 private:
  bool registered_ = false;
};

}  // namespace

Win32Window::Win32Window(os::OsLayer& os) : os_(os) { ++g_liveWindowCount; }

Win32Window::~Win32Window() {
  // Counted down first, so that Teardown sees zero for the last object and unregisters the class.
  // Virtual calls from here reach only this class's versions; a subclass that needs its own
  // OnWindowDestroying must call Teardown in its destructor.
  --g_liveWindowCount;
  Teardown();
}

int Win32Window::liveWindowCount() { return g_liveWindowCount; }

bool Win32Window::OpenWindow(const QString& title, const os::Point& origin, const os::Size& size) {
  Teardown();
  if (!WindowClassRegistrar::instance().ensureRegistered(os_, &Win32Window::WindowProcedure)) return false;

  const os::MonitorHandle monitor = os_.monitorNearest(origin);
  // At 144 DPI the scale is 1.5: origin 10,10 and size 1280x720 become {15, 15, 1935, 1095}.
  const double scale = os_.monitorDpi(monitor) / 96.0;
  const auto scaled = [scale](int v) { return static_cast<int>(v * scale); };
  const int left = scaled(origin.x);
  const int top = scaled(origin.y);
  const os::Rect rect{left, top, left + scaled(size.width), top + scaled(size.height)};

  // The kNcCreate sent during this call already sets window_, so the hooks below can use it.
  const os::WindowHandle window =
      os_.createWindow(kWindowClassName, title, os::Style::OverlappedWindow, rect, this);
  if (!window) return false;
  ApplyTitleBarTheme(window);
  return OnWindowCreated();
}

bool Win32Window::Reveal() { return window_ && os_.showNormal(window_); }

void Win32Window::Teardown() {
  // Runs while both handles are still set. It is also called with no window open and again from
  // kDestroy, so overrides must tolerate repeated calls.
  OnWindowDestroying();
  if (window_) {
    const os::WindowHandle window = window_;
    // Cleared before destroyWindow, whose kDestroy calls Teardown again; a handle still set would
    // start a second destruction.
    window_ = 0;
    content_ = 0;
    os_.destroyWindow(window);
  }
  if (g_liveWindowCount == 0) WindowClassRegistrar::instance().unregister(os_);
}

void Win32Window::SetContentWindow(os::WindowHandle child) {
  content_ = child;
  if (!window_ || !child) return;
  // Parent first: the client rectangle is meant relative to this window.
  os_.setParent(child, window_);
  os_.moveWindow(child, ClientArea(), true);
  os_.setFocus(child);
}

os::Rect Win32Window::ClientArea() const { return window_ ? os_.clientRect(window_) : os::Rect{}; }

void Win32Window::ApplyTitleBarTheme(os::WindowHandle window) {
  // Without the setting the title bar keeps the desktop's default look.
  if (const auto light = os_.appsUseLightTheme()) os_.setDarkTitleBar(window, *light == 0);
}

os::LResult Win32Window::WindowProcedure(os::OsLayer& os, os::WindowHandle window, unsigned message,
                                         os::WParam first, os::LParam second) {
  if (message == os::kNcCreate) {
    const auto* create = reinterpret_cast<const os::CreateStruct*>(second);
    auto* self = create ? static_cast<Win32Window*>(create->createParam) : nullptr;
    os.setUserData(window, self);
    os.enableNonClientDpiScaling(window);
    if (self) self->window_ = window;
    return os.defaultProcedure(window, message, first, second);
  }
  // Null until kNcCreate has stored the object; messages before that take the default path.
  if (auto* self = static_cast<Win32Window*>(os.userData(window))) {
    return self->ProcessMessage(window, message, first, second);
  }
  return os.defaultProcedure(window, message, first, second);
}

os::LResult Win32Window::ProcessMessage(os::WindowHandle window, unsigned message, os::WParam first,
                                        os::LParam second) {
  switch (message) {
    case os::kDestroy:
      // The window is already being destroyed, so Teardown must find no handle and only run the
      // hook.
      window_ = 0;
      content_ = 0;
      Teardown();
      if (exitOnClose_) os_.postQuit(0);
      return 0;
    case os::kDpiChanged:
      if (const auto* suggested = reinterpret_cast<const os::Rect*>(second))
        os_.setWindowPos(window, *suggested, os::kNoZOrder | os::kNoActivate);
      return 0;
    case os::kSize:
      if (content_) os_.moveWindow(content_, ClientArea(), true);
      return 0;
    case os::kActivate:
      if (content_) os_.setFocus(content_);
      return 0;
    case os::kColorizationChanged:
      ApplyTitleBarTheme(window);
      return 0;
    default:
      // kClose ends up here, and the default destroys the window. An override of ProcessMessage
      // has to pass on what it does not handle, or closing stops working.
      return os_.defaultProcedure(window, message, first, second);
  }
}

}  // namespace host
