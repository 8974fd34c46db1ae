// The running engine of one view controller: plug-in registrars by name,
// the next-frame callback, top-level window messages and the system fonts.
// Call from the user-interface thread only.
#pragma once

#include "engine/plugin_registrar.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace engine {

// A top-level window message as the host's window system gives it.
struct TopLevelMessage {
  unsigned id = 0;
  quintptr first = 0;
  qintptr second = 0;
};

class Engine : public QObject {
  Q_OBJECT

 public:
  explicit Engine(QWidget* view, QObject* parent = nullptr);
  ~Engine() override;

  // The registrar of the plug-in `name`, made at the first request.
  PluginRegistrar* registrarForPlugin(const QString& name);
  QStringList pluginNames() const { return order_; }

  // Runs `callback` once, after the next frame has been drawn.
  void setNextFrameCallback(std::function<void()> callback);

  // Makes the view lay itself out and redraw with the system's fonts.
  void reloadSystemFonts();

  // Offers a top-level window message to the delegates, in the order they
  // were added; the first one that answers handles it.
  using TopLevelDelegate = std::function<std::optional<qintptr>(const TopLevelMessage&)>;
  int addTopLevelDelegate(TopLevelDelegate delegate);
  void removeTopLevelDelegate(int id);
  std::optional<qintptr> offerTopLevelMessage(const TopLevelMessage& message);

  // Called by the view controller when a frame of the view was drawn.
  void frameDrawn();

 signals:
  void frameFinished();
  void systemFontsReloaded();

 private:
  QPointer<QWidget> view_;
  QHash<QString, PluginRegistrar*> registrars_;
  QStringList order_;
  std::vector<std::function<void()>> nextFrame_;
  std::vector<std::pair<int, TopLevelDelegate>> delegates_;
  int nextDelegateId_ = 1;
};

}  // namespace engine
