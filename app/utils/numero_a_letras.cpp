#include "utils/numero_a_letras.h"

#include "utils/number_format.h"

#include <QStringList>

#include <cmath>

namespace {

const char* const kUnidades[] = {"", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
const char* const kDecenas[] = {"",        "diez",    "veinte",  "treinta", "cuarenta",
                                "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
const char* const kDiezAVeintinueve[] = {
    "diez",     "once",      "doce",       "trece",      "catorce",      "quince",      "dieciséis",
    "diecisiete", "dieciocho", "diecinueve", "veinte",     "veintiuno",    "veintidós",   "veintitrés",
    "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
const char* const kCentenas[] = {"",           "ciento",      "doscientos", "trescientos", "cuatrocientos",
                                 "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

constexpr quint64 kMillon = 1000000ULL;
constexpr quint64 kBillon = 1000000ULL * 1000000ULL;

// The largest magnitude a 64-bit whole number holds, as a double bound.
constexpr double kLimit64 = 9223372036854775807.0;

}  // namespace

QString NumeroALetras::_convertGroup(int n) {
  if (n <= 0 || n > 999) return {};
  if (n == 100) return QStringLiteral("cien");
  QString out;
  if (n >= 100) out += QString::fromUtf8(kCentenas[n / 100]) + QLatin1Char(' ');
  const int r = n % 100;
  const int u = n % 10;
  if (r >= 10 && r <= 29) {
    out += QString::fromUtf8(kDiezAVeintinueve[r - 10]);
  } else if (r >= 30) {
    out += QString::fromUtf8(kDecenas[r / 10]);
    if (u > 0) out += QStringLiteral(" y ") + QString::fromUtf8(kUnidades[u]);
  } else if (u > 0) {
    out += QString::fromUtf8(kUnidades[u]);
  }
  return out.trimmed();
}

// Words of 1 to 999 999: the thousands, then the units.
QString NumeroALetras::_convertBelowMillion(quint64 n) {
  QStringList parts;
  const int miles = static_cast<int>(n / 1000);
  const int unidades = static_cast<int>(n % 1000);
  if (miles == 1) {
    parts << QStringLiteral("mil");
  } else if (miles > 1) {
    parts << _convertGroup(miles) + QStringLiteral(" mil");
  }
  if (unidades > 0) parts << _convertGroup(unidades);
  return parts.join(QLatin1Char(' ')).trimmed();
}

// Words of a positive whole number: billions (10^12), millions, then the rest.
QString NumeroALetras::_convertMagnitude(quint64 n) {
  QStringList parts;
  const quint64 billones = n / kBillon;
  const quint64 millones = (n / kMillon) % kMillon;
  const quint64 resto = n % kMillon;
  if (billones == 1) {
    parts << QStringLiteral("un billón");
  } else if (billones > 1) {
    parts << _convertMagnitude(billones) + QStringLiteral(" billones");
  }
  if (millones == 1) {
    parts << QStringLiteral("un millón");
  } else if (millones > 1) {
    parts << _convertBelowMillion(millones) + QStringLiteral(" millones");
  }
  if (resto > 0) parts << _convertBelowMillion(resto);
  return parts.join(QLatin1Char(' ')).trimmed();
}

QString NumeroALetras::convertirEntero(qint64 numero) {
  if (numero == 0) return QStringLiteral("cero");
  if (numero < 0) {
    // The magnitude of the smallest 64-bit number does not fit a qint64.
    const quint64 magnitud = static_cast<quint64>(-(numero + 1)) + 1;
    return QStringLiteral("menos ") + _convertMagnitude(magnitud);
  }
  return _convertMagnitude(static_cast<quint64>(numero));
}

QString NumeroALetras::convertir(const QString& moneda, double monto) {
  const QString code = moneda.toUpper();
  const bool guaranies =
      code.contains(QLatin1String("GS")) || code.contains(QLatin1String("PYG")) || code.contains(QLatin1String("GUARANI"));

  if (!std::isfinite(monto)) monto = 0.0;
  const bool negativo = monto < 0;
  const double magnitud = std::fabs(monto);

  QString palabras;
  int centavos = 0;
  if (magnitud >= kLimit64) {
    // Beyond what whole-number words cover: the amount in digits.
    palabras = formatNumberEs(std::floor(magnitud), 0);
  } else {
    // The cents as the figures show them: the amount rounded once, by its
    // decimal digits, to hundredths (1.005 reads "UN CON 01/100", as "1,01").
    const double importe = roundHalfAway(magnitud, 2);
    double entero = std::floor(importe);
    centavos = static_cast<int>(std::round((importe - entero) * 100.0));
    if (centavos >= 100) {
      entero += 1.0;
      centavos = 0;
    }
    palabras = entero >= kLimit64 ? formatNumberEs(entero, 0) : convertirEntero(static_cast<qint64>(entero));
  }
  // Guaraníes are written without cents: a negative amount below one is "CERO", never "MENOS CERO".
  if (negativo && (palabras != QLatin1String("cero") || (centavos > 0 && !guaranies)))
    palabras.prepend(QStringLiteral("menos "));
  palabras = palabras.toUpper();

  if (guaranies) return QStringLiteral("GUARANÍES ") + palabras;
  return QStringLiteral("DÓLARES AMERICANOS ") + palabras + QStringLiteral(" CON ") +
         QString::number(centavos).rightJustified(2, QLatin1Char('0')) + QStringLiteral("/100");
}
