// The end of the program's background work, before the application object
// goes (at the end of the program, and between test cases).
//
// A continuation of database or worker-thread work waits as an event queued
// for the application object, or for the relay thread (utils/ui_future.h).
// Destroying the application object with such events queued destroys their
// promises, whose own continuations then run against an object already gone
// (Qt asserts on that in a debug build). finishPendingWork runs every queued
// database operation, closes the files and stops the database thread, waits
// for the worker threads and the relay's steps, and delivers every queued
// event, round after round, until a round finds nothing left: each
// continuation has run or, its receiver gone, been cancelled.
//
// Call from the user-interface thread, outside any handler of such work.
#pragma once

namespace ui {

void finishPendingWork();

}  // namespace ui
