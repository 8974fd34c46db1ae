/*
 * Maps a small handle-and-message window API onto Qt widgets, D-Bus and X11. Qt events enter
 * through NativeWindow, are turned into messages and travel through send() to the procedure stored
 * with the window's handle; messages no one handles end in defaultProcedure, where a close request
 * becomes destroyWindow. One handle table holds both the windows created here and widgets made
 * elsewhere, and a null procedure tells the latter apart. Rectangles cross the interface in
 * physical pixels and are converted to Qt's logical ones on the way in and back on the way out.
 * Changes in the desktop's settings arrive from the portal or the file watcher and are broadcast
 * to the windows.
 */
#include "os/qt_os_layer.h"

#include "engine/platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

namespace host::os {

namespace {

constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kPortalSettings[] = "org.freedesktop.portal.Settings";
constexpr char kAppearance[] = "org.freedesktop.appearance";
constexpr char kColorScheme[] = "color-scheme";

// A portal value arrives wrapped in one or two variants.
QVariant unwrap(QVariant value) {
  // Each pass peels one layer, and the exact type check ends the loop at the first plain value: a
  // doubly wrapped 1 takes two passes, a bare 1 none.
  while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
    value = value.value<QDBusVariant>().variant();
  return value;
}

double ratioOf(const QWidget* widget) { return widget ? widget->devicePixelRatioF() : 1.0; }

// Width and height are divided, not the right and bottom edges: {200, 100, 1000, 700} at ratio 2
// becomes position 100,50 and size 400x300.
QRect toLogical(const Rect& rect, double ratio) {
  return QRect(qRound(rect.left / ratio), qRound(rect.top / ratio), qRound(rect.width() / ratio),
               qRound(rect.height() / ratio));
}

// A top-level window of a registered class: turns Qt's events into the
// messages of its window procedure.
class NativeWindow : public QWidget {
 public:
  NativeWindow(QtOsLayer* os, WindowHandle handle) : os_(os), handle_(handle) {
    setAttribute(Qt::WA_NativeWindow);
  }

  // Must run after winId(): before that windowHandle() is null and no screen change would be
  // noticed. The DPI read here is the one later changes are compared with.
  void watchScreen() {
    if (QWindow* window = windowHandle()) {
      dpi_ = engine::dpiForMonitor(window->screen());
      QObject::connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) { screenChanged(screen); });
    }
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The window procedure decides; by default it destroys the window.
    event->ignore();
    // By default this runs through destroyWindow while the widget is still inside its own event
    // handler, which is why destroyWindow defers the deletion.
    os_->send(handle_, kClose);
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    os_->send(handle_, kSize);
  }

  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    // Only gaining activation is reported; losing it sends nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) os_->send(handle_, kActivate, 1);
  }

 private:
  void screenChanged(QScreen* screen) {
    const int dpi = engine::dpiForMonitor(screen);
    // Moving between monitors of equal DPI needs no new size, so no message goes out.
    if (dpi == dpi_) return;
    dpi_ = dpi;
    // The same logical rectangle in the new monitor's pixels.
    const double ratio = dpi / 96.0;
    // From 96 to 192 DPI the ratio is 2, so a logical 400x300 window at 100,50 suggests {200, 100,
    // 1000, 700}.
    const QRect g = geometry();
    const int left = int(g.x() * ratio);
    const int top = int(g.y() * ratio);
    const Rect suggested{left, top, left + int(g.width() * ratio), top + int(g.height() * ratio)};
    // The DPI sits in both the low and the high 16 bits, so 192 is sent as 0x00C000C0. The
    // rectangle lives on this stack frame: a procedure may read it during the call but must not
    // keep the pointer.
    os_->send(handle_, kDpiChanged, WParam(dpi) | (WParam(dpi) << 16), reinterpret_cast<LParam>(&suggested));
  }

  QtOsLayer* os_;
  WindowHandle handle_;
  int dpi_ = 96;
};

// The keys of a GTK settings file's [Settings] group, read afresh on every
// call. QSettings would keep the file in its cache and trust it while size
// and time stamp look unchanged: a file rewritten at the same size within
// the clock's resolution then still read as before the change.
QMap<QString, QString> gtkSettingsGroup(const QString& path) {
  QMap<QString, QString> keys;
  QFile file(path);
  // A file that cannot be opened gives an empty map, the same as one without the group.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  bool inGroup = false;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      inGroup = line == QLatin1String("[Settings]");
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // The first equals sign splits the line, so a value may contain more of them. A line with
    // nothing before the sign is skipped, and a repeated key keeps its last value.
    if (inGroup && equals > 0) keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
  }
  return keys;
}

}  // namespace

