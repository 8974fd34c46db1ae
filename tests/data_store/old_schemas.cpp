/*
 * Turns a version number into an SQLite file with that version's tables and sample rows. scriptFor
 * joins SQL fragments from a map sorted by version, fills in a password hash and appends the
 * version stamp; build runs the finished text on a file through the sqlite3 C API. Later fragments
 * alter, rebuild or refer to what earlier ones made, so they must run in ascending order, starting
 * from an empty file.
 */
#include "old_schemas.h"

#include <sqlite3.h>

#include <QMap>
#include <QStringList>

#include <stdexcept>

#include "utils/password_hash.h"

namespace oldschema {

namespace {

// What each release changed, by the version it wrote.
QMap<int, QString> scripts() {
  QMap<int, QString> s;
  // Inserting property 3 and deleting it leaves two rows but a sqlite_sequence value of 3, since
  // AUTOINCREMENT remembers the highest id given out. The next property gets id 4, not 3. The
  // invoices end up the same way, and the rebuilds in versions 14 and 15 have to carry that number
  // over.
  s[8] = R"(
CREATE TABLE users (codigoUsu TEXT PRIMARY KEY, descripcionUsu TEXT, password TEXT);
INSERT INTO users VALUES ('ana', 'Ana Vendedora', 'clave1');
INSERT INTO users VALUES ('admin', 'Jefe', 'viejo');
CREATE TABLE clients (id INTEGER PRIMARY KEY AUTOINCREMENT, nombreap TEXT NOT NULL, direccion TEXT NOT NULL,
  ciudad TEXT NOT NULL, email TEXT NOT NULL UNIQUE);
INSERT INTO clients (nombreap, direccion, ciudad, email) VALUES ('Juan Pérez', 'Calle 1', 'Asunción', 'juan@x.py');
CREATE TABLE properties (idIn INTEGER PRIMARY KEY AUTOINCREMENT, descripcionIn TEXT NOT NULL, tipoIn TEXT NOT NULL,
  direccionIn TEXT NOT NULL, ciudadIn TEXT NOT NULL, m3 REAL NOT NULL);
INSERT INTO properties (descripcionIn, tipoIn, direccionIn, ciudadIn, m3) VALUES
  ('Casa centro', 'Casa', 'Av 1', 'Asunción', 120.5), ('Depto', 'Departamento', 'Av 2', 'Luque', 80),
  ('Vendida y borrada', 'Lote', 'x', 'y', 1);
DELETE FROM properties WHERE idIn = 3;
CREATE TABLE facturacioncab (facturaid INTEGER PRIMARY KEY AUTOINCREMENT, fechafac TEXT NOT NULL,
  tipofac TEXT NOT NULL, clienteid INTEGER NOT NULL, moneda TEXT NOT NULL, totalfac REAL NOT NULL);
INSERT INTO facturacioncab (fechafac, tipofac, clienteid, moneda, totalfac) VALUES
  ('01/02/2023', 'Contado', 1, 'USD', 1500.5), ('03/04/2023', 'Credito', 1, 'PYG', 2000000),
  ('05/06/2023', 'Contado', 1, 'USD', 9);
DELETE FROM facturacioncab WHERE facturaid = 3;
)";
  s[9] = R"(
CREATE TABLE property_property_owners (id INTEGER PRIMARY KEY AUTOINCREMENT, propertyId INTEGER NOT NULL,
  ownerId INTEGER NOT NULL, UNIQUE(propertyId, ownerId),
  FOREIGN KEY (propertyId) REFERENCES properties(idIn) ON DELETE CASCADE);
)";
  s[10] = R"(
CREATE TABLE facturaciondet (idfacdet INTEGER PRIMARY KEY, facturaid INTEGER, codigocon TEXT, cantidad REAL,
  preciouni REAL, subtotal REAL, FOREIGN KEY (facturaid) REFERENCES facturacioncab(facturaid) ON DELETE CASCADE);
INSERT INTO facturaciondet (facturaid, codigocon, cantidad, preciouni, subtotal) VALUES (1, 'Comisión', 1, 1500.5, 1500.5);
)";
  // Version 8 already made a users table, so it must go before the new one can be created. The
  // admin row holds a marker that scriptFor replaces. A NOT NULL column added by ALTER TABLE needs
  // a non-null default, which existing rows take: both properties become 'Disponible'.
  s[11] = R"(
DROP TABLE users;
CREATE TABLE users (codigoUsu TEXT PRIMARY KEY NOT NULL UNIQUE, descripcionUsu TEXT NOT NULL, password TEXT NOT NULL);
INSERT INTO users VALUES ('admin', 'Administrador', '@ADMINHASH@');
INSERT INTO users VALUES ('ana', 'Ana Vendedora', 'clave1');
CREATE TABLE owners (id INTEGER PRIMARY KEY AUTOINCREMENT, nombreapellidoPro TEXT NOT NULL,
  nrodocumentoPro TEXT NOT NULL, direccionPro TEXT NOT NULL, ciudadPro TEXT NOT NULL, telefonoPro TEXT NOT NULL,
  emailPro TEXT NOT NULL UNIQUE);
