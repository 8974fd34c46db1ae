/*
 * Starts a private Xvfb server, runs one program on it and joins as a second X client, so that
 * tests can find the program's windows, read them and ask them to close. start() comes first, and
 * connect() must succeed before any call that looks at windows, since those use the connection
 * unchecked; exit code and output need no connection. One random cookie admits everybody: server
 * and program read it from the authority file, connect() hands it over directly. runCasesUnderX()
 * runs the test binary itself in such a session.
 */
#include "x11_session.h"

#include <sys/prctl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "support/test_support.h"

namespace e2e {

namespace {

// Goes out without its terminating null: connect() passes sizeof minus one, and the conversion to
// QByteArray stops before it.
const char kCookieName[] = "MIT-MAGIC-COOKIE-1";

// An X authority file with one entry for any host: the cookie for `display`
// (the server reads every entry's cookie, whatever display it names).
bool writeAuthority(const QString& path, const QByteArray& display, const QByteArray& cookie) {
  QByteArray out;
  // Each field is a two-byte length, high byte first, then the bytes: the 18 characters of the
  // cookie name are preceded by 0x00 0x12.
  const auto field = [&](const QByteArray& value) {
    out.append(char(value.size() >> 8)).append(char(value.size() & 0xff)).append(value);
  };
  out.append(char(0xff)).append(char(0xff));  // FamilyWild
  // The format fixes the order: address, display number, protocol name, cookie. The address stays
  // empty because the wild family matches any host.
  field({});
  field(display);
  field(kCookieName);
  field(cookie);
  // The file appears under its name only on commit, so the second write from startServer()
  // replaces the first one whole.
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit();
}

// Run in each child between fork and exec: it gets SIGKILL when this process
// dies, however it dies (and ends at once if that has already happened).
void dieWithParent(QProcess& process) {
  // Taken before the fork. If the parent dies before prctl takes effect, no signal will come, but
  // the child then has another parent and the comparison notices it.
  const pid_t parent = ::getpid();
  process.setChildProcessModifier([parent] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // _exit skips the exit handlers and buffered output that the fork copied from the parent.
    if (::getppid() != parent) ::_exit(127);
  });
}

uint32_t internAtom(xcb_connection_t* connection, const char* name) {
  // The 0 lets the server create an unknown atom, so a zero result means that the request failed,
  // not that the name is new.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const uint32_t value = reply ? reply->atom : 0;
  free(reply);
  return value;
}

// Asks the process to end, then makes it.
void end(QProcess* process) {
  if (!process || process->state() == QProcess::NotRunning) return;
  process->terminate();
  if (!process->waitForFinished(10000)) {
    process->kill();
    // No time limit is needed here, since a process cannot ignore SIGKILL.
    process->waitForFinished(-1);
  }
}

}  // namespace

X11Session::X11Session() = default;

X11Session::~X11Session() {
  // Also needed after a failed connect(), which keeps the connection object xcb returned. The
  // program ends before the server, so that it does not lose its display while closing.
  if (connection_) xcb_disconnect(connection_);
  end(program_.get());
  end(server_.get());  // on SIGTERM the server also removes its lock and socket
}

