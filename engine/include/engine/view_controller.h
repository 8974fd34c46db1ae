// Starts the engine for a project: loads the application library from the
// project's folder, runs its entry routine and holds the view it draws in.
// Call from the user-interface thread only.
#pragma once

#include "engine/app_entry.h"

#include <QLibrary>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace engine {

struct Project {
  QString assetsFolder = "data";  // relative to the program's own folder
  QStringList entryArguments;
};

class ViewController : public AppHost {
 public:
  ViewController(int width, int height, const Project& project);
  ~ViewController() override;

  bool hasEngine() const { return loaded_; }
  QWidget* view() const { return view_.data(); }
  QString loadError() const { return error_; }

  QStringList entryArguments() const override { return project_.entryArguments; }
  void setRootWidget(QWidget* root) override;

 private:
  Project project_;
  QLibrary library_;
  QPointer<QWidget> view_;
  bool loaded_ = false;
  QString error_;
};

}  // namespace engine
