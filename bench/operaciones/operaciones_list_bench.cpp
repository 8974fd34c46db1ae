// The operations list with 20 000 operations: from the start of the load to
// the first painted rows, beside the sqlite3 command running the same query
// on the same file. Rounds interleaved, median of five.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_operaciones_list [operations]
//
// Prints RATIO operaciones.list_open <screen / sqlite3> 2.00 and the peak
// resident memory of this process as MEMORY operaciones.list_open <MiB>.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "database_helper.h"
#include "operaciones/operaciones_list_view.h"

namespace {

template <typename T>
T wait(QFuture<T> f) {
  while (!f.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if constexpr (!std::is_void_v<T>) return f.result();
}

// Notes when the table's viewport has painted rows.
class PaintClock : public QObject {
 public:
  explicit PaintClock(QTableView* table) : table_(table) { table->viewport()->installEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted && table_->model()->rowCount() > 0 &&
        table_->isVisible()) {
      table_->viewport()->removeEventFilter(this);
      QCoreApplication::sendEvent(watched, event);
      painted = true;
      return true;
    }
    return false;
  }

 private:
  QTableView* table_;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double peakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  QTemporaryDir dir;
  const QString path = dir.path() + "/zeruze.db";
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(path));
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
      o.CodigoCli = 1 + i % 2000;
      o.TipoOpe = i % 3 ? "Venta" : "Alquiler";
      o.TipoVen = i % 2 ? "Cuotas" : "Contado";
      o.Moneda = i % 5 ? "USD" : "PYG";
      o.ValorOpe = 1000.0 * (i % 997) + 0.5;
      o.CantidadC = i % 2 ? 12 : 1;
      o.MontoCuota = o.ValorOpe / o.CantidadC;
      QVariantMap m = o.toMap();
      m.remove("CodigoCon");
      ex.insert("operacionescab", m, db::Conflict::None);
    }
  }));
  const QString sql =
      "SELECT o.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc, c.telefono AS clientPhone "
      "FROM operacionescab o LEFT JOIN clients c ON o.CodigoCli = c.id ORDER BY o.CodigoCon DESC";

  std::vector<double> raw, screen;
  for (int round = 0; round < 5; ++round) {
    {
      QElapsedTimer t;
      t.start();
      QProcess p;
      p.setStandardOutputFile(QProcess::nullDevice());
      p.start("sqlite3", {path, sql});
      p.waitForFinished(-1);
      raw.push_back(t.nsecsElapsed() / 1e6);
    }
    {
      QWidget window;
      window.resize(1280, 800);
      window.show();
      QElapsedTimer t;
      t.start();
      auto* view = new OperacionesListView(&window);
      view->setGeometry(0, 0, 1280, 800);
      view->show();
      PaintClock clock(view->findChild<QTableView*>("operacionesTable"));
      while (!clock.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      screen.push_back(t.nsecsElapsed() / 1e6);
      if (int(view->allOperaciones().size()) != count) std::printf("unexpected row count\n");
    }
  }
  {
    std::vector<double> q, f;
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer t;
      t.start();
      db::Rows rows = wait(db.getOperaciones());
      q.push_back(t.nsecsElapsed() / 1e6);
      t.restart();
      OperacionesFilter filter(&rows);
      auto shown = filter.apply({});
      f.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("  of which: getOperaciones %.1f ms, the filter's preparation %.1f ms\n", median(q),
                median(f));
  }
  const double rawMs = median(raw), screenMs = median(screen);
  std::printf("operations: %d\n", count);
  std::printf(
      "sqlite3 the same query: %.1f ms; the list, load start to painted rows: %.1f ms (medians of 5)\n",
      rawMs, screenMs);
  std::printf("RATIO operaciones.list_open %.2f 2.00\n", screenMs / rawMs);
  std::printf("MEMORY operaciones.list_open %.1f\n", peakMiB());
  return 0;
}
