// The top-level window that hosts the engine: starts it with the project
// once the window exists, registers the native services, puts the engine's
// view in its client area and shows itself after the first frame. Window
// messages reach the engine first; destroying the window shuts it down.
// User-interface thread only.
#pragma once

#include "engine/view_controller.h"
#include "win32_window.h"

#include <memory>

namespace host {

class EngineHostWindow : public Win32Window {
 public:
  EngineHostWindow(os::OsLayer& os, const engine::Project& project);
  ~EngineHostWindow() override;

  // The running engine's controller; null before the window exists and after it closed.
  engine::ViewController* controller() const { return controller_.get(); }

 protected:
  os::LResult ProcessMessage(os::WindowHandle window, unsigned message, os::WParam first,
                             os::LParam second) override;
  bool OnWindowCreated() override;
  void OnWindowDestroying() override;

 private:
  engine::Project project_;
  std::unique_ptr<engine::ViewController> controller_;
};

// Registers the file chooser, the print and preview service and the URL
// opener, in this order, each under its own registrar name.
void RegisterNativeServices(engine::Engine* engine);

}  // namespace host
