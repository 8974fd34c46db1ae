#include "engine/engine.h"

#include <QCoreApplication>
#include <QEvent>

namespace engine {

Engine::Engine(QWidget* view, QObject* parent) : QObject(parent), view_(view) {}

Engine::~Engine() {
  // Registrars last in, first out, so a later service never sees an earlier one gone.
  for (auto it = order_.crbegin(); it != order_.crend(); ++it) delete registrars_.value(*it);
}

PluginRegistrar* Engine::registrarForPlugin(const QString& name) {
  if (PluginRegistrar* existing = registrars_.value(name)) return existing;
  auto* registrar = new PluginRegistrar(name, view_.data());
  registrars_.insert(name, registrar);
  order_ << name;
  return registrar;
}

void Engine::setNextFrameCallback(std::function<void()> callback) {
  if (callback) nextFrame_.push_back(std::move(callback));
}

void Engine::frameDrawn() {
  auto callbacks = std::move(nextFrame_);
  nextFrame_.clear();
  for (auto& callback : callbacks) callback();
  emit frameFinished();
}

void Engine::reloadSystemFonts() {
  if (view_) {
    // Every widget of the view lays itself out again and redraws, so text
    // measured with the former fonts is measured anew.
    QList<QWidget*> widgets = view_->findChildren<QWidget*>();
    widgets.prepend(view_.data());
    for (QWidget* widget : std::as_const(widgets)) {
      QEvent event(QEvent::ApplicationFontChange);
      QCoreApplication::sendEvent(widget, &event);
      widget->updateGeometry();
      widget->update();
    }
  }
  emit systemFontsReloaded();
}

int Engine::addTopLevelDelegate(TopLevelDelegate delegate) {
  const int id = nextDelegateId_++;
  delegates_.emplace_back(id, std::move(delegate));
  return id;
}

void Engine::removeTopLevelDelegate(int id) {
  std::erase_if(delegates_, [id](const auto& entry) { return entry.first == id; });
}

std::optional<qintptr> Engine::offerTopLevelMessage(const TopLevelMessage& message) {
  // Copy: a delegate may remove itself while it runs.
  const auto delegates = delegates_;
  for (const auto& [id, delegate] : delegates) {
    if (auto result = delegate(message)) return result;
  }
  return std::nullopt;
}

}  // namespace engine
