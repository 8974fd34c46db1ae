// Queries of operations, instalments, invoices and the dashboard summaries.
// They take the rows to write as maps of column name to value (keys come
// from code, never from users) and return joined rows as maps.
#include "database_helper.h"
#include "database_helper_patterns.h"

using db::Conflict;
using db::Executor;
using namespace dbpatterns;

namespace {

// Apart from forEachCuotaPendiente, which works at once on the executor it is given, requests
// become lambdas run on the database executor and their results come back through a future. Single
// statements go through the shared rawRows, insertRow, updateRows and removeRows helpers. Saves
// and deletes that span a header and its child rows run in a transaction, where a thrown
// db::DatabaseError undoes the steps before it. Child rows hold their header's key, so the two
// saves write the header first: a new header gets its key only then.
std::optional<QVariantMap> firstRow(const db::Rows& rows) {
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

// Wraps each row in a QVariant so that the whole result can be stored as one value of a
// QVariantMap; no rows give an empty list.
QVariantList asList(const db::Rows& rows) {
  QVariantList out;
  out.reserve(rows.size());
  for (const auto& row : rows) out << row;
  return out;
}

// Updates the row with the whole map; when that fails, adds the two payment
// columns that files of older releases lack (ignoring failures) and tries
// once more, whose failure reaches the caller.
int updateWithPaymentColumnsRepair(Executor& ex, const QString& table, const QVariantMap& values,
                                   const QString& where, const QVariant& id, const QStringList& repairs) {
  try {
    return ex.update(table, values, where, {id});
  } catch (const db::DatabaseError&) {
    // Each column is added in its own try, because SQLite refuses a column that exists already.
    // With MetodoPago present and NroComprobante absent, the first statement fails, the second
    // still runs and the retry can succeed.
    for (const QString& repair : repairs) {
      try {
        ex.execute(repair);
      } catch (const db::DatabaseError&) {
      }
    }
    return ex.update(table, values, where, {id});
  }
}

// On an empty table the count is 0 and both lists are empty, so the three keys are present in each
// summary that is returned.
QVariantMap dashboardSummary(Executor& ex, const QString& countSql, const QString& breakdownSql,
                             const QString& recentSql) {
  QVariantMap out;
  out.insert("totalCount", count(ex, countSql));
  out.insert("breakdown", asList(ex.rawQuery(breakdownSql)));
  out.insert("recent", asList(ex.rawQuery(recentSql)));
  return out;
}

}  // namespace

// --- operations ---

QFuture<db::Rows> DatabaseHelper::getOperaciones() {
  // Every operation: the maps are made on other threads while SQLite reads.
  return run([](Executor& ex) {
    return readMaps(ex,
                    "SELECT o.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc, c.telefono AS clientPhone "
                    "FROM operacionescab o LEFT JOIN clients c ON o.CodigoCli = c.id ORDER BY o.CodigoCon DESC");
  });
}

// An unknown number gives nullopt, not an error. The left join still returns an operation whose
// client row is gone, with null client columns.
QFuture<std::optional<QVariantMap>> DatabaseHelper::getOperacionByCodigoCon(qint64 codigoCon) {
  return run([codigoCon](Executor& ex) {
    return firstRow(ex.rawQuery(
        "SELECT o.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc, c.telefono AS clientPhone, "
        "c.direccion AS clientAddress FROM operacionescab o LEFT JOIN clients c ON o.CodigoCli = c.id "
        "WHERE o.CodigoCon = ? LIMIT 1",
        {codigoCon}));
  });
}

// A row that already has the same key is replaced whole: columns missing from the map fall back to
// their defaults instead of keeping the stored values. Use updateOperacionCab to change only some
// columns.
QFuture<qint64> DatabaseHelper::insertOperacionCab(const QVariantMap& values) {
  return insertRow(*this, "operacionescab", values, Conflict::Replace);
}

// The map supplies both the new values and the key of the row to change. A result of 0 means that
// no row has that key; unlike in saveOperacion, this is not an error.
QFuture<int> DatabaseHelper::updateOperacionCab(const QVariantMap& values) {
  return updateRows(*this, "operacionescab", values, "CodigoCon = ?", {values.value("CodigoCon")});
}

// Its property rows, then its instalments, then the header: all or nothing.
QFuture<int> DatabaseHelper::deleteOperacionCab(qint64 codigoCon) {
  return transaction([codigoCon](Executor& ex) {
    ex.remove("operacionesdet", "CodigoCon = ?", {codigoCon});
    ex.remove("opecuotas", "codigoCon = ?", {codigoCon});
    // Only headers count in the result: an operation deleted with its 3 instalments gives 1, not
    // 4.
    return ex.remove("operacionescab", "CodigoCon = ?", {codigoCon});
  });
}

// Inserts or updates the header, depending on whether it carries a CodigoCon, then writes the
// property rows under that key and returns it. The arguments are captured by copy because the work
// runs after this call has returned.
QFuture<qint64> DatabaseHelper::saveOperacion(const QVariantMap& header, const QList<QVariantMap>& detalles,
                                              bool clientChanged) {
  return transaction([header, detalles, clientChanged](Executor& ex) {
    qint64 codigoCon = 0;
    const QVariant given = header.value("CodigoCon");
    // True both for a missing CodigoCon and for one that is present but null; either means a new
    // operation.
    if (given.isNull()) {
      QVariantMap values = header;
      values.remove("CodigoCon");
      // The key column is left out so that the database assigns it, and insert returns the new
      // number for the property rows below.
      codigoCon = ex.insert("operacionescab", values, Conflict::None);
    } else {
      codigoCon = given.toLongLong();
      // Checked before any property row is touched; otherwise the loop below would store rows for
      // an operation that has no header.
      if (ex.update("operacionescab", header, "CodigoCon = ?", {codigoCon}) == 0)
        throw db::DatabaseError(QStringLiteral("la operación ya no existe"));
      // The given list replaces the stored one completely, so a property left out of it is no
      // longer part of the operation, and an empty list removes them all.
      ex.remove("operacionesdet", "CodigoCon = ?", {codigoCon});
      // Instalments keep their own copy of the client's id, and getOpeCuotasByClientId filters on
      // that copy. Without this update they would stay listed under the previous client.
      if (clientChanged)
        ex.update("opecuotas", {{"codigocli", header.value("CodigoCli")}}, "codigoCon = ?", {codigoCon});
    }
    for (QVariantMap det : detalles) {
      // Overrides any number already in the map, so that a new operation's rows get the key just
      // assigned.
      det.insert("CodigoCon", codigoCon);
      // A null id is dropped and the database assigns one; a row that has an id is written back
      // under it.
      if (det.value("idOpDet").isNull()) det.remove("idOpDet");
      ex.insert("operacionesdet", det, Conflict::Replace);
    }
    return codigoCon;
  });
}

// The left join keeps a row whose property was deleted, with null property columns, so the
// operation still shows that it had one.
QFuture<db::Rows> DatabaseHelper::getOperacionDetByCodigoCon(qint64 codigoCon) {
  return rawRows(*this,
                 "SELECT od.idOpDet, od.CodigoCon, od.CodigoIn, p.descripcionIn, p.tipoIn, p.estadoIn, "
                 "p.direccionIn, p.ciudadIn, p.valorven, p.moneda FROM operacionesdet od "
                 "LEFT JOIN properties p ON od.CodigoIn = p.idIn WHERE od.CodigoCon = ? ORDER BY od.idOpDet",
                 {codigoCon});
}

QFuture<qint64> DatabaseHelper::insertOperacionDet(const QVariantMap& values) {
  return insertRow(*this, "operacionesdet", values, Conflict::Replace);
}

QFuture<int> DatabaseHelper::deleteAllOperacionDetByCodigoCon(qint64 codigoCon) {
  return removeRows(*this, "operacionesdet", "CodigoCon = ?", {codigoCon});
}

// --- instalments ---

QFuture<db::Rows> DatabaseHelper::getCuotasByCodigoCon(qint64 codigoCon) {
  // CuotaID breaks ties, so two instalments with the same NroCuota come out in a fixed order.
  return rawRows(
      *this,
      "SELECT cu.*, cl.nombreap AS clientName, cl.nrodocumento AS clientDoc, cl.telefono AS clientPhone, "
      "cl.direccion AS clientAddress FROM opecuotas cu LEFT JOIN clients cl ON cu.codigocli = cl.id "
      "WHERE cu.codigoCon = ? ORDER BY cu.NroCuota ASC, cu.CuotaID ASC",
      {codigoCon});
}

QFuture<qint64> DatabaseHelper::insertOpeCuota(const QVariantMap& values) {
  return insertRow(*this, "opecuotas", values, Conflict::Replace);
}

// All rows or none: one batch in one transaction.
QFuture<void> DatabaseHelper::insertBatchCuotas(const QList<QVariantMap>& cuotas) {
  db::Batch batch;
  // An instalment whose key is stored already is overwritten, and other instalments of the
  // operation stay. To clear those as well, use replaceCuotas.
  for (const auto& cuota : cuotas) batch.insert("opecuotas", cuota, Conflict::Replace);
  return run([batch](Executor& ex) { ex.apply(batch); });
}

// Deletes the operation's instalments and writes the given ones in one transaction, so a failed
// insert brings the old ones back. Each map must carry its own codigoCon, since it is not filled
// in here as saveOperacion does for property rows. An empty list leaves the operation without
// instalments.
QFuture<void> DatabaseHelper::replaceCuotas(qint64 codigoCon, const QList<QVariantMap>& cuotas) {
  return transaction([codigoCon, cuotas](Executor& ex) {
    ex.remove("opecuotas", "codigoCon = ?", {codigoCon});
    for (const auto& cuota : cuotas) ex.insert("opecuotas", cuota, Conflict::Replace);
  });
}

QFuture<int> DatabaseHelper::updateOpeCuota(const QVariantMap& values) {
  // Map keys are case sensitive, so both spellings of the id are looked up; CuotaID wins when it
  // is not null.
  const QVariant id = values.value("CuotaID").isNull() ? values.value("cuotaId") : values.value("CuotaID");
  return run([values, id](Executor& ex) {
    return updateWithPaymentColumnsRepair(ex, "opecuotas", values, "CuotaID = ?", id,
                                          {"ALTER TABLE opecuotas ADD COLUMN MetodoPago TEXT",
                                           "ALTER TABLE opecuotas ADD COLUMN NroComprobante TEXT"});
  });
}

QFuture<int> DatabaseHelper::deleteOpeCuota(qint64 cuotaId) {
  return removeRows(*this, "opecuotas", "CuotaID = ?", {cuotaId});
}

QFuture<int> DatabaseHelper::deleteAllCuotasByCodigoCon(qint64 codigoCon) {
  return removeRows(*this, "opecuotas", "codigoCon = ?", {codigoCon});
}

namespace {
const char kCuotasByClientSql[] =
    "SELECT cu.*, op.TipoOpe AS tipoOpe, op.TipoVen AS tipoVen, op.Moneda AS moneda, "
    "op.ValorOpe AS valorOpe, op.CantidadC AS cantidadC, c.nombreap AS clientName, "
    "c.nrodocumento AS clientDoc, c.telefono AS clientPhone, c.direccion AS clientAddress "
    "FROM opecuotas cu LEFT JOIN operacionescab op ON cu.codigoCon = op.CodigoCon "
    "LEFT JOIN clients c ON cu.codigocli = c.id WHERE cu.codigocli = ? ORDER BY cu.CuotaID DESC";

// The lambda captures only the pointer to the SQL and reads it later on the database thread, so
// the text must outlive the call. Pass a constant with static storage, never the buffer of a
// temporary string.
QFuture<std::shared_ptr<const PackedRows>> packedRows(DatabaseHelper& h, const char* sql, const QVariantList& args) {
  return h.run([sql, args](Executor& ex) {
    return std::make_shared<const PackedRows>(readPacked(ex, QString::fromLatin1(sql), args));
  });
}
}  // namespace

QFuture<db::Rows> DatabaseHelper::getOpeCuotasByClientId(qint64 clientId) {
  return rawRows(*this, QString::fromLatin1(kCuotasByClientSql), {clientId});
}

QFuture<std::shared_ptr<const PackedRows>> DatabaseHelper::getOpeCuotaRowsByClientId(qint64 clientId) {
  return packedRows(*this, kCuotasByClientSql, {clientId});
}

namespace {

// An instalment is pending when FechaPay is null, empty or made only of spaces, as TRIM turns '  '
// into ''. Those without a FechaVen come first, because SQLite sorts nulls before other values in
// ascending order.
const char* const kCuotasPendientesSql =
    "SELECT cu.CuotaID, cu.codigoCon, cu.codigocli, cu.FechaCuo, cu.FechaVen, cu.FechaPay, "
    "cu.NroCuota, cu.MontoCuo, cl.nombreap AS clientName, cl.nrodocumento AS clientDoc, "
    "cl.telefono AS clientPhone, cl.direccion AS clientAddress, op.TipoOpe, op.TipoVen, op.Moneda, "
    "op.ValorOpe, op.CantidadC, op.MontoCuota FROM opecuotas cu "
    "LEFT JOIN clients cl ON cu.codigocli = cl.id "
    "LEFT JOIN operacionescab op ON cu.codigoCon = op.CodigoCon "
    "WHERE cu.FechaPay IS NULL OR TRIM(cu.FechaPay) = '' ORDER BY cu.FechaVen ASC, cu.CuotaID ASC";

}  // namespace

QFuture<db::Rows> DatabaseHelper::getCuotasPendientesDetalladas() {
  return rawRows(*this, QString::fromLatin1(kCuotasPendientesSql));
}

// Calls onRow synchronously for one row at a time. The view reads from the statement's current
// row, so the callback must copy what it wants to keep before it returns. An exception thrown by
// it ends the loop, and the reader still finalizes the statement.
void DatabaseHelper::forEachCuotaPendiente(Executor& ex, const std::function<void(const RowView&)>& onRow) {
  StatementReader reader(ex, QString::fromLatin1(kCuotasPendientesSql), {});
  while (reader.next()) onRow(reader.row());
}

// --- invoices ---

namespace {
// There is no ORDER BY, so callers must not rely on the order of the invoices.
const char kFacturasSql[] =
    "SELECT f.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc "
    "FROM facturacioncab f LEFT JOIN clients c ON f.clienteid = c.id";
}  // namespace

QFuture<db::Rows> DatabaseHelper::getFacturas() { return rawRows(*this, QString::fromLatin1(kFacturasSql)); }

QFuture<QList<FacturaRow>> DatabaseHelper::getFacturaRows() {
  return run([](Executor& ex) { return readRecords<FacturaRow>(ex, QString::fromLatin1(kFacturasSql)); });
}

namespace {
const char kFacturasByClientSql[] =
    "SELECT f.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc "
    "FROM facturacioncab f LEFT JOIN clients c ON f.clienteid = c.id "
    "WHERE f.clienteid = ? ORDER BY f.facturaid DESC";
}  // namespace

QFuture<db::Rows> DatabaseHelper::getFacturasByClientId(qint64 clientId) {
  return rawRows(*this, QString::fromLatin1(kFacturasByClientSql), {clientId});
}

QFuture<std::shared_ptr<const PackedRows>> DatabaseHelper::getFacturaRowsByClientId(qint64 clientId) {
  return packedRows(*this, kFacturasByClientSql, {clientId});
}

QFuture<qint64> DatabaseHelper::insertFacturacionCab(const QVariantMap& values) {
  return insertRow(*this, "facturacioncab", values, Conflict::Replace);
}

QFuture<int> DatabaseHelper::updateFacturacionCab(const QVariantMap& values) {
  const QVariant id = values.value("facturaid");
  return run([values, id](Executor& ex) {
    return updateWithPaymentColumnsRepair(ex, "facturacioncab", values, "facturaid = ?", id,
                                          {"ALTER TABLE facturacioncab ADD COLUMN metodopago TEXT",
                                           "ALTER TABLE facturacioncab ADD COLUMN nrocomprobante TEXT"});
  });
}

// Only the header: the invoice's lines stay.
QFuture<int> DatabaseHelper::deleteFacturacionCab(qint64 facturaid) {
  return removeRows(*this, "facturacioncab", "facturaid = ?", {facturaid});
}

// The line's codigocon is matched with the concept's description text. A line that matches no
// concept is still returned, with null concept columns.
QFuture<db::Rows> DatabaseHelper::getFacturacionDetByFacturaId(qint64 facturaid) {
  return rawRows(
      *this,
      "SELECT fd.idfacdet, fd.facturaid, fd.codigocon, co.descripcionCon AS conceptoDescripcion, "
      "co.impuesto AS conceptoImpuesto, fd.cantidad, fd.preciouni, fd.subtotal, fd.imp, fd.nota, "
      "fd.imprimir FROM facturaciondet fd LEFT JOIN concepts co ON fd.codigocon = co.descripcionCon "
      "WHERE fd.facturaid = ? ORDER BY fd.idfacdet ASC",
      {facturaid});
}

QFuture<qint64> DatabaseHelper::insertFacturacionDet(const QVariantMap& values) {
  return insertRow(*this, "facturaciondet", values, Conflict::Replace);
}

QFuture<int> DatabaseHelper::deleteFacturacionDet(qint64 idfacdet) {
  return removeRows(*this, "facturaciondet", "idfacdet = ?", {idfacdet});
}

QFuture<int> DatabaseHelper::deleteAllFacturaDetailsByFacturaId(qint64 facturaid) {
  return removeRows(*this, "facturaciondet", "facturaid = ?", {facturaid});
}

// Inserts or updates the header as saveOperacion does, then rewrites all the lines and returns the
// invoice's key. Lines missing from the list are deleted.
QFuture<qint64> DatabaseHelper::saveFactura(const QVariantMap& header, const QList<QVariantMap>& lines) {
  return transaction([header, lines](Executor& ex) {
    qint64 id = 0;
    const QVariant given = header.value("facturaid");
    if (given.isNull()) {
      QVariantMap values = header;
      values.remove("facturaid");
      id = ex.insert("facturacioncab", values, Conflict::None);
    } else {
      id = given.toLongLong();
      // The repair runs inside the open transaction: an update that names a missing column fails
      // alone, and the work can go on after the columns are added. A result of 0 means the invoice
      // is gone, and the throw stops before its lines are touched.
      if (updateWithPaymentColumnsRepair(ex, "facturacioncab", header, "facturaid = ?", id,
                                         {"ALTER TABLE facturacioncab ADD COLUMN metodopago TEXT",
                                          "ALTER TABLE facturacioncab ADD COLUMN nrocomprobante TEXT"}) == 0)
        throw db::DatabaseError(QStringLiteral("la factura ya no existe"));
      ex.remove("facturaciondet", "facturaid = ?", {id});
    }
    // Kept lines first: their ids are free again (the lines were deleted
    // above), and a new line written before them could take one of them
    // where the table gives the next free rowid (files of older releases
    // lack AUTOINCREMENT). New lines then get ids above every kept one. A
    // clash with another invoice's line fails rather than replacing it.
    for (const bool kept : {true, false}) {
      // With ids 7, none and 9, the first pass writes 7 and 9 and the second lets the database
      // number the remaining line, for example 10 when 9 is the highest in the table.
      for (QVariantMap line : lines) {
        // Skips lines without an id in the first pass and lines with one in the second, so each
        // line is written exactly once.
        if (line.value("idfacdet").isNull() == kept) continue;
        line.insert("facturaid", id);
        if (!kept) line.remove("idfacdet");
        ex.insert("facturaciondet", line, Conflict::None);
      }
    }
    return id;
  });
}

// Removes the lines and then the header. When the header is missing, the throw also undoes the
// removal of the lines.
QFuture<void> DatabaseHelper::deleteFactura(qint64 facturaid) {
  return transaction([facturaid](Executor& ex) {
    ex.remove("facturaciondet", "facturaid = ?", {facturaid});
    if (ex.remove("facturacioncab", "facturaid = ?", {facturaid}) == 0)
      throw db::DatabaseError(QStringLiteral("la factura ya no existe"));
  });
}

// --- dashboard ---

QFuture<QVariantMap> DatabaseHelper::getFacturasDashboardSummary() {
  return run([](Executor& ex) {
    // Grouping by moneda as well as tipofac keeps amounts in different currencies out of the same
    // sum. The recent list holds at most the five invoices with the highest ids.
    return dashboardSummary(
        ex, "SELECT COUNT(*) FROM facturacioncab",
        "SELECT tipofac, moneda, COUNT(*) as count, SUM(totalfac) as totalMonto FROM facturacioncab "
        "GROUP BY tipofac, moneda",
        "SELECT f.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc FROM facturacioncab f "
        "LEFT JOIN clients c ON f.clienteid = c.id ORDER BY f.facturaid DESC LIMIT 5");
  });
}

QFuture<QVariantMap> DatabaseHelper::getOperacionesDashboardSummary() {
  return run([](Executor& ex) {
    // Totals are kept apart for each combination of TipoOpe, TipoVen and Moneda, so a sum never
    // mixes currencies.
    return dashboardSummary(
        ex, "SELECT COUNT(*) FROM operacionescab",
        "SELECT TipoOpe, TipoVen, Moneda, COUNT(*) as count, SUM(ValorOpe) as totalMonto FROM operacionescab "
        "GROUP BY TipoOpe, TipoVen, Moneda",
        "SELECT o.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc FROM operacionescab o "
        "LEFT JOIN clients c ON o.CodigoCli = c.id ORDER BY o.CodigoCon DESC LIMIT 5");
  });
}
