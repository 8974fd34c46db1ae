// Upgrades of files written by earlier releases, and the self-repair that
// runs at every opening.
#include <sqlite3.h>

#include <QDebug>

#include "database_helper.h"
#include "database_schema.h"
#include "utils/password_hash.h"

namespace {

// Runs one statement, ignoring its failure. A failure that ended the
// surrounding transaction (SQLite does that for a full disk, for example) is
// not ignored: the statements after it would no longer be undone together.
void tolerant(db::Executor& ex, const QString& sql) {
  const bool inTransaction = ex.inTransaction();
  try {
    ex.execute(sql);
  } catch (const db::DatabaseError&) {
    if (inTransaction && !ex.inTransaction()) throw;
  }
}

QString ifNotExists(const char* createStatement) {
  QString sql = QString::fromUtf8(createStatement);
  sql.replace(0, int(qstrlen("CREATE TABLE")), QStringLiteral("CREATE TABLE IF NOT EXISTS"));
  return sql;
}

// The same statement for another table name ("CREATE TABLE x (" ...).
QString renamed(const char* createStatement, const QString& table) {
  QString sql = QString::fromUtf8(createStatement);
  const int open = sql.indexOf(QLatin1Char('('));
  return QStringLiteral("CREATE TABLE ") + table + QLatin1Char(' ') + sql.mid(open);
}

bool tableExists(db::Executor& ex, const QString& table) {
  return ex.firstInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"), {table})
             .value_or(0) > 0;
}

// Column names of a table, as declared.
QStringList columnsOf(db::Executor& ex, const QString& table) {
  QStringList names;
  for (const db::Row& row : ex.rawQuery(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) {
    names << row.value(QStringLiteral("name")).toString();
  }
  return names;
}

bool hasColumn(const QStringList& columns, const QString& name) {
  return columns.contains(name, Qt::CaseInsensitive);
}

// The AUTOINCREMENT counter of a table, when it has one.
std::optional<qint64> sequenceOf(db::Executor& ex, const QString& table) {
  if (!tableExists(ex, QStringLiteral("sqlite_sequence"))) return std::nullopt;
  return ex.firstInt(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table});
}

// Puts a rebuilt table's counter back to at least its former value, so that
// the key of a deleted row is never given again.
void keepSequence(db::Executor& ex, const QString& table, std::optional<qint64> former) {
  if (!former) return;
  const int changed = ex.update(QStringLiteral("sqlite_sequence"), {{QStringLiteral("seq"), *former}},
                                QStringLiteral("name = ? AND seq < ?"), {table, *former});
  if (changed == 0 && !sequenceOf(ex, table)) {
    ex.insert(QStringLiteral("sqlite_sequence"), {{QStringLiteral("name"), table}, {QStringLiteral("seq"), *former}});
  }
}

QString joined(const QStringList& names) {
  QStringList quoted;
  for (const QString& name : names) quoted << db::Executor::quoteIdentifier(name);
  return quoted.join(QStringLiteral(", "));
}

void insertAdministrator(db::Executor& ex) {
  ex.insert(QStringLiteral("users"), {{QStringLiteral("codigoUsu"), QStringLiteral("admin")},
                                      {QStringLiteral("descripcionUsu"), QStringLiteral("Administrador")},
                                      {QStringLiteral("password"), password::hash(password::initialAdminPassword())}});
}

// A stored password as a hash: rows of earlier releases may hold it as typed.
QString asHash(const QString& stored) { return password::isHash(stored) ? stored : password::hash(stored); }

// Step 2: the users table in its current form, with every former account
// carried over (passwords hashed), then the administrator when missing.
void rebuildUsers(db::Executor& ex) {
  ex.execute(QStringLiteral("ALTER TABLE users RENAME TO old_users"));
  ex.execute(QString::fromUtf8(schema::kUsers));
  const QStringList former = columnsOf(ex, QStringLiteral("old_users"));
  if (hasColumn(former, QStringLiteral("codigoUsu")) && hasColumn(former, QStringLiteral("password"))) {
    const bool hasDescription = hasColumn(former, QStringLiteral("descripcionUsu"));
    const db::Rows rows = ex.rawQuery(
        QStringLiteral("SELECT codigoUsu, %1 AS descripcionUsu, password FROM old_users WHERE codigoUsu IS NOT NULL")
            .arg(hasDescription ? QStringLiteral("descripcionUsu") : QStringLiteral("''")));
    for (const db::Row& row : rows) {
      ex.insert(QStringLiteral("users"),
                {{QStringLiteral("codigoUsu"), row.value(QStringLiteral("codigoUsu")).toString()},
                 {QStringLiteral("descripcionUsu"), row.value(QStringLiteral("descripcionUsu")).toString()},
                 {QStringLiteral("password"), asHash(row.value(QStringLiteral("password")).toString())}},
                db::Conflict::Ignore);
    }
  }
  if (!ex.firstInt(QStringLiteral("SELECT 1 FROM users WHERE codigoUsu = 'admin'"))) insertAdministrator(ex);
  ex.execute(QStringLiteral("DROP TABLE old_users"));
}

// Every account of an upgraded file holds a hash from now on.
void hashPlainPasswords(db::Executor& ex) {
  if (!tableExists(ex, QStringLiteral("users"))) return;
  const db::Rows rows = ex.rawQuery(QStringLiteral("SELECT codigoUsu, password FROM users"));
  for (const db::Row& row : rows) {
    const QString stored = row.value(QStringLiteral("password")).toString();
    if (password::isHash(stored)) continue;
    ex.update(QStringLiteral("users"), {{QStringLiteral("password"), password::hash(stored)}},
              QStringLiteral("codigoUsu = ?"), {row.value(QStringLiteral("codigoUsu"))});
  }
}

// Step 14: properties with superficiet (the former m3) and superficiec.
void rebuildProperties(db::Executor& ex) {
  const QString table = QStringLiteral("properties");
  const std::optional<qint64> sequence = sequenceOf(ex, table);
  ex.execute(renamed(schema::kProperties, QStringLiteral("properties_new")));
  QStringList target = {"idIn", "descripcionIn", "tipoIn", "estadoIn", "direccionIn", "ciudadIn", "superficiet",
                        "valortasa", "valorven", "moneda"};
  QStringList source = {"idIn", "descripcionIn", "tipoIn", "estadoIn", "direccionIn", "ciudadIn", "m3",
                        "valortasa", "valorven", "moneda"};
  // A further column the two tables share is carried too.
  const QStringList former = columnsOf(ex, table);
  for (const QString& column : columnsOf(ex, QStringLiteral("properties_new"))) {
    if (!hasColumn(target, column) && hasColumn(former, column)) {
      target << column;
      source << column;
    }
  }
  ex.execute(QStringLiteral("INSERT INTO properties_new (%1) SELECT %2 FROM properties")
                 .arg(joined(target), joined(source)));
  ex.execute(QStringLiteral("DROP TABLE properties"));
  ex.execute(QStringLiteral("ALTER TABLE properties_new RENAME TO properties"));
  keepSequence(ex, table, sequence);
}

// The invoice header as step 15 makes it; the later columns come from step
// 20 and the self-repair.
const char* const kFacturacionCabV15 = R"(CREATE TABLE facturacioncab (
  facturaid INTEGER PRIMARY KEY AUTOINCREMENT,
  fechafac TEXT NOT NULL,
  tipofac TEXT NOT NULL CHECK (tipofac IN ('Contado', 'Credito')),
  clienteid INTEGER NOT NULL,
  moneda TEXT NOT NULL,
  totalfac REAL NOT NULL DEFAULT 0.0,
  FOREIGN KEY (clienteid) REFERENCES clients(id) ON DELETE CASCADE,
  FOREIGN KEY (moneda) REFERENCES moneda(codigoMon) ON DELETE CASCADE
))";

