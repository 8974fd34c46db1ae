// A new file: schema version 22, its tables and seed rows.
#include "database_helper.h"

#include <QDir>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "utils/password_hash.h"

using zptest::await;

namespace {

// Gives each test its own file, created through the options the application helper supplies. Rows
// written by one test are therefore not seen by another, and ids start at 1 in each.
class NewFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path = QDir(zptest::makeTempDir("new")).filePath("zeruze.db");
    database = await(db::Database::open(path, DatabaseHelper::openOptions()));
  }
  void TearDown() override { await(database.close()); }

  db::Rows rows(const QString& sql) { return await(database.rawQuery(sql)); }
  // Returns the error text of a statement, or an empty string when it succeeded, so an expected ""
  // below means that the statement was accepted.
  QString failure(const QString& sql) {
    try {
      await(database.execute(sql));
    } catch (const db::DatabaseError& e) {
      return e.message();
    }
    return {};
  }

  QString path;
  db::Database database;
};

// The rowid order of sqlite_master is the order of creation here, and the name filter leaves out
// SQLite's own tables such as sqlite_sequence. The whole list is compared, so an extra, missing or
// moved table fails the test.
TEST_F(NewFile, HasTheTwentyTablesInOrderAtVersion22) {
  QStringList tables;
  for (const auto& row : rows("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"))
    tables << row["name"].toString();
  EXPECT_EQ(tables, QStringList({"clients", "properties", "users", "owners", "propertysta", "propertyfea",
                                 "propertytyp", "property_property_features", "property_property_owners",
                                 "property_images", "empresa", "concepts", "moneda", "facturacioncab",
                                 "facturaciondet", "cities", "operacionescab", "operacionesdet", "opecuotas",
                                 "app_settings"}));
  EXPECT_EQ(await(database.firstInt("PRAGMA user_version")), 22);
}

// Three tables have seed rows: users, propertysta and moneda. Their contents are checked one by
// one, and the other 17 must be empty. A table added to the schema has to be added to one of these
// groups too.
TEST_F(NewFile, HoldsExactlyTheSeedRows) {
  const auto users = rows("SELECT * FROM users");
  ASSERT_EQ(users.size(), 1);
  EXPECT_EQ(users[0]["codigoUsu"].toString(), "admin");
  EXPECT_EQ(users[0]["descripcionUsu"].toString(), "Administrador");
  const QString stored = users[0]["password"].toString();
  EXPECT_NE(stored, "597");
  EXPECT_TRUE(password::verify(stored, "597"));
  EXPECT_FALSE(password::verify(stored, "5970"));

  const auto statuses = rows("SELECT codigoEst, descripcionEst FROM propertysta ORDER BY codigoEst");
  ASSERT_EQ(statuses.size(), 2);
  EXPECT_EQ(statuses[0]["codigoEst"].toInt(), 1);
  EXPECT_EQ(statuses[0]["descripcionEst"].toString(), "En Venta");
  EXPECT_EQ(statuses[1]["codigoEst"].toInt(), 2);
  EXPECT_EQ(statuses[1]["descripcionEst"].toString(), "En Alquiler");

  QStringList currencies;
  for (const auto& row : rows("SELECT codigoMon || '=' || descripcionMon AS c FROM moneda ORDER BY rowid"))
    currencies << row["c"].toString();
  EXPECT_EQ(currencies,
            QStringList({"USD=US Dollar", "EUR=Euro", "BRL=Brazilian Real", "MXN=Mexican Peso",
                         "PYG=Paraguayan Guarani", "ARS=Argentine Peso", "CLP=Chilean Peso", "COP=Colombian Peso",
                         "PEN=Peruvian Sol", "UYU=Uruguayan Peso"}));

  // Counts cannot be negative, so a sum of 0 proves that each table is empty. COUNT(*) yields a
  // row even for an empty table, which is why the optional can be dereferenced.
  int others = 0;
  for (const char* table : {"clients", "properties", "owners", "propertyfea", "propertytyp",
                            "property_property_features", "property_property_owners", "property_images", "empresa",
                            "concepts", "facturacioncab", "facturaciondet", "cities", "operacionescab",
                            "operacionesdet", "opecuotas", "app_settings"}) {
    others += int(*await(database.firstInt(QString("SELECT COUNT(*) FROM %1").arg(table))));
  }
  EXPECT_EQ(others, 0);
}

