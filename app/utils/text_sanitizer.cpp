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

QString san(const QString& value) {
  struct Replacement {
    char16_t from;
    const char* to;
  };
  static constexpr Replacement kReplacements[] = {
      {u'\u202F', " "}, {u'\u00A0', " "}, {u'\u00B0', "ro"}, {u'\u2019', "'"}, {u'\u2018', "'"},
      {u'\u201C', "\""}, {u'\u201D', "\""}, {u'\u2013', "-"}, {u'\u2014', "-"}, {u'\u2026', "..."},
  };
  QString text = value;
  for (const Replacement& r : kReplacements) text.replace(QChar(r.from), QLatin1String(r.to));

  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c.unicode() <= 0xFF) {
      out.append(c);
      continue;
    }
    // A surrogate pair is one code point and becomes one space.
    if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) ++i;
    out.append(QLatin1Char(' '));
  }
  return out;
}