QtOsLayer::QtOsLayer(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) arguments_ << QByteArray(argv[i]);
  // Only the window procedure's quit ends the loop.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &QtOsLayer::settingsChanged);
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &QtOsLayer::settingsChanged);
  watchSettings();
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The bus finds the slot's parameter types by name.
  qRegisterMetaType<QDBusVariant>();
  // The slot is named by text and looked up at run time: after renaming it or changing its
  // parameters this still compiles, but the signal no longer arrives. Without a session bus only
  // the watched files report changes.
  if (bus.isConnected())
    bus.connect(QString(), kPortalPath, kPortalSettings, "SettingChanged", this,
                SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
}

QtOsLayer::~QtOsLayer() {
  // Only windows with a procedure were created here; other widgets are left to their owners. The
  // procedures get no kDestroy on this path.
  for (const Entry& entry : std::as_const(windows_))
    if (entry.procedure && entry.widget) delete entry.widget.data();
}

void QtOsLayer::watchSettings() {
  // The light/dark preference and the user's font folders: a change is sent
  // to every window, as the desktop would announce it. Folders too, since
  // an editor may replace a file or create it.
  QStringList paths;
  for (const QString& file : gtkSettingsFiles()) paths << file << QFileInfo(file).absolutePath();
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  paths << QDir(dataHome).filePath("fonts") << QDir::home().filePath(".fonts");
  const QStringList watched = watcher_.files() + watcher_.directories();
  // Runs again after each change, because the watcher drops a file that was deleted or replaced.
  // Paths that do not exist yet are passed over and tried again then.
  for (const QString& path : std::as_const(paths))
    if (QFileInfo::exists(path) && !watched.contains(path)) watcher_.addPath(path);
}

void QtOsLayer::settingsChanged(const QString& path) {
  // Both the settings files and their folders contain this text, as in
  // .config/gtk-3.0/settings.ini; the other watched paths are font folders.
  if (path.contains("/gtk-"))
    broadcast(kColorizationChanged);
  else
    broadcast(kFontChange);
  watchSettings();
}

QStringList QtOsLayer::gtkSettingsFiles() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::home().filePath(".config");
  return {QDir(config).filePath("gtk-4.0/settings.ini"), QDir(config).filePath("gtk-3.0/settings.ini")};
}

std::optional<quint32> QtOsLayer::readPortalColorScheme() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Only a portal that runs: starting one could hold the window for seconds.
  if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kPortalService)) return {};
  QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings, "Read");
  call << QString(kAppearance) << QString(kColorScheme);
  // Blocks the user-interface thread for at most a second; a timeout or an error reply counts as
  // no answer.
  const QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  bool ok = false;
  const uint scheme = unwrap(reply.arguments().first()).toUInt(&ok);
  if (!ok) return {};
  return scheme;
}

void QtOsLayer::portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
  // The signal is sent for other settings too; those must neither touch the stored scheme nor
  // cause a broadcast.
  if (group != kAppearance || key != kColorScheme) return;
  bool ok = false;
  const uint scheme = unwrap(value.variant()).toUInt(&ok);
  // An unreadable value still fills the outer optional, so appsUseLightTheme does not ask the
  // portal again and goes on to the GTK files.
  portalScheme_ = ok ? std::optional<quint32>(scheme) : std::nullopt;
  broadcast(kColorizationChanged);
}

std::optional<quint32> QtOsLayer::appsUseLightTheme() const {
  // The outer optional says whether the portal was asked, the inner one what it answered. A
  // missing portal is therefore remembered as well, and later changes come in through
  // portalSettingChanged.
  if (!portalScheme_) portalScheme_ = readPortalColorScheme();
  // The numbering is turned round here: scheme 1, dark, gives 0 and scheme 2, light, gives 1.
  // Scheme 0 falls through to the files.
  if (const std::optional<quint32> scheme = *portalScheme_; scheme && (*scheme == 1 || *scheme == 2))
    return *scheme == 1 ? 0u : 1u;
  // No portal, or it has no preference: GTK's own settings.
  for (const QString& file : gtkSettingsFiles()) {
    if (!QFileInfo::exists(file)) continue;
    const QMap<QString, QString> settings = gtkSettingsGroup(file);
    // Within one file this key outranks the theme name, so a value of 0 means light even beside a
    // theme ending in -dark. A file with neither key leaves the decision to the next.
    if (const auto prefer = settings.constFind("gtk-application-prefer-dark-theme"); prefer != settings.constEnd()) {
      const QString v = prefer->toLower();
      return (v == "1" || v == "true") ? 0u : 1u;
    }
    const QString theme = settings.value("gtk-theme-name");
    if (!theme.isEmpty()) return theme.endsWith("-dark", Qt::CaseInsensitive) ? 0u : 1u;
  }
  return std::nullopt;
}

