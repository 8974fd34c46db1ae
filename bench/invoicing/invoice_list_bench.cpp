// The invoice list with 10 000, 100 000 (and, with ZP_BENCH_LARGE=1,
// 1 000 000) invoices, each size in a process of its own: from the creation
// of the screen to its first painted rows, beside the sqlite3 command running
// the list's query on the same file with its output sent to /dev/null.
//
//   build/bench/invoicing/bench_invoice_list [rounds] [invoices]
//
//   RATIO invoices.list_open.<size> <list / sqlite3> 2.00     (size: 10k, 100k, 1m)
//   MEMORY invoices.list_open.<size> <peak resident MiB>
#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include "bench.h"
#include "clientes/facturacion_list_view.h"
#include "database_helper.h"
#include "screen_bench.h"

namespace {

using zpbench::wait;

const char kListSql[] =
    "SELECT f.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc "
    "FROM facturacioncab f LEFT JOIN clients c ON f.clienteid = c.id";

// Milliseconds from the screen's creation to its first painted rows.
double openList(int expectedRows) {
  QWidget window;
  window.resize(1280, 800);
  window.show();
  return zpbench::timeMs([&] {
    auto* view = new FacturacionListView(&window);
    view->setGeometry(0, 0, 1280, 800);
    view->show();
    while (view->isLoading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    auto* table = view->findChild<QTableView*>("listTable");
    if (!table || table->model()->rowCount() != expectedRows)
      zpbench::fail("the list shows %d rows, not %d", table ? table->model()->rowCount() : -1, expectedRows);
    table->viewport()->repaint();
  });
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = zpbench::rounds(argc, argv, 7);
  const int invoices = zpbench::rowsArgument(argc, argv);
  if (invoices == 0) return zpbench::runEachSize(argc, argv, rounds, zpbench::growthSizes());
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.path() + "/zeruze.db";
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(path));
  // 500 clients; a quarter of the invoices on credit, a third paid, some of
  // a client that is gone. Written by SQLite itself, so that a million rows
  // take seconds.
  wait(db.transaction([invoices](db::Executor& ex) {
    ex.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO clients (nombreap, nrodocumento, direccion, ciudad, telefono, email) "
        "SELECT printf('Cliente %04d', i), 1000000 + i, 'Calle ' || i, 'Asunci\u00F3n', '0981', "
        "printf('c%d@correo.com.py', i) FROM n");
    ex.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1), "
        "d(i, credito, paid, fecha, dias) AS (SELECT i, i % 4 = 0, i % 3 = 0, "
        "strftime('%d/%m/%Y', '2020-01-01', (i % 1800) || ' days'), i % 1800 FROM n) "
        "INSERT INTO facturacioncab (fechafac, tipofac, clienteid, moneda, totalfac, fechaven, fechapag, "
        "diasc, metodopago, nrocomprobante) "
        "SELECT fecha, CASE WHEN credito THEN 'Credito' ELSE 'Contado' END, 1 + i % 520, "
        "CASE WHEN i % 5 THEN 'PYG' ELSE 'USD' END, 1000.0 + (i * 37) % 100000, "
        "CASE WHEN credito THEN strftime('%d/%m/%Y', '2020-01-01', (dias + 30) || ' days') ELSE fecha END, "
        "CASE WHEN paid THEN fecha END, CASE WHEN credito THEN 30 ELSE 0 END, "
        "CASE WHEN paid THEN 'Efectivo' END, CASE WHEN paid THEN 'R-' || i END FROM d",
        {invoices});
  }));
  wait(db.checkpoint());
  std::fprintf(stderr, "invoices: %d\n", invoices);
  const std::string name = "invoices.list_open." + zpbench::sizeName(invoices);

  const auto open = zpbench::compare(
      rounds, [&] { return openList(invoices); },
      [&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        return zpbench::timeMs([&] {
          p.start("sqlite3", {path, kListSql});
          p.waitForFinished(-1);
        });
      });
  zpbench::ratio(name, open, 2.00);
  std::vector<double> query;
  for (int i = 0; i < rounds; ++i) query.push_back(zpbench::timeMs([&] { wait(db.getFacturaRows()); }));
  std::fprintf(stderr, "  of which the data store's getFacturaRows alone: %.1f ms (median)\n",
               zpbench::median(query));

  zpbench::resetPeakRss();
  openList(invoices);
  zpbench::memory(name, zpbench::peakRssMiB());
  return 0;
}
