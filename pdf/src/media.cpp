// Pictures and barcodes.
#include "barcode_modules.h"
#include "canvas.h"
#include "elements.h"
#include "image_data.h"

#include <zint.h>

#include <QList>

#include <algorithm>

namespace zpdf {
namespace detail {
namespace {

class ImageElement final : public Element {
 public:
  ImageElement(DecodedImage image, float width, float height)
      : image_(std::move(image)), width_(width), height_(height) {}

  float measure(float width) const override {
    if (height_ >= 0) return height_;
    const float w = width_ >= 0 ? std::min(width_, width) : width;
    return image_.valid() ? w * static_cast<float>(image_.height) / static_cast<float>(image_.width) : 0;
  }
  float naturalWidth() const override { return width_ >= 0 ? width_ : 0; }
  float fixedWidth() const override { return width_; }

  void paint(Canvas& canvas, const Rect& area) const override {
    if (!image_.valid()) return;
    const Rect box{area.x, area.y, width_ >= 0 ? std::min(width_, area.w) : area.w, measure(area.w)};
    if (box.w <= 0 || box.h <= 0) return;
    // Cover: fill the box, keep the aspect, cut what lies outside.
    const float scale = std::max(box.w / static_cast<float>(image_.width), box.h / static_cast<float>(image_.height));
    const float w = static_cast<float>(image_.width) * scale, h = static_cast<float>(image_.height) * scale;
    canvas.image(image_, {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h}, box);
  }

 private:
  DecodedImage image_;
  float width_, height_;
};

class BarcodeElement final : public Element {
 public:
  BarcodeElement(Modules modules, float width, float height, Color color)
      : modules_(std::move(modules)), width_(width), height_(height), color_(color) {}
  float measure(float) const override { return height_; }
  float naturalWidth() const override { return width_; }
  float fixedWidth() const override { return width_; }
  void paint(Canvas& canvas, const Rect& area) const override {
    canvas.fillGrid(modules_.cells, modules_.columns, modules_.rows,
                    {area.x, area.y, std::min(width_, area.w), height_}, color_);
  }

 private:
  Modules modules_;
  float width_, height_;
  Color color_;
};

// How a text goes into the code: as it is, or (QR) as UTF-8 under its
// designator when it holds anything beyond ASCII. Without the designator a
// reader guesses the bytes' character set: common ones read Latin-1 bytes as
// Shift-JIS, and the character set zint would pick for typographic quotes
// and dashes is one few readers know.
enum class Charset { AsGiven, Utf8BeyondAscii };

int eciFor(const QByteArray& utf8, Charset charset) {
  if (charset == Charset::AsGiven) return 0;
  const bool ascii =
      std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? 0 : kEciUtf8;
}

bool encode(int symbology, int option1, Charset charset, const QString& data, Modules* out, int* error) {
  const QByteArray utf8 = data.toUtf8();
  return encodeModules(symbology, option1, eciFor(utf8, charset), utf8, out, error);
}

// The longest start of `data` (whole code points) that the code can hold.
Modules encodeFitting(int symbology, int option1, Charset charset, const QString& data) {
  Modules modules;
  int error = 0;
  if (data.isEmpty()) return modules;
  if (encode(symbology, option1, charset, data, &modules, &error)) return modules;
  if (error != ZINT_ERROR_TOO_LONG) return {};
  const QList<uint> points = data.toUcs4();
  qsizetype lo = 0, hi = points.size() - 1;  // lo fits (or is empty), hi + 1 does not
  Modules best;
  while (lo < hi) {
    const qsizetype mid = (lo + hi + 1) / 2;
    Modules attempt;
    const QString prefix = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), mid);
    if (encode(symbology, option1, charset, prefix, &attempt, &error)) {
      lo = mid;
      best = std::move(attempt);
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace
}  // namespace detail

Node image(const QByteArray& bytes, float width, float height) {
  return std::make_shared<detail::ImageElement>(detail::DecodedImage::fromBytes(bytes), width, height);
}

Node code128(const QString& data, float width, float height, Color color) {
  // Code 128 holds Latin-1 only: other characters become blanks.
  const QString latin1 = QString::fromLatin1(toWinAnsi(data).replace('\n', ' '));
  QString clean;
  for (QChar c : latin1) clean.append(c.unicode() >= 0x80 && c.unicode() < 0xA0 ? QChar(' ') : c);
  return std::make_shared<detail::BarcodeElement>(
      detail::encodeFitting(BARCODE_CODE128, 0, detail::Charset::AsGiven, clean), width, height, color);
}

Node qrCode(const QString& data, float size, Color color) {
  return std::make_shared<detail::BarcodeElement>(
      detail::encodeFitting(BARCODE_QRCODE, 1, detail::Charset::Utf8BeyondAscii, data), size, size, color);
}

}  // namespace zpdf