INSERT INTO owners (nombreapellidoPro, nrodocumentoPro, direccionPro, ciudadPro, telefonoPro, emailPro)
  VALUES ('Rosa Dueña', '123', 'Calle 2', 'Luque', '0981', 'rosa@x.py');
CREATE TABLE propertysta (codigoEst INTEGER PRIMARY KEY AUTOINCREMENT, descripcionEst TEXT NOT NULL);
CREATE TABLE propertyfea (codigoCar INTEGER PRIMARY KEY AUTOINCREMENT, descripcionCar TEXT NOT NULL);
CREATE TABLE propertytyp (codigoTyp INTEGER PRIMARY KEY AUTOINCREMENT, descripcionTipo TEXT NOT NULL);
ALTER TABLE properties ADD COLUMN estadoIn TEXT NOT NULL DEFAULT 'Disponible';
CREATE TABLE property_property_features (id INTEGER PRIMARY KEY AUTOINCREMENT, propertyId INTEGER NOT NULL,
  featureId INTEGER NOT NULL, quantity INTEGER NOT NULL);
ALTER TABLE clients ADD COLUMN telefono TEXT NOT NULL DEFAULT '';
UPDATE clients SET telefono = '021 555';
CREATE TABLE concepts (id INTEGER PRIMARY KEY AUTOINCREMENT, descripcionCon TEXT NOT NULL UNIQUE);
INSERT INTO concepts (descripcionCon) VALUES ('Comisión');
)";
  s[12] = R"(
ALTER TABLE clients ADD COLUMN nrodocumento TEXT NOT NULL DEFAULT '';
UPDATE clients SET nrodocumento = '4.567.890';
ALTER TABLE properties ADD COLUMN valortasa REAL NOT NULL DEFAULT 0.0;
ALTER TABLE properties ADD COLUMN valorven REAL NOT NULL DEFAULT 0.0;
ALTER TABLE properties ADD COLUMN moneda TEXT NOT NULL DEFAULT '';
UPDATE properties SET valorven = 150000, moneda = 'USD' WHERE idIn = 1;
)";
  s[13] = R"(
CREATE TABLE cities (codigociu TEXT PRIMARY KEY NOT NULL, descripcionciu TEXT NOT NULL);
INSERT INTO cities VALUES ('ASU', 'Asunción');
)";
  // Rebuild by copy, drop and rename: m3 becomes superficiet, and superficiec, missing from the
  // column list, takes 0.0. Dropping the old table removes its sequence entry, and copying ids 1
  // and 2 sets the new one to 2. Without the last UPDATE, the id of the deleted property 3 would
  // be given out again.
  s[14] = R"(
CREATE TABLE properties_new (idIn INTEGER PRIMARY KEY AUTOINCREMENT, descripcionIn TEXT NOT NULL,
  tipoIn TEXT NOT NULL, estadoIn TEXT NOT NULL, direccionIn TEXT NOT NULL, ciudadIn TEXT NOT NULL,
  superficiet REAL NOT NULL, superficiec REAL NOT NULL DEFAULT 0.0, valortasa REAL NOT NULL DEFAULT 0.0,
  valorven REAL NOT NULL DEFAULT 0.0, moneda TEXT NOT NULL DEFAULT '');
INSERT INTO properties_new (idIn, descripcionIn, tipoIn, estadoIn, direccionIn, ciudadIn, superficiet, valortasa,
  valorven, moneda) SELECT idIn, descripcionIn, tipoIn, estadoIn, direccionIn, ciudadIn, m3, valortasa, valorven,
  moneda FROM properties;
DROP TABLE properties;
ALTER TABLE properties_new RENAME TO properties;
UPDATE sqlite_sequence SET seq = 3 WHERE name = 'properties';
)";
  // With legacy_alter_table on and foreign keys off, the rename leaves the REFERENCES clause in
  // facturaciondet alone; otherwise it would end up naming facturacioncab_old, which is dropped
  // below. SELECT * copies by position, so both tables need the same column order. The sequence
  // goes back to 3 as in version 14.
  s[15] = R"(
CREATE TABLE moneda (codigoMon TEXT PRIMARY KEY, descripcionMon TEXT NOT NULL);
INSERT INTO moneda VALUES ('USD', 'US Dollar');
PRAGMA legacy_alter_table = ON;
ALTER TABLE facturacioncab RENAME TO facturacioncab_old;
CREATE TABLE facturacioncab (facturaid INTEGER PRIMARY KEY AUTOINCREMENT, fechafac TEXT NOT NULL,
  tipofac TEXT NOT NULL CHECK (tipofac IN ('Contado', 'Credito')), clienteid INTEGER NOT NULL,
  moneda TEXT NOT NULL, totalfac REAL NOT NULL DEFAULT 0.0,
  FOREIGN KEY (clienteid) REFERENCES clients(id) ON DELETE CASCADE,
  FOREIGN KEY (moneda) REFERENCES moneda(codigoMon) ON DELETE CASCADE);