// Step 15's rebuild of the invoice headers. Built new, filled, and renamed
// into place, so that the references of facturaciondet keep naming
// facturacioncab; every shared column is copied and the counter kept.
void rebuildFacturacionCab(db::Executor& ex) {
  const QString table = QStringLiteral("facturacioncab");
  if (!tableExists(ex, table)) {
    ex.execute(QString::fromUtf8(kFacturacionCabV15));
    return;
  }
  const std::optional<qint64> sequence = sequenceOf(ex, table);
  const QString newTable = QStringLiteral("facturacioncab_new");
  ex.execute(renamed(kFacturacionCabV15, newTable));
  const QStringList former = columnsOf(ex, table);
  QStringList shared, copied;
  for (const db::Row& column :
       ex.rawQuery(QStringLiteral("SELECT name, \"notnull\", dflt_value FROM pragma_table_info(?)"), {newTable})) {
    const QString name = column.value(QStringLiteral("name")).toString();
    if (!hasColumn(former, name)) continue;
    shared << name;
    // A former table may hold no value where the new one needs one: an
    // invoice without a total gets the column's default (SQL of the statement
    // above), as a total that is not copied would.
    const QVariant fallback = column.value(QStringLiteral("dflt_value"));
    const QString quoted = db::Executor::quoteIdentifier(name);
    copied << (column.value(QStringLiteral("notnull")).toInt() && !fallback.isNull()
                   ? QStringLiteral("COALESCE(%1, %2)").arg(quoted, fallback.toString())
                   : quoted);
  }
  try {
    ex.execute(QStringLiteral("INSERT INTO facturacioncab_new (%1) SELECT %2 FROM facturacioncab")
                   .arg(joined(shared), copied.join(QStringLiteral(", "))));
  } catch (const db::DatabaseError& e) {
    qDebug().noquote() << "Error copying data: " + e.message();
    throw;
  }
  ex.execute(QStringLiteral("DROP TABLE facturacioncab"));
  ex.execute(QStringLiteral("ALTER TABLE facturacioncab_new RENAME TO facturacioncab"));
  keepSequence(ex, table, sequence);
}

