// Files of earlier releases brought to version 22, and the self-repair.
#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include "database_helper.h"
#include "old_schemas.h"
#include "support/test_support.h"
#include "utils/password_hash.h"

using zptest::await;

namespace {

// Builds database files as earlier versions left them, opens them the way the program does and
// checks what the upgrade and the self-repair made of them. oldschema writes the old file,
// openAsTheProgram() or openFailure() runs the schema work, and Inspect then reads the result
// without triggering any. currentColumns() supplies the yardstick, taken from a newly created
// file. The connections take turns: openAsTheProgram() closes its own, and an Inspect has to be
// gone before the file is opened again.
QString newPath(const char* prefix) { return QDir(zptest::makeTempDir(prefix)).filePath("zeruze.db"); }

// Opens the file as the program does and closes it again.
void openAsTheProgram(const QString& path) {
  // The options carry the schema work, so opening alone upgrades and repairs. await() passes a
  // failed opening on as an exception, which openFailure() relies on.
  db::Database database = await(db::Database::open(path, DatabaseHelper::openOptions()));
  await(database.close());
}

// Gives the error text, or an empty string when the opening succeeded, so callers compare with ""
// to expect success. Exceptions of other types pass through and fail the test.
QString openFailure(const QString& path) {
  try {
    openAsTheProgram(path);
  } catch (const db::DatabaseError& e) {
    return e.message();
  }
  return {};
}

// Reads a file without any schema handling.
class Inspect {
 public:
  explicit Inspect(const QString& path) : db_(await(db::Database::open(path, {}))) {}
  // Closing here lets Inspect(path).dump() be written as a temporary: the connection is gone at
  // the end of that statement, before the next line opens the file again.
  ~Inspect() { await(db_.close()); }

