#include "image_data.h"

#include "haru.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace zpdf::detail {

namespace {

// Larger pictures are scaled down before they are stored as samples: more
// than enough for a photograph across a whole page at print resolution.
constexpr int kMaxSide = 2500;

DecodedImage fromQImage(QImage img) {
  DecodedImage d;
  if (img.isNull()) return d;
  if (img.width() > kMaxSide || img.height() > kMaxSide) {
    img = img.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  const bool hasAlpha = img.hasAlphaChannel();
  const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
  d.kind = DecodedImage::Kind::Raw;
  d.width = rgb.width();
  d.height = rgb.height();
  d.rgb.reserve(qsizetype(d.width) * d.height * 3);
  for (int y = 0; y < d.height; ++y) d.rgb.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), d.width * 3);
  if (hasAlpha) {
    const QImage a = img.convertToFormat(QImage::Format_Alpha8);
    d.alpha.reserve(qsizetype(d.width) * d.height);
    bool opaque = true;
    for (int y = 0; y < d.height; ++y) {
      const uchar* line = a.constScanLine(y);
      for (int x = 0; x < d.width; ++x) opaque = opaque && line[x] == 0xFF;
      d.alpha.append(reinterpret_cast<const char*>(line), d.width);
    }
    if (opaque) d.alpha.clear();
  }
  return d;
}

// The number of colour components in a JPEG's frame header; 0 when unknown.
// Four-component (CMYK) JPEGs are often stored inverted: they go through Qt.
int jpegComponents(const QByteArray& b) {
  const auto at = [&](qsizetype i) { return static_cast<unsigned char>(b.at(i)); };
  qsizetype i = 2;
  while (i + 9 < b.size()) {
    if (at(i) != 0xFF) return 0;
    const unsigned char marker = at(i + 1);
    const qsizetype len = (at(i + 2) << 8) | at(i + 3);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return at(i + 9);
    i += 2 + len;
  }
  return 0;
}

}  // namespace

DecodedImage DecodedImage::fromBytes(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QByteArray format = reader.format();
  // A JPEG travels as it is, read only as far as its header, unless it needs
  // turning or holds CMYK (often stored inverted).
  if (format == "jpeg" || format == "jpg") {
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty() && reader.transformation() == QImageIOHandler::TransformationNone &&
        jpegComponents(bytes) != 4) {
      DecodedImage d;
      d.kind = Kind::Jpeg;
      d.width = size.width();
      d.height = size.height();
      d.jpeg = bytes;
      return d;
    }
  }
  QImage img = reader.read();
  if (img.isNull()) return {};
  return fromQImage(std::move(img));
}

HPDF_Image DecodedImage::load(DocumentStore& store) const {
  if (!valid()) return nullptr;
  HPDF_Doc doc = store.doc;
  if (kind == Kind::Jpeg) {
    JpegFrame frame;
    if (jpegFrame(jpeg, &frame) && (frame.components == 1 || frame.components == 3)) {
      if (HPDF_Image image = jpegImage(store, jpeg, frame)) return image;
    }
    HPDF_Image image = HPDF_LoadJpegImageFromMem(doc, reinterpret_cast<const HPDF_BYTE*>(jpeg.constData()),
                                                 static_cast<HPDF_UINT>(jpeg.size()));
    if (image) return image;
    HPDF_ResetError(doc);
    const DecodedImage samples = fromQImage(QImage::fromData(jpeg));
    return samples.valid() ? samples.load(store) : nullptr;
  }
  HPDF_Image image = rawImage(store, rgb, width, height, false);
  if (!image) {
    HPDF_ResetError(doc);
    return nullptr;
  }
  if (!alpha.isEmpty()) {
    HPDF_Image mask = rawImage(store, alpha, width, height, true);
    if (!mask || HPDF_Image_AddSMask(image, mask) != HPDF_OK) HPDF_ResetError(doc);
  }
  return image;
}

}  // namespace zpdf::detail
