// Restoring the database file from a chosen backup: every refused file leaves
// the live database as it was; a good file (of an older version) replaces it.
#include <sqlite3.h>
#include <unistd.h>

#include <QFileInfo>

#include "queries_fixture.h"
#include "support/legacy_database.h"

namespace {

using zptest::makeDatabase;
using zptest::version15Script;

QStringList clientNames() {
  QStringList out;
  for (const auto& c : zptest::await(DatabaseHelper::instance().getClients())) out << c.nombreap;
  return out;
}

QByteArray readAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class RestoreTest : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    await(helper().insertClient({std::nullopt, "Cliente actual", "1", "d", "c", "t", "actual@x"}));
    backups = zptest::makeTempDir("backups");
  }

  QStringList leftovers() const {
    QStringList out;
    for (const char* suffix : {".bak_temp", "-wal", "-shm", "-journal", ".restore_new"})
      if (QFileInfo::exists(path + suffix)) out << suffix;
    return out;
  }

  QString backups;
};

}  // namespace

TEST_F(RestoreTest, RefusedFilesLeaveTheLiveDatabaseAsItWas) {
  auto& h = helper();
  const QString notADatabase = "El archivo seleccionado no parece ser una base de datos SQLite válida.";

  const QString missing = QDir(backups).filePath("missing.db");
  const QString small = QDir(backups).filePath("small.db");
  writeAll(small, QByteArray("SQLite format 3") + QByteArray(1, '\0') + QByteArray(83, 'x'));  // 99 bytes
  const QString junk = QDir(backups).filePath("junk.db");
  writeAll(junk, QByteArray(100, 'j'));
  // A real header over damaged pages.
  const QString damaged = QDir(backups).filePath("damaged.db");
  makeDatabase(damaged, version15Script(), 15);
  QByteArray bytes = readAll(damaged);
  for (qsizetype i = 100; i < bytes.size(); ++i) bytes[i] = char(0x5A);
  writeAll(damaged, bytes);
  const QString folder = backups;
  // Sound SQLite files that this program did not write.
  const QString otherProgram = QDir(backups).filePath("otro.db");
  makeDatabase(otherProgram,
               "CREATE TABLE notas (id INTEGER PRIMARY KEY, texto TEXT); INSERT INTO notas VALUES (1, 'x')",
               0);
  const QString newer = QDir(backups).filePath("nuevo.db");
  makeDatabase(newer, version15Script(), 99);

  struct Case {
    const char* name;
    QString source;
    QString error;  // the start of the message
  };
  const std::vector<Case> cases{
      {"missing file", missing, "El archivo seleccionado no existe: " + missing},
      {"99 bytes", small, notADatabase},
      {"100 bytes of junk", junk, notADatabase},
      {"SQLite header over damaged pages", damaged, notADatabase},
      {"a folder", folder, "El archivo seleccionado no existe: " + folder},
      {"the live file itself", path, "El archivo seleccionado es la base de datos en uso."},
      {"the live file by another path",
       QDir(folder).filePath("../" + QFileInfo(QFileInfo(path).path()).fileName() + "/zeruze.db"),
       "El archivo seleccionado es la base de datos en uso."},
      {"another program's file (user_version 0)", otherProgram,
       "El archivo seleccionado es una base de datos SQLite de otro programa"},
      {"a newer release's file (user_version 99)", newer,
       "El archivo seleccionado es de una versión más reciente del sistema (esquema 99"},
  };
  const QByteArray before = readAll(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString error = errorOf(h.restoreBackup(c.source));
    EXPECT_TRUE(error.startsWith(c.error)) << error.toStdString();
    EXPECT_EQ(clientNames(), QStringList{"Cliente actual"});
    EXPECT_EQ(leftovers(), QStringList());
  }
  EXPECT_EQ(readAll(path), before);
  EXPECT_EQ(scalar("PRAGMA user_version"), 22);
  await(h.insertClient({std::nullopt, "Otro", "2", "d", "c", "t", "otro@x"}));  // still writable
}

