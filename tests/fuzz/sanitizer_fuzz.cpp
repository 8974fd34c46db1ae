// The documents' sanitiser on any text (UTF-8, and raw UTF-16 with lone
// surrogates): what it gives holds only characters the standard PDF faces
// show, it leaves its own result alone, and it agrees with its rule worked
// out step by step: the typographic characters replaced first, then every
// code point above U+00FF written as one space.
#include <cstring>
#include <vector>

#include "fuzz_target.h"
#include "utils/text_sanitizer.h"

namespace {

QString stepByStep(QString text) {
  const std::pair<char16_t, const char*> replacements[] = {
      {u'\u202F', " "},  {u'\u00A0', " "},  {u'\u00B0', "ro"}, {u'\u2019', "'"}, {u'\u2018', "'"},
      {u'\u201C', "\""}, {u'\u201D', "\""}, {u'\u2013', "-"},  {u'\u2014', "-"}, {u'\u2026', "..."}};
  for (const auto& [from, to] : replacements) text.replace(QChar(from), QLatin1String(to));
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.unicode() <= 0xFF) {
      out += c;
      continue;
    }
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    out += QLatin1Char(' ');
  }
  return out;
}

}  // namespace

ZP_FUZZ_TARGET(sanitizer) {
  std::vector<char16_t> units(size / 2);
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
  const QString raw(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
  for (const QString& in : {zpfuzz::text(data, size), raw}) {
    const QString out = san(in);
    for (const QChar c : out)
      ZP_FUZZ_CHECK(c.unicode() <= 0xFF && c.unicode() != 0xA0 && c.unicode() != 0xB0, in);
    ZP_FUZZ_CHECK(san(out) == out, in);
    ZP_FUZZ_CHECK(out == stepByStep(in), in + " -> " + out);
  }
}
