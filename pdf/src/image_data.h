// A picture ready for the PDF: JPEG bytes passed through as they are, any
// other format decoded by Qt into RGB samples with an optional alpha mask.
#pragma once

#include <QByteArray>

#include <hpdf.h>

namespace zpdf::detail {

struct DocumentStore;

struct DecodedImage {
  enum class Kind { None, Jpeg, Raw };
  Kind kind = Kind::None;
  int width = 0, height = 0;  // pixels
  QByteArray jpeg;            // Kind::Jpeg
  QByteArray rgb;             // Kind::Raw: width * height * 3
  QByteArray alpha;           // Kind::Raw: width * height, empty when opaque

  // Decodes the bytes; Kind::None when they cannot be read.
  static DecodedImage fromBytes(const QByteArray& bytes);
  bool valid() const { return kind != Kind::None && width > 0 && height > 0; }
  // A new image object of the document, or null (errors are reset). The
  // bytes are not copied: the store keeps them until the document is saved.
  HPDF_Image load(DocumentStore& store) const;
};

}  // namespace zpdf::detail
