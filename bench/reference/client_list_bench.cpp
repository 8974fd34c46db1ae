// The client list with 100 000 clients: from the start of the load to the
// first painted rows, beside the sqlite3 command running the same query; and
// one search of a name among them, from Enter to the painted result.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_client_list [rows]
//
// Prints the figures and the ratio (goal: the screen at most 2x sqlite3).
#include "clientes/client_list_view.h"
#include "database_helper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

template <typename T>
T wait(QFuture<T> f) {
  while (!f.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if constexpr (!std::is_void_v<T>) return f.result();
}

// Records the time when the table's viewport has painted rows.
class PaintClock : public QObject {
 public:
  PaintClock(QTableView* table, QElapsedTimer* clock) : table_(table), clock_(clock) {
    table->viewport()->installEventFilter(this);
  }
  qint64 paintedAt = -1;
  void reset() { paintedAt = -1; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && paintedAt < 0 && table_->model()->rowCount() > 0 && table_->isVisible()) {
      table_->viewport()->removeEventFilter(this);
      QCoreApplication::sendEvent(watched, event);  // paint first, then read the clock
      table_->viewport()->installEventFilter(this);
      paintedAt = clock_->nsecsElapsed();
      return true;
    }
    return false;
  }

 private:
  QTableView* table_;
  QElapsedTimer* clock_;
};

double ms(qint64 ns) { return ns / 1e6; }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir dir;
  const QString path = dir.path() + "/zeruze.db";
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(path));
  wait(db.transaction([rows](db::Executor& ex) {
    for (int i = 1; i <= rows; ++i) {
      Client c;
      c.nombreap = QString("Cliente %1").arg(i, 6, 10, QChar('0'));
      c.nrodocumento = QString::number(1000000 + i);
      c.direccion = QString("Calle %1 Nro %2").arg(i % 977).arg(i);
      c.ciudad = i % 3 ? "Asunción" : "Luque";
      c.telefono = QString("0981 %1").arg(i, 6, 10, QChar('0'));
      c.email = QString("cliente%1@correo.com.py").arg(i);
      ex.insert("clients", c.toMap(), db::Conflict::None);
    }
  }));
  std::printf("clients: %d\n", rows);

  // sqlite3 running the list's query on the same file.
  auto sqlite3 = [&](const QString& sql) {
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
      QElapsedTimer t;
      t.start();
      QProcess p;
      p.setStandardOutputFile(QProcess::nullDevice());
      p.start("sqlite3", {path, sql});
      p.waitForFinished(-1);
      times.push_back(ms(t.nsecsElapsed()));
    }
    return median(times);
  };
  const double rawMs = sqlite3("SELECT * FROM clients");
  const double rawSearchMs = sqlite3(
      "SELECT * FROM clients WHERE nombreap LIKE '%Cliente 054321%' OR nrodocumento LIKE '%Cliente 054321%' OR "
      "direccion LIKE '%Cliente 054321%' OR ciudad LIKE '%Cliente 054321%' OR email LIKE '%Cliente 054321%' OR "
      "telefono LIKE '%Cliente 054321%'");

  std::vector<double> query, searchQuery;
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer t;
    t.start();
    wait(db.getClients());
    query.push_back(ms(t.nsecsElapsed()));
    t.restart();
    wait(db.getClients("Cliente 054321"));
    searchQuery.push_back(ms(t.nsecsElapsed()));
  }

  std::vector<double> open, searchTimes, openApplied, searchApplied;
  for (int run = 0; run < 3; ++run) {
    QWidget window;
    window.resize(1280, 800);
    window.show();
    QElapsedTimer clock;
    clock.start();
    qint64 openAppliedAt = -1;
    auto* view = new ClientListView(&window);
    auto openConn =
        QObject::connect(view, &reflist::ReferenceListBase::loadFinished, [&] { openAppliedAt = clock.nsecsElapsed(); });
    view->setGeometry(0, 0, 1280, 800);
    view->show();
    auto* table = view->findChild<QTableView*>("listTable");
    PaintClock painted(table, &clock);
    while (painted.paintedAt < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    open.push_back(ms(painted.paintedAt));
    openApplied.push_back(ms(openAppliedAt));
    QObject::disconnect(openConn);

    auto* field = view->findChild<QLineEdit*>("searchField");
    field->setText("Cliente 054321");
    painted.reset();
    qint64 appliedAt = -1;
    auto conn = QObject::connect(view, &reflist::ReferenceListBase::loadFinished, [&] { appliedAt = clock.nsecsElapsed(); });
    clock.restart();
    QTest::keyClick(field, Qt::Key_Return);
    while (view->isLoading() || painted.paintedAt < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    searchTimes.push_back(ms(painted.paintedAt));
    QObject::disconnect(conn);
    searchApplied.push_back(ms(appliedAt));
    if (view->shownRows()->rowCount() != (rows >= 54321 ? 1 : 0)) std::printf("unexpected search result\n");
  }

  const double openMs = median(open);
  std::printf("sqlite3 \"SELECT * FROM clients\": %.1f ms (median of 3)\n", rawMs);
  std::printf("client list, load start to first painted rows: %.1f ms (median of 3)\n", openMs);
  std::printf("  of which: rows in the model at %.1f ms (the data store's getClients alone: %.1f ms)\n",
              median(openApplied), median(query));
  std::printf("ratio: %.2fx (goal: at most 2x)\n", openMs / rawMs);
  std::printf("search of one name, Enter to painted result: %.1f ms (median of 3); sqlite3 with the same query: %.1f ms\n",
              median(searchTimes), rawSearchMs);
  std::printf("  of which: rows in the model at %.1f ms (getClients with the search alone: %.1f ms)\n",
              median(searchApplied), median(searchQuery));
  return 0;
}