INSERT INTO facturacioncab SELECT * FROM facturacioncab_old;
DROP TABLE facturacioncab_old;
PRAGMA legacy_alter_table = OFF;
UPDATE sqlite_sequence SET seq = 3 WHERE name = 'facturacioncab';
)";
  s[16] = R"(
ALTER TABLE facturaciondet ADD COLUMN nota TEXT DEFAULT '';
ALTER TABLE facturaciondet ADD COLUMN imprimir INTEGER NOT NULL DEFAULT 1;
)";
  s[17] = R"(
ALTER TABLE concepts ADD COLUMN impuesto REAL NOT NULL DEFAULT 0.0;
UPDATE concepts SET impuesto = 10;
)";
  // One sale of property 1 to client 1 in 12 instalments: 150000 / 12 = 12500.
  s[18] = R"(
CREATE TABLE operacionescab (CodigoCon INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT NOT NULL,
  CodigoCli INTEGER NOT NULL, TipoOpe TEXT NOT NULL, TipoVen TEXT NOT NULL, ValorOpe REAL NOT NULL,
  CantidadC INTEGER NOT NULL DEFAULT 1, MontoCuota REAL NOT NULL DEFAULT 0.0,
  FOREIGN KEY (CodigoCli) REFERENCES clients(id) ON DELETE CASCADE);
CREATE TABLE operacionesdet (idOpDet INTEGER PRIMARY KEY AUTOINCREMENT, CodigoCon INTEGER NOT NULL,
  CodigoIn INTEGER NOT NULL);
INSERT INTO operacionescab (Fecha, CodigoCli, TipoOpe, TipoVen, ValorOpe, CantidadC, MontoCuota)
  VALUES ('10/01/2024', 1, 'Venta', 'Cuotas', 150000, 12, 12500);
INSERT INTO operacionesdet (CodigoCon, CodigoIn) VALUES (1, 1);
)";
  s[19] = R"(
ALTER TABLE operacionescab ADD COLUMN Moneda TEXT NOT NULL DEFAULT 'USD';
)";
  s[20] = R"(
ALTER TABLE facturacioncab ADD COLUMN fechaven TEXT;
ALTER TABLE facturacioncab ADD COLUMN fechapag TEXT;
ALTER TABLE facturacioncab ADD COLUMN diasc INTEGER DEFAULT 0;
UPDATE facturacioncab SET fechapag = '02/02/2023' WHERE facturaid = 1;
)";
  s[21] = R"(
ALTER TABLE facturaciondet ADD COLUMN imp REAL NOT NULL DEFAULT 0.0;
)";
  s[22] = R"(
CREATE TABLE opecuotas (CuotaID INTEGER PRIMARY KEY AUTOINCREMENT, codigoCon INTEGER NOT NULL,
  codigocli INTEGER NOT NULL, FechaCuo TEXT NOT NULL, FechaVen TEXT NOT NULL, FechaPay TEXT,
  NroCuota INTEGER NOT NULL, MontoCuo REAL NOT NULL);
INSERT INTO opecuotas (codigoCon, codigocli, FechaCuo, FechaVen, NroCuota, MontoCuo)
  VALUES (1, 1, '10/01/2024', '10/02/2024', 1, 12500);
)";
  return s;
}

}  // namespace

// QMap iterates in ascending key order, so version 10 joins fragments 8, 9 and 10. A version below
// 8 yields just the stamp, and one above 22 yields the full schema stamped with that higher
// number.
QString scriptFor(int version) {
  QString script;
  const auto all = scripts();
  for (auto it = all.cbegin(); it != all.cend() && it.key() <= version; ++it) script += it.value();
  // The marker first appears in fragment 11, so this changes nothing for versions 8 to 10. Hashes
  // are salted, so two scripts of the same version can differ here.
  script.replace("@ADMINHASH@", password::hash("597"));
  // The stamp comes last: sqlite3_exec stops at the first error, so a script that fails earlier
  // does not set the version.
  return script + QString("\nPRAGMA user_version = %1;\n").arg(version);
}

// sqlite3_open creates a missing file but opens an existing one with its contents, where CREATE
// TABLE can then clash. No transaction surrounds the script, so statements that ran before an
// error stay in the file.
void build(const QString& path, const QString& script) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) throw std::runtime_error("cannot open");
  char* error = nullptr;
  const int rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error);
  // The text is copied because sqlite3_free releases it before the throw. On success error stays
  // null, and freeing null does nothing.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("old schema script failed: " + message);
}

}  // namespace oldschema