bool QtOsLayer::setDarkTitleBar(WindowHandle window, bool dark) {
  QWidget* widget = widgetOf(window);
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!widget || !x11 || !x11->connection()) return false;
  xcb_connection_t* connection = x11->connection();
  const auto atom = [connection](const char* name) {
    // Waits for the X server's answer. The reply is allocated by xcb and must be freed here; on
    // failure it is null, which free() accepts.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return value;
  };
  const xcb_atom_t variant = atom("_GTK_THEME_VARIANT");
  const xcb_atom_t utf8 = atom("UTF8_STRING");
  if (variant == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return false;
  const char* value = dark ? "dark" : "light";
  // Format 8 means the length counts bytes; the terminating zero is not part of the property.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(widget->winId()), variant, utf8, 8,
                      std::strlen(value), value);
  // xcb buffers requests, so without the flush the change could sit unsent. True means the request
  // went out, not that the window manager acted on it.
  xcb_flush(connection);
  return true;
}

bool QtOsLayer::registerClass(const WindowClass& windowClass) {
  // A second registration under the same name fails and leaves the first procedure in place.
  if (windowClass.name.isEmpty() || !windowClass.procedure || classes_.contains(windowClass.name)) return false;
  classes_.insert(windowClass.name, windowClass.procedure);
  return true;
}

// Windows already open keep working, since each entry holds its own copy of the procedure pointer.
void QtOsLayer::unregisterClass(const QString& name) { classes_.remove(name); }

WindowHandle QtOsLayer::add(QWidget* widget, WindowProcedure procedure) {
  // Handles count up from 1 and are not reused, so a stale handle finds nothing instead of another
  // window, and 0 stays free for "no window".
  const WindowHandle handle = nextHandle_++;
  windows_.insert(handle, Entry{widget, procedure, nullptr});
  return handle;
}

QWidget* QtOsLayer::widgetOf(WindowHandle window) const {
  const auto it = windows_.constFind(window);
  // Null for an unknown handle and also for a widget deleted elsewhere, since the QPointer clears
  // itself.
  return it == windows_.constEnd() ? nullptr : it->widget.data();
}

WindowHandle QtOsLayer::createWindow(const QString& className, const QString& title, Style, const Rect& rect,
                                     void* createParam) {
  const WindowProcedure procedure = classes_.value(className);
  if (!procedure) return 0;
  // The widget needs its handle at construction, before add() assigns it. No other handle may be
  // taken between this line and add(), or the two would differ.
  const WindowHandle handle = nextHandle_;
  auto* widget = new NativeWindow(this, handle);
  add(widget, procedure);
  widget->setWindowTitle(title);
  const auto* screen = reinterpret_cast<QScreen*>(monitorNearest(Point{rect.left, rect.top}));
  widget->setGeometry(toLogical(rect, screen ? screen->devicePixelRatio() : 1.0));
  widget->winId();  // the native window exists from now on, still hidden
  widget->watchScreen();
  const CreateStruct create{createParam};
  // Delivered synchronously, so the procedure can read the struct on this stack. Messages sent
  // earlier in this function find no user data yet.
  send(handle, kNcCreate, 0, reinterpret_cast<LParam>(&create));
  return handle;
}

bool QtOsLayer::destroyWindow(WindowHandle window) {
  const auto it = windows_.constFind(window);
  if (it == windows_.constEnd()) return false;
  send(window, kDestroy);
  // The table is searched afresh, because the procedure may have changed it during kDestroy and
  // made the iterator invalid. Once the entry is out, late events from the widget reach no
  // procedure.
  const Entry entry = windows_.take(window);
  if (entry.procedure && entry.widget) {
    entry.widget->hide();
    entry.widget->deleteLater();
  }
  return true;
}

LResult QtOsLayer::send(WindowHandle window, unsigned message, WParam first, LParam second) {
  const auto it = windows_.constFind(window);
  if (it == windows_.constEnd() || !it->procedure) return 0;
  // The procedure may add or remove windows, so the iterator must not be used after this call.
  return it->procedure(*this, window, message, first, second);
}

void QtOsLayer::broadcast(unsigned message) {
  // Walks a copy of the keys, since a procedure may open or destroy windows. One that has gone
  // meanwhile yields an empty entry and is skipped.
  for (const WindowHandle window : windows_.keys())
    if (windows_.value(window).procedure) send(window, message);
}

LResult QtOsLayer::defaultProcedure(WindowHandle window, unsigned message, WParam, LParam) {
  if (message == kClose) destroyWindow(window);
  return 0;
}

void QtOsLayer::setUserData(WindowHandle window, void* data) {
  if (auto it = windows_.find(window); it != windows_.end()) it->userData = data;
}

void* QtOsLayer::userData(WindowHandle window) const { return windows_.value(window).userData; }

