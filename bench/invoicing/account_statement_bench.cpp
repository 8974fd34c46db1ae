// The account statement of a client with 2 000 invoices and 2 000
// instalments: from the dialog's creation until the event loop has painted
// its invoice rows (with the title bar, cards and tabs around them), beside
// the sqlite3 command running its two queries on the same file with the
// output sent to /dev/null.
//
//   build/bench/invoicing/bench_account_statement [rounds]
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "bench.h"
#include "clientes/client_cuenta_corriente_dialog.h"
#include "database_helper.h"
#include "screen_bench.h"

namespace {

using zpbench::wait;

const char kQueries[] =
    "SELECT f.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc FROM facturacioncab f "
    "LEFT JOIN clients c ON f.clienteid = c.id WHERE f.clienteid = 1 ORDER BY f.facturaid DESC;"
    "SELECT cu.*, op.TipoOpe AS tipoOpe, op.TipoVen AS tipoVen, op.Moneda AS moneda, op.ValorOpe AS "
    "valorOpe, "
    "op.CantidadC AS cantidadC, c.nombreap AS clientName, c.nrodocumento AS clientDoc, c.telefono AS "
    "clientPhone, "
    "c.direccion AS clientAddress FROM opecuotas cu LEFT JOIN operacionescab op ON cu.codigoCon = "
    "op.CodigoCon "
    "LEFT JOIN clients c ON cu.codigocli = c.id WHERE cu.codigocli = 1 ORDER BY cu.CuotaID DESC;";

// Notes the first paint of the invoice rows once they have loaded: the
// event loop's own paint, as the window shows them.
class RowsPainted : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && dialog && !dialog->isLoading()) {
      auto* widget = qobject_cast<QWidget*>(object);
      if (widget && widget->parentWidget() &&
          widget->parentWidget()->objectName() == QLatin1String("facturasTable"))
        painted = true;
    }
    return false;
  }
  ClientCuentaCorrienteDialog* dialog = nullptr;
  bool painted = false;
};

double openStatement(const Client& client, int expected) {
  QWidget window;
  window.resize(1280, 800);
  window.show();
  RowsPainted spy;
  qApp->installEventFilter(&spy);
  QElapsedTimer waited;
  waited.start();
  const double ms = zpbench::timeMs([&] {
    auto* dialog = new ClientCuentaCorrienteDialog(&window, client);
    spy.dialog = dialog;
    dialog->open();
    while (!spy.painted) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      if (waited.elapsed() > 60000)
        zpbench::fail("the statement's invoice rows were not painted within a minute");
    }
    if (dialog->facturas().size() + dialog->cuotas().size() != expected)
      zpbench::fail("the statement shows %lld rows, not %d",
                    static_cast<long long>(dialog->facturas().size() + dialog->cuotas().size()), expected);
    dialog->done(0);
  });
  qApp->removeEventFilter(&spy);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rounds = zpbench::rounds(argc, argv, 7);
  QTemporaryDir dir;
  const QString path = dir.path() + "/zeruze.db";
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(path));
  constexpr int kEach = 2000;
  wait(db.transaction([](db::Executor& ex) {
    for (int i = 1; i <= 20; ++i) {
      Client c;
      c.nombreap = QString("Cliente %1").arg(i);
      c.nrodocumento = QString::number(1000 + i);
      c.direccion = "Calle 1";
      c.ciudad = "Asunción";
      c.telefono = "0981";
      c.email = QString("c%1@correo.com.py").arg(i);
      ex.insert("clients", c.toMap(), db::Conflict::None);
    }
    for (int op = 1; op <= 100; ++op)
      ex.insert("operacionescab",
                {{"Fecha", "01/01/2025"},
                 {"CodigoCli", 1},
                 {"TipoOpe", op % 2 ? "Venta" : "Alquiler"},
                 {"TipoVen", "Cuotas"},
                 {"Moneda", op % 3 ? "PYG" : "USD"},
                 {"ValorOpe", 20000.0},
                 {"CantidadC", 20},
                 {"MontoCuota", 1000.0}},
                db::Conflict::None);
    for (int i = 1; i <= kEach; ++i) {
      const bool paid = i % 3 == 0;
      ex.insert("facturacioncab",
                {{"fechafac", "05/03/2025"},
                 {"tipofac", i % 4 ? "Contado" : "Credito"},
                 {"clienteid", 1},
                 {"moneda", i % 5 ? "PYG" : "USD"},
                 {"totalfac", 1000.0 + i},
                 {"fechaven", "05/04/2025"},
                 {"fechapag", paid ? QVariant("06/03/2025") : QVariant()},
                 {"diasc", 30},
                 {"metodopago", paid ? QVariant("Efectivo") : QVariant()}},
                db::Conflict::None);
      ex.insert("opecuotas",
                {{"codigoCon", 1 + i % 100},
                 {"codigocli", 1},
                 {"FechaCuo", "01/01/2025"},
                 {"FechaVen", "01/02/2025"},
                 {"FechaPay", paid ? QVariant("01/02/2025") : QVariant()},
                 {"NroCuota", 1 + i % 20},
                 {"MontoCuo", 1000.0},
                 {"MetodoPago", paid ? QVariant("Efectivo") : QVariant()}},
                db::Conflict::None);
    }
    // Other clients' rows, which the statement leaves out.
    for (int i = 1; i <= 20000; ++i)
      ex.insert("facturacioncab",
                {{"fechafac", "05/03/2025"},
                 {"tipofac", "Contado"},
                 {"clienteid", 2 + i % 19},
                 {"moneda", "PYG"},
                 {"totalfac", 10.0}},
                db::Conflict::None);
  }));
  const Client client = *wait(db.getClientById(1));
  std::fprintf(stderr, "statement: %d invoices and %d instalments\n", kEach, kEach);

  const auto open = zpbench::compare(
      rounds, [&] { return openStatement(client, 2 * kEach); },
      [&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        return zpbench::timeMs([&] {
          p.start("sqlite3", {path, kQueries});
          p.waitForFinished(-1);
        });
      });
  zpbench::ratio("invoices.statement_open", open, 1.50);
  std::vector<double> reads;
  for (int i = 0; i < rounds; ++i)
    reads.push_back(zpbench::timeMs([&] {
      wait(db.getFacturaRowsByClientId(1));
      wait(db.getOpeCuotaRowsByClientId(1));
    }));
  std::fprintf(stderr, "  of which the data store's two reads alone: %.1f ms (median)\n",
               zpbench::median(reads));
  zpbench::resetPeakRss();
  openStatement(client, 2 * kEach);
  zpbench::memory("invoices.statement_open", zpbench::peakRssMiB());
  return 0;
}
