/*
 * Builds SQLite files in the state an older schema had, for tests to work on. One function runs a
 * script into a file and stamps the version; the other merely returns the text of such a script.
 * The script carries no version of its own, so the caller passes the matching number, 15, along
 * with it.
 */
#include "support/legacy_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "utils/password_hash.h"

namespace zptest {

// Returns void because ASSERT needs that. A failed ASSERT leaves this function but not the calling
// test, which goes on unless it checks for the failure itself.
void makeDatabase(const QString& file, const QString& sql, int version) {
  sqlite3* handle = nullptr;
  // Creates the file when it is missing. An existing one is kept and the script runs on top of it,
  // so a CREATE TABLE for a table already there fails.
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &handle), SQLITE_OK);
  char* error = nullptr;
  const QByteArray script = (sql + QString("; PRAGMA user_version = %1;").arg(version)).toUtf8();
  // Execution stops at the first error. With the stamp last, a broken script leaves the file
  // without the new version.
  const int rc = sqlite3_exec(handle, script.constData(), nullptr, nullptr, &error);
  // An EXPECT, so that the message and the handle are still released after a failure.
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(handle);
}

// The single placeholder takes the password hash, so no other percent sign followed by a digit may
// enter the script. The invoice names client 1, the id the first inserted client receives.
QString version15Script() {
  return QString(R"(
    CREATE TABLE clients (id INTEGER PRIMARY KEY AUTOINCREMENT, nombreap TEXT NOT NULL, direccion TEXT NOT NULL,
      ciudad TEXT NOT NULL, email TEXT NOT NULL UNIQUE, telefono TEXT NOT NULL DEFAULT '',
      nrodocumento TEXT NOT NULL DEFAULT '');
    CREATE TABLE properties (idIn INTEGER PRIMARY KEY AUTOINCREMENT, descripcionIn TEXT NOT NULL,
      tipoIn TEXT NOT NULL, estadoIn TEXT NOT NULL, direccionIn TEXT NOT NULL, ciudadIn TEXT NOT NULL,
      superficiet REAL NOT NULL, superficiec REAL NOT NULL DEFAULT 0.0, valortasa REAL NOT NULL DEFAULT 0.0,
      valorven REAL NOT NULL DEFAULT 0.0, moneda TEXT NOT NULL DEFAULT '');
    CREATE TABLE users (codigoUsu TEXT PRIMARY KEY NOT NULL UNIQUE, descripcionUsu TEXT NOT NULL,
      password TEXT NOT NULL);
    CREATE TABLE owners (id INTEGER PRIMARY KEY AUTOINCREMENT, nombreapellidoPro TEXT NOT NULL,
      nrodocumentoPro TEXT NOT NULL, direccionPro TEXT NOT NULL, ciudadPro TEXT NOT NULL,
      telefonoPro TEXT NOT NULL, emailPro TEXT NOT NULL UNIQUE);
    CREATE TABLE propertysta (codigoEst INTEGER PRIMARY KEY AUTOINCREMENT, descripcionEst TEXT NOT NULL);
    CREATE TABLE propertyfea (codigoCar INTEGER PRIMARY KEY AUTOINCREMENT, descripcionCar TEXT NOT NULL);
    CREATE TABLE propertytyp (codigoTyp INTEGER PRIMARY KEY AUTOINCREMENT, descripcionTipo TEXT NOT NULL);
    CREATE TABLE property_property_features (id INTEGER PRIMARY KEY AUTOINCREMENT, propertyId INTEGER NOT NULL,
      featureId INTEGER NOT NULL, quantity INTEGER NOT NULL);
    CREATE TABLE property_property_owners (id INTEGER PRIMARY KEY AUTOINCREMENT, propertyId INTEGER NOT NULL,
      ownerId INTEGER NOT NULL, UNIQUE(propertyId, ownerId));
    CREATE TABLE concepts (id INTEGER PRIMARY KEY AUTOINCREMENT, descripcionCon TEXT NOT NULL UNIQUE);
    CREATE TABLE facturaciondet (idfacdet INTEGER PRIMARY KEY, facturaid INTEGER, codigocon TEXT, cantidad REAL,
      preciouni REAL, subtotal REAL);
    CREATE TABLE cities (codigociu TEXT PRIMARY KEY NOT NULL, descripcionciu TEXT NOT NULL);
    CREATE TABLE moneda (codigoMon TEXT PRIMARY KEY, descripcionMon TEXT NOT NULL);
    CREATE TABLE facturacioncab (facturaid INTEGER PRIMARY KEY AUTOINCREMENT, fechafac TEXT NOT NULL,
      tipofac TEXT NOT NULL CHECK (tipofac IN ('Contado', 'Credito')), clienteid INTEGER NOT NULL,
      moneda TEXT NOT NULL, totalfac REAL NOT NULL DEFAULT 0.0);
    INSERT INTO users VALUES ('admin', 'Administrador', '%1');
    INSERT INTO clients (nombreap, direccion, ciudad, email, telefono, nrodocumento)
      VALUES ('Cliente quince', 'Calle 15', 'Luque', 'quince@x', '015', '1515');
    INSERT INTO concepts (descripcionCon) VALUES ('Honorarios');
    INSERT INTO moneda VALUES ('PYG', 'Guaraní');
    INSERT INTO facturacioncab (fechafac, tipofac, clienteid, moneda, totalfac)
      VALUES ('01/01/2020', 'Contado', 1, 'PYG', 150000);
  )")
      .arg(password::hash("597"));
}

}  // namespace zptest
