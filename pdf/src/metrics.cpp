/*
 * Turns texts into one-byte WinAnsi codes and measures them with per-code widths taken from
 * libharu. The first call to metrics() fills one table for all four faces from a temporary libharu
 * document, and later calls only index it. textWidth() encodes through toWinAnsi() first, because
 * the widths are looked up by encoded byte.
 */
#include "metrics.h"

#include <hpdf.h>

#include <mutex>

namespace zpdf {
namespace detail {

const char* faceName(Face face) {
  switch (face) {
    case Face::Bold:
      return "Helvetica-Bold";
    case Face::Italic:
      return "Helvetica-Oblique";
    case Face::BoldItalic:
      return "Helvetica-BoldOblique";
    case Face::Regular:
      break;
  }
  return "Helvetica";
}

namespace {

// With this empty handler a libharu failure shows only as a null document or font, which
// AllMetrics replaces with fixed widths and heights.
void ignoreError(HPDF_STATUS, HPDF_STATUS, void*) {}

struct AllMetrics {
  FaceMetrics faces[4];
  AllMetrics() {
    HPDF_Doc pdf = HPDF_New(ignoreError, nullptr);
    // The index is cast to Face here and back in metrics(), so the enum's values must stay within
    // 0 to 3.
    for (int f = 0; f < 4; ++f) {
      FaceMetrics& m = faces[f];
      HPDF_Font font = pdf ? HPDF_GetFont(pdf, faceName(static_cast<Face>(f)), "WinAnsiEncoding") : nullptr;
      for (int c = 0; c < 256; ++c) {
        HPDF_BYTE b = static_cast<HPDF_BYTE>(c);
        m.widths[c] = font ? static_cast<float>(HPDF_Font_TextWidth(font, &b, 1).width) : 556.0f;
      }
      m.ascent = font ? static_cast<float>(HPDF_Font_GetAscent(font)) : 718.0f;
      // libharu gives the descent as a negative number, while FaceMetrics keeps it positive.
      m.descent = font ? -static_cast<float>(HPDF_Font_GetDescent(font)) : 207.0f;
    }
    if (pdf) HPDF_Free(pdf);
  }
};

}  // namespace

const FaceMetrics& metrics(Face face) {
  static const AllMetrics all;
  return all.faces[static_cast<int>(face)];
}

}  // namespace detail

QByteArray toWinAnsi(const QString& text) {
  // The WinAnsi codes 0x80-0x9F that hold characters beyond Latin-1.
  struct Extra {
    char16_t unicode;
    unsigned char code;
  };
  static constexpr Extra kExtras[] = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
      {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
      {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
      {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
      {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
  };
  QByteArray out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text.at(i).unicode();
    if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF)) {
      out.append(static_cast<char>(u));
      continue;
    }
    if (u == '\n') {
      out.append('\n');
      continue;
    }
    // A surrogate pair is skipped as a whole and yields one blank, not two.
    if (QChar::isHighSurrogate(u) && i + 1 < n && text.at(i + 1).isLowSurrogate()) ++i;
    char code = ' ';
    for (const Extra& e : kExtras) {
      if (e.unicode == u) {
        code = static_cast<char>(e.code);
        break;
      }
    }
    out.append(code);
  }
  return out;
}

float textWidth(const QString& text, const TextStyle& style) {
  const QByteArray bytes = toWinAnsi(text);
  if (bytes.isEmpty()) return 0;
  // advance() adds spacing after every character, the last included: three characters spaced by 2
  // get 6, of which 4 lies between them.
  return detail::advance(bytes.constData(), bytes.size(), style) - style.letterSpacing;
}

}  // namespace zpdf
