// The host program's start-up: console, arguments, the engine project and
// the main window, then the message loop until the window closes.
#pragma once

#include "os/os_layer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace host {

inline constexpr char kWindowTitle[] = "pelvar";
inline constexpr os::Point kWindowOrigin{10, 10};
inline constexpr os::Size kWindowSize{1280, 720};
inline constexpr char kProjectFolder[] = "data";

// Runs the program on `os`: 0 after the window was closed, 1 when the
// window or the engine could not be created.
int RunHost(os::OsLayer& os);

// Opens a console of its own for diagnostics, where the system can.
void OpenDebugConsole(os::OsLayer& os);

// The arguments after the program name, as UTF-8 texts in order.
QStringList CollectArguments(const os::OsLayer& os);

// The text of an argument; empty when it is no valid UTF-8.
QString ToUtf8(const QByteArray& argument);

}  // namespace host