  db::Rows rows(const QString& sql, const QVariantList& args = {}) { return await(db_.rawQuery(sql, args)); }
  qint64 integer(const QString& sql, const QVariantList& args = {}) {
    // -1 stands for a query without a result, so that it can't be taken for a count of 0.
    return await(db_.firstInt(sql, args)).value_or(-1);
  }
  QStringList tables() {
    QStringList names;
    // The order by name matters: the Upgrade tests compare this list with the sorted keys of a
    // QMap.
    for (const auto& row : rows("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                                "ORDER BY name"))
      names << row["name"].toString();
    return names;
  }
  // Names are put in lower case because SQLite ignores their case, so callers must ask for
  // "moneda" and not "Moneda". A table that doesn't exist gives an empty set.
  QSet<QString> columns(const QString& table) {
    QSet<QString> names;
    for (const auto& row : rows("SELECT name FROM pragma_table_info(?)", {table}))
      names << row["name"].toString().toLower();
    return names;
  }
  // Every schema statement and every row: equal dumps mean nothing changed.
  QStringList dump() {
    QStringList lines;
    for (const auto& row : rows("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"))
      lines << row["type"].toString() + " " + row["name"].toString() + ": " + row["sql"].toString();
    // tables() leaves sqlite_sequence out, so it is added here: a changed key counter then shows
    // up as a difference too.
    const QStringList all = tables() << "sqlite_sequence";
    for (const QString& table : all) {
      for (const auto& row : rows(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
        QStringList cells;
        for (auto it = row.cbegin(); it != row.cend(); ++it) cells << it.key() + "=" + it.value().toString();
        lines << table + " | " + cells.join(", ");
      }
    }
    // The version must stay the last line, because the test with the newer version takes it off
    // with takeLast() before comparing the rest.
    lines << "version " + QString::number(integer("PRAGMA user_version"));
    return lines;
  }

 private:
  db::Database db_;
};

// An unreadable file gives an empty array, and two of those would compare equal; the caller
// therefore asserts that the first reading isn't empty.
QByteArray bytesOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The tables and columns of a new file: what every upgraded file must offer.
const QMap<QString, QSet<QString>>& currentColumns() {
  // Built on first use and kept for the rest of the process. As the sets come from a file just
  // created, a table added for new files is at once expected of upgraded ones.
  static const QMap<QString, QSet<QString>> columns = [] {
    const QString path = newPath("reference");
    openAsTheProgram(path);
    Inspect inspect(path);
    QMap<QString, QSet<QString>> result;
    for (const QString& table : inspect.tables()) result[table] = inspect.columns(table);
    return result;
  }();
  return columns;
}

class Upgrade : public ::testing::TestWithParam<int> {};

// What every upgraded file shares: version 22, the tables and columns of a
// new file (no leftovers), the former rows, and keys that are never reused.
TEST_P(Upgrade, ReachesVersion22WithEveryTableColumnAndRow) {
  const int version = GetParam();
  const QString path = newPath("upgrade");
  oldschema::build(path, oldschema::scriptFor(version));
  openAsTheProgram(path);

  Inspect inspect(path);
  EXPECT_EQ(inspect.integer("PRAGMA user_version"), 22);
  const auto& expected = currentColumns();
  EXPECT_EQ(inspect.tables(), QStringList(expected.keys()));
  for (auto it = expected.cbegin(); it != expected.cend(); ++it)
    EXPECT_EQ(inspect.columns(it.key()), it.value()) << it.key().toStdString();

  // Clients and properties keep their rows; added columns take their defaults.
  const auto client = inspect.rows("SELECT * FROM clients").value(0);
  EXPECT_EQ(client["nombreap"].toString(), "Juan Pérez");
  // The expected values depend on what the old file brought along. One of version 11 keeps its
  // telefono but brings no nrodocumento, so it ends with "021 555" and an empty string; from
  // version 12 both are kept.
  EXPECT_EQ(client["telefono"].toString(), version < 11 ? "" : "021 555");
  EXPECT_EQ(client["nrodocumento"].toString(), version < 12 ? "" : "4.567.890");
  const auto properties = inspect.rows("SELECT * FROM properties ORDER BY idIn");
  ASSERT_EQ(properties.size(), 2);
  EXPECT_EQ(properties[0]["idIn"].toInt(), 1);
  EXPECT_EQ(properties[0]["superficiet"].toDouble(), 120.5);
  EXPECT_EQ(properties[0]["superficiec"].toDouble(), 0.0);
  EXPECT_EQ(properties[0]["estadoIn"].toString(), "Disponible");
  EXPECT_EQ(properties[0]["valorven"].toDouble(), version < 12 ? 0.0 : 150000.0);
  EXPECT_EQ(properties[1]["superficiet"].toDouble(), 80.0);

  // Invoices keep every shared column, the total included.
  const auto invoices = inspect.rows("SELECT * FROM facturacioncab ORDER BY facturaid");
  ASSERT_EQ(invoices.size(), 2);
  EXPECT_EQ(invoices[0]["fechafac"].toString(), "01/02/2023");
  EXPECT_EQ(invoices[0]["tipofac"].toString(), "Contado");
  EXPECT_EQ(invoices[0]["clienteid"].toInt(), 1);
  EXPECT_EQ(invoices[0]["moneda"].toString(), "USD");
  EXPECT_EQ(invoices[0]["totalfac"].toDouble(), 1500.5);
  EXPECT_EQ(invoices[1]["totalfac"].toDouble(), 2000000.0);
  EXPECT_EQ(invoices[1]["tipofac"].toString(), "Credito");
  EXPECT_EQ(invoices[0]["fechapag"].toString(), version < 20 ? "" : "02/02/2023");

  // The keys of the deleted property and invoice (3) are not given again.
  EXPECT_EQ(inspect.integer("SELECT seq FROM sqlite_sequence WHERE name = 'properties'"), 3);
  // The table holds rows 1 and 2 only, yet the counter has to stay at 3. Rebuilding the table from
  // its rows alone would set it to 2, and the next invoice would get the key of the deleted one.
  EXPECT_EQ(inspect.integer("SELECT seq FROM sqlite_sequence WHERE name = 'facturacioncab'"), 3);

  // The invoice lines refer to the invoice table by its own name.
  for (const auto& key : inspect.rows("SELECT \"table\" FROM pragma_foreign_key_list('facturaciondet')"))
    EXPECT_NE(key["table"].toString().toStdString(), "facturacioncab_old");
  // The loop above also passes when there is no foreign key at all, so for files below version 15
  // the key itself is required: without one the text read here would be empty.
  if (version < 15) {
    // Made by step 10 (or earlier), pointing at the invoice headers.
    EXPECT_EQ(inspect.rows("SELECT \"table\" FROM pragma_foreign_key_list('facturaciondet')")
                  .value(0)
                  .value("table")
                  .toString()
                  .toStdString(),
              "facturacioncab");
  }
  if (version >= 10) {
    EXPECT_EQ(inspect.rows("SELECT * FROM facturaciondet").value(0).value("subtotal").toDouble(), 1500.5);
  }

  // Every account is there, and only as a hash.
  const auto users = inspect.rows("SELECT * FROM users ORDER BY codigoUsu");
  ASSERT_EQ(users.size(), 2);
  EXPECT_EQ(users[0]["codigoUsu"].toString(), "admin");
  EXPECT_TRUE(password::verify(users[0]["password"].toString(), version < 11 ? "viejo" : "597"));
  EXPECT_EQ(users[1]["codigoUsu"].toString(), "ana");
  EXPECT_EQ(users[1]["descripcionUsu"].toString(), "Ana Vendedora");
  EXPECT_TRUE(password::verify(users[1]["password"].toString(), "clave1"));

  // The currencies come from the self-repair when the table was empty or new.
  EXPECT_EQ(inspect.integer("SELECT COUNT(*) FROM moneda"), version < 15 ? 10 : 1);
  // The upgrade seeds no status.
  EXPECT_EQ(inspect.integer("SELECT COUNT(*) FROM propertysta"), 0);
}

// Range leaves out its end, so this makes 14 tests, FromVersion8 to FromVersion21.
INSTANTIATE_TEST_SUITE_P(DataStore, Upgrade, ::testing::Range(8, 22),
                         [](const auto& info) { return "FromVersion" + std::to_string(info.param); });

TEST(UpgradeSteps, BelowVersion11TheOwnersAndConceptsAreNew) {
  const QString path = newPath("v10");
  oldschema::build(path, oldschema::scriptFor(10));
  openAsTheProgram(path);
  Inspect inspect(path);
  EXPECT_EQ(inspect.integer("SELECT COUNT(*) FROM owners"), 0);
  EXPECT_FALSE(inspect.columns("owners").contains("codigopro"));
  // The invoice lines of step 10 keep their plain key and nullable columns.
  const QString lines = inspect.rows("SELECT sql FROM sqlite_master WHERE name = 'facturaciondet'")
                            .value(0)["sql"]
                            .toString();
  // The comma right after KEY is part of the check: with AUTOINCREMENT in between, the text
  // wouldn't match.
  EXPECT_TRUE(lines.contains("idfacdet INTEGER PRIMARY KEY,"));
}

TEST(UpgradeSteps, Version11KeepsOwnersAndConcepts) {
  const QString path = newPath("v11");
  oldschema::build(path, oldschema::scriptFor(11));
  openAsTheProgram(path);
  Inspect inspect(path);
  EXPECT_EQ(inspect.rows("SELECT emailPro FROM owners").value(0)["emailPro"].toString(), "rosa@x.py");
  const auto billing = inspect.rows("SELECT * FROM concepts").value(0);
  EXPECT_EQ(billing["descripcionCon"].toString(), "Comisión");
  EXPECT_EQ(billing["impuesto"].toDouble(), 0.0);
}

TEST(UpgradeSteps, Version17GetsTheOperationTablesOfTheSteps) {
  const QString path = newPath("v17");
  oldschema::build(path, oldschema::scriptFor(17));
  openAsTheProgram(path);
  Inspect inspect(path);
  // Made by step 18: no CHECK constraints; Moneda from step 19.
  const QString header =
      inspect.rows("SELECT sql FROM sqlite_master WHERE name = 'operacionescab'").value(0)["sql"].toString();
  EXPECT_FALSE(header.contains("CHECK"));
  EXPECT_TRUE(inspect.columns("operacionescab").contains("moneda"));
  EXPECT_EQ(inspect.integer("SELECT impuesto FROM concepts"), 10);
  // The instalments of step 22 gain the payment columns from the self-repair.
  EXPECT_TRUE(inspect.columns("opecuotas").contains("metodopago"));
  EXPECT_TRUE(inspect.columns("opecuotas").contains("nrocomprobante"));
}

TEST(UpgradeSteps, Version21GetsOnlyTheInstalmentsAndTheRepair) {
  const QString path = newPath("v21");
  oldschema::build(path, oldschema::scriptFor(21));
  QStringList before = Inspect(path).dump();
  openAsTheProgram(path);
  Inspect inspect(path);
  const auto operation = inspect.rows("SELECT * FROM operacionescab").value(0);
  EXPECT_EQ(operation["Moneda"].toString(), "USD");
  EXPECT_EQ(operation["MontoCuota"].toDouble(), 12500.0);
  EXPECT_EQ(inspect.columns("opecuotas"),
            QSet<QString>({"cuotaid", "codigocon", "codigocli", "fechacuo", "fechaven", "fechapay", "nrocuota",
                           "montocuo", "metodopago", "nrocomprobante"}));
  // The earlier tables are untouched apart from the columns the repair adds.
  const QString invoiceSql =
      inspect.rows("SELECT sql FROM sqlite_master WHERE name = 'facturacioncab'").value(0)["sql"].toString();
  // dump() writes a schema line as type, name, colon and SQL, so this prefix picks out the invoice
  // table as it was before the opening.
  EXPECT_TRUE(before.filter("table facturacioncab: ").value(0).contains("totalfac REAL NOT NULL DEFAULT 0.0"));
  EXPECT_TRUE(invoiceSql.contains("nrocomprobante TEXT"));
}

TEST(UpgradeSteps, Version14InvoiceWithoutTotalCopiesAsZero) {
  // Earlier releases may have left the total empty; the copy of every column
  // must not turn that into an upgrade that fails at every start.
  QString script = oldschema::scriptFor(14);
  // replace() does nothing when its text isn't found, so a reworded old script stops here and not
  // later with a confusing error.
  ASSERT_TRUE(script.contains("moneda TEXT NOT NULL, totalfac REAL NOT NULL);"));
  script.replace("moneda TEXT NOT NULL, totalfac REAL NOT NULL);", "moneda TEXT NOT NULL, totalfac REAL);");
  script += "INSERT INTO facturacioncab (fechafac, tipofac, clienteid, moneda, totalfac) "
            "VALUES ('08/08/2023', 'Credito', 1, 'USD', NULL);";
  const QString path = newPath("v14null");
  oldschema::build(path, script);
  EXPECT_EQ(openFailure(path), "");
  Inspect inspect(path);
  QList<QPair<int, double>> totals;
  for (const auto& row : inspect.rows("SELECT facturaid, totalfac FROM facturacioncab ORDER BY facturaid"))
    totals << qMakePair(row["facturaid"].toInt(), row["totalfac"].toDouble());
  // The added invoice gets key 4, because the old file has already used key 3 for a row since
  // deleted. Its empty total reads as 0, and the two older totals stay as they were.
  EXPECT_EQ(totals, (QList<QPair<int, double>>{{1, 1500.5}, {2, 2000000.0}, {4, 0.0}}));
}

// A plain step that fails rolls the whole upgrade back: the file is as it was.
struct FailingCase {
  const char* name;
  // Selects the old script, and is also the user_version the file must still have after the
  // failure.
  int version;
  const char* extra;
  const char* error;
  const char* message;  // a further line on the debug output, or null
};

class FailingUpgrade : public ::testing::TestWithParam<FailingCase> {};

TEST_P(FailingUpgrade, LeavesTheFileByteForByte) {
  const FailingCase c = GetParam();
  const QString path = newPath("failing");
  oldschema::build(path, oldschema::scriptFor(c.version) + c.extra);
  const QByteArray before = bytesOf(path);
  ASSERT_FALSE(before.isEmpty());

  QStringList messages;
  static QStringList* sink = nullptr;
  // A message handler is a plain function pointer, so the lambda can't capture the list and
  // reaches it through this static pointer. It is set anew in each test, since messages lives only
  // that long.
  sink = &messages;
  const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    *sink << text;
  });
  EXPECT_EQ(openFailure(path), c.error);
  // Put back before messages goes out of scope; otherwise a later message would be written through
  // a dangling pointer.
  qInstallMessageHandler(previous);

  // Equal bytes show more than equal rows would: neither a page nor the version in the header was
  // left changed. A journal left behind could mean that a rollback is still due at the next
  // opening.
  EXPECT_EQ(bytesOf(path), before);
  EXPECT_FALSE(QFile::exists(path + "-journal"));
  EXPECT_EQ(Inspect(path).integer("PRAGMA user_version"), c.version);
  EXPECT_TRUE(messages.contains(QString("error %1 during open, closing...").arg(c.error)))
      << messages.join("\n").toStdString();
  if (c.message) {
    EXPECT_TRUE(messages.contains(c.message)) << messages.join("\n").toStdString();
  }
  // And the next opening tries again (and fails again the same way).
  EXPECT_EQ(openFailure(path), c.error);
}

// The first case plants an owners table in a version 10 file, where the upgrade creates its own.
// The second stores 'Contadoo', which the old table accepts and the CHECK of the new one refuses
// while the rows are copied.
INSTANTIATE_TEST_SUITE_P(
    DataStore, FailingUpgrade,
    ::testing::Values(
        FailingCase{"OwnersExistBelow11", 10,
                    "CREATE TABLE owners (id INTEGER PRIMARY KEY, nombre TEXT); INSERT INTO owners VALUES (1, 'x');",
                    "table owners already exists", nullptr},
        FailingCase{"InvoiceCopyFails", 14,
                    "INSERT INTO facturacioncab (fechafac, tipofac, clienteid, moneda, totalfac) "
                    "VALUES ('07/07/2023', 'Contadoo', 1, 'USD', 5);",
                    "CHECK constraint failed: tipofac IN ('Contado', 'Credito')",
                    "Error copying data: CHECK constraint failed: tipofac IN ('Contado', 'Credito')"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reopening, ASecondOpeningChangesNothing) {
  // 0 stands for a file that doesn't exist yet: build() is skipped and the first opening creates
  // it.
  for (int version : {0, 8, 15, 21}) {
    const QString path = newPath("twice");
    if (version > 0) oldschema::build(path, oldschema::scriptFor(version));
    openAsTheProgram(path);
    const QStringList first = Inspect(path).dump();
    openAsTheProgram(path);
    // The first dump is taken after the upgrade, so this finds work that is repeated at each
    // opening, such as seeding the currencies twice.
    EXPECT_EQ(Inspect(path).dump(), first) << "from version " << version;
  }
}

TEST(Reopening, ANewerVersionKeepsItsSchemaAndIsMarked22) {
  const QString path = newPath("v23");
  openAsTheProgram(path);
  {
    Inspect inspect(path);
    inspect.rows("CREATE TABLE future_things (id INTEGER PRIMARY KEY, what TEXT)");
    inspect.rows("PRAGMA user_version = 23");
  }
  QStringList before = Inspect(path).dump();
  openAsTheProgram(path);
  QStringList after = Inspect(path).dump();
  EXPECT_EQ(after.takeLast(), "version 22");
  EXPECT_EQ(before.takeLast(), "version 23");
  EXPECT_EQ(after, before);
}

class SelfRepair : public ::testing::Test {
 protected:
  void SetUp() override {
    path = newPath("repair");
    // The file is at version 22 before it is damaged, so no upgrade step is due and whatever comes
    // back at the next opening is the work of the self-repair.
    openAsTheProgram(path);
  }
  void damage(const QString& sql) { Inspect(path).rows(sql); }
  QString path;
};

TEST_F(SelfRepair, MissingTablesComeBackEmpty) {
  damage("DROP TABLE app_settings");
  damage("DROP TABLE empresa");
  damage("DROP TABLE property_images");
  damage("DROP TABLE opecuotas");
  openAsTheProgram(path);
  Inspect inspect(path);
  for (const char* table : {"app_settings", "empresa", "property_images", "opecuotas"}) {
    EXPECT_EQ(inspect.columns(table), currentColumns()[table]) << table;
    EXPECT_EQ(inspect.integer(QString("SELECT COUNT(*) FROM %1").arg(table)), 0);
  }
}

TEST_F(SelfRepair, MissingColumnsComeBack) {
  damage("ALTER TABLE facturaciondet DROP COLUMN nota");
  damage("ALTER TABLE facturacioncab DROP COLUMN metodopago");
  damage("ALTER TABLE opecuotas DROP COLUMN NroComprobante");
  damage("ALTER TABLE concepts DROP COLUMN impuesto");
  openAsTheProgram(path);
  Inspect inspect(path);
  for (const char* table : {"facturaciondet", "facturacioncab", "opecuotas", "concepts"})
    EXPECT_EQ(inspect.columns(table), currentColumns()[table]) << table;
}

TEST_F(SelfRepair, CurrenciesAreSeededOnlyWhenTheTableIsEmpty) {
  damage("DELETE FROM moneda");
  openAsTheProgram(path);
  EXPECT_EQ(Inspect(path).integer("SELECT COUNT(*) FROM moneda"), 10);

  // One row is left, so the table isn't empty and the repair must not bring back the nine that
  // were deleted.
  damage("DELETE FROM moneda WHERE codigoMon <> 'PYG'");
  openAsTheProgram(path);
  EXPECT_EQ(Inspect(path).integer("SELECT COUNT(*) FROM moneda"), 1);
}

TEST_F(SelfRepair, ToleratesWhatItCannotMend) {
  damage("DROP TABLE facturaciondet");
  damage("DROP TABLE moneda");
  // The opening has to succeed although these two tables stay missing, unlike those in
  // MissingTablesComeBackEmpty.
  EXPECT_EQ(openFailure(path), "");
  Inspect inspect(path);
  EXPECT_FALSE(inspect.tables().contains("facturaciondet"));
  EXPECT_FALSE(inspect.tables().contains("moneda"));
}

}  // namespace