WindowHandle QtOsLayer::handleForWidget(QWidget* widget) {
  if (!widget) return 0;
  // A widget keeps the handle it got first; only an unknown one is added, without a procedure, so
  // it gets no messages and is not deleted by this class.
  for (auto it = windows_.cbegin(); it != windows_.cend(); ++it)
    if (it->widget == widget) return it.key();
  return add(widget, nullptr);
}

void QtOsLayer::setParent(WindowHandle child, WindowHandle parent) {
  QWidget* widget = widgetOf(child);
  if (!widget) return;
  widget->setParent(widgetOf(parent));
  // Qt hides a widget when its parent changes, so it has to be shown again. The parent now also
  // owns it and deletes it along with itself.
  widget->show();
}

void QtOsLayer::moveWindow(WindowHandle window, const Rect& rect, bool repaint) {
  QWidget* widget = widgetOf(window);
  if (!widget) return;
  widget->setGeometry(toLogical(rect, ratioOf(widget)));
  if (repaint) widget->update();
}

// The flags need no handling: setting the geometry neither raises nor activates the widget.
void QtOsLayer::setWindowPos(WindowHandle window, const Rect& rect, unsigned) { moveWindow(window, rect, false); }

void QtOsLayer::setFocus(WindowHandle window) {
  QWidget* widget = widgetOf(window);
  if (!widget) return;
  // The keyboard focus belongs inside the widget: a control within it that
  // has the focus keeps it.
  const QWidget* current = widget->window()->focusWidget();
  // Qt remembers this widget while the window is inactive too, so reactivating the window returns
  // to the control last used.
  if (current && (current == widget || widget->isAncestorOf(current))) return;
  widget->setFocus(Qt::ActiveWindowFocusReason);
}

bool QtOsLayer::showNormal(WindowHandle window) {
  QWidget* widget = widgetOf(window);
  if (!widget) return false;
  const bool wasVisible = widget->isVisible();
  widget->showNormal();
  return wasVisible;
}

Rect QtOsLayer::clientRect(WindowHandle window) const {
  const QWidget* widget = widgetOf(window);
  if (!widget) return {};
  const double ratio = ratioOf(widget);
  // The reverse of toLogical: an 800x600 widget at ratio 2 reports {0, 0, 1600, 1200}.
  return Rect{0, 0, int(widget->width() * ratio), int(widget->height() * ratio)};
}

int QtOsLayer::runMessageLoop() { return QCoreApplication::exec(); }

void QtOsLayer::postQuit(int exitCode) {
  // Queued because exit() has no effect before the loop runs; this way a quit posted early still
  // ends it once it starts.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

MonitorHandle QtOsLayer::monitorNearest(const Point& point) const {
  const QPoint p(point.x, point.y);
  QScreen* nearest = nullptr;
  qint64 best = -1;
  for (QScreen* screen : QGuiApplication::screens()) {
    // Only the size is scaled: a screen of 1920x1080 at ratio 2 covers 3840x2160 from its top-left
    // corner.
    const QRect g(screen->geometry().topLeft(), screen->geometry().size() * screen->devicePixelRatio());
    if (g.contains(p)) return reinterpret_cast<MonitorHandle>(screen);
    // Zero while the point lies within the screen's horizontal span. For columns 0 to 1919 and x =
    // 2000 it is 81. Squared distances are enough for comparing, and on a tie the earlier screen
    // stays.
    const qint64 dx = std::max({g.left() - p.x(), 0, p.x() - g.right()});
    const qint64 dy = std::max({g.top() - p.y(), 0, p.y() - g.bottom()});
    const qint64 distance = dx * dx + dy * dy;
    if (best < 0 || distance < best) {
      best = distance;
      nearest = screen;
    }
  }
  return reinterpret_cast<MonitorHandle>(nearest);
}

int QtOsLayer::monitorDpi(MonitorHandle monitor) const {
  return engine::dpiForMonitor(reinterpret_cast<const QScreen*>(monitor));
}

// Nothing is attached: the result only says whether descriptor 2 is open.
bool QtOsLayer::attachParentConsole() {
  // Started from a terminal (or with its output redirected) the program
  // writes its diagnostics to the standard error it was given.
  return fcntl(STDERR_FILENO, F_GETFD) != -1;
}

bool QtOsLayer::debuggerPresent() const {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return false;
  // Read in one go, since files under /proc report size zero and a loop on atEnd() would stop at
  // once. The number after the ten-character label is the tracer's process id, 0 when there is
  // none.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("TracerPid:")) return line.mid(10).trimmed().toInt() != 0;
  return false;
}

void QtOsLayer::duplicateDescriptor(int from, int to) {
  // dup2 closes the target first if it was open, then makes it refer to the same file as the
  // source.
  if (from != to) dup2(from, to);
}

}  // namespace host::os
