/*
 * Keeps the three amount texts consistent by deciding which of them follows from the others. For a
 * rental in instalments the value is derived, as count times instalment; in the other three modes
 * the instalment follows from the value. Each edit handler stores the typed text first and then
 * runs the recalculation its mode calls for, if any. The recalculations write the texts directly
 * and not through the handlers, so one cannot set off another edit.
 */
#include "operaciones/operacion_amounts.h"

#include <QRegularExpression>
#include <cmath>

#include "utils/number_format.h"

namespace {

QString pick(const QString& lang, const char* es, const char* en, const char* pt) {
  if (lang == QLatin1String("pt")) return QString::fromUtf8(pt);
  if (lang == QLatin1String("en")) return QString::fromUtf8(en);
  return QString::fromUtf8(es);
}

QString thousandsHint(const QString& lang) {
  return pick(lang, "Separador de miles (ej: 1.500.000,00)", "Thousands separator (e.g. 1,500,000.00)",
              "Separador de milhares (ex: 1.500.000,00)");
}

}  // namespace

double OperacionAmounts::_parseNumber(const QString& text) {
  const double v = parseAmount(text);
  return std::isfinite(v) ? v : 0.0;
}

QString OperacionAmounts::_formatNumber(double number) { return formatAmount(number).trimmed(); }

// The pattern turns away decimals and separators: "+12" gives 12, "12,5" and "1.000" give none.
// Digits beyond the range of qint64 pass the pattern but fail the conversion, and give none too.
std::optional<qint64> OperacionAmounts::wholeNumber(const QString& text) {
  static const QRegularExpression kWhole(QStringLiteral("^[+-]?\\d+$"));
  const QString t = text.trimmed();
  if (!kWhole.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// Text that is no whole number counts as 1, but "0" and "-3" come through as they are, so callers
// that divide or multiply test for n > 0.
qint64 OperacionAmounts::countOrOne() const { return wholeNumber(cantidadC).value_or(1); }

qint64 OperacionAmounts::cantidadCValue() const { return isCuotas() ? countOrOne() : 1; }

void OperacionAmounts::onValorEdited(const QString& text) {
  valorOpe = text;
  _calculateSuggestedMontoCuota();
}

void OperacionAmounts::onCantidadEdited(const QString& text) {
  cantidadC = text;
  _calculateSuggestedMontoCuota();
}

// In the other modes a typed instalment stands beside the value without changing it, until the
// next edit of value or count, or change of type, suggests a new one.
void OperacionAmounts::onMontoEdited(const QString& text) {
  montoCuota = text;
  if (isAlquilerCuotas()) _recalculateAlquilerTotal();
}

void OperacionAmounts::setTipoOpe(const QString& value) {
  tipoOpe = value;
  _calculateSuggestedMontoCuota();
}

void OperacionAmounts::setTipoVen(const QString& value) {
  tipoVen = value;
  if (!isCuotas()) {
    // The typed count is lost here: going from 6 instalments to cash and back gives 12, not 6.
    cantidadC = QStringLiteral("1");
  } else if (cantidadC.trimmed().isEmpty() || cantidadC.trimmed() == QLatin1String("1")) {
    cantidadC = QStringLiteral("12");
  }
  _calculateSuggestedMontoCuota();
}

void OperacionAmounts::_calculateSuggestedMontoCuota() {
  if (isAlquilerCuotas()) {
    _recalculateAlquilerTotal();
    return;
  }
  const double v = _parseNumber(valorOpe);
  if (!isCuotas()) {
    cantidadC = QStringLiteral("1");
    montoCuota = v > 0 ? _formatNumber(v) : QString();
    return;
  }
  const qint64 n = countOrOne();
  // 1000 in 3 instalments suggests "333,33"; the value keeps its 1000 although the rounded parts
  // add up to 999,99. Without a positive value and count the amount stays as it was.
  if (v > 0 && n > 0) montoCuota = _formatNumber(v / double(n));
}

// 12 instalments of 500 give "6.000,00". A count or amount that is not positive gives "0,00".
void OperacionAmounts::_recalculateAlquilerTotal() {
  const qint64 n = countOrOne();
  const double m = _parseNumber(montoCuota);
  const double total = n > 0 && m > 0 ? double(n) * m : 0.0;
  valorOpe = total > 0 ? _formatNumber(total) : QStringLiteral("0,00");
}

void OperacionAmounts::_recalculateTotalFromDetails(double sum) {
  if (!std::isfinite(sum)) sum = 0;
  if (isAlquilerCuotas()) {
    // The sum only seeds an instalment amount that is still missing. With 12 instalments and none
    // typed, a sum of 500 gives 500 each and a value of 6.000,00; a later sum of 800 changes
    // neither.
    if (_parseNumber(montoCuota) <= 0 && sum > 0) montoCuota = _formatNumber(sum);
    _recalculateAlquilerTotal();
    return;
  }
  valorOpe = sum > 0 ? _formatNumber(sum) : QStringLiteral("0,00");
  _calculateSuggestedMontoCuota();
}

QString OperacionAmounts::validateValor() const {
  if (valorOpe.trimmed().isEmpty()) return QStringLiteral("Ingrese el valor de la operación");
  if (!(_parseNumber(valorOpe) > 0)) return QStringLiteral("Debe ser mayor a 0");
  return {};
}

// Stricter than countOrOne(): text that is no whole number is an error here, not a 1.
QString OperacionAmounts::validateCantidad() const {
  const std::optional<qint64> n = wholeNumber(cantidadC);
  if (!n || *n < 1) return QStringLiteral("Mínimo 1");
  return {};
}

QString OperacionAmounts::validateMonto() const {
  if (!(_parseNumber(montoCuota) > 0)) return QStringLiteral("Monto inválido");
  return {};
}

QString OperacionAmounts::valorLabel(const QString& lang, const QString& currency) const {
  const QString base = isAlquiler()
                           ? pick(lang, "Valor Alquiler Total", "Total Rental Value", "Valor Aluguel Total")
                           : pick(lang, "Valor Venta", "Sale Value", "Valor Venda");
  return base + QStringLiteral(" (") + currency + QLatin1Char(')');
}

QString OperacionAmounts::montoLabel(const QString& lang, const QString& currency) const {
  QString base;
  if (!isCuotas())
    base = pick(lang, "Monto Total", "Total Amount", "Valor Total");
  else if (isAlquiler())
    base = pick(lang, "Importe de Cuota", "Installment Amount", "Valor da Parcela");
  else
    base = pick(lang, "Monto Cuota Sugerida", "Suggested Installment", "Valor Parcela Sugerida");
  return base + QStringLiteral(" (") + currency + QLatin1Char(')');
}

QString OperacionAmounts::valorHelp(const QString& lang, bool hasDetails) const {
  if (isAlquilerCuotas())
    return pick(lang, "Calculado: Cuotas × Importe", "Calculated: Installments × Amount",
                "Calculado: Parcelas × Valor");
  if (hasDetails)
    return pick(lang, "Suma automática de inmuebles", "Automatic property sum", "Soma automática de imóveis");
  return thousandsHint(lang);
}

QString OperacionAmounts::cantidadHelp(const QString& lang) const {
  if (isCuotas()) return {};
  return pick(lang, "1 pago al contado", "1 cash payment", "1 pagamento à vista");
}

QString OperacionAmounts::montoHelp(const QString& lang) const {
  if (!isCuotas() || isAlquiler()) return {};
  return pick(lang, "Calculado: Valor / Cuotas", "Calculated: Value / Installments",
              "Calculado: Valor / Parcelas");
}
