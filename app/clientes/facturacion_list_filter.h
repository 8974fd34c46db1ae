// What the invoice list shows of its loaded rows: the search text and the
// date range that keep a row, and the order of a sorted column. Plain code
// without widgets; any thread.
//
//   facturas::Criteria c{" ana ", QDate(2024, 3, 1), std::nullopt};
//   QList<int> shown = facturas::filterAndSort(rows, c, facturas::kTotal, true);   // indices into rows
//
// Sorting is one total order, stable among equal keys: absent values come
// first (last when descending); invoice dates compare as dates, after the
// texts that are not dates (compared by character code); numbers compare as
// numbers and texts by character code (upper case before lower case).
#pragma once

#include "clientes/factura_row.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace facturas {

// The table's columns; "Opciones" never sorts.
enum Column { kId, kFecha, kTipo, kCliente, kMoneda, kTotal, kEstado, kOpciones, kColumnCount };

struct Criteria {
  QString search;  // as typed
  std::optional<QDate> start;
  std::optional<QDate> end;
};

// Whether the row passes the search text (trimmed, any case, in the invoice
// number, client number, client name or document) and the date range (by
// calendar day; a row without a readable date fails while a bound is set).
bool keeps(const FacturaRow& row, const Criteria& criteria);

// Negative, zero or positive as a sorts before, with or after b by the
// column, ascending. Any column without a key of its own sorts by number.
int compare(const FacturaRow& a, const FacturaRow& b, int column);

// The indices of the kept rows, sorted when a column is given (else in load order).
QList<int> filterAndSort(const QList<FacturaRow>& rows, const Criteria& criteria, std::optional<int> column,
                         bool ascending);

}  // namespace facturas
