// Where the stand-in application libraries lie, and how to reach the root
// widget the stand-in application puts in the engine's view.
#pragma once

#include "engine/view_controller.h"

#include <QDir>
#include <QString>
#include <QWidget>

namespace hosttest {

inline QString fixtureFolder(const char* name) { return QDir(ZP_FIXTURES_DIR).filePath(name); }

inline engine::Project fixtureProject(const char* name = "app", const QStringList& arguments = {}) {
  engine::Project project;
  project.assetsFolder = fixtureFolder(name);
  project.entryArguments = arguments;
  return project;
}

inline QWidget* fixtureRoot(const engine::ViewController* controller) {
  return controller && controller->view() ? controller->view()->findChild<QWidget*>("fixtureRoot") : nullptr;
}

}  // namespace hosttest
