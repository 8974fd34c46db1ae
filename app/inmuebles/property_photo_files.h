// The copies of chosen photographs in the photo folder
// (DatabaseHelper::propertyImagesFolder()).
//
// A copy is named prefix + "_" + the microseconds since the epoch + the
// chosen file's extension with its point (".jpg" when it has none):
// "prop_12_1718000000000000.png" for a property that is saved,
// "temp_prop_1718000000000000.jpg" for a new one. A copy never replaces a
// file: a name that is taken moves on to the next microsecond.
//
// PhotoCopies makes the copies off the interface thread and keeps track of
// those of a new property, so that a form closed without saving deletes them
// all, also those still being made. Its methods may be called from any thread.
#pragma once

#include <QFuture>
#include <QMutex>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace photo_files {

// "prop_<idIn>" for a saved property, "temp_prop" for a new one.
QString prefixFor(const std::optional<qint64>& idIn);
// The extension of a chosen file with its point; ".jpg" when it has none.
QString extensionOf(const QString& sourcePath);
QString copyName(const QString& prefix, qint64 micros, const QString& sourcePath);

// Copies `sourcePath` (a readable regular file) into `folder`, created with
// its parents when missing, and returns the copy's full path. Throws
// std::runtime_error with the reason when it cannot.
QString persist(const QString& sourcePath, const QString& folder, const QString& prefix);

// A chosen entry of the file chooser as a local path: a "file:" address
// becomes its path, a plain path stays; an address of any other scheme
// ("content:", "http:") gives an empty text.
QString localPathOf(const QString& entry);

}  // namespace photo_files

class PhotoCopies {
 public:
  PhotoCopies();

  // Copies the file into the photo folder under `prefix` on a worker thread.
  // A `pending` copy belongs to a new property: it is deleted by dropPending(),
  // even when it ends after that call (its future then fails).
  QFuture<QString> copy(const QString& sourcePath, const QString& prefix, bool pending);

  // Deletes one pending copy (its photograph was removed before the save).
  void forget(const QString& path);
  // The pending copies are now the property's: nothing deletes them.
  void keepPending();
  // Deletes every pending copy, and every one that ends later.
  void dropPending();

 private:
  struct State {
    QMutex mutex;
    QSet<QString> pending;
    bool dropped = false;
  };
  std::shared_ptr<State> state_;
};
