// libharu's objects reached below its drawing calls, where those cost more
// than the work: libharu copies every byte it stores or writes one at a time
// (HPDF_MemCpy), and clears a 512-byte scratch buffer for every operator.
// Here page contents, pictures and the finished document are handed to
// libharu as streams over bytes of ours, which it reads only once, while it
// writes the document; and numbers are formatted exactly as its operators
// format them, so that the pages' contents keep their bytes.
#pragma once

#include <hpdf.h>

#include <QByteArray>
#include <QHash>
#include <deque>
#include <string>

struct libdeflate_compressor;

namespace zpdf::detail {

// Bytes that a stream of the document reads when the document is written.
struct ByteSource {
  QByteArray bytes;
  HPDF_UINT position = 0;
};

// What the pages of one document share while it is built: the libharu
// document, its pictures (loaded once each) and the bytes its streams read,
// which must live until the document is saved (a deque never moves them).
struct DocumentStore {
  explicit DocumentStore(HPDF_Doc d) : doc(d) {}
  ~DocumentStore();
  DocumentStore(const DocumentStore&) = delete;
  DocumentStore& operator=(const DocumentStore&) = delete;
  HPDF_Doc doc;
  QHash<const void*, HPDF_Image> images;
  std::deque<ByteSource> sources;
  libdeflate_compressor* compressor = nullptr;  // made for the first compressed page

  ByteSource* keep(QByteArray bytes) {
    sources.push_back({std::move(bytes), 0});
    return &sources.back();
  }
};

// A stream of the document that reads `source`.
HPDF_Stream readerOf(HPDF_Doc doc, ByteSource* source);

// Gives the page `content`, in place of the stream libharu made for it
// (which must not have been written to). Where libharu would compress the
// page, the content is compressed here, once, by libdeflate (zlib's format,
// at libdeflate's fastest level) and libharu writes the compressed bytes as
// they are.
void setPageContent(DocumentStore& store, HPDF_Page page, const std::string& content);

// The JPEG's frame as libharu's own reading of it finds it; false where that
// reading would fail (libharu then reports the picture as unreadable).
struct JpegFrame {
  int width = 0, height = 0, components = 0, precision = 0;
};
bool jpegFrame(const QByteArray& bytes, JpegFrame* frame);

// A picture object of the document over bytes that stay as they are: the
// JPEG file itself (a frame of one or three components), or samples of 8
// bits (RGB, or grey for a soft mask), compressed when the document is
// written. Null on failure. The same object libharu's loaders make.
HPDF_Image jpegImage(DocumentStore& store, const QByteArray& jpeg, const JpegFrame& frame);
HPDF_Image rawImage(DocumentStore& store, const QByteArray& samples, int width, int height, bool grey);

// Saves the document into `out`. False when libharu fails.
bool saveTo(HPDF_Doc doc, QByteArray* out);

// A real number as libharu's operators write it (five decimals at most,
// trailing zeros dropped, within ±32767); returns the end.
char* formatReal(char* out, float value);

}  // namespace zpdf::detail
