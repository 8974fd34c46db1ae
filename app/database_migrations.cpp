// Upgrades of files written by earlier releases, and the self-repair that
// runs at every opening.
#include "database_helper.h"
#include "database_schema.h"

namespace {

// Runs one statement, ignoring its failure.
void tolerant(db::Executor& ex, const QString& sql) {
  try {
    ex.execute(sql);
  } catch (const db::DatabaseError&) {
  }
}

QString ifNotExists(const char* createStatement) {
  QString sql = QString::fromUtf8(createStatement);
  sql.replace(0, int(qstrlen("CREATE TABLE")), QStringLiteral("CREATE TABLE IF NOT EXISTS"));
  return sql;
}

}  // namespace

void DatabaseHelper::_onUpgrade(db::Executor&, int oldVersion, int) {
  throw db::DatabaseError(QStringLiteral("upgrade from version %1 is not available yet").arg(oldVersion));
}

void DatabaseHelper::_onOpen(db::Executor& ex) {
  tolerant(ex, QStringLiteral("ALTER TABLE facturaciondet ADD COLUMN nota TEXT DEFAULT ''"));
  tolerant(ex, QStringLiteral("ALTER TABLE facturaciondet ADD COLUMN imprimir INTEGER NOT NULL DEFAULT 1"));
  tolerant(ex, QStringLiteral("ALTER TABLE facturaciondet ADD COLUMN imp REAL NOT NULL DEFAULT 0.0"));
  tolerant(ex, QStringLiteral("ALTER TABLE concepts ADD COLUMN impuesto REAL NOT NULL DEFAULT 0.0"));
  tolerant(ex, QStringLiteral(R"(CREATE TABLE IF NOT EXISTS operacionescab (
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
))"));
  tolerant(ex, QStringLiteral("ALTER TABLE operacionescab ADD COLUMN Moneda TEXT NOT NULL DEFAULT 'USD'"));
  tolerant(ex, ifNotExists(schema::kOperacionesDet));
  tolerant(ex, ifNotExists(schema::kOpeCuotas));
  tolerant(ex, QStringLiteral("ALTER TABLE facturacioncab ADD COLUMN fechaven TEXT"));
  tolerant(ex, QStringLiteral("ALTER TABLE facturacioncab ADD COLUMN fechapag TEXT"));
  tolerant(ex, QStringLiteral("ALTER TABLE facturacioncab ADD COLUMN diasc INTEGER DEFAULT 0"));
  tolerant(ex, QStringLiteral("ALTER TABLE facturacioncab ADD COLUMN metodopago TEXT"));
  tolerant(ex, QStringLiteral("ALTER TABLE facturacioncab ADD COLUMN nrocomprobante TEXT"));
  tolerant(ex, QStringLiteral("ALTER TABLE opecuotas ADD COLUMN MetodoPago TEXT"));
  tolerant(ex, QStringLiteral("ALTER TABLE opecuotas ADD COLUMN NroComprobante TEXT"));
  tolerant(ex, ifNotExists(schema::kPropertyImages));
  tolerant(ex, ifNotExists(schema::kAppSettings));
  tolerant(ex, ifNotExists(schema::kEmpresa));
  try {
    _seedDefaultMonedas(ex);
  } catch (const db::DatabaseError&) {
  }
}
