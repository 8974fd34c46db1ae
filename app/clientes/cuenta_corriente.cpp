#include "clientes/cuenta_corriente.h"

#include "utils/number_format.h"
#include "utils/record_fields.h"

#include <cmath>

namespace cuenta {

namespace {

QString trimmedText(const QVariantMap& row, const char* key) {
  const QVariant v = row.value(QLatin1String(key));
  return v.isNull() ? QString() : fields::textForm(v).trimmed();
}

Entry entryOf(const QVariantMap& row, const char* amountKey, const char* payKey, const char* methodKey) {
  Entry e;
  const QVariant moneda = row.value(QStringLiteral("moneda"));
  e.currency = moneda.isNull() ? QStringLiteral("PYG") : fields::textForm(moneda);
  const QVariant amount = row.value(QLatin1String(amountKey));
  e.amount = roundHalfAway(fields::isNumber(amount) ? amount.toDouble() : 0.0, decimalsOf(e.currency));
  e.payDate = trimmedText(row, payKey);
  e.paid = !e.payDate.isEmpty();
  e.method = trimmedText(row, methodKey);
  return e;
}

void add(QMap<QString, double>& map, const QString& code, double amount) {
  map[code] = roundHalfAway(map.value(code, 0.0) + amount, decimalsOf(code));
}

}  // namespace

Entry facturaEntry(const QVariantMap& row) { return entryOf(row, "totalfac", "fechapag", "metodopago"); }
Entry cuotaEntry(const QVariantMap& row) { return entryOf(row, "MontoCuo", "FechaPay", "MetodoPago"); }

bool Totals::anyPending() const {
  for (double v : pending)
    if (v > 0) return true;
  return false;
}

Totals totalsOf(const QList<QVariantMap>& facturas, const QList<QVariantMap>& cuotas) {
  Totals t;
  auto count = [&t](const Entry& e) {
    add(t.total, e.currency, e.amount);
    add(e.paid ? t.paid : t.pending, e.currency, e.amount);
  };
  for (const QVariantMap& row : facturas) count(facturaEntry(row));
  for (const QVariantMap& row : cuotas) count(cuotaEntry(row));
  return t;
}

int decimalsOf(const QString& code) {
  const QString upper = code.toUpper();
  return upper.contains(QLatin1String("USD")) || upper.contains(QLatin1String("U$D")) ? 2 : 0;
}

QString formatAmount(const QString& code, double amount) {
  const int decimals = decimalsOf(code);
  return formatNumberEs(roundHalfAway(amount, decimals), decimals) + QChar(0x00A0) + code + QLatin1Char(' ');
}

QString formatTotals(const Totals& t, const QMap<QString, double>& which) {
  if (t.total.isEmpty()) return QStringLiteral("0,00");
  QStringList parts;
  for (auto it = t.total.constBegin(); it != t.total.constEnd(); ++it)
    parts << formatAmount(it.key(), which.value(it.key(), 0.0));
  return parts.join(QStringLiteral(" | "));
}

QString paidChip(const Entry& e) {
  QString t = QStringLiteral("Pagado (") + e.payDate;
  if (!e.method.isEmpty()) t += QStringLiteral(" • ") + e.method;
  return t + QLatin1Char(')');
}

QVariantMap reciboOperacion(const QVariantMap& cuota, const Client& client) {
  return {{"CodigoCon", cuota.value("codigoCon")},
          {"TipoOpe", cuota.value("tipoOpe")},
          {"TipoVen", cuota.value("tipoVen")},
          {"Moneda", cuotaEntry(cuota).currency},
          {"clientName", client.nombreap},
          {"clientDoc", client.nrodocumento},
          {"clientPhone", client.telefono},
          {"clientAddress", client.direccion}};
}

std::optional<qint64> reciboCantidad(const QVariantMap& cuota) {
  const QVariant v = cuota.value(QStringLiteral("cantidadC"));
  if (!fields::isNumber(v)) return std::nullopt;
  return qint64(std::trunc(v.toDouble()));
}

}  // namespace cuenta
