/*
 * Formats amounts and areas as text and maps free-form type and status texts to colours. Colours
 * are chosen by looking for words inside the lower-cased text, so the order of the tests decides
 * when several match.
 */
#include "inmuebles/property_format.h"

#include <initializer_list>

#include "utils/money_format.h"
#include "utils/number_format.h"
#include "widgets/app_theme.h"

namespace property_format {

QString number(double value) {
  // The text starts with two decimals and loses its zeros: "12,50" becomes "12,5" and "3,00"
  // becomes "3". The ",00" test has to come first, or "3,00" would end as "3,0".
  QString text = formatNumberEs(value, 2);
  if (text.endsWith(QLatin1String(",00"))) return text.chopped(3);
  if (text.endsWith(QLatin1Char('0')) && text.contains(QLatin1Char(','))) return text.chopped(1);
  return text;
}

QString area(double value, int decimals) { return formatPlain(value, decimals); }

QString money(double amount, const QString& currencyCode) {
  const QString number = formatNumberEs(amount, currencyDecimals(currencyCode));
  if (currencyCode.isEmpty()) return number;
  return number + QChar(0x00A0) + currencyCode + QLatin1Char(' ');
}

namespace {

bool containsAny(const QString& lower, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (lower.contains(QLatin1String(w))) return true;
  return false;
}

MarkColors mark(QRgb background, QRgb border, QRgb text) {
  // The values carry no alpha byte; fromRgb ignores alpha and gives opaque colours.
  return MarkColors{QColor::fromRgb(background), QColor::fromRgb(border), QColor::fromRgb(text)};
}

}  // namespace

MarkColors typeMark(const QString& tipoIn) {
  const QString t = tipoIn.toLower();
  // Land words are tested before house words, so "Lote con casa" is amber, not blue.
  if (containsAny(t, {"terreno", "lote"})) return mark(0xFFF8E1, 0xFFD54F, 0xFF6F00);
  if (containsAny(t, {"casa", "chalet"})) return mark(0xE3F2FD, 0x64B5F6, 0x1565C0);
  if (containsAny(t, {"loft", "depto", "departamento", "apartamento"}))
    return mark(0xE8EAF6, 0x7986CB, 0x283593);
  if (containsAny(t, {"local", "oficina", "comercial"})) return mark(0xE0F2F1, 0x4DB6AC, 0x00695C);
  return mark(0xECEFF1, 0x90A4AE, 0x37474F);
}

MarkColors statusMark(const QString& estadoIn) {
  const QString s = estadoIn.toLower();
  // "Venta o alquiler" is green, since sale is tested before rent.
  if (s.contains(QLatin1String("venta"))) return mark(0xE8F5E9, 0x81C784, 0x2E7D32);
  if (s.contains(QLatin1String("alquiler"))) return mark(0xF3E5F5, 0xBA68C8, 0x6A1B9A);
  // "reparac" stops before the accent, so it matches both "reparación" and "reparacion".
  if (containsAny(s, {"reparac", "manten"})) return mark(0xFFF3E0, 0xFFB74D, 0xEF6C00);
  return mark(0xF5F5F5, 0xBDBDBD, 0x424242);
}

MarkColors cardStatusChip(const QString& estadoIn) {
  const QString s = estadoIn.toLower();
  if (containsAny(s, {"venta", "alquiler"}))
    return MarkColors{QColor(0xC8, 0xE6, 0xC9), QColor(), AppTheme::success()};
  return MarkColors{QColor(0xEE, 0xEE, 0xEE), QColor(), AppTheme::lineText()};
}

}  // namespace property_format