TEST_F(NewFile, ConstraintsAreEnforcedAndForeignKeysAreNot) {
  // The lower-case 'venta' is refused because the CHECK compares text case-sensitively. SQLite
  // quotes the constraint's expression in its message, so rewording the CHECK in the schema
  // changes the expected text.
  EXPECT_EQ(failure("INSERT INTO operacionescab (Fecha, CodigoCli, TipoOpe, TipoVen, ValorOpe) "
                    "VALUES ('01/01/2024', 1, 'venta', 'Contado', 10)"),
            "CHECK constraint failed: TipoOpe IN ('Alquiler', 'Venta')");
  EXPECT_EQ(failure("INSERT INTO facturacioncab (fechafac, tipofac, clienteid, moneda, totalfac) "
                    "VALUES ('01/01/2024', 'Otro', 1, 'USD', 1)"),
            "CHECK constraint failed: tipofac IN ('Contado', 'Credito')");
  EXPECT_EQ(failure("INSERT INTO clients (nombreap, nrodocumento, direccion, ciudad, telefono, email) VALUES "
                    "('A', '1', 'd', 'c', 't', 'a@x'), ('B', '2', 'd', 'c', 't', 'b@x')"),
            "");
  EXPECT_EQ(failure("UPDATE clients SET email = 'a@x' WHERE nombreap = 'B'"), "UNIQUE constraint failed: clients.email");
  // No property or owner exists at this point, so accepting the pair (1, 1) shows that foreign
  // keys are not enforced. The UNIQUE rule still applies to the second try, and Conflict::Ignore
  // reports that clash as 0.
  EXPECT_EQ(failure("INSERT INTO property_property_owners (propertyId, ownerId) VALUES (1, 1)"), "");
  EXPECT_EQ(failure("INSERT INTO property_property_owners (propertyId, ownerId) VALUES (1, 1)"),
            "UNIQUE constraint failed: property_property_owners.propertyId, property_property_owners.ownerId");
  EXPECT_EQ(await(database.insert("property_property_owners", {{"propertyId", 1}, {"ownerId", 1}},
                                  db::Conflict::Ignore)),
            0);
  // Invoice of a client, then the client goes: the invoice stays.
  EXPECT_EQ(failure("INSERT INTO facturacioncab (fechafac, tipofac, clienteid, moneda, totalfac) "
                    "VALUES ('01/01/2024', 'Contado', 1, 'USD', 1)"),
            "");
  EXPECT_EQ(failure("DELETE FROM clients WHERE id = 1"), "");
  // The earlier 'Otro' invoice was refused, so the one counted here is the invoice of the deleted
  // client.
  EXPECT_EQ(await(database.firstInt("SELECT COUNT(*) FROM facturacioncab")), 1);
  // SQLite keeps the CREATE TABLE text with its comments, so this checks that the SQL comment is
  // still part of the schema. instr gives 0 when the text is absent; a missing row also ends as 0
  // through the default values.
  EXPECT_EQ(rows("SELECT comment FROM (SELECT instr(sql, '-- Asegura que un propietario no se asocie dos veces al "
                 "mismo inmueble') > 0 AS comment FROM sqlite_master WHERE name = 'property_property_owners')")
                .value(0)
                .value("comment")
                .toInt(),
            1);
}

// The variable must be set before the file is opened, because the admin row is written while the
// file is created. It is removed again so that tests running later in the same process get the
// default password.
TEST(NewFileSetting, InitialAdminPasswordComesFromTheEnvironment) {
  qputenv("ZP_INITIAL_ADMIN_PASSWORD", "otra-clave");
  const QString path = QDir(zptest::makeTempDir("env")).filePath("zeruze.db");
  db::Database database = await(db::Database::open(path, DatabaseHelper::openOptions()));
  const QString stored =
      await(database.rawQuery("SELECT password FROM users WHERE codigoUsu = 'admin'")).value(0)["password"].toString();
  qunsetenv("ZP_INITIAL_ADMIN_PASSWORD");
  EXPECT_TRUE(password::verify(stored, "otra-clave"));
  EXPECT_FALSE(password::verify(stored, "597"));
  await(database.close());
}

// Equal passwords give different hashes, so stored values cannot be compared directly and verify
// has to be used. The cases also cover a shortened password and non-ASCII text.
TEST(PasswordHash, SaltedAndVerified) {
  const QString a = password::hash("597");
  const QString b = password::hash("597");
  EXPECT_NE(a, b);
  EXPECT_TRUE(password::isHash(a));
  EXPECT_TRUE(password::verify(a, "597"));
  EXPECT_TRUE(password::verify(b, "597"));
  EXPECT_FALSE(password::verify(a, "59"));
  EXPECT_FALSE(password::verify("597", "597"));  // a stored plain text never matches
  EXPECT_TRUE(password::verify(password::hash("Asunción ñ"), "Asunción ñ"));
}

}  // namespace
