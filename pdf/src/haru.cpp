#include "haru.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

namespace zpdf::detail {

namespace {

ByteSource* sourceOf(HPDF_Stream stream) { return static_cast<ByteSource*>(stream->attr); }

HPDF_STATUS readSource(HPDF_Stream stream, HPDF_BYTE* out, HPDF_UINT* size) {
  ByteSource* s = sourceOf(stream);
  const HPDF_UINT left = HPDF_UINT(s->bytes.size()) - s->position;
  const HPDF_UINT n = std::min(*size, left);
  if (n > 0) std::memcpy(out, s->bytes.constData() + s->position, n);
  s->position += n;
  const bool short_ = n < *size;
  *size = n;
  return short_ ? HPDF_STREAM_EOF : HPDF_OK;
}

HPDF_STATUS seekSource(HPDF_Stream stream, HPDF_INT pos, HPDF_WhenceMode mode) {
  ByteSource* s = sourceOf(stream);
  const qint64 size = s->bytes.size();
  qint64 to = pos;
  if (mode == HPDF_SEEK_CUR) to += s->position;
  if (mode == HPDF_SEEK_END) to = size - pos;
  if (to < 0 || to > size) return HPDF_SetError(stream->error, HPDF_STREAM_EOF, 0);
  s->position = HPDF_UINT(to);
  return HPDF_OK;
}

HPDF_INT32 tellSource(HPDF_Stream stream) { return HPDF_INT32(sourceOf(stream)->position); }

HPDF_UINT32 sizeOfSource(HPDF_Stream stream) { return HPDF_UINT32(sourceOf(stream)->bytes.size()); }

HPDF_STATUS appendTo(HPDF_Stream stream, const HPDF_BYTE* data, HPDF_UINT size) {
  static_cast<QByteArray*>(stream->attr)->append(reinterpret_cast<const char*>(data), qsizetype(size));
  return HPDF_OK;
}

// The stream of a stream object, replaced by `stream`.
void replaceStream(HPDF_Dict dict, HPDF_Stream stream) {
  HPDF_Stream_Free(dict->stream);
  dict->stream = stream;
}

// A new picture object with the entries libharu's loaders give first.
HPDF_Dict newImage(HPDF_Doc doc) {
  HPDF_Dict image = HPDF_DictStream_New(doc->mmgr, doc->xref);
  if (!image) return nullptr;
  image->header.obj_class |= HPDF_OSUBCLASS_XOBJECT;
  if (HPDF_Dict_AddName(image, "Type", "XObject") != HPDF_OK ||
      HPDF_Dict_AddName(image, "Subtype", "Image") != HPDF_OK)
    return nullptr;
  return image;
}

bool attach(DocumentStore& store, HPDF_Dict image, const QByteArray& bytes) {
  HPDF_Stream reader = readerOf(store.doc, store.keep(bytes));
  if (!reader) return false;
  replaceStream(image, reader);
  return true;
}

}  // namespace

HPDF_Stream readerOf(HPDF_Doc doc, ByteSource* source) {
  return HPDF_CallbackReader_New(doc->mmgr, readSource, seekSource, tellSource, sizeOfSource, source);
}

DocumentStore::~DocumentStore() {
  if (compressor) libdeflate_free_compressor(compressor);
}

namespace {

// Names the filter of a stream whose bytes are already compressed, as
// libharu names its own.
HPDF_STATUS writeFlateFilter(HPDF_Dict, HPDF_Stream stream) {
  return HPDF_Stream_WriteStr(stream, "/Filter [ /FlateDecode ]\012");
}

// libdeflate's fastest level: a page's content comes out about a tenth
// larger than at zlib's usual level 6 (still a fifth of its plain size) in
// a third of the time, which was a fifth of a contract's whole build.
constexpr int kLevel = 1;

// `content` in the zlib format, or empty when it cannot be compressed.
QByteArray compressed(DocumentStore& store, const std::string& content) {
  if (!store.compressor) store.compressor = libdeflate_alloc_compressor(kLevel);
  if (!store.compressor) return {};
  const size_t bound = libdeflate_zlib_compress_bound(store.compressor, content.size());
  QByteArray out(qsizetype(bound), Qt::Uninitialized);
  const size_t n =
      libdeflate_zlib_compress(store.compressor, content.data(), content.size(), out.data(), bound);
  if (n == 0) return {};
  out.truncate(qsizetype(n));
  return out;
}

}  // namespace

void setPageContent(DocumentStore& store, HPDF_Page page, const std::string& content) {
  auto* attr = static_cast<HPDF_PageAttr>(page->attr);
  HPDF_Dict contents = attr->contents;
  QByteArray bytes;
  if (contents->filter == HPDF_STREAM_FILTER_FLATE_DECODE && !content.empty())
    bytes = compressed(store, content);
  if (!bytes.isEmpty()) {
    contents->filter = HPDF_STREAM_FILTER_NONE;
    contents->write_fn = writeFlateFilter;
  } else {
    bytes = QByteArray(content.data(), qsizetype(content.size()));
  }
  HPDF_Stream reader = readerOf(store.doc, store.keep(std::move(bytes)));
  if (!reader) return;
  replaceStream(contents, reader);
  attr->stream = reader;
}

bool jpegFrame(const QByteArray& bytes, JpegFrame* frame) {
  // The markers in a row from the start, each with its length, up to the
  // first baseline, extended, progressive or arithmetic frame: libharu's way.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qint64 n = bytes.size();
  const auto u16 = [&](qint64 at) { return (b[at] << 8) | b[at + 1]; };
  if (n < 2 || u16(0) != 0xFFD8) return false;
  qint64 at = 2;
  for (;;) {
    if (at + 4 > n) return false;
    const int tag = u16(at), size = u16(at + 2);
    at += 4;
    if (tag == 0xFFC0 || tag == 0xFFC1 || tag == 0xFFC2 || tag == 0xFFC9) {
      if (at + 6 > n) return false;
      frame->precision = b[at];
      frame->height = u16(at + 1);
      frame->width = u16(at + 3);
      frame->components = b[at + 5];
      return true;
    }
    if ((tag | 0x00FF) != 0xFFFF || size < 2) return false;
    at += size - 2;
    if (at > n) return false;
  }
}

HPDF_Image jpegImage(DocumentStore& store, const QByteArray& jpeg, const JpegFrame& frame) {
  if (frame.components != 1 && frame.components != 3) return nullptr;
  HPDF_Dict image = newImage(store.doc);
  if (!image) return nullptr;
  image->filter = HPDF_STREAM_FILTER_DCT_DECODE;
  if (HPDF_Dict_AddNumber(image, "Height", frame.height) != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "Width", frame.width) != HPDF_OK ||
      HPDF_Dict_AddName(image, "ColorSpace", frame.components == 1 ? "DeviceGray" : "DeviceRGB") != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "BitsPerComponent", frame.precision) != HPDF_OK ||
      !attach(store, image, jpeg))
    return nullptr;
  return image;
}

