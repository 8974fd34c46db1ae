#include "x11_session.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <xcb/xcb.h>

namespace e2e {

X11Session::X11Session() = default;

X11Session::~X11Session() {
  if (connection_) xcb_disconnect(connection_);
  if (process_ && process_->state() != QProcess::NotRunning) {
    // The whole group: xvfb-run, the X server and the program.
    ::kill(-static_cast<pid_t>(process_->processId()), SIGKILL);
    process_->waitForFinished(10000);
  }
}

bool X11Session::start(const QString& program, const QStringList& arguments, const QProcessEnvironment& extra) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");  // the real window system: xcb
  // Not the user's session bus: its desktop portal would set the theme.
  env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zeloprax-test-bus");
  env.insert(extra);
  infoFile_ = QDir(zptest::makeTempDir("x11")).filePath("display");
  // The server's display and cookie file, for this test to connect to.
  // The program's own exit status goes to "<file>.status": xvfb-run's exit
  // code is its own when it fails to clean up after the server.
  const QString script =
      R"(printf '%s\n%s\n' "$DISPLAY" "$XAUTHORITY" > "$0.part" && mv "$0.part" "$0"; "$@"; s=$?; )"
      R"(echo $s > "$0.status.part" && mv "$0.status.part" "$0.status"; exit $s)";
  for (int attempt = 0; attempt < 3; ++attempt) {
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(env);
    process_->setChildProcessModifier([] { ::setpgid(0, 0); });
    const int first = 100 + int(QRandomGenerator::global()->bounded(800));
    QStringList args{"-a", "-n", QString::number(first), "-s", "-screen 0 1920x1080x24 -nolisten tcp",
                     "bash", "-c", script, infoFile_, program};
    process_->start("xvfb-run", args + arguments);
    if (!process_->waitForStarted(30000)) return false;
    // Two servers may pick the same display at once; the loser fails at once.
    const bool up = zptest::waitUntil(
        [&] { return QFile::exists(infoFile_) || process_->state() == QProcess::NotRunning; }, 60000);
    if (up && QFile::exists(infoFile_)) return true;
    process_->waitForFinished(10000);
    stderr_ = process_->readAllStandardError();
    if (!stderr_.contains("Xvfb failed to start")) return false;
  }
  return false;
}

int X11Session::waitForExit(int timeoutMs) {
  if (!process_) return -1;
  const bool done = zptest::waitUntil([&] { return process_->state() == QProcess::NotRunning; }, timeoutMs);
  stderr_ += process_->readAllStandardError();
  if (!done) return -1;
  QFile status(infoFile_ + ".status");
  if (status.open(QIODevice::ReadOnly)) return status.readAll().trimmed().toInt();
  return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

bool X11Session::connect(int timeoutMs) {
  if (!zptest::waitUntil([&] { return QFile::exists(infoFile_); }, timeoutMs)) return false;
  QFile info(infoFile_);
  if (!info.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> lines = info.readAll().split('\n');
  if (lines.size() < 2) return false;
  qputenv("XAUTHORITY", lines[1]);
  int screenNumber = 0;
  connection_ = xcb_connect(lines[0].constData(), &screenNumber);
  if (xcb_connection_has_error(connection_)) return false;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  root_ = it.data->root;
  return true;
}

uint32_t X11Session::atom(const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
  const uint32_t value = reply ? reply->atom : 0;
  free(reply);
  return value;
}

QByteArray X11Session::property(uint32_t window, const char* name) {
  const uint32_t a = name == QByteArray("WM_NAME") ? uint32_t(XCB_ATOM_WM_NAME) : atom(name);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, a, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
  QByteArray value;
  if (reply) {
    value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    free(reply);
  }
  return value;
}

uint32_t X11Session::findWindow(const QString& title) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
  if (!tree) return 0;
  uint32_t found = 0;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
    const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (mapped && QString::fromUtf8(property(children[i], "_NET_WM_NAME")) == title) found = children[i];
  }
  free(tree);
  return found;
}

uint32_t X11Session::waitForWindow(const QString& title, int timeoutMs) {
  uint32_t window = 0;
  zptest::waitUntil([&] { return (window = findWindow(title)) != 0; }, timeoutMs);
  return window;
}

QRect X11Session::geometry(uint32_t window) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
  if (!g) return {};
  xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
  const QRect rect(t ? t->dst_x : g->x, t ? t->dst_y : g->y, g->width, g->height);
  free(t);
  free(g);
  return rect;
}

void X11Session::requestClose(uint32_t window) {
  xcb_client_message_event_t event;
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom("WM_PROTOCOLS");
  event.data.data32[0] = atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  xcb_flush(connection_);
}

QString copyBundle(const QString& bundle, const QString& app) {
  const QString target = zptest::makeTempDir("bundle");
  const QDir source(bundle);
  for (const QString& name : source.entryList(QDir::Files)) {
    const QString to = QDir(target).filePath(name);
    QFile::copy(source.filePath(name), to);
    QFile::setPermissions(to, QFile::permissions(source.filePath(name)));
  }
  QDir(target).mkpath("data");
  if (!app.isEmpty()) QFile::copy(app, QDir(target).filePath("data/libapp.so"));
  return target;
}

}  // namespace e2e
