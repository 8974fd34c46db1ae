#include "engine/plugin_registrar.h"

namespace engine {

PluginRegistrar::PluginRegistrar(const QString& name, QWidget* view, QObject* parent)
    : QObject(parent), name_(name), view_(view) {
  setObjectName(name);
}

PluginRegistrar::~PluginRegistrar() {
  // The services' own objects are children of this registrar and go with
  // it; their channels must not outlive them.
  for (const QString& channel : std::as_const(channels_)) Messenger::instance().setHandler(channel, {});
}

void PluginRegistrar::setMethodHandler(const QString& channel, MethodHandler handler) {
  const bool set = static_cast<bool>(handler);
  Messenger::instance().setHandler(channel, std::move(handler));
  if (set && !channels_.contains(channel)) channels_ << channel;
  if (!set) channels_.removeAll(channel);
}

}  // namespace engine
