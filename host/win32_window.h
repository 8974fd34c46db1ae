// The host program's top-level window: registers its window class once,
// opens scaled to the DPI of its monitor, follows the user's light or dark
// title-bar setting, keeps one content window filling its client area and
// ends the message loop when closed (with exit-on-close). Subclasses extend
// it through ProcessMessage, OnWindowCreated and OnWindowDestroying.
// User-interface thread only.
#pragma once

#include "os/os_layer.h"

#include <QString>

namespace host {

inline constexpr char kWindowClassName[] = "HOST_RUNNER_WIN32_WINDOW";

class Win32Window {
 public:
  explicit Win32Window(os::OsLayer& os);
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window, hidden, with origin and size in logical pixels;
  // true when it exists and OnWindowCreated succeeded.
  bool OpenWindow(const QString& title, const os::Point& origin, const os::Size& size);
  // Shows the window; whether it was visible before.
  bool Reveal();
  // Runs OnWindowDestroying, destroys the window, and unregisters the class
  // when no Win32Window is left.
  void Teardown();
  void SetContentWindow(os::WindowHandle child);
  void SetExitOnClose(bool exitOnClose) { exitOnClose_ = exitOnClose; }
  os::Rect ClientArea() const;
  os::WindowHandle window() const { return window_; }
  os::WindowHandle contentWindow() const { return content_; }

  static int liveWindowCount();

 protected:
  virtual os::LResult ProcessMessage(os::WindowHandle window, unsigned message, os::WParam first, os::LParam second);
  virtual bool OnWindowCreated() { return true; }
  virtual void OnWindowDestroying() {}

  void ApplyTitleBarTheme(os::WindowHandle window);
  os::OsLayer& os() const { return os_; }

 private:
  static os::LResult WindowProcedure(os::OsLayer& os, os::WindowHandle window, unsigned message, os::WParam first,
                                     os::LParam second);

  os::OsLayer& os_;
  bool exitOnClose_ = false;
  os::WindowHandle window_ = 0;
  os::WindowHandle content_ = 0;
};

}  // namespace host
