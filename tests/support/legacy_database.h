// Database files as earlier releases of the program, or other programs, left
// them: for tests of the restore and the upgrades.
#pragma once

#include <QString>

namespace zptest {

// A SQLite file built from `sql`, then stamped with `version` as its
// user_version. Failures are test failures.
void makeDatabase(const QString& file, const QString& sql, int version);

// The schema a release of version 15 left behind, with a few rows: the
// administrator (password "597"), the client "Cliente quince", the concept
// "Honorarios", the currency PYG and one invoice of 150000.
QString version15Script();

}  // namespace zptest
