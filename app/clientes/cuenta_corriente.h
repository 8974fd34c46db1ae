// The arithmetic and texts of a client's account statement, without widgets:
// what each invoice or instalment row counts (currency, amount, paid,
// balance), the totals billed, paid and pending per currency, the amount
// texts of the cards and tables, and what an instalment's receipt is handed.
//
//   cuenta::Rows facturas(cuenta::Rows::Facturas, packedInvoiceRows);
//   const cuenta::Totals t = cuenta::totalsOf(facturas, cuotas);
//   cuenta::formatTotals(t, t.pending);   // "1.500\u00A0PYG  | 0,00\u00A0USD " ...
//
// Amounts are rounded once to the decimals their currency shows (2 for a
// code containing "USD" or "U$D", none otherwise), and the sums add those
// rounded amounts, so a card always equals the sum of its rows as shown. A
// row without a currency counts as "PYG"; every code counts under itself,
// whether or not a currency of that code is recorded.
// Plain code; a Rows may be read from any thread once made.
#pragma once

#include "clientes/client_model.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class PackedRows;

namespace cuenta {

class Rows;

// One row of a Rows, as a table shows it (a view: nothing copied).
struct Row {
  const Rows* rows;
  int index;
};

// The rows of one tab as the data store read them (packed), with what each
// row counts read once; the texts of a row are made only when asked for.
class Rows {
 public:
  enum Kind { Facturas, Cuotas };

  Rows() = default;
  Rows(Kind kind, std::shared_ptr<const PackedRows> rows);
  // The same from rows made in code.
  static Rows fromMaps(Kind kind, const QList<QVariantMap>& maps);

  Kind kind() const { return kind_; }
  int size() const { return int(counted_.size()); }
  Row operator[](int r) const { return {this, r}; }

  // The row's moneda, "PYG" when missing.
  const QString& currency(int r) const { return currencies_.at(counted_[size_t(r)].currency); }
  // The currencies met, each once, and the row's among them.
  const QStringList& currencies() const { return currencies_; }
  int currencyIndex(int r) const { return counted_[size_t(r)].currency; }
  // totalfac or MontoCuo, 0 when not a number, rounded to the currency's decimals.
  double amount(int r) const { return counted_[size_t(r)].amount; }
  // The payment date (fechapag or FechaPay) is not blank.
  bool paid(int r) const { return counted_[size_t(r)].paid; }
  double balance(int r) const { return paid(r) ? 0.0 : amount(r); }
  // The payment date and method (metodopago or MetodoPago), trimmed; empty when missing.
  QString payDate(int r) const { return trimmed(r, payColumn_); }
  QString method(int r) const { return trimmed(r, methodColumn_); }

  // The texts of a row: "#7" (an invoice) or "#5 (Venta)" (an instalment,
  // with its operation's type, empty when the operation is gone)...
  QString number(int r) const;
  // ... the invoice's fechafac or the instalment's FechaVen, as stored ...
  QString date(int r) const { return text(r, dateColumn_); }
  // ... the invoice's tipofac, as stored ...
  QString type(int r) const { return text(r, typeColumn_); }
  // ... and an instalment's `word`, its NroCuota and, when its operation's
  // count is known, " / " and the count: "Cuota 2 / 3".
  QString cuota(int r, const QString& word) const;
  // The operation's instalment count (cantidadC, whole), none when missing.
  std::optional<qint64> count(int r) const;

  // The column of a name (-1 when the rows have none), and a cell's text
  // form, empty when missing or null.
  int column(const char* name) const;
  QString text(int r, int column) const;
  // The cell's value as SQLite typed it (none for a missing column).
  QVariant value(int r, int column) const;
  // The row as loaded: every column by its name.
  QVariantMap map(int r) const;

 private:
  struct Counted {
    double amount = 0;
    int currency = 0;  // into currencies_
    bool paid = false;
  };
  void count();
  QString trimmed(int r, int column) const;

  Kind kind_ = Facturas;
  std::shared_ptr<const PackedRows> rows_;
  std::vector<Counted> counted_;
  QStringList currencies_;
  int payColumn_ = -1, methodColumn_ = -1;
  int numberColumn_ = -1, tipoOpeColumn_ = -1, dateColumn_ = -1, typeColumn_ = -1, nroColumn_ = -1,
      countColumn_ = -1;
};

struct Totals {
  QMap<QString, double> total;    // every currency met
  QMap<QString, double> paid;     // currencies of paid rows
  QMap<QString, double> pending;  // currencies of unpaid rows
  bool anyPending() const;        // some pending amount above 0
};
Totals totalsOf(const Rows& facturas, const Rows& cuotas);
Totals totalsOf(const QList<QVariantMap>& facturas, const QList<QVariantMap>& cuotas);

// 2 decimals for a code whose upper case contains "USD" or "U$D", else none.
int decimalsOf(const QString& code);
// The amount, a no-break space, the code and a space: "3.000.000\u00A0PYG ", "1.500,00\u00A0USD ".
QString formatAmount(const QString& code, double amount);
// One card's text: the currencies of `t.total` in character-code order, each
// with `which`'s amount (0 when it has none), joined by " | "; "0,00" when
// there are no rows at all.
QString formatTotals(const Totals& t, const QMap<QString, double>& which);

// The state chips: "Pagado (05/03/2025 • Efectivo)", "Pagado (05/03/2025)".
QString paidChip(const QString& payDate, const QString& method);

// The operation an instalment's receipt is handed: its number, type, sale
// type and currency ("PYG" when missing) with the statement's client.
QVariantMap reciboOperacion(const QVariantMap& cuota, const Client& client);
// The operation's instalment count, or none when the operation is gone.
std::optional<qint64> reciboCantidad(const QVariantMap& cuota);

}  // namespace cuenta
