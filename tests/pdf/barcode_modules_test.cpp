// A code's modules are read from zint's encoded rows; zint's own vector
// output of the same symbol must draw the same runs in the same places.
#include "barcode_modules.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <QString>
#include <cmath>

namespace {

// The dark rectangles of zint's vector output, in the unit box.
std::vector<zpdf::Rect> vectorRuns(int symbology, int option1, int eci, const QByteArray& utf8, int* error) {
  std::vector<zpdf::Rect> out;
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = symbology;
  // The data is handed over as UTF-8, and this mode makes zint read it so.
  symbol->input_mode = UNICODE_MODE;
  // Readable text under the bars would add to the drawing's height and so shift the heights
  // measured against it.
  symbol->show_hrt = 0;
  if (option1 > 0) symbol->option_1 = option1;
  if (eci > 0) symbol->eci = eci;
  *error = ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char*>(utf8.constData()),
                                             int(utf8.size()), 0);
  // Codes below ZINT_ERROR are success or warnings, and a symbol is still drawn for those. On an
  // error the list stays empty.
  if (*error < ZINT_ERROR && symbol->vector) {
    // Dividing by the drawing's own size removes zint's scale, so the result can be compared with
    // positions counted in modules.
    const float w = symbol->vector->width, h = symbol->vector->height;
    // In zint's colour numbers -1 is the plain foreground, 7 black and 8 white, so light
    // rectangles are left out.
    for (zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
      if (r->colour <= 0 || r->colour == 7) out.push_back({r->x / w, r->y / h, r->width / w, r->height / h});
  }
  // The rectangle list belongs to the symbol and goes with it; out holds copies of the numbers.
  ZBarcode_Delete(symbol);
  return out;
}

TEST(BarcodeModules, AreTheRunsOfZintsOwnDrawing) {
  struct Case {
    const char* name;
    int symbology, option1, eci;
    QString data;
  } const cases[] = {
      {"Code 128, letters and digits", BARCODE_CODE128, 0, 0, "OPE000037"},
      {"Code 128, digits in pairs", BARCODE_CODE128, 0, 0, "FAC0001234567890"},
      {"Code 128, Latin-1", BARCODE_CODE128, 0, 0, QString::fromUtf8("Recibo Nº 12 Asunción")},
      {"Code 128, one character", BARCODE_CODE128, 0, 0, "A"},
      {"QR, short", BARCODE_QRCODE, 1, 0, "R:1"},
      {"QR, a contract's", BARCODE_QRCODE, 1, 0,
       QString::fromUtf8(
           "OPERACION:000037|TIPO:Venta|MODALIDAD:Cuotas|CLIENTE:Ana Benítez|TOTAL:USD 15.000,00")},
      {"QR, a contract's under UTF-8", BARCODE_QRCODE, 1, zpdf::detail::kEciUtf8,
       QString::fromUtf8(
           "OPERACION:000037|TIPO:Venta|MODALIDAD:Cuotas|CLIENTE:Ana Benítez|TOTAL:USD 15.000,00")},
      {"QR, beyond Latin-1", BARCODE_QRCODE, 1, 0, QString::fromUtf8("Cliente: 李小龍 — €")},
      {"QR, beyond Latin-1 under UTF-8", BARCODE_QRCODE, 1, zpdf::detail::kEciUtf8,
       QString::fromUtf8("Cliente: 李小龍 — €")},
      {"QR, long", BARCODE_QRCODE, 1, 0, QString("ABCDEFGHIJ0123456789").repeated(60)},
      {"QR, too long", BARCODE_QRCODE, 1, 0, QString("ABCDEFGHIJ").repeated(800)},
      {"QR, too long under UTF-8", BARCODE_QRCODE, 1, zpdf::detail::kEciUtf8,
       QString::fromUtf8("Ñandutí ").repeated(500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray utf8 = c.data.toUtf8();
    int theirError = 0, ourError = 0;
    const std::vector<zpdf::Rect> theirs = vectorRuns(c.symbology, c.option1, c.eci, utf8, &theirError);
    zpdf::detail::Modules ours;
    const bool ok = zpdf::detail::encodeModules(c.symbology, c.option1, c.eci, utf8, &ours, &ourError);
    // Warnings must match as well as errors: a text that zint encodes with a remark has to give
    // the same remark here.
    EXPECT_EQ(ourError, theirError);
    EXPECT_EQ(ok, theirError < ZINT_ERROR);
    // This also covers the failing cases, where theirs is empty and cells must be empty too. It
    // comes before the loop because the loop indexes both lists by the same i, which requires the
    // runs in the same order.
    ASSERT_EQ(ours.cells.size(), theirs.size());
    if (!ok) continue;
    for (size_t i = 0; i < theirs.size(); ++i) {
      const zpdf::Rect& a = ours.cells[i];
      const zpdf::Rect& b = theirs[i];
      const auto near = [](float x, float y) { return std::fabs(x - y) < 1e-6f; };
      // Our cells count modules, theirs are fractions of the whole. In a symbol of 21 columns, a
      // run at x = 3 of width 2 becomes 3/21 = 0.142857 and 2/21 = 0.095238. An error of one whole
      // module is far above the tolerance of 0.000001.
      EXPECT_TRUE(near(a.x / ours.columns, b.x) && near(a.y / ours.rows, b.y) &&
                  near(a.w / ours.columns, b.w) && near(a.h / ours.rows, b.h))
          << "run " << i << ": " << a.x << "," << a.y << " " << a.w << "x" << a.h << " of " << ours.columns
          << "x" << ours.rows;
    }
  }
}

}  // namespace
