// The entry point that the engine looks up in the application library.
#pragma once

#include <QStringList>

class QWidget;

namespace engine {

// What the engine offers the application's entry routine.
class AppHost {
 public:
  virtual ~AppHost() = default;
  // The entry arguments of the engine project, in order.
  virtual QStringList entryArguments() const = 0;
  // Makes `root` the content of the engine's view; the view takes ownership.
  virtual void setRootWidget(QWidget* root) = 0;
};

}  // namespace engine

// Exported by the application library: extern "C" void zeloprax_app_main(engine::AppHost*).
#define ZP_APP_ENTRY_SYMBOL "zeloprax_app_main"
using ZpAppEntryFunction = void (*)(engine::AppHost*);
