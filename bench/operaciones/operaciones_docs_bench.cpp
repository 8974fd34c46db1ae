// The instalments and documents of an operation:
// - operaciones.plan_600: a plan of 600 instalments replaced and read back
//   through the data store, against the sqlite3 command inserting the same
//   rows in one transaction on the same file;
// - operaciones.contract_60: the contract with 60 properties built to PDF
//   bytes, against the same text runs written with plain libharu.
//
//   build/bench/operaciones/bench_operaciones_docs [rounds]
#include <hpdf.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "bench.h"
#include "database_helper.h"
#include "operaciones/cuota_rules.h"
#include "operaciones/operacion_pdf_generator.h"
#include "plain_haru.h"
#include "utils/money_format.h"

namespace {

// Blocks the calling thread until the future is done, without turning an event loop. The constexpr
// test drops the return for a QFuture<void>, which has no value to give back.
template <typename T>
T wait(QFuture<T> f) {
  f.waitForFinished();
  if constexpr (!std::is_void_v<T>) return f.result();
}

// Builds one script that deletes the contract's instalments and inserts the plan between BEGIN and
// COMMIT. The delete makes a repeated round end with the same rows instead of adding a second set.
QString sqlText(const QList<QVariantMap>& plan, qint64 codigoCon) {
  QString sql = QStringLiteral("BEGIN;DELETE FROM opecuotas WHERE codigoCon = %1;").arg(codigoCon);
  // arg() fills the lowest numbered marks left: %1 and %2 take the codes, %3 and %4 the two dates
  // in one call, then %5 and %6 the number and the amount.
  for (const QVariantMap& c : plan)
    sql += QStringLiteral(
               "INSERT INTO opecuotas (codigoCon, codigocli, FechaCuo, FechaVen, NroCuota, MontoCuo) "
               "VALUES (%1, %2, '%3', '%4', %5, %6);")
               .arg(codigoCon)
               .arg(c.value("codigocli").toLongLong())
               .arg(c.value("FechaCuo").toString(), c.value("FechaVen").toString())
               .arg(c.value("NroCuota").toLongLong())
               .arg(c.value("MontoCuo").toDouble());
  return sql + QStringLiteral("COMMIT;");
}

// The contract's text runs on a fixed grid with plain libharu calls.
QByteArray plainHaru(const db::Rows& rows, int pages) {
  HPDF_Doc pdf = zpbench::haruDocument();
  HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
  HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "WinAnsiEncoding");
  const auto run = zpbench::haruText;
  const float xs[] = {30, 80, 250, 330, 460, 520};
  // Division rounded up, so the pages together hold every row: 60 rows on 7 pages give 66 / 7 = 9,
  // that is six pages of 9 and a last one of 6. It needs pages to be at least 1.
  const int perPage = int((rows.size() + pages - 1) / pages);
  int next = 0;
  for (int p = 1; p <= pages; ++p) {
    HPDF_Page page = zpbench::haruPage(pdf);
    float y = 800;
    if (p == 1) {
      for (const char* line :
           {"zeloPRAX", "zeloPRAX Gestión Vodizevudore", "CONTRATO DE OPERACIÓN", "Operación #: 000037",
            "DATOS DEL CLIENTE / CONTRATANTE", "Ana Benitez", "CONDICIONES FINANCIERAS",
            "Plan: 12 cuotas de 1.250,00 USD", "INMUEBLE(S) ASOCIADO(S) A LA OPERACIÓN"}) {
        run(page, bold, 9, 30, y, QString::fromUtf8(line));
        y -= 14;
      }
    } else {
      run(page, bold, 10, 26, 815, QString::fromUtf8("CONTRATO DE OPERACIÓN VODIZEVUDORE: #000037"));
    }
    const char* headers[] = {"Cod.", "Descripción", "Tipo", "Dirección", "Ciudad", "Valor Ref."};
    for (int c = 0; c < 6; ++c) run(page, bold, 8.2f, xs[c], y, QString::fromUtf8(headers[c]));
    for (int i = 0; i < perPage && next < rows.size(); ++i, ++next) {
      y -= 18;
      const QVariantMap& r = rows[next];
      run(page, regular, 8, xs[0], y, r.value("CodigoIn").toString());
      run(page, bold, 8, xs[1], y, r.value("descripcionIn").toString());
      run(page, regular, 8, xs[2], y, r.value("tipoIn").toString());
      run(page, regular, 8, xs[3], y, r.value("direccionIn").toString());
      run(page, regular, 8, xs[4], y, r.value("ciudadIn").toString());
      run(page, regular, 8, xs[5], y, formatMoney(r.value("valorven").toDouble(), "USD"));
    }
    // y still holds the baseline of the last row here, so the totals land 30 points under the
    // table, wherever it ended.
    if (p == pages) {
      run(page, bold, 9, 30, y - 30, QString::fromUtf8("DÓLARES AMERICANOS QUINCE MIL CON 00/100"));
      run(page, bold, 14, 400, y - 30, QStringLiteral("15.000,00 USD"));
    }
    run(page, regular, 7.5f, 26, 25,
        QString::fromUtf8("zeloPRAX Gestión Vodizevudore - zeloPRAX | Asunción"));
    run(page, bold, 8, 480, 25, QString::fromUtf8("PÁGINA %1 DE %2").arg(p).arg(pages));
  }
  return zpbench::haruBytes(pdf);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = zpbench::rounds(argc, argv, 7);
  QTemporaryDir dir;
  const QString path = dir.path() + "/zeruze.db";
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(path));

  // The plan.
  const QList<QVariantMap> plan =
      CuotaRules::buildPlan(1, 1, 600, 1250.5, QDate(2025, 1, 31), QDate(2025, 3, 3), 1);
  // The command writes contract 2 and the store contract 1, so neither side deletes or counts the
  // other's rows in the table they share.
  const QString sql = sqlText(plan, 2);
  const auto planRun = zpbench::compare(
      rounds,
      [&] {
        // Our time covers the replacement and the read back with its count, while the command only
        // writes; its time in turn includes starting a process.
        return zpbench::timeMs([&] {
          wait(db.replaceCuotas(1, plan));
          if (wait(db.getCuotasByCodigoCon(1)).size() != 600)
            zpbench::fail("the plan did not come back whole");
        });
      },
      [&] {
        return zpbench::timeMs([&] {
          QProcess p;
          p.setStandardOutputFile(QProcess::nullDevice());
          p.start("sqlite3", {path});
          p.write(sql.toUtf8());
          // End of input makes sqlite3 leave once the script is done; with the channel open, the
          // wait below, which has no time limit, would not return.
          p.closeWriteChannel();
          if (!p.waitForFinished(-1) || p.exitCode() != 0) zpbench::fail("sqlite3 could not insert the plan");
        });
      });
  zpbench::ratio("operaciones.plan_600", planRun, 1.50);
  // The peak is reset after the rounds so that the figure comes from a single replacement and
  // read.
  zpbench::resetPeakRss();
  wait(db.replaceCuotas(1, plan));
  wait(db.getCuotasByCodigoCon(1));
  zpbench::memory("operaciones.plan_600", zpbench::peakRssMiB());

  // The contract.
  const QVariantMap operacion{{"CodigoCon", 37},       {"Fecha", "05/03/2024"}, {"TipoOpe", "Venta"},
                              {"TipoVen", "Cuotas"},   {"Moneda", "USD"},       {"ValorOpe", 15000.0},
                              {"CantidadC", 12},       {"MontoCuota", 1250.0},  {"clientName", "Ana Benitez"},
                              {"clientDoc", "1234567"}};
  db::Rows rows;
  for (int i = 1; i <= 60; ++i)
    rows << QVariantMap{{"CodigoIn", i},       {"descripcionIn", QString("Casa número %1").arg(i)},
                        {"tipoIn", "Casa"},    {"direccionIn", QString("Calle %1 N° 10").arg(i)},
                        {"ciudadIn", "Luque"}, {"valorven", 1000.0 * i}};
  const zpdf::PageFormat a4;
  // Set by a first, untimed build, so that plainHaru spreads the same rows over as many pages as
  // the generator needed.
  int pages = 0;
  {
    const QByteArray probe = OperacionPdfGenerator::buildPdf(operacion, rows, a4, "es", std::nullopt);
    // "/Type /Page" is also found inside "/Type /Pages", so the tree nodes are taken off: 4 pages
    // under one node count 5 - 1 = 4. The floor of 1 keeps plainHaru from dividing by zero.
    pages = std::max(1, int(probe.count("/Type /Page") - probe.count("/Type /Pages")));
    std::fprintf(stderr, "contract: %d pages, %lld bytes\n", pages, qlonglong(probe.size()));
  }
  const auto contract = zpbench::compare(
      rounds,
      [&] {
        return zpbench::timeMs([&] {
          if (OperacionPdfGenerator::buildPdf(operacion, rows, a4, "es", std::nullopt).isEmpty())
            zpbench::fail("no contract");
        });
      },
      [&] { return zpbench::timeMs([&] { plainHaru(rows, pages); }); });
  zpbench::ratio("operaciones.contract_60", contract, 1.50);
  zpbench::resetPeakRss();
  OperacionPdfGenerator::buildPdf(operacion, rows, a4, "es", std::nullopt);
  zpbench::memory("operaciones.contract_60", zpbench::peakRssMiB());
  return 0;
}
