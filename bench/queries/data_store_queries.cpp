// Times getClients and getProperties on a file of 100 000 clients and
// 100 000 properties, without and with a search text, beside the sqlite3
// command running the same SQL on the same file (the statement's own time by
// its ".timer", output sent to /dev/null).
//
//   build/bench/queries/bench_data_store_queries [rounds] [folder]
//
// Needs the sqlite3 command on the PATH.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "bench.h"
#include "database_helper.h"

namespace {

constexpr int kRows = 100000;

// Fills both tables in one statement each.
void fill(DatabaseHelper& helper) {
  helper
      .transaction([](db::Executor& ex) {
        const QString numbers =
            QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                .arg(kRows);
        ex.execute(numbers +
                   "INSERT INTO clients (nombreap, nrodocumento, direccion, ciudad, telefono, email) "
                   "SELECT 'Cliente ' || i, 'CI ' || i, 'Calle ' || (i % 500) || ' nro ' || i, "
                   "CASE i % 3 WHEN 0 THEN 'Luque' WHEN 1 THEN 'Asunción' ELSE 'Areguá' END, "
                   "'0981 ' || i, 'cliente' || i || '@correo.py' FROM n");
        ex.execute(
            numbers +
            "INSERT INTO properties (descripcionIn, tipoIn, estadoIn, direccionIn, ciudadIn, superficiet, "
            "superficiec, valortasa, valorven, moneda) "
            "SELECT 'Inmueble ' || i, CASE i % 2 WHEN 0 THEN 'Casa' ELSE 'Departamento' END, "
            "CASE i % 2 WHEN 0 THEN 'En Venta' ELSE 'En Alquiler' END, 'Ruta ' || (i % 90) || ' km ' || i, "
            "CASE i % 3 WHEN 0 THEN 'Luque' WHEN 1 THEN 'Asunción' ELSE 'Areguá' END, "
            "i * 1.5, i * 0.5, i * 100.0, i * 120.0, 'USD' FROM n");
      })
      .waitForFinished();
}

// The statement time of one run of the sqlite3 command, in ms.
double sqliteCommandMs(const QString& file, const QString& sql) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start("sqlite3", {file});
  process.write((".output /dev/null\n.timer on\n" + sql + ";\n").toUtf8());
  process.closeWriteChannel();
  process.waitForFinished(-1);
  static const QRegularExpression real("Run Time: real ([0-9.]+)");
  const auto match = real.match(QString::fromUtf8(process.readAll()));
  return match.hasMatch() ? match.captured(1).toDouble() * 1000.0 : -1;
}

// Waits for the rows and counts them; the future keeps them.
template <typename T>
QFuture<void> rowsOf(QFuture<QList<T>> rows, qsizetype* count) {
  *count = rows.result().size();
  return QFuture<void>(rows);
}

// The SQL the helper runs, with the search text written in for the command.
QString likeSql(const QString& table, const QStringList& columns, const QString& text) {
  QStringList parts;
  for (const QString& c : columns) parts << QString("%1 LIKE '%%2%'").arg(c, text);
  return QString("SELECT * FROM %1 WHERE %2").arg(table, parts.join(" OR "));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int rounds = zpbench::rounds(argc, argv, 9);
  QTemporaryDir temporary;
  const QString folder = args.size() > 2 ? args[2] : temporary.path();
  QDir().mkpath(folder);
  if (QStandardPaths::findExecutable("sqlite3").isEmpty())
    zpbench::fail("the sqlite3 command is not on the PATH");

  const QString file = QDir(folder).filePath("bench-queries.db");
  QFile::remove(file);
  auto& helper = DatabaseHelper::instance();
  helper.initDb(file).waitForFinished();
  std::fprintf(stderr, "filled %d clients and %d properties in %.0f ms\n", kRows, kRows,
               zpbench::timeMs([&] { fill(helper); }));

  const QStringList clientColumns{"nombreap", "nrodocumento", "direccion", "ciudad", "email", "telefono"};
  const QStringList propertyColumns{"descripcionIn", "tipoIn", "estadoIn", "direccionIn", "ciudadIn"};
  struct Case {
    const char* name;
    double goal;
    std::function<QFuture<void>(qsizetype* rows)> call;
    QString sql;
  };
  const std::vector<Case> cases{
      {"queries.get_clients", 1.20, [&](qsizetype* n) { return rowsOf(helper.getClients(), n); },
       "SELECT * FROM clients"},
      {"queries.get_clients_search_many", 1.50,
       [&](qsizetype* n) { return rowsOf(helper.getClients("Luque"), n); },
       likeSql("clients", clientColumns, "Luque")},
      {"queries.get_clients_search_few", 1.50,
       [&](qsizetype* n) { return rowsOf(helper.getClients("nro 4242"), n); },
       likeSql("clients", clientColumns, "nro 4242")},
      {"queries.get_properties", 1.50, [&](qsizetype* n) { return rowsOf(helper.getProperties(), n); },
       "SELECT * FROM properties"},
      {"queries.get_properties_search_many", 1.50,
       [&](qsizetype* n) { return rowsOf(helper.getProperties("Venta"), n); },
       likeSql("properties", propertyColumns, "Venta")},
      {"queries.get_properties_search_few", 1.50,
       [&](qsizetype* n) { return rowsOf(helper.getProperties("km 777"), n); },
       likeSql("properties", propertyColumns, "km 777")},
  };
  for (const auto& c : cases) {
    qsizetype count = 0;
    const auto comparison = zpbench::compare(
        rounds,
        [&] {
          // The rows are freed once the clock has stopped: the figure is
          // the query's, not its caller's clean-up.
          QFuture<void> kept;
          return zpbench::timeMs([&] { kept = c.call(&count); });
        },
        [&] { return sqliteCommandMs(file, c.sql); });
    std::fprintf(stderr, "%s: %lld rows\n", c.name, static_cast<long long>(count));
    zpbench::ratio(c.name, comparison, c.goal);
  }
  helper.closeDatabase().waitForFinished();
  return 0;
}
