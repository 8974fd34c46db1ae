// The client list with 10 000, 100 000 (and, with ZP_BENCH_LARGE=1,
// 1 000 000) clients, each size in a process of its own: from the start of
// the load to the first painted rows, beside the sqlite3 command running the
// same query with its output sent to /dev/null, and the memory the loaded
// list holds above the empty screen, against its rows' text bytes. At
// 100 000 also one search of a name among them, from Enter to the painted
// result, beside sqlite3 running the search.
//
//   build/bench/reference/bench_client_list [rounds] [clients]
//
//   RATIO clients.list_first_rows.<size> <list / sqlite3> 1.50     (size: 10k, 100k, 1m)
//   RATIO clients.list_memory.<size> <held bytes / text bytes> 3.00
//   MEMORY clients.list_first_rows.<size> <peak resident MiB>
//   RATIO clients.list_search <search / sqlite3> 2.00
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "bench.h"
#include "clientes/client_list_view.h"
#include "database_helper.h"
#include "screen_bench.h"

namespace {

using zpbench::PaintClock;
using zpbench::wait;

double ms(qint64 ns) { return ns / 1e6; }

// The wall time of the sqlite3 command running a statement on the file.
double sqlite3Ms(const QString& path, const QString& sql) {
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  return zpbench::timeMs([&] {
    p.start("sqlite3", {path, sql});
    p.waitForFinished(-1);
  });
}

// Resident memory once freed blocks are handed back to the system.
double trimmedRssMiB() {
  QCoreApplication::processEvents();
  malloc_trim(0);
  return zpbench::rssMiB();
}

// The list screen in a window of the program's size, shown.
struct Screen {
  QWidget window;
  ClientListView* view = nullptr;
  QTableView* table = nullptr;
  double appliedMs = -1;  // the rows in the model
  Screen() {
    window.resize(1280, 800);
    window.show();
  }
  // Milliseconds from the view's creation to its first painted rows.
  double open() {
    QElapsedTimer clock;
    clock.start();
    view = new ClientListView(&window);
    QObject::connect(view, &reflist::ReferenceListBase::loadFinished, [this, &clock] {
      if (appliedMs < 0) appliedMs = ms(clock.nsecsElapsed());
    });
    view->setGeometry(0, 0, 1280, 800);
    view->show();
    table = view->findChild<QTableView*>("listTable");
    PaintClock painted(table, &clock);
    while (painted.paintedAt < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return ms(painted.paintedAt);
  }
  // Milliseconds from Enter in the search field to the painted result.
  double search(const QString& text) {
    auto* field = view->findChild<QLineEdit*>("searchField");
    field->setText(text);
    QElapsedTimer clock;
    PaintClock painted(table, &clock);
    clock.start();
    QTest::keyClick(field, Qt::Key_Return);
    while (view->isLoading() || painted.paintedAt < 0)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return ms(painted.paintedAt);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = zpbench::rounds(argc, argv, 7);
  const int rows = zpbench::rowsArgument(argc, argv);
  if (rows == 0) return zpbench::runEachSize(argc, argv, rounds, zpbench::growthSizes());
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.path() + "/zeruze.db";
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(path));
  // Written by SQLite itself, so that a million rows take seconds.
  wait(db.transaction([rows](db::Executor& ex) {
    ex.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO clients (nombreap, nrodocumento, direccion, ciudad, telefono, email) "
        "SELECT printf('Cliente %06d', i), 1000000 + i, printf('Calle %d Nro %d', i % 977, i), "
        "CASE WHEN i % 3 THEN 'Asunci\u00F3n' ELSE 'Luque' END, printf('0981 %06d', i), "
        "printf('cliente%d@correo.com.py', i) FROM n",
        {rows});
  }));
  wait(db.checkpoint());
  std::fprintf(stderr, "clients: %d\n", rows);
  const std::string size = zpbench::sizeName(rows);

  const auto open = zpbench::compare(
      rounds, [&] { return Screen().open(); }, [&] { return sqlite3Ms(path, "SELECT * FROM clients"); });
  zpbench::ratio("clients.list_first_rows." + size, open, 1.50);

  if (rows == 100000) {
    const QString name = QString("Cliente %1").arg(rows / 2, 6, 10, QChar('0'));
    QStringList likes;
    for (const char* column : {"nombreap", "nrodocumento", "direccion", "ciudad", "email", "telefono"})
      likes << QString("%1 LIKE '%%2%'").arg(column, name);
    const auto search = zpbench::compare(
        rounds,
        [&] {
          Screen screen;
          screen.open();
          const double t = screen.search(name);
          if (screen.view->shownRows()->rowCount() != 1)
            zpbench::fail("the search of %s found no one row", qPrintable(name));
          return t;
        },
        [&] { return sqlite3Ms(path, "SELECT * FROM clients WHERE " + likes.join(" OR ")); });
    zpbench::ratio("clients.list_search", search, 2.00);
  }

  // The memory the loaded rows hold: the screen with its rows against the
  // same screen before them, over the bytes of the rows' texts.
  const qint64 textBytes = wait(db.run([](db::Executor& ex) {
    QStringList lengths;
    for (const char* column : {"id", "nombreap", "nrodocumento", "direccion", "ciudad", "telefono", "email"})
      lengths << QString("COALESCE(length(CAST(%1 AS BLOB)), 0)").arg(column);
    return ex.rawQuery("SELECT SUM(" + lengths.join(" + ") + ") AS bytes FROM clients")
        .value(0)
        .value("bytes")
        .toLongLong();
  }));
  {
    Screen screen;
    QCoreApplication::processEvents();
    const double empty = trimmedRssMiB();
    zpbench::resetPeakRss();
    screen.open();
    const double loaded = trimmedRssMiB();
    std::fprintf(
        stderr,
        "rows' text: %.1f MiB; screen empty %.1f MiB, with the rows %.1f MiB (in the model at %.1f ms)\n",
        textBytes / 1048576.0, empty, loaded, screen.appliedMs);
    zpbench::ratio("clients.list_memory." + size, (loaded - empty) * 1048576.0 / double(textBytes), 3.00);
    zpbench::memory("clients.list_first_rows." + size, zpbench::peakRssMiB());
  }
  return 0;
}
