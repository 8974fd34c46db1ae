// The dashboard over 10 000, 100 000 (and, with ZP_BENCH_LARGE=1,
// 1 000 000) unpaid instalments: from the start of its load to the first
// painted frame of its content, beside the sqlite3 command running the same
// queries on the same file, in interleaved rounds. Each size runs in a
// process of its own.
//
//   QT_QPA_PLATFORM=offscreen build/bench/dashboard/bench_dashboard [rounds] [instalments]
//
//   RATIO dashboard.open.<size> <dashboard / sqlite3> 1.30     (size: 10k, 100k, 1m)
//   MEMORY dashboard.open.<size> <peak resident MiB while the dashboard opens>
// (times and counts on standard error).
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "bench.h"
#include "dashboard/dashboard_overview.h"
#include "database_helper.h"
#include "screen_bench.h"

namespace {

using zpbench::PaintClock;
using zpbench::wait;

const QDate kToday(2026, 3, 10);

// 2 000 clients, an operation of 12 instalments for every 12 instalments,
// due from 200 days before the fixed today to 200 days after it, and 5 000
// invoices: written by SQLite itself, so that a million rows take seconds.
void seed(DatabaseHelper& db, int instalments) {
  wait(db.transaction([instalments](db::Executor& ex) {
    const int clients = 2000;
    const int perOperation = 12;
    const int operations = (instalments + perOperation - 1) / perOperation;
    const QString today = kToday.toString(Qt::ISODate);
    ex.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO clients (id, nombreap, nrodocumento, direccion, ciudad, telefono, email) "
        "SELECT i, printf('Cliente %05d Apellido', i), 1000000 + i, 'Calle ' || i, "
        "CASE WHEN i % 3 THEN 'Asunci\u00F3n' ELSE 'Luque' END, "
        "CASE WHEN i % 10 THEN printf('0981 %06d', i) ELSE '' END, printf('c%d@correo.com.py', i) FROM n",
        {clients});
    ex.execute(
        "WITH RECURSIVE n(o) AS (SELECT 1 UNION ALL SELECT o + 1 FROM n WHERE o < ?) "
        "INSERT INTO operacionescab (CodigoCon, Fecha, CodigoCli, TipoOpe, TipoVen, Moneda, ValorOpe, "
        "CantidadC, MontoCuota) "
        "SELECT o, '01/01/2025', 1 + o % ?, CASE WHEN o % 3 THEN 'Venta' ELSE 'Alquiler' END, 'Cuotas', "
        "CASE WHEN o % 2 THEN 'USD' ELSE 'PYG' END, CASE WHEN o % 2 THEN 36000.0 ELSE 180000000.0 END, ?, "
        "CASE WHEN o % 2 THEN 36000.0 ELSE 180000000.0 END / ? FROM n",
        {operations, clients, perOperation, perOperation});
    ex.execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 - 1) "
        "INSERT INTO opecuotas (codigoCon, codigocli, FechaCuo, FechaVen, NroCuota, MontoCuo) "
        "SELECT 1 + i / ?2, 1 + (1 + i / ?2) % ?3, '01/01/2025', "
        "strftime('%d/%m/%Y', ?4, ((i * 37) % 400 - 200) || ' days'), 1 + i % ?2, "
        "CASE WHEN (1 + i / ?2) % 2 THEN 3000.0 ELSE 15000000.0 END FROM n",
        {instalments, perOperation, clients, today});
    ex.execute(
        "WITH RECURSIVE n(f) AS (SELECT 1 UNION ALL SELECT f + 1 FROM n WHERE f < 5000) "
        "INSERT INTO facturacioncab (fechafac, tipofac, clienteid, moneda, totalfac) "
        "SELECT '05/03/2026', CASE WHEN f % 4 THEN 'Contado' ELSE 'Credito' END, 1 + f % ?, "
        "CASE WHEN f % 2 THEN 'USD' ELSE 'PYG' END, CASE WHEN f % 2 THEN 1500.0 ELSE 2750000.0 END FROM n",
        {clients});
  }));
}