HPDF_Image rawImage(DocumentStore& store, const QByteArray& samples, int width, int height, bool grey) {
  if (width <= 0 || height <= 0 || samples.size() != qint64(width) * height * (grey ? 1 : 3)) return nullptr;
  HPDF_Dict image = newImage(store.doc);
  if (!image) return nullptr;
  if (HPDF_Dict_AddName(image, "ColorSpace", grey ? "DeviceGray" : "DeviceRGB") != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "Width", width) != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "Height", height) != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "BitsPerComponent", 8) != HPDF_OK || !attach(store, image, samples))
    return nullptr;
  if (store.doc->compression_mode & HPDF_COMP_IMAGE) image->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
  return image;
}

bool saveTo(HPDF_Doc doc, QByteArray* out) {
  // HPDF_SaveToStream writes into the document's stream: made here, it
  // appends to `out` (libharu frees it with the document).
  if (!doc->stream) doc->stream = HPDF_CallbackWriter_New(doc->mmgr, appendTo, out);
  if (!doc->stream) return false;
  return HPDF_SaveToStream(doc) == HPDF_OK;
}

char* formatReal(char* s, float val) {
  // HPDF_FToA's arithmetic, in its types, so that every digit agrees; its
  // trailing zeros are simply not written.
  if (!(val == val)) val = 0;
  if (val > HPDF_LIMIT_MAX_REAL)
    val = HPDF_LIMIT_MAX_REAL;
  else if (val < HPDF_LIMIT_MIN_REAL)
    val = HPDF_LIMIT_MIN_REAL;
  if (val < 0) {
    *s++ = '-';
    val = -val;
  }
  HPDF_INT32 intVal = static_cast<HPDF_INT32>(val + 0.000005);
  HPDF_INT32 fpartVal = static_cast<HPDF_INT32>(static_cast<HPDF_REAL>(val - intVal + 0.000005) * 100000);
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + intVal % 10);
    intVal /= 10;
  } while (intVal > 0);
  while (n > 0) *s++ = digits[--n];
  if (fpartVal > 0) {
    int places = 5;
    while (fpartVal % 10 == 0) {
      fpartVal /= 10;
      --places;
    }
    *s++ = '.';
    for (int i = places - 1; i >= 0; --i) {
      s[i] = static_cast<char>('0' + fpartVal % 10);
      fpartVal /= 10;
    }
    s += places;
  }
  return s;
}

}  // namespace zpdf::detail
