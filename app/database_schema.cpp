// Schema version 22: the tables a new file gets, in the order of creation,
// and its seed rows.
#include "database_schema.h"

#include "database_helper.h"
#include "utils/password_hash.h"

namespace schema {

// Holds the SQL that builds the current tables, and runs it to fill a new file. The statements are
// plain text that the migrations also use: some run as they stand, others first get IF NOT EXISTS
// or another table name. Those rewrites replace the leading CREATE TABLE or cut at the first
// parenthesis, so that opening form must stay. Creation runs the statements in sequence and adds
// the starting rows once their table exists. The currency seeding is shared with the repair at
// opening, so it has to cope with a table that is already filled.
const char* const kClients = R"(CREATE TABLE clients (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  nombreap TEXT NOT NULL,
  nrodocumento TEXT NOT NULL,
  direccion TEXT NOT NULL,
  ciudad TEXT NOT NULL,
  telefono TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE
))";

// The rebuild of step 14 fills this table without naming superficiec unless the old table has it,
// so the DEFAULT 0.0 is required: a former row with m3 = 120 becomes superficiet 120 and
// superficiec 0.0. Without the default, NOT NULL would fail the copy and roll back the upgrade.
const char* const kProperties = R"(CREATE TABLE properties (
  idIn INTEGER PRIMARY KEY AUTOINCREMENT,
  descripcionIn TEXT NOT NULL,
  tipoIn TEXT NOT NULL,
  estadoIn TEXT NOT NULL,
  direccionIn TEXT NOT NULL,
  ciudadIn TEXT NOT NULL,
  superficiet REAL NOT NULL,
  superficiec REAL NOT NULL DEFAULT 0.0,
  valortasa REAL NOT NULL DEFAULT 0.0,
  valorven REAL NOT NULL DEFAULT 0.0,
  moneda TEXT NOT NULL DEFAULT ''
))";

// rebuildUsers and both inserts of the administrator fill exactly these three columns. Another NOT
// NULL column needs a default, or those inserts break.
const char* const kUsers = R"(CREATE TABLE users (
  codigoUsu TEXT PRIMARY KEY NOT NULL UNIQUE,
  descripcionUsu TEXT NOT NULL,
  password TEXT NOT NULL
))";

// Upgrades from below 11 drop the interim owners table, which had codigoPro, just before running
// this, so the name is free.
const char* const kOwners = R"(CREATE TABLE owners (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  nombreapellidoPro TEXT NOT NULL,
  nrodocumentoPro TEXT NOT NULL,
  direccionPro TEXT NOT NULL,
  ciudadPro TEXT NOT NULL,
  telefonoPro TEXT NOT NULL,
  emailPro TEXT NOT NULL UNIQUE
))";

const char* const kPropertySta = R"(CREATE TABLE propertysta (
  codigoEst INTEGER PRIMARY KEY AUTOINCREMENT,
  descripcionEst TEXT NOT NULL
))";

const char* const kPropertyFea = R"(CREATE TABLE propertyfea (
  codigoCar INTEGER PRIMARY KEY AUTOINCREMENT,
  descripcionCar TEXT NOT NULL
))";

const char* const kPropertyTyp = R"(CREATE TABLE propertytyp (
  codigoTyp INTEGER PRIMARY KEY AUTOINCREMENT,
  descripcionTipo TEXT NOT NULL
))";

const char* const kPropertyPropertyFeatures = R"(CREATE TABLE property_property_features (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  propertyId INTEGER NOT NULL,
  featureId INTEGER NOT NULL,
  quantity INTEGER NOT NULL,
  FOREIGN KEY (propertyId) REFERENCES properties(idIn) ON DELETE CASCADE,
  FOREIGN KEY (featureId) REFERENCES propertyfea(codigoCar) ON DELETE CASCADE
))";

// New files only: upgrades create the table from kPropertyPropertyOwnersV8, so a change here must
// be repeated there or in a new step.
const char* const kPropertyPropertyOwners = R"(CREATE TABLE property_property_owners (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  propertyId INTEGER NOT NULL,
  ownerId INTEGER NOT NULL,
  UNIQUE(propertyId, ownerId), -- Asegura que un propietario no se asocie dos veces al mismo inmueble
  FOREIGN KEY (propertyId) REFERENCES properties(idIn) ON DELETE CASCADE,
  FOREIGN KEY (ownerId) REFERENCES owners(id) ON DELETE CASCADE
))";