const char* const kOwnersV1 = R"(CREATE TABLE owners (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  codigoPro TEXT NOT NULL UNIQUE,
  nombreapellidoPro TEXT NOT NULL,
  nrodocumentoPro TEXT NOT NULL,
  direccionPro TEXT NOT NULL,
  ciudadPro TEXT NOT NULL,
  telefonoPro TEXT NOT NULL,
  emailPro TEXT NOT NULL UNIQUE
))";

const char* const kPropertyPropertyOwnersV8 = R"(CREATE TABLE property_property_owners (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  propertyId INTEGER NOT NULL,
  ownerId INTEGER NOT NULL,
  UNIQUE(propertyId, ownerId),
  FOREIGN KEY (propertyId) REFERENCES properties(idIn) ON DELETE CASCADE,
  FOREIGN KEY (ownerId) REFERENCES owners(id) ON DELETE CASCADE
))";

const char* const kConceptsV9 = R"(CREATE TABLE concepts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  descripcionCon TEXT NOT NULL UNIQUE
))";

const char* const kFacturacionDetV10 = R"(CREATE TABLE IF NOT EXISTS facturaciondet (
  idfacdet INTEGER PRIMARY KEY,
  facturaid INTEGER,
  codigocon TEXT,
  cantidad REAL,
  preciouni REAL,
  subtotal REAL,
  FOREIGN KEY (facturaid) REFERENCES facturacioncab(facturaid) ON DELETE CASCADE
))";

const char* const kOperacionesCabV18 = R"(CREATE TABLE IF NOT EXISTS operacionescab (
  CodigoCon INTEGER PRIMARY KEY AUTOINCREMENT,
  Fecha TEXT NOT NULL,
  CodigoCli INTEGER NOT NULL,
  TipoOpe TEXT NOT NULL,
  TipoVen TEXT NOT NULL,
  ValorOpe REAL NOT NULL,
  CantidadC INTEGER NOT NULL DEFAULT 1,
  MontoCuota REAL NOT NULL DEFAULT 0.0,
  FOREIGN KEY (CodigoCli) REFERENCES clients(id) ON DELETE CASCADE
))";

