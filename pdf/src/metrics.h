// Metrics of the four standard faces, read once from libharu's built-in
// tables, and the conversion of texts to the faces' encoding.
#pragma once

#include "zpdf/zpdf.h"

namespace zpdf::detail {

struct FaceMetrics {
  float widths[256];  // advance of each WinAnsi code, in 1/1000 of the size
  float ascent;       // above the baseline, in 1/1000 of the size (positive)
  float descent;      // below the baseline, in 1/1000 of the size (positive)
};

const FaceMetrics& metrics(Face face);
const char* faceName(Face face);

// Advance of encoded bytes in a style: glyph widths plus the letter spacing
// after every character.
inline float advance(const char* bytes, qsizetype n, const TextStyle& style) {
  const FaceMetrics& m = metrics(style.face);
  float units = 0;
  for (qsizetype i = 0; i < n; ++i) units += m.widths[static_cast<unsigned char>(bytes[i])];
  return units * style.size / 1000.0f + style.letterSpacing * static_cast<float>(n);
}

}  // namespace zpdf::detail
