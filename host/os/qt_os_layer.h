// The OS layer on Qt: windows are widgets, the message loop is Qt's, the
// light/dark preference is the desktop's (the settings portal's colour
// scheme, else GTK's settings files), and the dark title bar is the window's
// _GTK_THEME_VARIANT property on X11. User-interface thread only.
#pragma once

#include "os/os_layer.h"

#include <QDBusVariant>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace host::os {

class QtOsLayer : public QObject, public OsLayer {
  Q_OBJECT

 public:
  // `argv` as the program received it, before Qt looked at it.
  QtOsLayer(int argc, char** argv);
  ~QtOsLayer() override;

  bool registerClass(const WindowClass& windowClass) override;
  void unregisterClass(const QString& name) override;
  WindowHandle createWindow(const QString& className, const QString& title, Style style, const Rect& rect,
                            void* createParam) override;
  bool destroyWindow(WindowHandle window) override;
  LResult defaultProcedure(WindowHandle window, unsigned message, WParam first, LParam second) override;
  void setUserData(WindowHandle window, void* data) override;
  void* userData(WindowHandle window) const override;
  void enableNonClientDpiScaling(WindowHandle) override {}  // the window manager draws the frame

  WindowHandle handleForWidget(QWidget* widget) override;
  void setParent(WindowHandle child, WindowHandle parent) override;
  void moveWindow(WindowHandle window, const Rect& rect, bool repaint) override;
  void setWindowPos(WindowHandle window, const Rect& rect, unsigned flags) override;
  void setFocus(WindowHandle window) override;
  bool showNormal(WindowHandle window) override;
  Rect clientRect(WindowHandle window) const override;

  int runMessageLoop() override;
  void postQuit(int exitCode) override;

  MonitorHandle monitorNearest(const Point& point) const override;
  int monitorDpi(MonitorHandle monitor) const override;

  std::optional<quint32> appsUseLightTheme() const override;
  bool setDarkTitleBar(WindowHandle window, bool dark) override;

  bool attachParentConsole() override;
  bool debuggerPresent() const override;
  bool allocateConsole() override { return false; }  // no console of its own to open here
  bool reopenOnConsole(int) override { return false; }
  void duplicateDescriptor(int from, int to) override;

  std::optional<QList<QByteArray>> commandLine() const override { return arguments_; }

  // Where the GTK settings that hold the light/dark preference are looked
  // for, the first that has the key counting.
  static QStringList gtkSettingsFiles();
  // The desktop portal's colour scheme: 1 prefers dark, 2 prefers light,
  // 0 no preference; nothing without a portal.
  static std::optional<quint32> readPortalColorScheme();

  // The desktop portal announced a changed setting (public: the bus
  // connects only to public slots).
  Q_SLOT void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

  // Delivers a message to a window's procedure.
  LResult send(WindowHandle window, unsigned message, WParam first = 0, LParam second = 0);

 private:
  struct Entry {
    QPointer<QWidget> widget;
    WindowProcedure procedure = nullptr;  // null for widgets made elsewhere
    void* userData = nullptr;
  };
  WindowHandle add(QWidget* widget, WindowProcedure procedure);
  QWidget* widgetOf(WindowHandle window) const;
  void broadcast(unsigned message);
  void watchSettings();
  void settingsChanged(const QString& path);

  QList<QByteArray> arguments_;
  QHash<QString, WindowProcedure> classes_;
  QHash<WindowHandle, Entry> windows_;
  WindowHandle nextHandle_ = 1;
  QFileSystemWatcher watcher_;
  mutable std::optional<std::optional<quint32>> portalScheme_;  // read once, then kept up to date
};

}  // namespace host::os