const char* const kPropertyImages = R"(CREATE TABLE property_images (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  propertyId INTEGER NOT NULL,
  imagePath TEXT NOT NULL,
  caption TEXT DEFAULT '',
  createdAt TEXT NOT NULL,
  isCover INTEGER NOT NULL DEFAULT 0,
  FOREIGN KEY (propertyId) REFERENCES properties(idIn) ON DELETE CASCADE
))";

const char* const kEmpresa = R"(CREATE TABLE empresa (
  id INTEGER PRIMARY KEY DEFAULT 1,
  nombre TEXT NOT NULL,
  ruc TEXT DEFAULT '',
  direccion TEXT DEFAULT '',
  telefono TEXT DEFAULT '',
  ciudad TEXT DEFAULT '',
  pais TEXT DEFAULT '',
  email TEXT DEFAULT '',
  actividad TEXT DEFAULT '',
  sitioWeb TEXT DEFAULT ''
))";

// UNIQUE on descripcionCon does more than stop duplicates: facturaciondet.codigocon refers to that
// column, and SQLite accepts only a primary key or unique column as the target of a foreign key.
const char* const kConcepts = R"(CREATE TABLE concepts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  descripcionCon TEXT NOT NULL UNIQUE,
  impuesto REAL NOT NULL DEFAULT 0.0
))";

const char* const kMoneda = R"(CREATE TABLE moneda (
  codigoMon TEXT PRIMARY KEY,
  descripcionMon TEXT NOT NULL
))";

// The CHECK compares case-sensitively: 'Credito' is accepted, 'credito' is refused. With foreign
// keys enforced, deleting a client or a currency also deletes its invoices.
const char* const kFacturacionCab = R"(CREATE TABLE facturacioncab (
  facturaid INTEGER PRIMARY KEY AUTOINCREMENT,
  fechafac TEXT NOT NULL,
  tipofac TEXT NOT NULL CHECK (tipofac IN ('Contado', 'Credito')),
  clienteid INTEGER NOT NULL,
  moneda TEXT NOT NULL,
  totalfac REAL NOT NULL,
  fechaven TEXT,
  fechapag TEXT,
  diasc INTEGER DEFAULT 0,
  metodopago TEXT,
  nrocomprobante TEXT,
  FOREIGN KEY (clienteid) REFERENCES clients(id) ON DELETE CASCADE,
  FOREIGN KEY (moneda) REFERENCES moneda(codigoMon) ON DELETE CASCADE
))";

const char* const kFacturacionDet = R"(CREATE TABLE facturaciondet (
  idfacdet INTEGER PRIMARY KEY AUTOINCREMENT,
  facturaid INTEGER NOT NULL,
  codigocon TEXT NOT NULL,
  cantidad REAL NOT NULL,
  preciouni REAL NOT NULL,
  subtotal REAL NOT NULL,
  imp REAL NOT NULL DEFAULT 0.0,
  nota TEXT DEFAULT '',
  imprimir INTEGER NOT NULL DEFAULT 1,
  FOREIGN KEY (codigocon) REFERENCES concepts(descripcionCon) ON DELETE CASCADE
))";

const char* const kCities = R"(CREATE TABLE cities (
  codigociu TEXT PRIMARY KEY NOT NULL,
  descripcionciu TEXT NOT NULL
))";

// Upgraded or repaired files get this table without the two CHECKs, so code reading TipoOpe or
// TipoVen can't rely on these values in every file.
const char* const kOperacionesCab = R"(CREATE TABLE operacionescab (
  CodigoCon INTEGER PRIMARY KEY AUTOINCREMENT,
  Fecha TEXT NOT NULL,
  CodigoCli INTEGER NOT NULL,
  TipoOpe TEXT NOT NULL CHECK (TipoOpe IN ('Alquiler', 'Venta')),
  TipoVen TEXT NOT NULL CHECK (TipoVen IN ('Contado', 'Cuotas')),
  Moneda TEXT NOT NULL DEFAULT 'USD',
  ValorOpe REAL NOT NULL,
  CantidadC INTEGER NOT NULL DEFAULT 1,
  MontoCuota REAL NOT NULL DEFAULT 0.0,
  FOREIGN KEY (CodigoCli) REFERENCES clients(id) ON DELETE CASCADE
))";

const char* const kOperacionesDet = R"(CREATE TABLE operacionesdet (
  idOpDet INTEGER PRIMARY KEY AUTOINCREMENT,
  CodigoCon INTEGER NOT NULL,
  CodigoIn INTEGER NOT NULL,
  FOREIGN KEY (CodigoCon) REFERENCES operacionescab(CodigoCon) ON DELETE CASCADE,
  FOREIGN KEY (CodigoIn) REFERENCES properties(idIn) ON DELETE CASCADE
))";

