// An invoice with its lines: a new one saved whole, an edited one whose lines
// are replaced, and a deleted one with its lines. Each is one transaction, so
// an invoice is never left with part of its lines.
#include "crash_write.h"

namespace {

QVariantMap header(qint64 unit, std::optional<qint64> id, double total) {
  QVariantMap h{{"fechafac", "10/03/2025"}, {"tipofac", "Contado"}, {"clienteid", 1}, {"moneda", "PYG"},
                {"totalfac", total},        {"fechaven", "10/03/2025"}, {"diasc", 0},
                {"nrocomprobante", QString("crash-%1").arg(unit)}};
  h.insert("facturaid", id ? QVariant(*id) : QVariant());
  return h;
}

QList<QVariantMap> lines(int count, double price) {
  QList<QVariantMap> out;
  for (int i = 0; i < count; ++i)
    out << QVariantMap{{"idfacdet", QVariant()}, {"codigocon", "Alquiler"}, {"cantidad", 1.0},
                       {"preciouni", price},     {"subtotal", price},       {"imp", 0.0},
                       {"nota", QString("linea %1").arg(i)}, {"imprimir", 1}};
  return out;
}

// The invoice of the unit: none, or its id with its lines' prices.
struct Found {
  std::optional<qint64> id;
  QList<double> prices;
};
Found find(db::Executor& ex, qint64 unit) {
  Found f;
  f.id = ex.firstInt("SELECT facturaid FROM facturacioncab WHERE nrocomprobante = ?", {QString("crash-%1").arg(unit)});
  if (f.id)
    for (const auto& row : ex.rawQuery("SELECT preciouni FROM facturaciondet WHERE facturaid = ?", {*f.id}))
      f.prices << row.value("preciouni").toDouble();
  return f;
}

bool all(const QList<double>& prices, int count, double price) {
  return prices.size() == count && std::all_of(prices.begin(), prices.end(), [&](double p) { return p == price; });
}

}  // namespace

ZP_CRASH_WRITE(invoiceNew) {
  crashtest::Write w;
  w.save = [](qint64 unit) { crashtest::wait(DatabaseHelper::instance().saveFactura(header(unit, {}, 500), lines(5, 100))); };
  w.check = [](db::Executor& ex, qint64 unit) {
    const Found f = find(ex, unit);
    if (!f.id) return crashtest::UnitState::Absent;
    return all(f.prices, 5, 100) ? crashtest::UnitState::Whole : crashtest::UnitState::Partial;
  };
  return w;
}

ZP_CRASH_WRITE(invoiceEdit) {
  crashtest::Write w;
  w.save = [](qint64 unit) {
    DatabaseHelper& h = DatabaseHelper::instance();
    const qint64 id = crashtest::wait(h.saveFactura(header(unit, {}, 300), lines(3, 100)));  // preparation
    crashtest::wait(h.saveFactura(header(unit, id, 800), lines(4, 200)));  // the write under test
  };
  w.check = [](db::Executor& ex, qint64 unit) {
    const Found f = find(ex, unit);
    if (!f.id) return crashtest::UnitState::Absent;  // the preparation was cut short
    const double total = ex.rawQuery("SELECT totalfac FROM facturacioncab WHERE facturaid = ?", {*f.id})
                             .first().value("totalfac").toDouble();
    if (total == 800 && all(f.prices, 4, 200)) return crashtest::UnitState::Whole;
    if (total == 300 && all(f.prices, 3, 100)) return crashtest::UnitState::Absent;
    return crashtest::UnitState::Partial;
  };
  return w;
}

ZP_CRASH_WRITE(invoiceDelete) {
  crashtest::Write w;
  w.save = [](qint64 unit) {
    DatabaseHelper& h = DatabaseHelper::instance();
    // Preparation: the invoice, and a marker row that tells a deleted invoice from one never written.
    const qint64 id = crashtest::wait(h.saveFactura(header(unit, {}, 300), lines(3, 100)));
    crashtest::wait(h.insertConcept(Concept{std::nullopt, QString("crash-%1").arg(unit), 0}));
    crashtest::wait(h.deleteFactura(id));  // the write under test
  };
  w.check = [](db::Executor& ex, qint64 unit) {
    const bool prepared =
        ex.firstInt("SELECT COUNT(*) FROM concepts WHERE descripcionCon = ?", {QString("crash-%1").arg(unit)}).value_or(0) > 0;
    const Found f = find(ex, unit);
    if (!prepared) return crashtest::UnitState::Absent;
    if (!f.id) {
      // No header: its lines must be gone too.
      const qint64 orphans =
          ex.firstInt("SELECT COUNT(*) FROM facturaciondet WHERE nota LIKE 'linea %' AND facturaid NOT IN "
                      "(SELECT facturaid FROM facturacioncab)").value_or(0);
      return orphans == 0 ? crashtest::UnitState::Whole : crashtest::UnitState::Partial;
    }
    return all(f.prices, 3, 100) ? crashtest::UnitState::Absent : crashtest::UnitState::Partial;
  };
  return w;
}
