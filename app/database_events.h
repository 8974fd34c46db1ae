// What the data store announces to the screens.
//
// Usage:
//   connect(DatabaseHelper::events(), &DatabaseEvents::databaseReplaced, this, &HomePage::reloadViews);
//
// The object lives on the user-interface thread; its signals arrive there
// (queued from the thread that emits them).
#pragma once

#include <QObject>

class DatabaseEvents : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 signals:
  // A restore replaced the database file: rows loaded before are of the former file.
  void databaseReplaced();
};
