// The property list with 20 000 properties: from the start of the load to the
// first painted rows, beside the sqlite3 command running the same query on
// the same file, in interleaved rounds.
//
//   bash scripts/bench.sh properties     (or the program itself: [rounds] [properties])
//
//   RATIO properties.list_open <screen / sqlite3> 2.00
//   MEMORY properties.list_open <peak resident MiB of the screen's side>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "bench.h"
#include "database_helper.h"
#include "inmuebles/property_list_view.h"
#include "screen_bench.h"

namespace {

using zpbench::PaintClock;
using zpbench::wait;

// Milliseconds from the view's construction (which starts its load) to its first painted rows.
double openList() {
  QWidget window;
  window.resize(1280, 800);
  window.show();
  QElapsedTimer clock;
  clock.start();
  auto* view = new PropertyListView(&window);
  view->setGeometry(0, 0, 1280, 800);
  view->show();
  PaintClock painted(view->findChild<QTableView*>("listTable"));
  while (!painted.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return double(clock.nsecsElapsed()) / 1e6;
}

double sqliteCommandMs(const QString& path) {
  return zpbench::timeMs([&] {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sqlite3", {path, "SELECT * FROM properties"});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) zpbench::fail("sqlite3 could not run the query");
  });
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
  static const char* kTypes[] = {"Casa", "Departamento", "Terreno", "Local comercial", "Oficina"};
  static const char* kStatuses[] = {"En venta", "Alquiler", "En reparación", "Vendido"};
  wait(db.transaction([count](db::Executor& ex) {
    for (int i = 1; i <= count; ++i) {
      Property p;
      p.descripcionIn = QString("Inmueble %1 con patio").arg(i, 6, 10, QChar('0'));
      p.tipoIn = kTypes[i % 5];
      p.estadoIn = kStatuses[i % 4];
      p.direccionIn = QString("Calle %1 Nro %2").arg(i % 977).arg(i);
      p.ciudadIn = i % 3 ? "Asunción" : "Luque";
      p.superficiet = 80 + i % 900 + 0.5;
      p.superficiec = 60 + i % 300;
      p.valortasa = 90000 + i * 13.25;
      p.valorven = 100000 + i * 17.5;
      p.moneda = i % 2 ? "USD" : "PYG";
      ex.insert("properties", p.toMap(), db::Conflict::None);
    }
  }));
  std::fprintf(stderr, "properties: %d\n", count);

  const auto open = zpbench::compare(rounds, openList, [&] { return sqliteCommandMs(path); });
  zpbench::ratio("properties.list_open", open, 2.00);
  zpbench::resetPeakRss();
  openList();
  zpbench::memory("properties.list_open", zpbench::peakRssMiB());
  return 0;
}