// The statements the dashboard's load runs, for the sqlite3 command.
const char* const kQueries =
    "SELECT cu.CuotaID, cu.codigoCon, cu.codigocli, cu.FechaCuo, cu.FechaVen, cu.FechaPay, "
    "cu.NroCuota, cu.MontoCuo, cl.nombreap AS clientName, cl.nrodocumento AS clientDoc, "
    "cl.telefono AS clientPhone, cl.direccion AS clientAddress, op.TipoOpe, op.TipoVen, op.Moneda, "
    "op.ValorOpe, op.CantidadC, op.MontoCuota FROM opecuotas cu "
    "LEFT JOIN clients cl ON cu.codigocli = cl.id "
    "LEFT JOIN operacionescab op ON cu.codigoCon = op.CodigoCon "
    "WHERE cu.FechaPay IS NULL OR TRIM(cu.FechaPay) = '' ORDER BY cu.FechaVen ASC, cu.CuotaID ASC;"
    "SELECT COUNT(*) FROM operacionescab;"
    "SELECT TipoOpe, TipoVen, Moneda, COUNT(*) as count, SUM(ValorOpe) as totalMonto FROM operacionescab "
    "GROUP BY TipoOpe, TipoVen, Moneda;"
    "SELECT o.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc FROM operacionescab o "
    "LEFT JOIN clients c ON o.CodigoCli = c.id ORDER BY o.CodigoCon DESC LIMIT 5;"
    "SELECT COUNT(*) FROM facturacioncab;"
    "SELECT tipofac, moneda, COUNT(*) as count, SUM(totalfac) as totalMonto FROM facturacioncab "
    "GROUP BY tipofac, moneda;"
    "SELECT f.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc FROM facturacioncab f "
    "LEFT JOIN clients c ON f.clienteid = c.id ORDER BY f.facturaid DESC LIMIT 5;";

// The wall time of the sqlite3 command running the statements on the file.
double sqlite3Ms(const QString& path) {
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  const double ms = zpbench::timeMs([&] {
    p.start("sqlite3", {path, QString::fromLatin1(kQueries)});
    p.waitForFinished(-1);
  });
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    zpbench::fail("sqlite3 could not run the queries");
  return ms;
}

// Milliseconds from the dashboard's creation (its load starts with it) to
// the first painted rows of its overdue table.
double dashboardMs(int expectedRows) {
  QWidget window;
  window.resize(1280, 900);
  window.show();
  QElapsedTimer clock;
  clock.start();
  auto* dash = new DashboardOverview({}, &window);
  dash->setClock([] { return QDateTime(kToday, QTime(9, 0)); });
  dash->setGeometry(0, 0, 1280, 900);
  dash->show();
  auto* table = dash->findChild<QTableView*>("tableVencidas");
  PaintClock painted(table, &clock);
  while (painted.paintedAt < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const auto* split = dash->split();
  if (!split || int(split->vencidas.size() + split->porVencer.size()) != expectedRows)
    zpbench::fail("the dashboard did not hold the %d instalments", expectedRows);
  return painted.paintedAt / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = zpbench::rounds(argc, argv, 7);
  const int instalments = zpbench::rowsArgument(argc, argv);
  if (instalments == 0) return zpbench::runEachSize(argc, argv, rounds, zpbench::growthSizes());
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.path() + "/zeruze.db";
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(path));
  seed(db, instalments);
  wait(db.checkpoint());
  std::fprintf(stderr, "unpaid instalments: %d\n", instalments);

  const std::string name = "dashboard.open." + zpbench::sizeName(instalments);
  const auto open = zpbench::compare(
      rounds, [&] { return dashboardMs(instalments); }, [&] { return sqlite3Ms(path); });
  zpbench::ratio(name, open, 1.30);
  zpbench::resetPeakRss();
  dashboardMs(instalments);
  zpbench::memory(name, zpbench::peakRssMiB());
  return 0;
}