bool X11Session::startServer() {
  const QDir dir(zptest::makeTempDir("x11"));
  authFile_ = dir.filePath("Xauthority");
  cookie_.resize(16);
  // Counts 32-bit words, not bytes: 4 words fill the 16 bytes above, so the two numbers change
  // together.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(cookie_.data()), 4);
  // The display is not known yet, but the server needs the file when it starts.
  if (!writeAuthority(authFile_, {}, cookie_)) {
    stderr_ = "cannot write " + authFile_.toUtf8();
    return false;
  }
  server_ = std::make_unique<QProcess>();
  dieWithParent(*server_);
  const QString log = dir.filePath("Xvfb.log");  // a file: an unread pipe could fill and stop the server
  server_->setStandardErrorFile(log);
  // The server takes a free display itself and writes its number to standard
  // output once it accepts connections: no display is guessed or raced for.
  server_->start("Xvfb",
                 {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-auth", authFile_});
  if (!server_->waitForStarted(60000)) {
    stderr_ = "Xvfb did not start: " + server_->errorString().toUtf8();
    return false;
  }
  QByteArray number;
  QDeadlineTimer deadline(120000);
  // The number may arrive in pieces, so only the newline marks it complete. Waiting in slices of a
  // second lets the loop notice a server that has exited or a passed deadline.
  while (!number.contains('\n') && server_->state() == QProcess::Running && !deadline.hasExpired()) {
    server_->waitForReadyRead(1000);
    number += server_->readAllStandardOutput();
  }
  if (!number.contains('\n')) {
    QFile messages(log);
    messages.open(QIODevice::ReadOnly);
    stderr_ = "Xvfb gave no display: " + messages.readAll();
    return false;
  }
  // An output of "99\n" becomes the display ":99".
  display_ = ":" + QString::fromLatin1(number.trimmed());
  // Now with the display's number, for the clients' look-up.
  return writeAuthority(authFile_, number.trimmed(), cookie_);
}

bool X11Session::start(const QString& program, const QStringList& arguments,
                       const QProcessEnvironment& extra) {
  if (!startServer()) return false;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");  // the real window system: xcb
  // Not the user's session bus: its desktop portal would set the theme.
  env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zeloprax-test-bus");
  env.insert("DISPLAY", display_);
  env.insert("XAUTHORITY", authFile_);
  // Inserted last, so the caller's values win: runCasesUnderX() sets QT_QPA_PLATFORM again this
  // way after its removal above.
  env.insert(extra);
  program_ = std::make_unique<QProcess>();
  program_->setProcessEnvironment(env);
  dieWithParent(*program_);
  program_->start(program, arguments);
  if (!program_->waitForStarted(60000)) {
    stderr_ = program.toUtf8() + " did not start: " + program_->errorString().toUtf8();
    return false;
  }
  return true;
}

QByteArray X11Session::errorOutput() {
  // Each read takes only what is new, so it is added to the earlier output; after a failed start
  // the buffer holds the reason instead.
  if (program_) stderr_ += program_->readAllStandardError();
  return stderr_;
}

QByteArray X11Session::standardOutput() {
  if (program_) stdout_ += program_->readAllStandardOutput();
  return stdout_;
}

int X11Session::waitForExit(int timeoutMs) {
  if (!program_) return -1;
  const bool done = zptest::waitUntil([&] { return program_->state() == QProcess::NotRunning; }, timeoutMs);
  // A program that never started, still runs or was killed by a signal gives -1, which no normal
  // exit code can be.
  if (!done || program_->exitStatus() != QProcess::NormalExit) return -1;
  return program_->exitCode();
}

bool X11Session::connect() {
  if (display_.isEmpty()) return false;
  xcb_auth_info_t auth{int(sizeof kCookieName - 1), const_cast<char*>(kCookieName), int(cookie_.size()),
                       cookie_.data()};
  int screenNumber = 0;
  // The cookie is passed directly because XAUTHORITY is set only in the program's environment, not
  // in this process.
  connection_ = xcb_connect_to_display_with_auth_info(display_.toLatin1().constData(), &auth, &screenNumber);
  if (xcb_connection_has_error(connection_)) return false;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // Steps to the screen the display name selects; ":99" names none, so the number is 0 and the
  // first screen is used.
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  root_ = it.data->root;
  return true;
}

uint32_t X11Session::atom(const char* name) { return internAtom(connection_, name); }

QByteArray X11Session::property(uint32_t window, const char* name) {
  // The QByteArray makes this compare text instead of pointers. WM_NAME has a predefined atom and
  // needs no request to the server.
  const uint32_t a = name == QByteArray("WM_NAME") ? uint32_t(XCB_ATOM_WM_NAME) : atom(name);
  // The length limit counts 32-bit units, so at most 4096 bytes come back. A property that is not
  // set gives an empty value.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, a, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
  QByteArray value;
  if (reply) {
    value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                       xcb_get_property_value_length(reply));
    free(reply);
  }
  return value;
}

uint32_t X11Session::findWindow(const QString& title) {
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
  if (!tree) return 0;
  uint32_t found = 0;
  // Only direct children of the root are searched, which is enough while no window manager puts
  // program windows inside frames.
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
    // A window may vanish after the tree was read; its reply is then null and it is skipped.
    const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (mapped && QString::fromUtf8(property(children[i], "_NET_WM_NAME")) == title) found = children[i];
  }
  free(tree);
  return found;
}

uint32_t X11Session::waitForWindow(const QString& title, int timeoutMs) {
  uint32_t window = 0;
  // The lambda stores each result, so after a timeout the window is still 0.
  zptest::waitUntil([&] { return (window = findWindow(title)) != 0; }, timeoutMs);
  return window;
}

QRect X11Session::geometry(uint32_t window) {
  xcb_get_geometry_reply_t* g =
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
  if (!g) return {};
  // The plain geometry is relative to the parent window; translating the window's own 0,0 gives
  // its place on the screen.
  xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
  const QRect rect(t ? t->dst_x : g->x, t ? t->dst_y : g->y, g->width, g->height);
  free(t);
  free(g);
  return rect;
}

void X11Session::requestClose(uint32_t window) { e2e::requestClose(connection_, window); }

int runCasesUnderX(const QString& filter, std::string* output) {
  X11Session session;
  QProcessEnvironment env;
  env.insert("QT_QPA_PLATFORM", "xcb");
  const bool started = session.start(QCoreApplication::applicationFilePath(),
                                     {"--gtest_also_run_disabled_tests", "--gtest_filter=" + filter}, env);
  // If the start failed, the output holds the session's own message.
  const int code = started ? session.waitForExit() : -1;
  *output = (session.standardOutput() + session.errorOutput()).toStdString();
  return code;
}

void requestClose(xcb_connection_t* connection, uint32_t window) {
  xcb_client_message_event_t event;
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = internAtom(connection, "WM_PROTOCOLS");
  event.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers the event to the client that created the window.
  // It is a request the program handles itself, not a kill.
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  // xcb buffers requests, and no reply is awaited here that would send them.
  xcb_flush(connection);
}

QString copyBundle(const QString& bundle, const QString& app) {
  const QString target = zptest::makeTempDir("bundle");
  const QDir source(bundle);
  // Lists top-level files only, so the source's data folder and the library in it are not carried
  // over.
  for (const QString& name : source.entryList(QDir::Files)) {
    const QString to = QDir(target).filePath(name);
    QFile::copy(source.filePath(name), to);
    // The program's copy must stay executable, or start() could not launch it.
    QFile::setPermissions(to, QFile::permissions(source.filePath(name)));
  }
  QDir(target).mkpath("data");
  // With an empty path the data folder exists but holds no library.
  if (!app.isEmpty()) QFile::copy(app, QDir(target).filePath("data/libapp.so"));
  return target;
}

}  // namespace e2e
