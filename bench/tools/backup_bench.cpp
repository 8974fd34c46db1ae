// The backup of a 200 MB database (the checkpoint and the copy of the file as
// one job on the database thread, then the copy put under the target's name)
// against `cp` of the same file, both into a folder of the same file system
// as the database (the documents folder beside the data folder). Across file
// systems the copy is written a second time, beside the target: set
// ZP_BACKUP_TARGET_DIR to a folder on another file system to time that.
//
//   build/bench/tools/bench_tools_backup [rounds]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "bench.h"
#include "database_helper.h"

namespace {

constexpr qint64 kTargetBytes = 200LL * 1024 * 1024;

// Clients with long addresses until the file holds 200 MB.
void fill(DatabaseHelper& h, const QString& path) {
  h.run([](db::Executor& ex) {
     ex.transaction([](db::Executor& t) {
       t.execute(
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 620000) "
           "INSERT INTO clients (nombreap, nrodocumento, direccion, ciudad, telefono, email) "
           "SELECT 'Cliente ' || i, i, hex(randomblob(120)), 'Asunción', '0981 ' || i, 'c' || i || '@x' FROM "
           "n");
     });
   }).waitForFinished();
  if (QFileInfo(path).size() < kTargetBytes * 9 / 10)
    zpbench::fail("the database holds %lld bytes, not about 200 MB", QFileInfo(path).size());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = zpbench::rounds(argc, argv);
  QTemporaryDir dir;
  if (!dir.isValid()) zpbench::fail("no temporary folder");
  const QString path = QDir(dir.path()).filePath("zeruze.db");
  const QString targets = qEnvironmentVariable("ZP_BACKUP_TARGET_DIR", dir.path());
  const QString ourTarget = QDir(targets).filePath("miback_ours.db");
  const QString cpTarget = QDir(targets).filePath("miback_cp.db");
  DatabaseHelper& h = DatabaseHelper::instance();
  h.initDb(path).waitForFinished();
  fill(h, path);
  const qint64 size = QFileInfo(path).size();
  fprintf(stderr, "database of %.1f MB\n", double(size) / 1048576.0);

  const auto ours = [&] {
    QFile::remove(ourTarget);
    return zpbench::timeMs([&] {
      h.takeBackupSnapshot().waitForFinished();
      const QString written = h.writeBackupFile(ourTarget).result();
      if (QFileInfo(written).size() != size)
        zpbench::fail("the backup holds %lld bytes", QFileInfo(written).size());
    });
  };
  const auto baseline = [&] {
    QFile::remove(cpTarget);
    return zpbench::timeMs([&] {
      if (QProcess::execute("cp", {path, cpTarget}) != 0) zpbench::fail("cp failed");
    });
  };
  const zpbench::Comparison c = zpbench::compare(rounds, ours, baseline);
  zpbench::ratio("tools.backup", c, 1.50);
  zpbench::resetPeakRss();
  ours();
  zpbench::memory("tools.backup", zpbench::peakRssMiB());
  QFile::remove(ourTarget);
  QFile::remove(cpTarget);
  return 0;
}
