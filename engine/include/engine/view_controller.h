// Starts the engine for a project: loads the application library from the
// project's folder, runs its entry routine and holds the view it draws in.
// Call from the user-interface thread only.
#pragma once

#include "engine/app_entry.h"
#include "engine/engine.h"

#include <QLibrary>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace engine {

struct Project {
  QString assetsFolder = "data";  // relative to the program's own folder (or absolute)
  QStringList entryArguments;
};

// The application library is looked up in the project's folder under this name.
inline constexpr char kAppLibraryName[] = "libapp.so";

// Starts loading the application library of a project whose assets folder is
// `assetsFolder` on a worker thread, while the toolkit starts: the
// ViewController made later finds it in memory. The program calls it once,
// first thing, before the toolkit exists; without it the controller loads the
// library itself, with the same outcome.
void preloadApplicationLibrary(const QString& assetsFolder);

class ViewController : public AppHost {
 public:
  // Loads the application library; its entry routine runs once control
  // returns to the event loop, so that services registered right after
  // construction are there for it.
  ViewController(int width, int height, const Project& project);
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  bool hasEngine() const { return loaded_; }
  // The engine; null when the application library could not be loaded.
  Engine* engine() const { return loaded_ ? engine_.get() : nullptr; }
  QWidget* view() const { return view_.data(); }
  QString loadError() const { return error_; }
  // Whether the application's entry routine has run.
  bool entryRan() const { return entryRan_; }

  // Draws a frame of the view soon, even when nothing changed.
  void forceRedraw();
  // Offers a top-level window message to the engine first.
  std::optional<qintptr> handleTopLevelWindowProc(unsigned message, quintptr first, qintptr second);

  QStringList entryArguments() const override { return project_.entryArguments; }
  void setRootWidget(QWidget* root) override;

 private:
  void runEntry();
  void drawFrame();

  Project project_;
  QLibrary library_;
  QPointer<QWidget> view_;
  std::unique_ptr<Engine> engine_;
  ZpAppEntryFunction entry_ = nullptr;
  bool loaded_ = false;
  bool entryRan_ = false;
  bool framePending_ = false;
  QString error_;
};

}  // namespace engine
