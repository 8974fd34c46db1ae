/*
 * Ties the engine's lifetime to a top-level window. Creation builds the controller, registers the
 * services, embeds the view and asks for a first frame, which reveals the window. Messages go to
 * the engine's delegates before the base class.
 */
#include "engine_host_window.h"

#include "file_chooser_plugin.h"
#include "printing_plugin.h"
#include "url_opener_plugin.h"

namespace host {

void RegisterNativeServices(engine::Engine* engine) {
  FileChooserPluginRegisterWithRegistrar(engine->registrarForPlugin(kFileChooserPluginName));
  PrintingPluginRegisterWithRegistrar(engine->registrarForPlugin(kPrintingPluginName));
  UrlOpenerPluginRegisterWithRegistrar(engine->registrarForPlugin(kUrlOpenerPluginName));
}

EngineHostWindow::EngineHostWindow(os::OsLayer& os, const engine::Project& project)
    : Win32Window(os), project_(project) {}

EngineHostWindow::~EngineHostWindow() { controller_.reset(); }

bool EngineHostWindow::OnWindowCreated() {
  Win32Window::OnWindowCreated();
  const os::Rect frame = ClientArea();
  controller_.reset();
  controller_ = std::make_unique<engine::ViewController>(frame.width(), frame.height(), project_);
  if (!controller_->engine() || !controller_->view()) return false;
  // Must happen before control returns to the event loop, where the entry routine runs and may
  // call these services.
  RegisterNativeServices(controller_->engine());
  SetContentWindow(os().handleForWidget(controller_->view()));
  // Set before the frame is requested. The view is drawn offscreen if still hidden, so the
  // callback does not depend on the window being visible.
  controller_->engine()->setNextFrameCallback([this] { Reveal(); });
  controller_->forceRedraw();
  return true;
}

void EngineHostWindow::OnWindowDestroying() {
  if (controller_) {
    // Moved out first, so controller_ is already null for messages that arrive while the engine
    // shuts down.
    auto controller = std::move(controller_);
    controller.reset();
  }
}

os::LResult EngineHostWindow::ProcessMessage(os::WindowHandle window, unsigned message, os::WParam first,
                                             os::LParam second) {
  if (controller_) {
    // A delegate's result ends the handling: neither the font reload nor the base class sees that
    // message.
    if (const auto result = controller_->handleTopLevelWindowProc(message, first, second)) return *result;
  }
  if (message == os::kFontChange && controller_ && controller_->engine()) controller_->engine()->reloadSystemFonts();
  return Win32Window::ProcessMessage(window, message, first, second);
}

}  // namespace host