TEST_F(RestoreTest, FileOfAnotherProgramThatClaimsAVersionOfOursPutsTheFormerFileBack) {
  auto& h = helper();
  // user_version 22 (no upgrade runs), but one table only: the opening cannot make the others.
  const QString foreign = QDir(backups).filePath("ajeno.db");
  makeDatabase(foreign, "CREATE TABLE facturaciondet (id INTEGER PRIMARY KEY, x TEXT)", 22);
  const QByteArray before = readAll(path);
  const QString error = errorOf(h.restoreBackup(foreign));
  EXPECT_TRUE(error.startsWith(
      "El archivo seleccionado no es una copia de seguridad de este sistema: le faltan las tablas "))
      << error.toStdString();
  EXPECT_TRUE(error.contains("clients")) << error.toStdString();
  EXPECT_EQ(readAll(path), before);
  EXPECT_EQ(clientNames(), QStringList{"Cliente actual"});
  EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(RestoreTest, FileThatFailsToOpenPutsTheFormerFileBack) {
  auto& h = helper();
  // Version 10 with an owners table already: the upgrade's first plain step fails.
  const QString old = QDir(backups).filePath("v10.db");
  makeDatabase(
      old,
      "CREATE TABLE owners (id INTEGER PRIMARY KEY); CREATE TABLE users (codigoUsu TEXT PRIMARY KEY);"
      "CREATE TABLE clients (id INTEGER PRIMARY KEY, nombreap TEXT);"
      "CREATE TABLE properties (idIn INTEGER PRIMARY KEY)",
      10);
  const QByteArray before = readAll(path);
  const QString error = errorOf(h.restoreBackup(old));
  EXPECT_TRUE(error.contains("already exists")) << error.toStdString();
  EXPECT_EQ(readAll(path), before);
  EXPECT_EQ(clientNames(), QStringList{"Cliente actual"});
  EXPECT_EQ(leftovers(), QStringList());
  EXPECT_EQ(scalar("PRAGMA user_version"), 22);
}

TEST_F(RestoreTest, OlderVersionIsRestoredUpgradedAndQueriesWaitForIt) {
  auto& h = helper();
  const QString old = QDir(backups).filePath("miback_20200101_120000.db");
  makeDatabase(old, version15Script(), 15);
  const QByteArray chosen = readAll(old);

  auto restore = h.restoreBackup(old);
  auto during = h.getClients();  // asked while the restore runs
  await(restore);
  QStringList names;
  for (const auto& c : await(during)) names << c.nombreap;
  EXPECT_EQ(names, QStringList{"Cliente quince"});

  EXPECT_EQ(scalar("PRAGMA user_version"), 22);
  EXPECT_EQ(clientNames(), QStringList{"Cliente quince"});
  const auto concepts = await(h.getConcepts());
  ASSERT_EQ(concepts.size(), 1);
  EXPECT_EQ(concepts[0].impuesto, 0.0);  // column added by the upgrade
  EXPECT_EQ(await(h.getMonedaCount()), 1);
  EXPECT_TRUE(await(h.getOperaciones()).isEmpty());
  const auto invoices = await(h.getFacturas());
  ASSERT_EQ(invoices.size(), 1);
  EXPECT_EQ(invoices[0].value("totalfac").toDouble(), 150000.0);
  EXPECT_EQ(invoices[0].value("clientName").toString(), "Cliente quince");
  EXPECT_TRUE(await(h.getUserByCredentials("admin", "597")).has_value());
  await(h.saveAppSetting("locale", "pt"));
  EXPECT_EQ(await(h.getAppSetting("locale")), "pt");

  EXPECT_EQ(leftovers(), QStringList());
  EXPECT_EQ(readAll(old), chosen);  // the chosen file is only read
}

TEST_F(RestoreTest, SecondRestoreWhileOneRunsIsRefused) {
  auto& h = helper();
  const QString old = QDir(backups).filePath("v15.db");
  makeDatabase(old, version15Script(), 15);
  auto first = h.restoreBackup(old);
  EXPECT_EQ(errorOf(h.restoreBackup(old)), "Ya hay una restauración en curso.");
  await(first);
  EXPECT_EQ(clientNames(), QStringList{"Cliente quince"});
  // Once it is over, another restore may run.
  const QString again = QDir(backups).filePath("again.db");
  makeDatabase(again, version15Script(), 15);
  await(h.restoreBackup(again));
  EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(RestoreTest, FormerFileHeldOpenElsewhereIsNotSwappedAway) {
  auto& h = helper();
  const QString old = QDir(backups).filePath("v15.db");
  makeDatabase(old, version15Script(), 15);
  EXPECT_EQ(rows("PRAGMA journal_mode=WAL").value(0).first().toString(), "wal");
  await(h.insertClient({std::nullopt, "En el registro", "2", "d", "c", "t", "log@x"}));

  // Another program keeps the file (and so its log) open.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM clients", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(errorOf(h.restoreBackup(old)),
            "La base de datos está abierta en otro programa; ciérrelo y vuelva a intentarlo.");
  EXPECT_EQ(clientNames(), (QStringList{"Cliente actual", "En el registro"}));
  sqlite3_close(other);

  // Once it is closed, the log is folded into the file, which is then replaced whole.
  await(h.restoreBackup(old));
  EXPECT_EQ(clientNames(), QStringList{"Cliente quince"});
  EXPECT_EQ(leftovers(), QStringList());
}

namespace {

// Puts a folder with a file in it where a file of this name lay: the file
// system refuses to remove it, as another program holding the file makes it
// refuse. The file that lay there is kept at `keptAs`.
void makeUnremovable(const QString& file, const QString& keptAs) {
  ASSERT_TRUE(QFile::rename(file, keptAs));
  ASSERT_TRUE(QDir().mkpath(file));
  writeAll(QDir(file).filePath("held"), "x");
}

void makeRemovable(const QString& file, const QString& keptAs) {
  ASSERT_TRUE(QDir(file).removeRecursively());
  ASSERT_TRUE(QFile::rename(keptAs, file));
}

}  // namespace

TEST_F(RestoreTest, SafetyCopyThatOutlivesACommittedRestoreIsNeverPutBack) {
  auto& h = helper();
  const QString temp = path + ".bak_temp";
  const QString former = QDir(backups).filePath("former.db");
  const QString backup = QDir(backups).filePath("v15.db");
  makeDatabase(backup, version15Script(), 15);

  // The safety copy cannot be removed when the restore ends.
  DatabaseHelper::setRestoreStepObserver([&](DatabaseHelper::RestoreStep step) {
    if (step == DatabaseHelper::RestoreStep::Committed) makeUnremovable(temp, former);
  });
  await(h.restoreBackup(backup));
  DatabaseHelper::setRestoreStepObserver(nullptr);
  EXPECT_TRUE(QFileInfo(temp).isDir());
  await(h.insertClient({std::nullopt, "Escrito después", "2", "d", "c", "t", "despues@x"}));
  const QStringList expected{"Cliente quince", "Escrito después"};

  // The next start, while the copy is still held: the database opens as it was.
  await(h.closeDatabase());
  await(h.initDb(path));
  EXPECT_EQ(clientNames(), expected);
  EXPECT_TRUE(QFileInfo(temp).isDir());

  // Once it is let go, the start after removes it and still keeps every row.
  await(h.closeDatabase());
  makeRemovable(temp, former);
  await(h.initDb(path));
  EXPECT_EQ(clientNames(), expected);
  EXPECT_EQ(leftovers(), QStringList());

  // A restore that finds such a copy it cannot remove is refused before anything changes...
  await(h.closeDatabase());
  ASSERT_TRUE(QFile::copy(path, temp));
  makeUnremovable(temp, former);
  await(h.initDb(path));
  const QString another = QDir(backups).filePath("another.db");
  makeDatabase(another, version15Script() + "; UPDATE clients SET nombreap = 'Otro quince'", 15);
  const QString error = errorOf(h.restoreBackup(another));
  EXPECT_TRUE(error.startsWith("No se pudo borrar la copia temporal de una restauración anterior (" + temp))
      << error.toStdString();
  EXPECT_EQ(clientNames(), expected);
  await(h.insertClient({std::nullopt, "Sigue escribible", "3", "d", "c", "t", "sigue@x"}));

  // ...and one that can remove it goes ahead, without putting it back first.
  makeRemovable(temp, former);
  await(h.restoreBackup(another));
  EXPECT_EQ(clientNames(), QStringList{"Otro quince"});
  EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(RestoreTest, MessagesOfAnUnreadableFileAndOfAnOldLookingFileOfAnotherProgram) {
  auto& h = helper();
  // A file this process may not read: without the permission, or (as the
  // superuser, who reads any file) an attribute of the kernel that is only written.
  QString unreadable = QDir(backups).filePath("sin_permiso.db");
  if (::geteuid() == 0) {
    unreadable = "/sys/bus/pci/rescan";
  } else {
    makeDatabase(unreadable, version15Script(), 15);
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
  }
  QFile probe(unreadable);
  if (!QFileInfo(unreadable).isFile() || probe.open(QIODevice::ReadOnly))
    GTEST_SKIP() << "no file here that this process cannot read";
  const QString denied = probe.errorString();

  const QString notes =
      "CREATE TABLE notas (id INTEGER PRIMARY KEY, texto TEXT); INSERT INTO notas VALUES (1, 'x')";
  const QString foreign1 = QDir(backups).filePath("ajeno1.db");
  makeDatabase(foreign1, notes, 1);
  const QString foreign10 = QDir(backups).filePath("ajeno10.db");
  makeDatabase(foreign10, notes + "; CREATE TABLE clients (id INTEGER PRIMARY KEY)", 10);
  const QString foreign14 = QDir(backups).filePath("ajeno14.db");
  makeDatabase(foreign14, notes + "; CREATE TABLE users (codigoUsu TEXT); CREATE TABLE clients (id INTEGER)",
               14);
  const QString otherProgram =
      "El archivo seleccionado es una base de datos SQLite de otro programa, no una copia de seguridad de "
      "este "
      "sistema.";
  struct Case {
    const char* name;
    QString source;
    QString error;
  };
  const std::vector<Case> cases{
      {"unreadable", unreadable, "No se pudo leer el archivo seleccionado " + unreadable + ": " + denied},
      {"user_version 1, none of our tables", foreign1, otherProgram},
      {"user_version 10, one of our tables", foreign10, otherProgram},
      {"user_version 14, without properties", foreign14, otherProgram},
  };
  const QByteArray before = readAll(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf(h.restoreBackup(c.source)), c.error);
    EXPECT_EQ(clientNames(), QStringList{"Cliente actual"});
    EXPECT_EQ(leftovers(), QStringList());
  }
  EXPECT_EQ(readAll(path), before);
}