// In files upgraded through step 22, MetodoPago and NroComprobante are appended after MontoCuo by
// _onOpen, so column positions differ between files; read by name.
const char* const kOpeCuotas = R"(CREATE TABLE opecuotas (
  CuotaID INTEGER PRIMARY KEY AUTOINCREMENT,
  codigoCon INTEGER NOT NULL,
  codigocli INTEGER NOT NULL,
  FechaCuo TEXT NOT NULL,
  FechaVen TEXT NOT NULL,
  FechaPay TEXT,
  MetodoPago TEXT,
  NroComprobante TEXT,
  NroCuota INTEGER NOT NULL,
  MontoCuo REAL NOT NULL,
  FOREIGN KEY (codigoCon) REFERENCES operacionescab(CodigoCon) ON DELETE CASCADE,
  FOREIGN KEY (codigocli) REFERENCES clients(id) ON DELETE CASCADE
))";

// _onCreate does not run this one; the table comes from _onOpen.
const char* const kAppSettings = R"(CREATE TABLE app_settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
))";

}  // namespace schema

namespace {

struct SeedCurrency {
  const char* code;
  const char* description;
};

// The texts are read as Latin-1, so keep them ASCII: a UTF-8 accented letter would turn into two
// characters.
constexpr SeedCurrency kSeedCurrencies[] = {
    {"USD", "US Dollar"},      {"EUR", "Euro"},           {"BRL", "Brazilian Real"},
    {"MXN", "Mexican Peso"},   {"PYG", "Paraguayan Guarani"}, {"ARS", "Argentine Peso"},
    {"CLP", "Chilean Peso"},   {"COP", "Colombian Peso"}, {"PEN", "Peruvian Sol"},
    {"UYU", "Uruguayan Peso"},
};

// Unlike tolerant(), lets a DatabaseError through, so the first failing statement ends the
// creation.
void create(db::Executor& ex, const char* statement) { ex.execute(QString::fromUtf8(statement)); }

}  // namespace

void DatabaseHelper::_onCreate(db::Executor& ex, int /*version*/) {
  create(ex, schema::kClients);
  create(ex, schema::kProperties);
  create(ex, schema::kUsers);
  // Stored as a hash from the start, like the account insertAdministrator adds during upgrades.
  ex.insert(QStringLiteral("users"), {{QStringLiteral("codigoUsu"), QStringLiteral("admin")},
                                      {QStringLiteral("descripcionUsu"), QStringLiteral("Administrador")},
                                      {QStringLiteral("password"),
                                       password::hash(password::initialAdminPassword())}});
  create(ex, schema::kOwners);
  create(ex, schema::kPropertySta);
  // In a new file these two rows get the keys 1 and 2, in this order. Upgrades create propertysta
  // without them.
  ex.insert(QStringLiteral("propertysta"), {{QStringLiteral("descripcionEst"), QStringLiteral("En Venta")}});
  ex.insert(QStringLiteral("propertysta"), {{QStringLiteral("descripcionEst"), QStringLiteral("En Alquiler")}});
  create(ex, schema::kPropertyFea);
  create(ex, schema::kPropertyTyp);
  create(ex, schema::kPropertyPropertyFeatures);
  create(ex, schema::kPropertyPropertyOwners);
  create(ex, schema::kPropertyImages);
  create(ex, schema::kEmpresa);
  create(ex, schema::kConcepts);
  create(ex, schema::kMoneda);
  // Must follow the creation of moneda, which it counts and fills.
  _seedDefaultMonedas(ex);
  create(ex, schema::kFacturacionCab);
  create(ex, schema::kFacturacionDet);
  create(ex, schema::kCities);
  create(ex, schema::kOperacionesCab);
  create(ex, schema::kOperacionesDet);
  create(ex, schema::kOpeCuotas);
}

// Errors are left to the caller: _onCreate passes them on, while _onOpen drops them.
void DatabaseHelper::_seedDefaultMonedas(db::Executor& ex) {
  const auto count = ex.firstInt(QStringLiteral("SELECT COUNT(*) FROM moneda"));
  // A single remaining row is enough to stop the seeding, so currencies a user deleted stay
  // deleted. If all ten are gone, the next opening brings all ten back.
  if (count && *count > 0) return;
  for (const SeedCurrency& currency : kSeedCurrencies) {
    ex.insert(QStringLiteral("moneda"),
              {{QStringLiteral("codigoMon"), QString::fromLatin1(currency.code)},
               {QStringLiteral("descripcionMon"), QString::fromLatin1(currency.description)}},
              db::Conflict::Ignore);
  }
}
