// pelvar: opens the main window, starts the engine with the application
// library from data/ and runs until the window is closed.
#include <QApplication>

#include "engine/platform.h"
#include "engine/view_controller.h"
#include "host_main.h"
#include "os/qt_os_layer.h"

int main(int argc, char** argv) {
  // The font configuration loads on a worker thread meanwhile: the toolkit
  // and the window take longer to be ready than it does.
  engine::startFontSystem();
  // So does the application library, from the project's folder.
  engine::preloadApplicationLibrary(QString::fromLatin1(host::kProjectFolder));
  // Every argument after the program name belongs to the application: Qt
  // sees only the program name, so it takes none of them for itself.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  QCoreApplication::setApplicationVersion("1.0.1+3");
  const engine::PaintWorkers paintWorkers;
  host::os::QtOsLayer os(argc, argv);
  return host::RunHost(os);
}
