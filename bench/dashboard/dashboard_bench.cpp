// The dashboard over 100 000 unpaid instalments: from the start of its load
// to the first painted frame of its content, beside the sqlite3 command
// running the same queries on the same file, in interleaved rounds.
//
//   QT_QPA_PLATFORM=offscreen build/bench/dashboard/bench_dashboard [instalments]
//
//   RATIO dashboard.open <dashboard / sqlite3> 2.00
//   MEMORY dashboard.open <peak resident MiB while the dashboard opens>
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

void seed(DatabaseHelper& db, int instalments) {
  wait(db.transaction([instalments](db::Executor& ex) {
    const int clients = 2000;
    for (int i = 1; i <= clients; ++i) {
      ex.insert("clients", {{"id", i},
                            {"nombreap", QString("Cliente %1 Apellido").arg(i, 5, 10, QChar('0'))},
                            {"nrodocumento", QString::number(1000000 + i)},
                            {"direccion", QString("Calle %1").arg(i)},
                            {"ciudad", i % 3 ? "Asunción" : "Luque"},
                            {"telefono", i % 10 ? QString("0981 %1").arg(i, 6, 10, QChar('0')) : QString()},
                            {"email", QString("c%1@correo.com.py").arg(i)}});
    }
    const int perOperation = 12;
    const int operations = (instalments + perOperation - 1) / perOperation;
    for (int o = 1; o <= operations; ++o) {
      const bool usd = o % 2;
      const double valor = usd ? 36000 : 180000000;
      ex.insert("operacionescab", {{"CodigoCon", o},
                                   {"Fecha", "01/01/2025"},
                                   {"CodigoCli", 1 + o % clients},
                                   {"TipoOpe", o % 3 ? "Venta" : "Alquiler"},
                                   {"TipoVen", "Cuotas"},
                                   {"Moneda", usd ? "USD" : "PYG"},
                                   {"ValorOpe", valor},
                                   {"CantidadC", perOperation},
                                   {"MontoCuota", valor / perOperation}});
    }
    for (int i = 0; i < instalments; ++i) {
      const int o = 1 + i / perOperation;
      const QDate due = kToday.addDays((i * 37) % 400 - 200);
      ex.insert("opecuotas", {{"codigoCon", o},
                              {"codigocli", 1 + o % clients},
                              {"FechaCuo", "01/01/2025"},
                              {"FechaVen", due.toString("dd/MM/yyyy")},
                              {"NroCuota", 1 + i % perOperation},
                              {"MontoCuo", o % 2 ? 3000.0 : 15000000.0}});
    }
    for (int f = 1; f <= 5000; ++f) {
      ex.insert("facturacioncab", {{"fechafac", "05/03/2026"},
                                   {"tipofac", f % 4 ? "Contado" : "Credito"},
                                   {"clienteid", 1 + f % clients},
                                   {"moneda", f % 2 ? "USD" : "PYG"},
                                   {"totalfac", f % 2 ? 1500.0 : 2750000.0}});
    }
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
  QApplication app(argc, argv);
  const int rounds = zpbench::rounds(argc, argv, 7);
  const int instalments = argc > 2 ? std::atoi(argv[2]) : 100000;
  QTemporaryDir dir;
  const QString path = dir.path() + "/zeruze.db";
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(path));
  seed(db, instalments);
  wait(db.checkpoint());
  std::fprintf(stderr, "unpaid instalments: %d\n", instalments);

  const auto open = zpbench::compare(
      rounds, [&] { return dashboardMs(instalments); }, [&] { return sqlite3Ms(path); });
  zpbench::ratio("dashboard.open", open, 2.00);
  zpbench::resetPeakRss();
  dashboardMs(instalments);
  zpbench::memory("dashboard.open", zpbench::peakRssMiB());
  return 0;
}
