#include "engine/view_controller.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  engine::Project project;
  for (int i = 1; i < argc; ++i) project.entryArguments << QString::fromLocal8Bit(argv[i]);
  engine::ViewController controller(1280, 720, project);
  if (!controller.hasEngine() || !controller.view()) return 1;
  QWidget* view = controller.view();
  view->setWindowTitle("pelvar");
  view->setGeometry(10, 10, 1280, 720);
  view->show();
  return application.exec();
}
