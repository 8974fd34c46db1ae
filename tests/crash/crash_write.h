// The crash test's writes: every write of the program that spans several rows
// is saved over and over by a child process that is killed with SIGKILL at
// random moments; after each kill the file must pass PRAGMA integrity_check,
// every unit the child saw reported saved must be there whole, and none may be
// there in part.
//
// A new write joins in a file of its own in this folder (no other edit):
//
//   #include "crash_write.h"
//
//   ZP_CRASH_WRITE(instalmentPlan) {
//     crashtest::Write w;
//     // In the child: save unit `unit` through the program's own operation and
//     // return once it is reported saved; throw (or let the future throw) on failure.
//     w.save = [](qint64 unit) {
//       crashtest::wait(DatabaseHelper::instance().insertBatchCuotas(plan(unit)));
//     };
//     // In the parent, on the file after the kill: how much of the unit is there.
//     w.check = [](db::Executor& ex, qint64 unit) {
//       return crashtest::stateOfCount(ex.firstInt("SELECT COUNT(*) FROM opecuotas WHERE codigoCon = ?",
//                                                  {unit}).value_or(0), 12);
//     };
//     return w;
//   }
//
// Unit numbers are unique across the whole run, so a unit's rows can carry its
// number (as a key, a description "crash-<unit>", an amount) and be found again.
// `save` may prepare rows of its own first with single-row writes; `check`
// then judges only the multi-row write under test (a unit whose preparation
// was cut short is Absent). A write that needs files keeps them below
// crashtest::folder().
#pragma once

#include <QFuture>
#include <QString>
#include <functional>

#include "database_helper.h"

namespace crashtest {

enum class UnitState { Absent, Whole, Partial };

struct Write {
  std::function<void(qint64 unit)> save;
  std::function<UnitState(db::Executor& ex, qint64 unit)> check;
};

// Registers a write under its name; used by ZP_CRASH_WRITE.
bool registerWrite(const char* name, Write (*make)());

// The run's folder: the database file "zeruze.db" and the child's logs lie
// here; a write may keep files of its own below it.
QString folder();

// Waits for the future (in the child, outside any event loop) and rethrows
// its failure.
template <typename T>
T wait(QFuture<T> future) {
  future.waitForFinished();
  if constexpr (!std::is_void_v<T>) return future.result();
}

// Absent for 0 rows, Whole for `whole` rows, Partial otherwise.
inline UnitState stateOfCount(qint64 found, qint64 whole) {
  if (found == 0) return UnitState::Absent;
  return found == whole ? UnitState::Whole : UnitState::Partial;
}

}  // namespace crashtest

#define ZP_CRASH_WRITE(name)                                     \
  static crashtest::Write zpCrashWrite_##name();                 \
  [[maybe_unused]] static const bool zpCrashWriteJoined_##name = \
      crashtest::registerWrite(#name, &zpCrashWrite_##name);     \
  static crashtest::Write zpCrashWrite_##name()
