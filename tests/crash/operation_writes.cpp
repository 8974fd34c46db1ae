// The operation form's save (a header and its three property rows), the
// operation's delete (its property rows, its instalments and the header) and
// an instalment plan replaced (the former plan deleted, the new one inserted).
#include "crash_write.h"
#include "operaciones/operacion_cab_model.h"

namespace {

// Defines three crash writes, each a save that stores one numbered unit and a check that reads the
// tables alone to call that unit Absent, Whole or Partial. The two halves share only the unit
// number: header(), properties() and plan() put it into the rows, and the checks find those rows
// again through count(). operationDelete and planReplace first make the rows that their real write
// then works on.
constexpr int kProperties = 3;
constexpr int kInstalments = 12;

QVariantMap header(qint64 unit) {
  OperacionCab o;
  o.Fecha = QStringLiteral("crash-%1").arg(unit);
  o.CodigoCli = 1;
  o.TipoVen = QStringLiteral("Cuotas");
  o.ValorOpe = 1000;
  o.CantidadC = kInstalments;
  o.MontoCuota = 100;
  return o.toMap();
}

// CodigoIn carries the unit in all but its last digit: unit 7 gives 70, 71 and 72, and the integer
// division by 10 in operationSave's check gives 7 again. This holds while kProperties is at most
// 10; beyond that, neighbouring units would share codes.
QList<QVariantMap> properties(qint64 unit) {
  QList<QVariantMap> rows;
  for (int k = 0; k < kProperties; ++k) rows << QVariantMap{{"CodigoIn", unit * 10 + k}};
  return rows;
}

QList<QVariantMap> plan(qint64 codigoCon, double amount) {
  QList<QVariantMap> rows;
  for (int n = 1; n <= kInstalments; ++n)
    rows << QVariantMap{{"codigoCon", codigoCon},   {"codigocli", 1}, {"FechaCuo", "01/01/2030"},
                        {"FechaVen", "10/01/2030"}, {"NroCuota", n},  {"MontoCuo", amount}};
  return rows;
}

qint64 count(db::Executor& ex, const QString& sql, qint64 unit) {
  return ex.firstInt(sql, {unit}).value_or(0);
}

}  // namespace

ZP_CRASH_WRITE(operationSave) {
  crashtest::Write w;
  w.save = [](qint64 unit) {
    crashtest::wait(DatabaseHelper::instance().saveOperacion(header(unit), properties(unit), false));
  };
  w.check = [](db::Executor& ex, qint64 unit) {
    const qint64 headers = count(ex, "SELECT COUNT(*) FROM operacionescab WHERE Fecha = 'crash-' || ?", unit);
    // Counted without the header, so property rows left without one are noticed too.
    const qint64 rows = count(ex, "SELECT COUNT(*) FROM operacionesdet WHERE CodigoIn / 10 = ?", unit);
    if (headers == 0 && rows == 0) return crashtest::UnitState::Absent;
    const qint64 linked =
        count(ex,
              "SELECT COUNT(*) FROM operacionesdet d JOIN operacionescab o ON o.CodigoCon = d.CodigoCon "
              "WHERE o.Fecha = 'crash-' || ?",
              unit);
    // One header and three rows are not enough: if one row held another CodigoCon, rows would be 3
    // but linked 2, and the unit is Partial.
    return headers == 1 && rows == kProperties && linked == kProperties ? crashtest::UnitState::Whole
                                                                        : crashtest::UnitState::Partial;
  };
  return w;
}

// The operation is the unit's number; it is made in one transaction first.
ZP_CRASH_WRITE(operationDelete) {
  crashtest::Write w;
  w.save = [](qint64 unit) {
    DatabaseHelper& h = DatabaseHelper::instance();
    // One transaction makes all 16 rows (1 + 3 + 12), so an interruption here leaves none or all
    // of them, not a mix that the check would call Partial.
    crashtest::wait(h.transaction([unit](db::Executor& ex) {
      QVariantMap cab = header(unit);
      cab.insert("CodigoCon", unit);
      ex.insert("operacionescab", cab, db::Conflict::Replace);
      for (QVariantMap det : properties(unit)) {
        det.insert("CodigoCon", unit);
        ex.insert("operacionesdet", det, db::Conflict::None);
      }
      for (const QVariantMap& cuota : plan(unit, 100)) ex.insert("opecuotas", cuota, db::Conflict::None);
    }));
    // The check reads missing rows as a finished delete, so a delete that matched nothing has to
    // be caught here by its count.
    if (crashtest::wait(h.deleteOperacionCab(unit)) != 1) throw std::runtime_error("no operation deleted");
  };
  // Whole: all gone; Absent: all there (or never made); anything else is part of a delete.
  w.check = [](db::Executor& ex, qint64 unit) {
    const qint64 headers = count(ex, "SELECT COUNT(*) FROM operacionescab WHERE CodigoCon = ?", unit);
    const qint64 rows = count(ex, "SELECT COUNT(*) FROM operacionesdet WHERE CodigoCon = ?", unit);
    const qint64 cuotas = count(ex, "SELECT COUNT(*) FROM opecuotas WHERE codigoCon = ?", unit);
    if (headers == 0 && rows == 0 && cuotas == 0) return crashtest::UnitState::Whole;
    if (headers == 1 && rows == kProperties && cuotas == kInstalments) return crashtest::UnitState::Absent;
    return crashtest::UnitState::Partial;
  };
  return w;
}

// A plan of amount 1 stands first (one batch); the replacement has amount 2.
ZP_CRASH_WRITE(planReplace) {
  crashtest::Write w;
  w.save = [](qint64 unit) {
    DatabaseHelper& h = DatabaseHelper::instance();
    crashtest::wait(h.insertBatchCuotas(plan(unit, 1)));
    crashtest::wait(h.replaceCuotas(unit, plan(unit, 2)));
  };
  w.check = [](db::Executor& ex, qint64 unit) {
    const qint64 former =
        count(ex, "SELECT COUNT(*) FROM opecuotas WHERE codigoCon = ? AND MontoCuo = 1", unit);
    const qint64 fresh =
        count(ex, "SELECT COUNT(*) FROM opecuotas WHERE codigoCon = ? AND MontoCuo = 2", unit);
    // former is 0 before the first plan and 12 once it stands; a count such as 5 means a plan cut
    // in two and falls through to Partial.
    if (fresh == 0 && (former == 0 || former == kInstalments)) return crashtest::UnitState::Absent;
    // Twelve new rows beside any former ones are Partial: the delete and the insert have to take
    // effect together.
    return fresh == kInstalments && former == 0 ? crashtest::UnitState::Whole : crashtest::UnitState::Partial;
  };
  return w;
}
