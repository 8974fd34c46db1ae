#include "barcode_modules.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace zpdf::detail {

namespace {

bool moduleIsSet(const zint_symbol& symbol, int row, int column) {
  return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

}  // namespace

bool encodeModules(int symbology, int option1, int eci, const QByteArray& utf8, Modules* out, int* error) {
  const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  if (!symbol) return false;
  symbol->symbology = symbology;
  symbol->input_mode = UNICODE_MODE;
  symbol->show_hrt = 0;
  if (option1 > 0) symbol->option_1 = option1;
  if (eci > 0) symbol->eci = eci;
  const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                                 int(utf8.size()));
  *error = rc;
  if (rc >= ZINT_ERROR || symbol->width <= 0 || symbol->rows <= 0) return false;
  // Rows without a height of their own share what the symbol's height leaves.
  float fixed = 0;
  int shared = 0;
  for (int row = 0; row < symbol->rows; ++row) {
    if (symbol->row_height[row] > 0)
      fixed += symbol->row_height[row];
    else
      ++shared;
  }
  const float share = shared > 0 ? (symbol->height - fixed) / float(shared) : 0;
  // A run that continues one of the row above, at the same place and width,
  // lengthens it (zint's drawing merges them so): `open` holds, by the run's
  // start, the rectangle that ends where this row begins (-1: none).
  std::vector<qsizetype> open(size_t(symbol->width), -1), next(size_t(symbol->width), -1);
  float y = 0;
  for (int row = 0; row < symbol->rows; ++row) {
    const float h = symbol->row_height[row] > 0 ? symbol->row_height[row] : share;
    std::fill(next.begin(), next.end(), -1);
    for (int x = 0; x < symbol->width;) {
      if (!moduleIsSet(*symbol, row, x)) {
        ++x;
        continue;
      }
      int run = 1;
      while (x + run < symbol->width && moduleIsSet(*symbol, row, x + run)) ++run;
      const qsizetype above = open[size_t(x)];
      if (above >= 0 && out->cells[size_t(above)].w == float(run)) {
        out->cells[size_t(above)].h += h;
        next[size_t(x)] = above;
      } else {
        next[size_t(x)] = qsizetype(out->cells.size());
        out->cells.push_back({float(x), y, float(run), h});
      }
      x += run;
    }
    std::swap(open, next);
    y += h;
  }
  out->columns = float(symbol->width);
  out->rows = y;
  return y > 0;
}

}  // namespace zpdf::detail
