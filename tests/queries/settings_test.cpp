// Application settings, the company profile and the record of the last backup.
#include <QDateTime>
#include <QFileInfo>

#include "queries_fixture.h"

namespace {

// The record sits in the folder of the database file: a database at /tmp/a/zeruze.db has
// /tmp/a/backup_metadata.json beside it.
QString metadataPath(const QString& dbPath) {
  return QFileInfo(dbPath).dir().filePath("backup_metadata.json");
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves this function but not
// the calling test. WriteOnly truncates, so earlier content does not survive.
void writeFile(const QString& path, const QByteArray& content) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

// A file that cannot be opened reads as empty bytes, which still differ from the non-empty JSON
// the tests expect.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(QueriesTest, SettingsSaveReadAndReplace) {
  auto& h = helper();
  // A key that was never saved gives no value, which is distinct from an empty text.
  EXPECT_FALSE(await(h.getAppSetting("locale")).has_value());
  await(h.saveAppSetting("locale", "en"));
  EXPECT_EQ(await(h.getAppSetting("locale")), "en");
  await(h.saveAppSetting("locale", "pt"));
  EXPECT_EQ(await(h.getAppSetting("locale")), "pt");
  // Reading "pt" back does not rule out a stale "en" row beside it; the count does.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM app_settings"), 1);
}

TEST_F(QueriesTest, SettingsTableIsMadeAgainWhenMissing) {
  auto& h = helper();
  struct Case {
    const char* name;
    bool readFirst;
  };
  // Either call may be the first to meet the missing table, so each has to be able to create it
  // without help from the other.
  for (const Case& c : {Case{"read, then write", true}, Case{"write straight away", false}}) {
    SCOPED_TRACE(c.name);
    exec("DROP TABLE IF EXISTS app_settings");
    if (c.readFirst) {
      EXPECT_FALSE(await(h.getAppSetting("locale")).has_value());
      // Checked before the save below, which could otherwise be what created the table.
      EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'app_settings'"), 1);
    }
    await(h.saveAppSetting("locale", "es"));
    EXPECT_EQ(await(h.getAppSetting("locale")), "es");
  }
}

TEST_F(QueriesTest, CompanyProfileIsTheRowWithIdOne) {
  auto& h = helper();
  EXPECT_FALSE(await(h.getEmpresa()).has_value());

  Empresa e;
  // The id given here is ignored: the save returns 1 and the row is stored under id 1.
  e.id = 7;
  e.nombre = "Inmobiliaria Sol";
  e.ruc = "80012345-6";
  e.sitioWeb = "sol.com.py";
  EXPECT_EQ(await(h.saveEmpresa(e)), 1);
  e.nombre = "Inmobiliaria Sol SA";
  e.id.reset();
  EXPECT_EQ(await(h.saveEmpresa(e)), 1);
  const auto stored = rows("SELECT id, nombre FROM empresa");
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].value("id").toLongLong(), 1);
  const auto read = await(h.getEmpresa());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->nombre, "Inmobiliaria Sol SA");
  EXPECT_EQ(read->sitioWeb, "sol.com.py");
  EXPECT_EQ(read->direccion, "");

  // Without row 1 the first row serves.
  exec("DELETE FROM empresa");
  // The fallback keeps the row's own id, 3, and the phone inserted as a number is read as the text
  // "5".
  exec("INSERT INTO empresa (id, nombre, telefono) VALUES (3, 'Otra', 5)");
  const auto other = await(h.getEmpresa());
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->id, 3);
  EXPECT_EQ(other->telefono, "5");
}

TEST_F(QueriesTest, BackupRecordIsWrittenByteExactlyInKeyOrder) {
  auto& h = helper();
  // The 42 milliseconds must be padded to .042; written as .42 they would mean 420.
  const QDateTime when(QDate(2025, 3, 9), QTime(14, 5, 7, 42));
  const QString backup = "C:\\copias\\\"mi\"back_20250309_140507.db";
  // The size exceeds 32 bits, so it has to stay a 64-bit integer all the way. The call takes the
  // file name before the path, while the JSON puts the path first.
  await(h.saveLastBackupInfo(when, "miback_20250309_140507.db", backup, 123456789012));
  const QByteArray expected =
      "{\"lastBackupDate\":\"2025-03-09T14:05:07.042\","
      "\"lastBackupPath\":\"C:\\\\copias\\\\\\\"mi\\\"back_20250309_140507.db\","
      "\"lastBackupFileName\":\"miback_20250309_140507.db\",\"lastBackupSizeBytes\":123456789012}";
  EXPECT_EQ(readFile(metadataPath(path)), expected);

  const auto info = await(h.getLastBackupInfo());
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->value("lastBackupDate").toString(), "2025-03-09T14:05:07.042");
  EXPECT_EQ(info->value("lastBackupPath").toString(), backup);
  EXPECT_EQ(info->value("lastBackupFileName").toString(), "miback_20250309_140507.db");
  EXPECT_EQ(info->value("lastBackupSizeBytes").toLongLong(), 123456789012);

  // A second save replaces the whole content; non-ASCII stays UTF-8.
  await(h.saveLastBackupInfo(when, "año.db", "/tmp/año.db", 5));
  // This content is shorter than the first, so bytes left over from the earlier record would show
  // at the end.
  EXPECT_EQ(readFile(metadataPath(path)),
            QString("{\"lastBackupDate\":\"2025-03-09T14:05:07.042\",\"lastBackupPath\":\"/tmp/año.db\","
                    "\"lastBackupFileName\":\"año.db\",\"lastBackupSizeBytes\":5}")
                .toUtf8());
}

TEST_F(QueriesTest, BackupRecordThatCannotBeReadIsNone) {
  auto& h = helper();
  struct Case {
    const char* name;
    // An absent optional leaves no file at all, while an empty QByteArray creates a file of zero
    // bytes.
    std::optional<QByteArray> content;  // none: no file
  };
  const std::vector<Case> cases{
      {"missing file", std::nullopt},
      {"a JSON list", QByteArray("[1,2]")},
      {"malformed", QByteArray("{\"lastBackupDate\":")},
      {"empty", QByteArray("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case wrote, so that each case starts without a record.
    QFile::remove(metadataPath(path));
    if (c.content) writeFile(metadataPath(path), *c.content);
    EXPECT_FALSE(await(h.getLastBackupInfo()).has_value());
  }
}

TEST_F(QueriesTest, BackupRecordInAFolderThatIsGoneFailsSilently) {
  auto& h = helper();
  // Only the outer folder is created; "sub" does not exist.
  const QString elsewhere = QDir(zptest::makeTempDir("gone")).filePath("sub/zeruze.db");
  await(h.closeDatabase());
  // Point the path at a folder that does not exist; initDb fails, the path stays.
  EXPECT_ANY_THROW(await(h.initDb(elsewhere)));
  // An exception from the save would fail the test here, so reaching the next line shows that the
  // failure is swallowed.
  await(h.saveLastBackupInfo(QDateTime::currentDateTime(), "a.db", "/x/a.db", 1));
  EXPECT_FALSE(QFileInfo::exists(metadataPath(elsewhere)));
  EXPECT_FALSE(await(h.getLastBackupInfo()).has_value());
}
