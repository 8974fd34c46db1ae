// The operations list's search, date range and sort, over the rows loaded
// once: which rows show, in which order. No widgets.
//
//   OperacionesFilter filter(rows);                 // rows: db::Rows of getOperaciones
//   OperacionesQuery q;  q.searchText = "venta";  q.sortColumn = 6;
//   std::vector<int> shown = filter.apply(q);       // indices into rows
//
// Text test: the trimmed, lower-case query is found in CodigoCon, CodigoCli,
// clientName, clientDoc, TipoOpe, TipoVen or Moneda (a missing value reads
// as empty). Date test: with a bound chosen, Fecha must read as a date
// (dd/MM/yyyy, else ISO) within the bounds, both inclusive.
// Sort (only with a sort column): keys by column 0 CodigoCon, 1 Fecha,
// 2 TipoOpe, 3 TipoVen, 4 clientName, 5 Moneda, 6 ValorOpe, 7 CantidadC.
// Values are ranked by kind, then compared within it: missing first, then
// numbers (dates in the Fecha column) in their order, then texts by
// character code. A stable sort; descending reverses the whole order.
//
// The filter keeps a pointer to the rows: they must outlive it. What the
// search and the date test need is worked out once, at their first use. Usable from
// any one thread at a time.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/sqlite_executor.h"

struct OperacionesQuery {
  QString searchText;
  std::optional<QDate> startDate;
  std::optional<QDate> endDate;
  std::optional<int> sortColumn;
  bool ascending = true;
};

class OperacionesFilter {
 public:
  explicit OperacionesFilter(const db::Rows* rows);

  std::vector<int> apply(const OperacionesQuery& query) const;

  // Fecha as a date: "dd/MM/yyyy" first, then an ISO date or date-time.
  static std::optional<QDate> readFecha(const QVariant& value);
  // The sort key of a column index (any other index: CodigoCon).
  static QString sortKeyOf(int column);
  // a before b (< 0), equal (0) or after (> 0) by the ranking above.
  static int compareValues(const QVariant& a, const QVariant& b, bool dates);

 private:
  struct Key {
    int rank = 0;  // 0 missing, 1 number or date, 2 text
    double number = 0;
    QString text;
  };
  static Key keyOf(const QVariant& value, bool dates);
  static int compareKeys(const Key& a, const Key& b);

  // Made at the first search, and at the first date bound.
  const std::vector<QString>& haystack() const;
  const std::vector<std::optional<QDate>>& fechas() const;

  const db::Rows* rows_;
  mutable std::vector<QString> haystack_;  // the searched fields in lower case, apart
  mutable std::vector<std::optional<QDate>> fechas_;
  mutable bool haveHaystack_ = false;
  mutable bool haveFechas_ = false;
};
