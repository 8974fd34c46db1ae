// The bytes of a backup (a checkpoint and the read as one job) and the
// writing of the backup file (never over the live database, never half a file).
#include <sqlite3.h>

#include <QFileInfo>

#include "queries_fixture.h"

namespace {

QByteArray readAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The client names in a database file, read with a connection of its own.
QStringList clientNamesIn(const QString& file) {
  QStringList out;
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT nombreap FROM clients ORDER BY id", -1, &stmt, nullptr) ==
        SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(handle);
  return out;
}

class BackupTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    target = zptest::makeTempDir("backups");
  }
  void addClient(const QString& name) {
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
  ASSERT_GT(QFileInfo(path + "-wal").size(), 0);

  const QByteArray bytes = await(helper().readDatabaseForBackup());
  EXPECT_EQ(bytes, readAll(path));  // byte for byte the file after the checkpoint
  const QString written = await(helper().writeBackupFile(QDir(target).filePath("copia.db"), bytes));
  EXPECT_EQ(written, QFileInfo(QDir(target).filePath("copia.db")).canonicalFilePath());
  EXPECT_EQ(readAll(written), bytes);
  EXPECT_EQ(clientNamesIn(written), (QStringList{"Ana", "Beto"}));
}

TEST_F(BackupTest, CheckpointThatCannotCompleteFailsTheBackup) {
  EXPECT_EQ(rows("PRAGMA journal_mode=WAL").value(0).first().toString(), "wal");
  addClient("Ana");
  // Another connection reads from an older snapshot: the log cannot be copied past it.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM clients;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  addClient("Beto");

  const QString error = errorOf(helper().readDatabaseForBackup());
  EXPECT_TRUE(error.startsWith("No se pudo completar el punto de control de la base de datos"))
      << error.toStdString();

  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  const QByteArray bytes = await(helper().readDatabaseForBackup());  // once the reader is gone
  const QString written = await(helper().writeBackupFile(QDir(target).filePath("copia.db"), bytes));
  EXPECT_EQ(clientNamesIn(written), (QStringList{"Ana", "Beto"}));
}

TEST_F(BackupTest, MissingDatabaseFileFailsTheBackup) {
  ASSERT_TRUE(QFile::remove(path));  // the connection stays open on the removed file
  EXPECT_EQ(errorOf(helper().readDatabaseForBackup()),
            "El archivo de la base de datos no existe en: " + path);
}

TEST_F(BackupTest, TargetsOnTheLiveDatabaseAreRefusedAndLeaveItUnchanged) {
  addClient("Ana");
  const QByteArray bytes = await(helper().readDatabaseForBackup());
  const QByteArray before = readAll(path);
  const QString link = QDir(target).filePath("enlace.db");
  ASSERT_TRUE(QFile::link(path, link));
  struct Case {
    const char* name;
    QString target;
  };
  const std::vector<Case> cases{
      {"the live file", path},
      {"the live file by another path",
       QDir(target).filePath("../" + QFileInfo(folder).fileName() + "/zeruze.db")},
      {"a link to the live file", link},
      {"its write-ahead log", path + "-wal"},
      {"its shared-memory index", path + "-shm"},
      {"its rollback journal", path + "-journal"},
      {"the restore's copy of the former file", path + ".bak_temp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf(helper().writeBackupFile(c.target, bytes)),
              "No se puede guardar la copia sobre la base de datos en uso: " + c.target);
    EXPECT_EQ(readAll(path), before);
    for (const char* suffix : {"-wal", "-shm", "-journal", ".bak_temp"})
      EXPECT_FALSE(QFileInfo::exists(path + suffix)) << suffix;
  }
  addClient("Beto");  // the database still works
}

TEST_F(BackupTest, FileIsWrittenWholeOrNotAtAll) {
  const QByteArray bytes(300000, 'b');
  // Over an older file of the same name: replaced.
  const QString older = QDir(target).filePath("miback_20250101_000000.db");
  {
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("older backup");
  }
  EXPECT_EQ(await(helper().writeBackupFile(older, bytes)), QFileInfo(older).canonicalFilePath());
  EXPECT_EQ(readAll(older), bytes);

  // Through a link elsewhere: the file it points at is written, the link stays.
  const QString elsewhere = zptest::makeTempDir("elsewhere");
  const QString pointed = QDir(elsewhere).filePath("real.db");
  const QString link = QDir(target).filePath("link.db");
  ASSERT_TRUE(QFile::link(pointed, link));
  EXPECT_EQ(await(helper().writeBackupFile(link, bytes)),
            QDir(QFileInfo(elsewhere).canonicalFilePath()).filePath("real.db"));
  EXPECT_EQ(readAll(pointed), bytes);
  EXPECT_TRUE(QFileInfo(link).isSymLink());

  // A folder that is not there, and a name that is a folder: an error, and nothing left behind.
  const QStringList before = QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& bad : {QDir(target).filePath("no/such/folder/x.db"), target}) {
    SCOPED_TRACE(bad.toStdString());
    EXPECT_TRUE(errorOf(helper().writeBackupFile(bad, bytes)).startsWith("No se pudo guardar la copia en "));
  }
  EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}
