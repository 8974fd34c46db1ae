// Starts a program under its own X server (Xvfb) and looks at its windows
// over X11 as a desktop would: finds them by title, reads their geometry and
// properties, and asks them to close (WM_DELETE_WINDOW).
//
// The server and the program are this process's own children and end with
// the session, and with this process even when it is killed (each gets
// SIGKILL when its parent dies), so no X server outlives its test.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace e2e {

class X11Session {
 public:
  X11Session();
  ~X11Session();
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  // Starts `program` with `arguments` under a new X server; the environment
  // is the test's without its Qt platform, plus `extra`. False (with the
  // reason in errorOutput()) when the server or the program did not start.
  bool start(const QString& program, const QStringList& arguments, const QProcessEnvironment& extra = {});
  // Waits for the program to end: its exit code, or -1 on a time-out or a crash.
  int waitForExit(int timeoutMs = 60000);
  // The program's standard error so far (the server's when it failed to start).
  QByteArray errorOutput();
  // The program's standard output so far.
  QByteArray standardOutput();

  // Connects to the session's X server.
  bool connect();

  qint64 serverPid() const { return server_ ? server_->processId() : 0; }
  qint64 programPid() const { return program_ ? program_->processId() : 0; }
  // The first mapped top-level window with this exact title, waiting for it; 0 when none came.
  uint32_t waitForWindow(const QString& title, int timeoutMs = 60000);
  QRect geometry(uint32_t window);
  QByteArray property(uint32_t window, const char* name);
  // Sends WM_DELETE_WINDOW, as a window manager does when the user closes the window.
  void requestClose(uint32_t window);

 private:
  uint32_t atom(const char* name);
  uint32_t findWindow(const QString& title);

  bool startServer();

  std::unique_ptr<QProcess> server_;
  std::unique_ptr<QProcess> program_;
  QString display_;   // ":<number>"
  QString authFile_;  // the server's cookie, for the program
  QByteArray cookie_;
  QByteArray stderr_;
  QByteArray stdout_;
  xcb_connection_t* connection_ = nullptr;
  uint32_t root_ = 0;
};

// Runs the cases of this test program that match `filter` (disabled ones
// too) under a new X server on its own window system: their exit code
// (-1 when they did not start or end), their output in `output`.
int runCasesUnderX(const QString& filter, std::string* output);

// Sends WM_DELETE_WINDOW to `window` over `connection`, as a window manager does.
void requestClose(xcb_connection_t* connection, uint32_t window);

// A copy of the program's folder in a temporary place, with `app` (a path,
// or empty for none) as data/libapp.so.
QString copyBundle(const QString& bundle, const QString& app);

}  // namespace e2e
