// Times opening the database file: a new file (creation with its seeds and
// the self-repair) and an existing version-22 file (self-repair only).
//
//   build/bench/data_store/bench_data_store_open [rounds] [folder]
//
// The files go to the given folder (kept) or to a temporary one (removed).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "database_helper.h"

namespace {

double openMs(const QString& path) {
  QElapsedTimer timer;
  timer.start();
  db::Database database = db::Database::open(path, DatabaseHelper::openOptions()).result();
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  database.close().waitForFinished();
  return ms;
}

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  std::printf("%-28s rounds %3zu  min %8.2f ms  median %8.2f ms  mean %8.2f ms  max %8.2f ms\n", what, ms.size(),
              ms.front(), ms[ms.size() / 2], sum / double(ms.size()), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int rounds = std::max(1, args.value(1, "20").toInt());
  QTemporaryDir temporary;
  const QString folder = args.size() > 2 ? args[2] : temporary.path();
  QDir().mkpath(folder);

  std::vector<double> created, existing;
  for (int i = 0; i < rounds; ++i) {
    const QString path = QDir(folder).filePath(QString("zeruze-%1.db").arg(i));
    QFile::remove(path);
    created.push_back(openMs(path));
    existing.push_back(openMs(path));
  }
  report("open new file", created);
  report("open existing version 22", existing);
  return 0;
}
