// The copy a backup saves (a checkpoint and the copy as one job) and the
// writing of the backup file (never over the live database, never half a file).
#include <sqlite3.h>

#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <iostream>

#include "queries_fixture.h"

namespace {

// Checks the two steps of a backup on a real database file: takeBackupSnapshot() leaves a copy
// beside the database, and writeBackupFile() puts that copy at the target. A write uses up the
// snapshot whether it succeeds, fails or is refused, so the tests take a new one before each
// write. Results are judged from outside the helper, as raw bytes with readAll() and as rows with
// clientNamesIn(). Both return an empty result for a file they cannot open.
QByteArray readAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The client names in a database file, read with a connection of its own.
QStringList clientNamesIn(const QString& file) {
  QStringList out;
  sqlite3* handle = nullptr;
  // Opened read-only, so a missing file makes the open fail and is not created by the check.
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT nombreap FROM clients ORDER BY id", -1, &stmt, nullptr) ==
        SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // When the statement could not be prepared the pointer is still null, which SQLite accepts
    // here.
    sqlite3_finalize(stmt);
  }
  // Runs after a failed open too, because SQLite can hand out a handle even then and it has to be
  // released.
  sqlite3_close(handle);
  return out;
}

class BackupTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    // A folder apart from the database's own, so its listing shows only what the tests and the
    // backup put there.
    target = zptest::makeTempDir("backups");
  }
  void addClient(const QString& name) {
    // No id is given, so the database assigns it and clients are numbered in the order added. That
    // is the order clientNamesIn() reads them in.
    await(helper().insertClient({std::nullopt, name, "1", "d", "c", "t", name + "@x"}));
  }
  QString target;
};

}  // namespace

TEST_F(BackupTest, BytesAreTheFileAfterACheckpointWithEveryCommittedRow) {
  // In write-ahead-log mode the rows lie in the log until the checkpoint.
  EXPECT_EQ(rows("PRAGMA journal_mode=WAL").value(0).first().toString(), "wal");
  addClient("Ana");
  addClient("Beto");
  // Proves that there is something in the log; otherwise the test would pass without a checkpoint
  // being needed.
  ASSERT_GT(QFileInfo(path + "-wal").size(), 0);

  EXPECT_EQ(await(helper().takeBackupSnapshot()), QFileInfo(path).size());
  // Read now, because the snapshot no longer exists after the write below.
  const QByteArray bytes = readAll(path + ".backup_snapshot");
  EXPECT_EQ(bytes, readAll(path));  // byte for byte the file after the checkpoint
  const QString written = await(helper().writeBackupFile(QDir(target).filePath("copia.db")));
  // The path returned is the canonical one, with links in the folder's path resolved.
  EXPECT_EQ(written, QFileInfo(QDir(target).filePath("copia.db")).canonicalFilePath());
  EXPECT_EQ(readAll(written), bytes);
  EXPECT_FALSE(QFileInfo::exists(path + ".backup_snapshot"));
  EXPECT_EQ(clientNamesIn(written), (QStringList{"Ana", "Beto"}));
}

TEST_F(BackupTest, CheckpointThatCannotCompleteFailsTheBackup) {
  EXPECT_EQ(rows("PRAGMA journal_mode=WAL").value(0).first().toString(), "wal");
  addClient("Ana");
  // Another connection reads from an older snapshot: the log cannot be copied past it.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  // BEGIN alone does not fix a snapshot in SQLite; the SELECT does, and the open transaction then
  // holds it.
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM clients;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // This row goes into the log after the point the reader holds, so the checkpoint cannot finish
  // while the reader is there.
  addClient("Beto");

  const QString error = errorOf(helper().takeBackupSnapshot());
  EXPECT_TRUE(error.startsWith("No se pudo completar el punto de control de la base de datos"))
      << error.toStdString();

  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  // The failed attempt left no snapshot file behind.
  EXPECT_FALSE(QFileInfo::exists(path + ".backup_snapshot"));
  await(helper().takeBackupSnapshot());  // once the reader is gone
  // The row added while the reader was blocking is in the backup as well.
  const QString written = await(helper().writeBackupFile(QDir(target).filePath("copia.db")));
  EXPECT_EQ(clientNamesIn(written), (QStringList{"Ana", "Beto"}));
}

TEST_F(BackupTest, MissingDatabaseFileFailsTheBackup) {
  // A Unix system lets an open file be removed, so the helper's connection alone would not reveal
  // that the path is empty.
  ASSERT_TRUE(QFile::remove(path));  // the connection stays open on the removed file
  EXPECT_EQ(errorOf(helper().takeBackupSnapshot()), "El archivo de la base de datos no existe en: " + path);
}

