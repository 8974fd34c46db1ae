// Times getClients and getProperties on a file of 100 000 clients and
// 100 000 properties, without and with a search text, beside the sqlite3
// command running the same SQL on the same file (its ".timer", output sent
// to /dev/null). Prints the medians and their ratio; the goal is at most 1.5.
//
//   build/bench/queries/bench_data_store_queries [rounds] [folder]
//
// Run by hand, never by CTest. Needs the sqlite3 command on the PATH.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "database_helper.h"

namespace {

constexpr int kRows = 100000;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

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

// The median statement time of the sqlite3 command over `rounds` runs, in ms.
double sqliteCommandMs(const QString& file, const QString& sql, int rounds) {
  QString script = ".output /dev/null\n.timer on\n";
  for (int i = 0; i < rounds; ++i) script += sql + ";\n";
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start("sqlite3", {file});
  process.write(script.toUtf8());
  process.closeWriteChannel();
  process.waitForFinished(-1);
  const QString out = QString::fromUtf8(process.readAll());
  std::vector<double> ms;
  static const QRegularExpression real("Run Time: real ([0-9.]+)");
  for (auto it = real.globalMatch(out); it.hasNext();)
    ms.push_back(it.next().captured(1).toDouble() * 1000.0);
  return median(ms);
}

double helperMs(const std::function<qsizetype()>& call, int rounds, qsizetype* count) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    QElapsedTimer timer;
    timer.start();
    *count = call();
    ms.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  return median(ms);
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
  const int rounds = std::max(1, args.value(1, "9").toInt());
  QTemporaryDir temporary;
  const QString folder = args.size() > 2 ? args[2] : temporary.path();
  QDir().mkpath(folder);
  if (QStandardPaths::findExecutable("sqlite3").isEmpty()) {
    std::fprintf(stderr, "the sqlite3 command is not on the PATH\n");
    return 1;
  }

  const QString file = QDir(folder).filePath("bench-queries.db");
  QFile::remove(file);
  auto& helper = DatabaseHelper::instance();
  helper.initDb(file).waitForFinished();
  QElapsedTimer fillTimer;
  fillTimer.start();
  fill(helper);
  std::printf("filled %d clients and %d properties in %.0f ms (%s)\n", kRows, kRows,
              double(fillTimer.elapsed()), qPrintable(file));

  const QStringList clientColumns{"nombreap", "nrodocumento", "direccion", "ciudad", "email", "telefono"};
  const QStringList propertyColumns{"descripcionIn", "tipoIn", "estadoIn", "direccionIn", "ciudadIn"};
  struct Case {
    const char* name;
    std::function<qsizetype()> call;
    QString sql;
  };
  const std::vector<Case> cases{
      {"getClients()", [&] { return helper.getClients().result().size(); }, "SELECT * FROM clients"},
      // The access layer's own rows (maps), for comparison: the list queries read records in place.
      {"rawQuery(clients) as maps",
       [&] {
         return helper.run([](db::Executor& ex) { return ex.rawQuery("SELECT * FROM clients"); })
             .result()
             .size();
       },
       "SELECT * FROM clients"},
      {"getClients(\"Luque\")", [&] { return helper.getClients("Luque").result().size(); },
       likeSql("clients", clientColumns, "Luque")},
      {"getClients(\"nro 4242\")", [&] { return helper.getClients("nro 4242").result().size(); },
       likeSql("clients", clientColumns, "nro 4242")},
      {"getProperties()", [&] { return helper.getProperties().result().size(); }, "SELECT * FROM properties"},
      {"getProperties(\"Venta\")", [&] { return helper.getProperties("Venta").result().size(); },
       likeSql("properties", propertyColumns, "Venta")},
      {"getProperties(\"km 777\")", [&] { return helper.getProperties("km 777").result().size(); },
       likeSql("properties", propertyColumns, "km 777")},
  };
  std::printf("%-26s %8s %12s %12s %7s\n", "query", "rows", "helper ms", "sqlite3 ms", "ratio");
  for (const auto& c : cases) {
    qsizetype count = 0;
    const double ours = helperMs(c.call, rounds, &count);
    const double raw = sqliteCommandMs(file, c.sql, rounds);
    std::printf("%-26s %8lld %12.1f %12.1f %7.2f\n", c.name, static_cast<long long>(count), ours, raw,
                raw > 0 ? ours / raw : 0.0);
  }
  helper.closeDatabase().waitForFinished();
  return 0;
}
