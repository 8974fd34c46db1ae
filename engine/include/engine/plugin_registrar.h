// What a native service receives when it registers with the engine: its
// name, the channels it may answer, and the view its dialogs belong to.
// Handlers set through a registrar are removed when the engine shuts down.
// Call from the user-interface thread only.
#pragma once

#include "engine/messenger.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace engine {

class PluginRegistrar : public QObject {
  Q_OBJECT

 public:
  PluginRegistrar(const QString& name, QWidget* view, QObject* parent = nullptr);
  ~PluginRegistrar() override;

  QString name() const { return name_; }
  // The engine's view, the parent of a service's dialogs; null once the view is gone.
  QWidget* view() const { return view_.data(); }
  Messenger& messenger() const { return Messenger::instance(); }

  // Sets the handler of a channel for as long as this registrar lives.
  void setMethodHandler(const QString& channel, MethodHandler handler);
  QStringList channels() const { return channels_; }

 private:
  QString name_;
  QPointer<QWidget> view_;
  QStringList channels_;
};

// The one registration function each native service library exports.
using PluginRegistrationFunction = void (*)(PluginRegistrar* registrar);

}  // namespace engine
