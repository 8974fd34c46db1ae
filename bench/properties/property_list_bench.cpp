// The property list with 20 000 properties: from the start of the load to the
// first painted rows, beside the sqlite3 command running the same query on
// the same file, in interleaved rounds.
//
//   QT_QPA_PLATFORM=offscreen build/bench/properties/bench_property_list [properties] [rounds]
//
// Prints, with the medians of the rounds:
//   RATIO properties.list_open <screen / sqlite3> 2.00
//   MEMORY properties.list_open <peak resident MiB of this process>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "database_helper.h"
#include "inmuebles/property_list_view.h"

namespace {

template <typename T>
T wait(QFuture<T> f) {
  while (!f.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if constexpr (!std::is_void_v<T>) return f.result();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Peak resident memory of this process in MiB (VmHWM).
double peakMiB() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// Milliseconds from the view's construction to its first painted rows.
class PaintClock : public QObject {
 public:
  explicit PaintClock(QTableView* table) : table_(table) { table->viewport()->installEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted && table_->model()->rowCount() > 0 &&
        table_->isVisible()) {
      table_->viewport()->removeEventFilter(this);
      QCoreApplication::sendEvent(watched, event);  // paint first, then stop the clock
      painted = true;
      return true;
    }
    return false;
  }

 private:
  QTableView* table_;
};

double openList(double* appliedMs = nullptr) {
  QWidget window;
  window.resize(1280, 800);
  window.show();
  QElapsedTimer clock;
  clock.start();
  auto* view = new PropertyListView(&window);
  QObject::connect(view, &reflist::ReferenceListBase::loadFinished, [&] {
    if (appliedMs) *appliedMs = clock.nsecsElapsed() / 1e6;
  });
  view->setGeometry(0, 0, 1280, 800);
  view->show();
  PaintClock painted(view->findChild<QTableView*>("listTable"));
  while (!painted.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return clock.nsecsElapsed() / 1e6;
}

double sqliteCommand(const QString& path) {
  QElapsedTimer clock;
  clock.start();
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start("sqlite3", {path, "SELECT * FROM properties"});
  p.waitForFinished(-1);
  return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int rounds = std::max(5, argc > 2 ? std::atoi(argv[2]) : 5);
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

  openList();  // warms the fonts and the file cache
  if (qEnvironmentVariableIsSet("ZP_BENCH_DETAIL")) {
    for (int r = 0; r < 3; ++r) {
      QElapsedTimer t;
      t.start();
      wait(db.getProperties());
      std::printf("getProperties alone: %.1f ms\n", t.nsecsElapsed() / 1e6);
      double applied = 0;
      const double painted = openList(&applied);
      std::printf("rows applied at %.1f ms, painted at %.1f ms\n", applied, painted);
    }
  }
  std::vector<double> ours, theirs;
  for (int r = 0; r < rounds; ++r) {
    ours.push_back(openList());
    theirs.push_back(sqliteCommand(path));
  }
  const double screen = median(ours), raw = median(theirs);
  std::printf("properties: %d; list open to first painted rows %.1f ms, sqlite3 %.1f ms (medians of %d)\n",
              count, screen, raw, rounds);
  std::printf("RATIO properties.list_open %.2f 2.00\n", screen / raw);
  std::printf("MEMORY properties.list_open %.1f\n", peakMiB());
  return 0;
}