const char* const kOpeCuotasV22 = R"(CREATE TABLE IF NOT EXISTS opecuotas (
  CuotaID INTEGER PRIMARY KEY AUTOINCREMENT,
  codigoCon INTEGER NOT NULL,
  codigocli INTEGER NOT NULL,
  FechaCuo TEXT NOT NULL,
  FechaVen TEXT NOT NULL,
  FechaPay TEXT,
  NroCuota INTEGER NOT NULL,
  MontoCuo REAL NOT NULL,
  FOREIGN KEY (codigoCon) REFERENCES operacionescab(CodigoCon) ON DELETE CASCADE,
  FOREIGN KEY (codigocli) REFERENCES clients(id) ON DELETE CASCADE
))";

const char* const kOperacionesCabRepair = R"(CREATE TABLE IF NOT EXISTS operacionescab (
  CodigoCon INTEGER PRIMARY KEY AUTOINCREMENT,
  Fecha TEXT NOT NULL,
  CodigoCli INTEGER NOT NULL,
  TipoOpe TEXT NOT NULL,
  TipoVen TEXT NOT NULL,
  Moneda TEXT NOT NULL DEFAULT 'USD',
  ValorOpe REAL NOT NULL,
  CantidadC INTEGER NOT NULL DEFAULT 1,
  MontoCuota REAL NOT NULL DEFAULT 0.0,
  FOREIGN KEY (CodigoCli) REFERENCES clients(id) ON DELETE CASCADE
))";

void plain(db::Executor& ex, const char* sql) { ex.execute(QString::fromUtf8(sql)); }
void tolerant(db::Executor& ex, const char* sql) { tolerant(ex, QString::fromUtf8(sql)); }

// Whether the file has a table, or a column of it (SQLite compares the names
// without case), looked up in the schema SQLite holds: a repair the file does
// not need is not tried (nearly every opening needs none, and each statement
// tried, to fail, took longer than the rest of the opening). A lookup that
// fails counts as "no": the repair is tried, as before.
bool hasTable(db::Executor& ex, const char* table) {
  return sqlite3_table_column_metadata(ex.handle(), "main", table, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr) == SQLITE_OK;
}
bool hasColumn(db::Executor& ex, const char* table, const char* column) {
  return sqlite3_table_column_metadata(ex.handle(), "main", table, column, nullptr, nullptr, nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
}

}  // namespace

