/*
 * Reduces the loaded invoices to a list of row indices, so the rows themselves are neither copied
 * nor moved. filterAndSort walks the rows in load order, asks keeps about each one, and then sorts
 * the surviving indices with compare when a column is given. The helpers above them give every
 * column an order that also places missing values, which std::stable_sort needs to work on mixed
 * data. Nothing here holds state, so the result depends on the arguments alone.
 */
#include "clientes/facturacion_list_filter.h"

#include <algorithm>

namespace facturas {

namespace {

bool contains(const QString& haystack, const QString& needle) {
  return haystack.contains(needle, Qt::CaseInsensitive);
}

template <typename T>
int order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Absent first, then by the values.
template <typename T, typename Cmp>
int absentFirst(const std::optional<T>& a, const std::optional<T>& b, Cmp cmp) {
  // The presence flags subtract to the result: absent against present gives 0 - 1 = -1, and two
  // absent values give 0.
  if (!a || !b) return int(bool(a)) - int(bool(b));
  return cmp(*a, *b);
}

int compareText(const QString& a, const QString& b) {
  // Null and empty are told apart here, because QString::compare would call them equal.
  if (a.isNull() || b.isNull()) return int(!a.isNull()) - int(!b.isNull());
  return a.compare(b);  // by UTF-16 code unit: character code order
}

// Absent, then texts that are no dates (by text), then dates.
int compareFecha(const FacturaRow& a, const FacturaRow& b) {
  if (a.fechafac.isNull() || b.fechafac.isNull()) return compareText(a.fechafac, b.fechafac);
  const bool da = a.fecha.isValid(), db = b.fecha.isValid();
  // Dates and non-dates form two separate groups. Comparing a mixed pair by text instead could
  // produce cycles, and the sort needs a consistent order.
  if (da != db) return da ? 1 : -1;
  return da ? order(a.fecha, b.fecha) : a.fechafac.compare(b.fechafac);
}

}  // namespace

bool keeps(const FacturaRow& row, const Criteria& criteria) {
  // A search of blanks trims to nothing and so sets no condition.
  const QString q = criteria.search.trimmed();
  if (!q.isEmpty()) {
    // Matches parts of numbers too: "12" finds invoices 12, 112 and 120.
    const bool text = contains(QString::number(row.facturaid), q) ||
                      (row.clienteid && contains(QString::number(*row.clienteid), q)) ||
                      contains(row.clientName, q) || contains(row.clientDoc, q);
    if (!text) return false;
  }
  if (criteria.start || criteria.end) {
    if (!row.fecha.isValid()) return false;
    // Both bounds are inclusive, so equal start and end dates keep exactly that day.
    if (criteria.start && row.fecha < *criteria.start) return false;
    if (criteria.end && row.fecha > *criteria.end) return false;
  }
  return true;
}

int compare(const FacturaRow& a, const FacturaRow& b, int column) {
  switch (column) {
    case kFecha:
      return compareFecha(a, b);
    case kTipo:
      return compareText(a.tipofac, b.tipofac);
    case kCliente:
      return compareText(a.clientName, b.clientName);
    case kMoneda:
      return compareText(a.moneda, b.moneda);
    case kTotal:
      return absentFirst(a.totalfac, b.totalfac, order<double>);
    case kEstado:
      return order(int(a.isPaid()), int(b.isPaid()));  // pending first
    default:
      return order(a.facturaid, b.facturaid);
  }
}

QList<int> filterAndSort(const QList<FacturaRow>& rows, const Criteria& criteria, std::optional<int> column,
                         bool ascending) {
  QList<int> shown;
  shown.reserve(rows.size());
  for (int i = 0; i < rows.size(); ++i)
    if (keeps(rows.at(i), criteria)) shown << i;
  if (column) {
    const int c = *column;
    // Descending tests r > 0 instead of reversing the ascending result, so rows with equal keys
    // stay in load order in both directions.
    std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
      const int r = compare(rows.at(a), rows.at(b), c);
      return ascending ? r < 0 : r > 0;
    });
  }
  return shown;
}

}  // namespace facturas
