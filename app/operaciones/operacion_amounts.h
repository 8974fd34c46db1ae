// The amount rules of the operation form: the operation value, the number of
// instalments and the instalment amount, kept consistent in four modes (sale
// or rental, cash or instalments). No widgets: the form holds one of these,
// hands it the user's edits and writes its texts back into the fields.
//
// The three amounts live as texts, as the fields show them. Every amount
// computed here is written with _formatNumber (two decimals); an amount the
// user typed stays as typed, so a save keeps its decimals.
//
//   OperacionAmounts a;                 // "Venta", "Contado", "", "1", ""
//   a.onValorEdited("1.000,00");        // montoCuota "1.000,00"
//   a.setTipoVen("Cuotas");             // cantidadC "12", montoCuota "83,33"
//
// Plain value type; usable from any thread.
#pragma once

#include <QString>
#include <optional>

class OperacionAmounts {
 public:
  static constexpr const char* kVenta = "Venta";
  static constexpr const char* kAlquiler = "Alquiler";
  static constexpr const char* kContado = "Contado";
  static constexpr const char* kCuotas = "Cuotas";

  // An amount typed in either notation ("1.500.000,00" or "1,500,000.00");
  // 0 when there is none (infinities and NaN included).
  static double _parseNumber(const QString& text);
  // Spanish style, two decimals: 1500000 -> "1.500.000,00".
  static QString _formatNumber(double number);
  // The trimmed text as a whole number, none when it is not one.
  static std::optional<qint64> wholeNumber(const QString& text);

  QString tipoOpe = kVenta;
  QString tipoVen = kContado;
  QString valorOpe;         // the value field
  QString cantidadC = "1";  // the number of instalments
  QString montoCuota;       // the instalment amount

  bool isAlquiler() const { return tipoOpe == QLatin1String(kAlquiler); }
  bool isCuotas() const { return tipoVen == QLatin1String(kCuotas); }
  bool isAlquilerCuotas() const { return isAlquiler() && isCuotas(); }

  // Which fields accept typing.
  bool valorReadOnly() const { return isAlquilerCuotas(); }
  bool cantidadReadOnly() const { return !isCuotas(); }

  // The user's edits of the three fields.
  void onValorEdited(const QString& text);
  void onCantidadEdited(const QString& text);
  void onMontoEdited(const QString& text);
  // The two type choices.
  void setTipoOpe(const QString& value);
  void setTipoVen(const QString& value);
  // The property rows changed; `sum` is the sum of their sale values.
  void _recalculateTotalFromDetails(double sum);

  void _calculateSuggestedMontoCuota();
  void _recalculateAlquilerTotal();

  // What a save stores.
  double valorOpeValue() const { return _parseNumber(valorOpe); }
  qint64 cantidadCValue() const;
  double montoCuotaValue() const { return _parseNumber(montoCuota); }

  // The validators' messages, empty when valid.
  QString validateValor() const;
  QString validateCantidad() const;
  QString validateMonto() const;

  // Labels and help texts in a language ("es", "en", "pt"; Spanish otherwise).
  // `currency` follows the label in parentheses; `hasDetails` tells whether
  // the operation has property rows.
  QString valorLabel(const QString& lang, const QString& currency) const;
  QString montoLabel(const QString& lang, const QString& currency) const;
  QString valorHelp(const QString& lang, bool hasDetails) const;
  QString cantidadHelp(const QString& lang) const;  // empty: none
  QString montoHelp(const QString& lang) const;     // empty: none
  QString cantidadHint() const { return isCuotas() ? QStringLiteral("Ej: 12") : QStringLiteral("1"); }

 private:
  qint64 countOrOne() const;
};
