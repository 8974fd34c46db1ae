#include "utils/text_sanitizer.h"

#include <QLocale>
#include <QMetaType>

QString san(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      // Decimal digits, never an exponent: 2.5e9 is "2500000000".
      return san(QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest));
    default:
      return san(value.toString());
  }
}

namespace {

// The plain form of a typographic character, or null when it has none.
const char* plainForm(char16_t c) {
  switch (c) {
    case u'\u202F':
    case u'\u00A0':
      return " ";
    case u'\u00B0':
      return "ro";
    case u'\u2019':
    case u'\u2018':
      return "'";
    case u'\u201C':
    case u'\u201D':
      return "\"";
    case u'\u2013':
    case u'\u2014':
      return "-";
    case u'\u2026':
      return "...";
    default:
      return nullptr;
  }
}

// Whether the sanitiser changes this code unit.
bool changes(char16_t c) { return c > 0xFF || c == 0x00A0 || c == 0x00B0; }

}  // namespace

// One pass: each plain form is ASCII, so replacing first and blanking what
// lies above U+00FF afterwards comes to the same as doing both per code unit.
QString san(const QString& value) {
  const char16_t* const data = reinterpret_cast<const char16_t*>(value.constData());
  const qsizetype n = value.size();
  qsizetype i = 0;
  while (i < n && !changes(data[i])) ++i;
  if (i == n) return value;  // nothing to change: the same text, not a copy

  QString out;
  out.reserve(n + 8);
  out.append(QStringView(data, i));
  for (; i < n; ++i) {
    const char16_t c = data[i];
    if (!changes(c)) {
      out.append(QChar(c));
    } else if (const char* plain = plainForm(c)) {
      out.append(QLatin1String(plain));
    } else {
      // A surrogate pair is one code point and becomes one space.
      if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(data[i + 1])) ++i;
      out.append(QLatin1Char(' '));
    }
  }
  return out;
}
