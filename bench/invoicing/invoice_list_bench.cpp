// The invoice list with 50 000 invoices: from the creation of the screen to
// its first painted rows, beside the sqlite3 command running the list's
// query on the same file with its output sent to /dev/null.
//
//   build/bench/invoicing/bench_invoice_list [rounds] [invoices]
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
  QApplication app(argc, argv);
  const int rounds = zpbench::rounds(argc, argv, 7);
  const int invoices = argc > 2 ? std::atoi(argv[2]) : 50000;
  QTemporaryDir dir;
  const QString path = dir.path() + "/zeruze.db";
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(path));
  wait(db.transaction([invoices](db::Executor& ex) {
    for (int i = 1; i <= 500; ++i) {
      Client c;
      c.nombreap = QString("Cliente %1").arg(i, 4, 10, QChar('0'));
      c.nrodocumento = QString::number(1000000 + i);
      c.direccion = QString("Calle %1").arg(i);
      c.ciudad = "Asunción";
      c.telefono = "0981";
      c.email = QString("c%1@correo.com.py").arg(i);
      ex.insert("clients", c.toMap(), db::Conflict::None);
    }
    const QDate start(2020, 1, 1);
    for (int i = 1; i <= invoices; ++i) {
      const bool credito = i % 4 == 0;
      const bool paid = i % 3 == 0;
      const QString fecha = start.addDays(i % 1800).toString("dd/MM/yyyy");
      ex.insert("facturacioncab",
                {{"fechafac", fecha},
                 {"tipofac", credito ? "Credito" : "Contado"},
                 {"clienteid", 1 + i % 520},  // some clients are gone
                 {"moneda", i % 5 ? "PYG" : "USD"},
                 {"totalfac", 1000.0 + (i * 37) % 100000},
                 {"fechaven", credito ? start.addDays(i % 1800 + 30).toString("dd/MM/yyyy") : fecha},
                 {"fechapag", paid ? QVariant(fecha) : QVariant()},
                 {"diasc", credito ? 30 : 0},
                 {"metodopago", paid ? QVariant("Efectivo") : QVariant()},
                 {"nrocomprobante", paid ? QVariant(QString("R-%1").arg(i)) : QVariant()}},
                db::Conflict::None);
    }
  }));
  std::fprintf(stderr, "invoices: %d\n", invoices);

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
  zpbench::ratio("invoices.list_open", open, 2.00);
  std::vector<double> query;
  for (int i = 0; i < rounds; ++i) query.push_back(zpbench::timeMs([&] { wait(db.getFacturaRows()); }));
  std::fprintf(stderr, "  of which the data store's getFacturaRows alone: %.1f ms (median)\n",
               zpbench::median(query));

  zpbench::resetPeakRss();
  openList(invoices);
  zpbench::memory("invoices.list_open", zpbench::peakRssMiB());
  return 0;
}