TEST_F(BackupTest, TargetsOnTheLiveDatabaseAreRefusedAndLeaveItUnchanged) {
  addClient("Ana");
  // The reference for every case below: a refused write must leave these exact bytes.
  const QByteArray before = readAll(path);
  const QString link = QDir(target).filePath("enlace.db");
  ASSERT_TRUE(QFile::link(path, link));
  struct Case {
    const char* name;
    QString target;
  };
  // The second target climbs out of the backup folder and down into the database's folder, so it
  // names the live file with a different text. It relies on both folders having the same parent.
  const std::vector<Case> cases{
      {"the live file", path},
      {"the live file by another path",
       QDir(target).filePath("../" + QFileInfo(folder).fileName() + "/zeruze.db")},
      {"a link to the live file", link},
      {"its write-ahead log", path + "-wal"},
      {"its shared-memory index", path + "-shm"},
      {"its rollback journal", path + "-journal"},
      {"the restore's copy of the former file", path + ".bak_temp"},
      {"the backup's own snapshot", path + ".backup_snapshot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    await(helper().takeBackupSnapshot());
    // The message repeats the target as it was given, not the file it resolves to.
    EXPECT_EQ(errorOf(helper().writeBackupFile(c.target)),
              "No se puede guardar la copia sobre la base de datos en uso: " + c.target);
    EXPECT_EQ(readAll(path), before);
    // Shows two things at once: no refused target was created, and the snapshot was removed with
    // the refusal.
    for (const char* suffix : {"-wal", "-shm", "-journal", ".bak_temp", ".backup_snapshot"})
      EXPECT_FALSE(QFileInfo::exists(path + suffix)) << suffix;
  }
  addClient("Beto");  // the database still works
}

TEST_F(BackupTest, FileIsWrittenWholeOrNotAtAll) {
  addClient("Ana");
  const QString older = QDir(target).filePath("miback_20250101_000000.db");
  {
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("older backup");
  }
  // A link elsewhere: the file it points at is written, the link stays.
  const QString elsewhere = zptest::makeTempDir("elsewhere");
  const QString link = QDir(target).filePath("link.db");
  // The link points at a file that does not exist yet, so the write has to create it through the
  // link.
  ASSERT_TRUE(QFile::link(QDir(elsewhere).filePath("real.db"), link));
  // Another file system, where the snapshot is copied, not renamed.
  QTemporaryDir otherDevice("/dev/shm/zp-backup-XXXXXX");
  // The folder may be missing, or lie on the same device as the target; in both cases there is no
  // second file system to try.
  const bool haveOtherDevice =
      otherDevice.isValid() && QStorageInfo(otherDevice.path()).device() != QStorageInfo(target).device();
  // The target is what the helper is given and written is the file that must then hold the copy.
  // They differ in more than spelling only for the link.
  struct Case {
    const char* name;
    QString target;
    QString written;
  };
  std::vector<Case> cases{
      {"a new file", QDir(target).filePath("nueva.db"), QDir(target).filePath("nueva.db")},
      {"over an older backup", older, older},
      {"through a link", link, QDir(QFileInfo(elsewhere).canonicalFilePath()).filePath("real.db")},
  };
  if (haveOtherDevice)
    cases.push_back({"on another file system", QDir(otherDevice.path()).filePath("copia.db"),
                     QDir(QFileInfo(otherDevice.path()).canonicalFilePath()).filePath("copia.db")});
  else
    std::cout << "no second file system: the copy across file systems is not tried\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    await(helper().takeBackupSnapshot());
    const QByteArray bytes = readAll(path + ".backup_snapshot");
    EXPECT_EQ(await(helper().writeBackupFile(c.target)), QFileInfo(c.written).absoluteFilePath());
    EXPECT_EQ(readAll(c.written), bytes);
    EXPECT_EQ(clientNamesIn(c.written), QStringList{"Ana"});
    EXPECT_FALSE(QFileInfo::exists(path + ".backup_snapshot"));
    if (haveOtherDevice) {  // no temporary file stays beside it
      // Hidden entries count too, so a temporary file with a leading dot would be noticed. The
      // folder must hold one entry after the case that writes there and none after the earlier
      // ones, which is why that case comes last.
      EXPECT_EQ(
          QDir(otherDevice.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
          c.target.startsWith(otherDevice.path()) ? 1 : 0);
    }
  }
  // Still a link, so the write did not replace it with a plain file.
  EXPECT_TRUE(QFileInfo(link).isSymLink());

  // A folder that is not there, and a name that is a folder: an error, and nothing left behind.
  const QStringList before = QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& bad : {QDir(target).filePath("no/such/folder/x.db"), target}) {
    SCOPED_TRACE(bad.toStdString());
    await(helper().takeBackupSnapshot());
    EXPECT_TRUE(errorOf(helper().writeBackupFile(bad)).startsWith("No se pudo guardar la copia en "));
    EXPECT_FALSE(QFileInfo::exists(path + ".backup_snapshot"));
  }
  EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

TEST_F(BackupTest, SnapshotThatACrashLeftGoesAtTheNextOpening) {
  await(helper().takeBackupSnapshot());
  ASSERT_TRUE(QFileInfo::exists(path + ".backup_snapshot"));
  // Closing and opening the same path stands in for a restart after a crash between the two steps:
  // the snapshot was taken but never written to a target.
  await(helper().closeDatabase());
  await(helper().initDb(path));
  EXPECT_FALSE(QFileInfo::exists(path + ".backup_snapshot"));
}
