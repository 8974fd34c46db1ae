// The operations list with 20 000 operations: from the start of the load to
// the first painted rows, beside the sqlite3 command running the same query
// on the same file (output to /dev/null).
//
//   QT_QPA_PLATFORM=offscreen build/bench/operaciones/bench_operaciones_list [rounds] [operations]
//
// Figures: operaciones.list_open (goal 2x) and its peak resident memory.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "bench.h"
#include "database_helper.h"
#include "operaciones/operaciones_list_view.h"
#include "screen_bench.h"

namespace {

using zpbench::PaintClock;
using zpbench::wait;

// The query is passed as an argument, so the command runs it and exits by itself. The time covers
// the whole process, its start and the opening of the file included.
double sqlite3Ms(const QString& path, const QString& sql) {
  return zpbench::timeMs([&] {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sqlite3", {path, sql});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) zpbench::fail("sqlite3 could not run the query");
  });
}

// The list opened in a window: milliseconds from its creation to painted rows.
double openList(int expected) {
  QWidget window;
  window.resize(1280, 800);
  window.show();
  QElapsedTimer t;
  t.start();
  // The window owns the view, so each call builds a fresh list and destroys it on return.
  auto* view = new OperacionesListView(&window);
  const double made = t.nsecsElapsed() / 1e6;
  // Stays at -1 in the printed line if the rows are painted before loadFinished arrives.
  double applied = -1;
  QObject::connect(view, &OperacionesListView::loadFinished, [&] { applied = t.nsecsElapsed() / 1e6; });
  view->setGeometry(0, 0, 1280, 800);
  view->show();
  PaintClock clock(view->findChild<QTableView*>("operacionesTable"));
  while (!clock.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const double ms = t.nsecsElapsed() / 1e6;
  std::fprintf(stderr, "  list: made at %.1f ms, rows applied at %.1f ms, painted at %.1f ms\n", made,
               applied, ms);
  // Checked after the time is taken: a list that loaded only part of the operations must not pass
  // as a fast one.
  if (int(view->allOperaciones().size()) != expected)
    zpbench::fail("the list shows %d rows", int(view->allOperaciones().size()));
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rounds = zpbench::rounds(argc, argv, 7);
  const int count = argc > 2 ? std::atoi(argv[2]) : 20000;
  QTemporaryDir dir;
  const QString path = dir.path() + "/zeruze.db";
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(path));
  // One transaction holds all the inserts, so the file is filled with a single commit before the
  // first round starts.
  wait(db.transaction([count](db::Executor& ex) {
    for (int i = 1; i <= 2000; ++i) {
      Client c;
      c.nombreap = QString("Cliente %1").arg(i, 5, 10, QChar('0'));
      c.nrodocumento = QString::number(1000000 + i);
      c.direccion = "Calle";
      c.ciudad = "Asunción";
      c.telefono = "0981";
      c.email = QString("c%1@correo.com.py").arg(i);
      ex.insert("clients", c.toMap(), db::Conflict::None);
    }
    for (int i = 1; i <= count; ++i) {
      OperacionCab o;
      o.Fecha = QDate(2020, 1, 1).addDays(i % 1500).toString("dd/MM/yyyy");
      // Stays within 1 to 2000, the number of clients inserted above: i = 1999 gives 2000 and i =
      // 2000 gives 1 again.
      o.CodigoCli = 1 + i % 2000;
      o.TipoOpe = i % 3 ? "Venta" : "Alquiler";
      o.TipoVen = i % 2 ? "Cuotas" : "Contado";
      o.Moneda = i % 5 ? "USD" : "PYG";
      o.ValorOpe = 1000.0 * (i % 997) + 0.5;
      // Never 0, so the division that follows holds: i = 1 gives 1000.5 / 12 = 83.375.
      o.CantidadC = i % 2 ? 12 : 1;
      o.MontoCuota = o.ValorOpe / o.CantidadC;
      QVariantMap m = o.toMap();
      // Without this key the insert gives CodigoCon no value and the database numbers the rows
      // itself.
      m.remove("CodigoCon");
      ex.insert("operacionescab", m, db::Conflict::None);
    }
  }));
  const QString sql =
      "SELECT o.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc, c.telefono AS clientPhone "
      "FROM operacionescab o LEFT JOIN clients c ON o.CodigoCli = c.id ORDER BY o.CodigoCon DESC";

  std::fprintf(stderr, "operations: %d\n", count);
  const auto open = zpbench::compare(
      rounds, [&] { return openList(count); }, [&] { return sqlite3Ms(path, sql); });
  zpbench::ratio("operaciones.list_open", open, 2.00);
  // One more opening follows the reset, so the peak is not that of the rounds before.
  zpbench::resetPeakRss();
  openList(count);
  zpbench::memory("operaciones.list_open", zpbench::peakRssMiB());
  return 0;
}
