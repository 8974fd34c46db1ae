// What the dashboard computes from its rows, without widgets: the reading of
// the unpaid instalments, their split into overdue and upcoming on a given
// "today", the per-currency totals, the projection horizon, the search
// filter, the date and amount texts and the layout figures of the screen.
//
// Usage:
//   dashboard::PendingReader reader;                        // on the database thread
//   while (statement.next()) reader.add(statement.row());
//   dashboard::CuotaSplit split = dashboard::splitCuotas(reader.take(), today);
//   dashboard::formatTotals(split.totalVencido);            // "PYG 1.500.000,00 | USD 250,00"
//
// Pure value code: usable from any thread.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "utils/record_fields.h"

namespace dashboard {

// Sums per currency code, in the order in which each code was first added;
// each amount is added as the dashboard shows it, rounded to two decimals.
class CurrencyTotals {
 public:
  void add(const QString& code, double amount);
  bool isEmpty() const { return entries_.isEmpty(); }
  const QList<std::pair<QString, double>>& entries() const { return entries_; }
  double value(const QString& code) const;  // 0 for a code never added

 private:
  QList<std::pair<QString, double>> entries_;
};

// "0,00" for no currency; otherwise "CODE 1.234,50" per currency, joined
// with " | " in the totals' order.
QString formatTotals(const CurrencyTotals& totals);
// An amount as every figure of the dashboard shows it: "1.234,50".
QString formatAmount(double amount);

// A stored date: none for an absent or blank value; otherwise "dd/MM/yyyy"
// read leniently (text after the year ignored, a day or month out of range
// rolling over: 31/02/2026 is 3 March 2026), else an ISO date or date-time
// (a date-time in local time). `unreadable` tells a present value that is
// neither.
std::optional<QDateTime> parseDate(const QVariant& value, bool* unreadable = nullptr);
std::optional<QDate> parseDay(QStringView text, bool* unreadable = nullptr);
// "dd/MM/yyyy" of a readable date; the value's own text when unreadable;
// "-" when absent.
QString formatDate(const QVariant& value);

// A stored operation or sale term in the language `code` ("es", "en", "pt").
QString translateDbTerm(const QString& code, const QString& term);

// "Viernes, 25 de diciembre de 2026".
QString spanishLongDate(const QDate& date);

// --- the instalment rows ---

// The client of an instalment, shared by all of that client's rows.
struct CuotaClient {
  QString name;  // null when the client is missing
  QString doc;
  QString phone;
  QString nameKey;  // lower-case forms for the search
  QString docKey;
};

// The operation of an instalment, shared by all of its rows.
struct CuotaOperation {
  qint64 codigoCon = 0;   // whole number; 0 when absent or not a number
  QString codigoConText;  // the stored number's text, "" when absent
  QString tipoOpe;        // null when the operation is missing or has none
  QString moneda;         // "USD" when absent
  QString cantidadC;      // "1" when absent
};

struct DashboardCuota {
  qint64 cuotaId = 0;
  QString nroCuota;      // the stored number's text, "" when absent
  QDate due;             // invalid: no due date
  QString fechaVenText;  // the stored text when there is no due date
  double monto = 0;
  int dias = 0;       // days overdue (overdue rows) or days left (upcoming rows)
  int client = 0;     // index into Cuotas::clients
  int operation = 0;  // index into Cuotas::operations
};

// An instalment whose due date or amount cannot be read: kept out of the
// lists and the totals, and shown apart.
struct SetAsideCuota {
  qint64 cuotaId = 0;
  QString codigoCon;
  QString nroCuota;
  QString field;  // "FechaVen" or "MontoCuo"
  QString value;  // the stored value's text
};

// The rows of one load with the clients and operations they point to.
struct Cuotas {
  std::vector<CuotaClient> clients;
  std::vector<CuotaOperation> operations;
  std::vector<DashboardCuota> rows;
  QList<SetAsideCuota> aside;

  const CuotaClient& clientOf(const DashboardCuota& c) const { return clients[c.client]; }
  const CuotaOperation& operationOf(const DashboardCuota& c) const { return operations[c.operation]; }
};

// Reads the rows of the unpaid-instalments query (CuotaID, codigoCon,
// codigocli, FechaVen, NroCuota, MontoCuo, clientName, clientDoc,
// clientPhone, TipoOpe, Moneda, CantidadC) into compact rows. A client's and
// an operation's joined columns are read once per client id and operation
// number (the query joins on them). Never throws for a value of a row: an
// unreadable due date or amount sets the row aside.
class PendingReader {
 public:
  void add(const RowView& row);
  Cuotas take() { return std::move(out_); }

 private:
  int clientFor(const RowView& row);
  int operationFor(const RowView& row);

  Cuotas out_;
  QHash<qint64, int> clientIndex_;
  QHash<qint64, int> operationIndex_;
  int noClient_ = -1;
  int noOperation_ = -1;
};

// The unpaid instalments split on `today`: overdue (due before today, most
// days overdue first) and upcoming (due today or later, or without a due
// date, soonest first), with their totals per currency. Days are calendar
// days. Rows of equal days keep the query's order.
struct CuotaSplit {
  std::shared_ptr<const Cuotas> cuotas;  // clients, operations and set-aside rows
  std::vector<DashboardCuota> vencidas;
  std::vector<DashboardCuota> porVencer;
  CurrencyTotals totalVencido;
  CurrencyTotals totalPorVencer;
  QDate today;
};
CuotaSplit splitCuotas(Cuotas cuotas, const QDate& today);

// The upcoming rows within `horizonDays` (none: all) are the first ones of
// the sorted list; how many.
int projectedCount(const std::vector<DashboardCuota>& porVencer, std::optional<int> horizonDays);
CurrencyTotals totalsOf(const Cuotas& cuotas, const std::vector<DashboardCuota>& rows, int count);

// Whether a row passes the search `query` (trimmed, lower case): the query
// is empty, or the client's name or document, the operation number or the
// instalment number contains it.
bool passesSearch(const Cuotas& cuotas, const DashboardCuota& row, const QString& query);

// --- the summaries ---

// Sums `totalMonto` of the breakdown rows of a summary per currency
// (`currencyKey`: "Moneda" or "moneda"; "USD" when absent).
CurrencyTotals breakdownTotals(const QVariantMap& summary, const QString& currencyKey);
QVariantList listOf(const QVariantMap& summary, const QString& key);

// --- layout figures ---

// The height of the tabbed section's pages for a window of that size.
int tabPageHeight(int windowWidth, int windowHeight);

struct CardGrid {
  int perRow;
  int gap;
  double cardWidth;
};
// The key-figure cards in a width `available`.
CardGrid cardGrid(int available);

}  // namespace dashboard
