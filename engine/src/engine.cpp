#include "engine/engine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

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

namespace {

// The bytes of the font file fontconfig picks for sans-serif text.
QByteArray anySystemFont() {
  QByteArray bytes;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  if (!pattern) return bytes;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      QFile font(QString::fromUtf8(reinterpret_cast<const char*>(file)));
      if (font.open(QIODevice::ReadOnly)) bytes = font.readAll();
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return bytes;
}

}  // namespace

void Engine::reloadSystemFonts() {
  // Fontconfig looks at its folders again; Qt forgets what it knew of the
  // fonts (removing an application font makes it read the system's anew).
  FcInitBringUptoDate();
  const int probe = QFontDatabase::addApplicationFontFromData(anySystemFont());
  if (probe >= 0) QFontDatabase::removeApplicationFont(probe);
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
