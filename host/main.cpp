// pelvar: opens the main window, starts the engine with the application
// library from data/ and runs until the window is closed.
#include "host_main.h"
#include "os/qt_os_layer.h"

#include <QApplication>

int main(int argc, char** argv) {
  // Every argument after the program name belongs to the application: Qt
  // sees only the program name, so it takes none of them for itself.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  QCoreApplication::setApplicationVersion("1.0.1+3");
  host::os::QtOsLayer os(argc, argv);
  return host::RunHost(os);
}