// Brings a file of an earlier release to version 22, inside the opening's
// exclusive transaction. Plain statements end the upgrade when they fail
// (everything is rolled back); tolerant ones are skipped. The tests are
// deliberately not in ascending order.
void DatabaseHelper::_onUpgrade(db::Executor& ex, int oldVersion, int /*newVersion*/) {
  if (oldVersion < 11) {
    plain(ex, kOwnersV1);
    rebuildUsers(ex);
    plain(ex, schema::kPropertySta);
    plain(ex, schema::kPropertyFea);
    plain(ex, schema::kPropertyTyp);
    plain(ex, "ALTER TABLE properties ADD COLUMN estadoIn TEXT NOT NULL DEFAULT 'Disponible'");
    plain(ex, schema::kPropertyPropertyFeatures);
    plain(ex, "ALTER TABLE clients ADD COLUMN telefono TEXT NOT NULL DEFAULT ''");
    plain(ex, "DROP TABLE IF EXISTS owners");
    plain(ex, schema::kOwners);
  }
  if (oldVersion < 9) plain(ex, kPropertyPropertyOwnersV8);
  if (oldVersion < 11) plain(ex, kConceptsV9);
  if (oldVersion < 10) plain(ex, kFacturacionDetV10);
  if (oldVersion < 12) {
    plain(ex, "ALTER TABLE clients ADD COLUMN nrodocumento TEXT NOT NULL DEFAULT ''");
    plain(ex, "ALTER TABLE properties ADD COLUMN valortasa REAL NOT NULL DEFAULT 0.0");
    plain(ex, "ALTER TABLE properties ADD COLUMN valorven REAL NOT NULL DEFAULT 0.0");
    plain(ex, "ALTER TABLE properties ADD COLUMN moneda TEXT NOT NULL DEFAULT ''");
  }
  if (oldVersion < 13) plain(ex, schema::kCities);
  if (oldVersion < 14) rebuildProperties(ex);
  if (oldVersion < 15) {
    ex.execute(ifNotExists(schema::kMoneda));
    rebuildFacturacionCab(ex);
  }
  if (oldVersion < 16) {
    tolerant(ex, "ALTER TABLE facturaciondet ADD COLUMN nota TEXT DEFAULT ''");
    tolerant(ex, "ALTER TABLE facturaciondet ADD COLUMN imprimir INTEGER NOT NULL DEFAULT 1");
  }
  if (oldVersion < 17) tolerant(ex, "ALTER TABLE concepts ADD COLUMN impuesto REAL NOT NULL DEFAULT 0.0");
  if (oldVersion < 18) {
    tolerant(ex, kOperacionesCabV18);
    tolerant(ex, ifNotExists(schema::kOperacionesDet));
  }
  if (oldVersion < 19) tolerant(ex, "ALTER TABLE operacionescab ADD COLUMN Moneda TEXT NOT NULL DEFAULT 'USD'");
  if (oldVersion < 20) {
    tolerant(ex, "ALTER TABLE facturacioncab ADD COLUMN fechaven TEXT");
    tolerant(ex, "ALTER TABLE facturacioncab ADD COLUMN fechapag TEXT");
    tolerant(ex, "ALTER TABLE facturacioncab ADD COLUMN diasc INTEGER DEFAULT 0");
  }
  if (oldVersion < 21) tolerant(ex, "ALTER TABLE facturaciondet ADD COLUMN imp REAL NOT NULL DEFAULT 0.0");
  if (oldVersion < 22) tolerant(ex, kOpeCuotasV22);
  hashPlainPasswords(ex);
}

void DatabaseHelper::_onOpen(db::Executor& ex) {
  const auto addColumn = [&](const char* table, const char* column, const char* definition) {
    if (!hasColumn(ex, table, column))
      tolerant(ex,
               QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                   .arg(QString::fromUtf8(table), QString::fromUtf8(column), QString::fromUtf8(definition)));
  };
  const auto createTable = [&](const char* table, const QString& create) {
    if (!hasTable(ex, table)) tolerant(ex, create);
  };
  addColumn("facturaciondet", "nota", "TEXT DEFAULT ''");
  addColumn("facturaciondet", "imprimir", "INTEGER NOT NULL DEFAULT 1");
  addColumn("facturaciondet", "imp", "REAL NOT NULL DEFAULT 0.0");
  addColumn("concepts", "impuesto", "REAL NOT NULL DEFAULT 0.0");
  createTable("operacionescab", QString::fromUtf8(kOperacionesCabRepair));
  addColumn("operacionescab", "Moneda", "TEXT NOT NULL DEFAULT 'USD'");
  createTable("operacionesdet", ifNotExists(schema::kOperacionesDet));
  createTable("opecuotas", ifNotExists(schema::kOpeCuotas));
  addColumn("facturacioncab", "fechaven", "TEXT");
  addColumn("facturacioncab", "fechapag", "TEXT");
  addColumn("facturacioncab", "diasc", "INTEGER DEFAULT 0");
  addColumn("facturacioncab", "metodopago", "TEXT");
  addColumn("facturacioncab", "nrocomprobante", "TEXT");
  addColumn("opecuotas", "MetodoPago", "TEXT");
  addColumn("opecuotas", "NroComprobante", "TEXT");
  createTable("property_images", ifNotExists(schema::kPropertyImages));
  createTable("app_settings", ifNotExists(schema::kAppSettings));
  createTable("empresa", ifNotExists(schema::kEmpresa));
  try {
    _seedDefaultMonedas(ex);
  } catch (const db::DatabaseError&) {
  }
}
