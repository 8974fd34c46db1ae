// The dark modules of a barcode, read from zint's encoded symbol.
#pragma once

#include <QByteArray>
#include <vector>

#include "zpdf/zpdf.h"

namespace zpdf::detail {

// Rectangles on a grid of `columns` x `rows` units, y downwards: each a run
// of dark modules along a row of the symbol.
struct Modules {
  std::vector<Rect> cells;
  float columns = 0, rows = 0;
};

// Encodes `utf8` as `symbology` (zint's number; `option1` its first option
// when positive; `eci` the character set designator written in front of the
// data when positive, 26 keeping the UTF-8 bytes as they are). False, with
// zint's code in `error`, when it cannot. The runs are those zint's own
// vector output draws, read straight from the symbol's rows without building
// that output.
bool encodeModules(int symbology, int option1, int eci, const QByteArray& utf8, Modules* out, int* error);

// The designator of UTF-8.
inline constexpr int kEciUtf8 = 26;

}  // namespace zpdf::detail
