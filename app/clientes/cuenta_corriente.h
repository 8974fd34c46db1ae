// The arithmetic and texts of a client's account statement, without widgets:
// what each invoice or instalment row counts (currency, amount, paid,
// balance), the totals billed, paid and pending per currency, the amount
// texts of the cards and tables, and what an instalment's receipt is handed.
//
//   const cuenta::Totals t = cuenta::totalsOf(facturas, cuotas);
//   cuenta::formatTotals(t, t.pending);   // "1.500\u00A0PYG  | 0,00\u00A0USD " ...
//
// Amounts are rounded once to the decimals their currency shows (2 for a
// code containing "USD" or "U$D", none otherwise), and the sums add those
// rounded amounts, so a card always equals the sum of its rows as shown. A
// row without a currency counts as "PYG"; every code counts under itself,
// whether or not a currency of that code is recorded.
// Plain functions; any thread.
#pragma once

#include "clientes/client_model.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace cuenta {

struct Entry {
  QString currency;  // the row's moneda, "PYG" when missing
  double amount = 0;  // rounded to the currency's decimals
  bool paid = false;  // the payment date is not blank
  QString payDate;    // trimmed
  QString method;     // trimmed
  double balance() const { return paid ? 0.0 : amount; }
};

Entry facturaEntry(const QVariantMap& row);
Entry cuotaEntry(const QVariantMap& row);

struct Totals {
  QMap<QString, double> total;    // every currency met
  QMap<QString, double> paid;     // currencies of paid rows
  QMap<QString, double> pending;  // currencies of unpaid rows
  bool anyPending() const;        // some pending amount above 0
};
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
QString paidChip(const Entry& e);

// The operation an instalment's receipt is handed: its number, type, sale
// type and currency ("PYG" when missing) with the statement's client.
QVariantMap reciboOperacion(const QVariantMap& cuota, const Client& client);
// The operation's instalment count, or none when the operation is gone.
std::optional<qint64> reciboCantidad(const QVariantMap& cuota);

}  // namespace cuenta
