// The layer writes some of the PDF itself, below libharu's calls: the page
// operators' numbers and the picture objects. Both must come out as libharu's
// own calls would write them.
#include <gtest/gtest.h>
#include <hpdf.h>
#include <hpdf_utils.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "haru.h"
#include "zpdf/zpdf.h"

namespace {

QByteArray libharuReal(float v) {
  char buf[64] = {};
  // HPDF_FToA returns the end of what it wrote, so the length is the difference of the pointers.
  // The limit passed leaves the last byte of the buffer free for a terminator.
  const char* end = HPDF_FToA(buf, v, buf + sizeof buf - 1);
  return QByteArray(buf, end - buf);
}

// The counterpart of libharuReal. The buffer starts uninitialised, so the returned end pointer
// alone says which characters count.
QByteArray layerReal(float v) {
  char buf[64];
  const char* end = zpdf::detail::formatReal(buf, v);
  return QByteArray(buf, end - buf);
}

TEST(LibharuAgreement, NumbersAreWrittenAsItsOperatorsWriteThem) {
  // Picked around the places where a number's text is likely to change: signed zero, the rounding
  // of the fifth decimal (0.000004 against 0.000005), values just under a whole number that may
  // carry over, such as 0.999999, and both sides of 32767.
  std::vector<float> values{0.0f,      -0.0f,     1,         -1,        0.5f,       0.000004f,  0.0000049f,
                            0.000005f, 0.000006f, 0.00001f,  -0.00001f, 12.35f,     12.29f,     841.8898f,
                            595.2756f, 32767,     32766.99f, 32767.5f,  32768,      -32767.5f,  1e9f,
                            -1e9f,     0.99999f,  0.999999f, 2.999999f, 2.9999997f, 123.45678f, 7.000001f,
                            100000.0f, 0.1f,      0.2f,      0.3f};
  for (int c = 0; c <= 255; ++c) values.push_back(c / 255.0f);                // colour components
  // Steps of 7 hundredths from -35000.00 through -34999.93 up to 35000.00, about a million values,
  // which also pass 32767 on either side.
  for (int i = -3500000; i <= 3500000; i += 7) values.push_back(i / 100.0f);  // positions to the hundredth
  // A fixed seed gives the same numbers in each run, so a mismatch can be reproduced.
  QRandomGenerator random(7);
  for (int i = 0; i < 200000; ++i) {
    values.push_back(float(random.generateDouble() * 2000 - 1000));
    values.push_back(float(random.generateDouble()));
  }
  int mismatches = 0;
  for (float v : values) {
    const QByteArray expected = libharuReal(v), got = layerReal(v);
    // The counter rises for each differing value, but the details are printed for the first ten;
    // with over 1.4 million values a general disagreement would otherwise flood the log.
    if (expected != got && ++mismatches <= 10)
      ADD_FAILURE() << "value " << double(v) << ": libharu " << expected.constData() << ", layer "
                    << got.constData();
  }
  EXPECT_EQ(mismatches, 0) << "of " << values.size() << " values";
}

QByteArray encoded(const QImage& image, const char* format, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(90);
  writer.setProgressiveScanWrite(progressive);
  // A format that Qt has no writer for leaves the array empty, and the test checks for that before
  // using the bytes.
  writer.write(image);
  return bytes;
}

QImage picture(QImage::Format format) {
  QImage image(48, 32, QImage::Format_ARGB32);
  image.fill(QColor(30, 120, 200));
  QPainter p(&image);
  p.fillRect(0, 0, 24, 16, QColor(220, 40, 40));
  // Source mode stores the colour with its alpha of 90. The default mode would blend it over the
  // opaque background and leave the pixels opaque, so the PNG with transparency would need no soft
  // mask.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(24, 16, 24, 16, QColor(0, 200, 0, 90));
  p.end();
  // The drawing is made with alpha and converted last: in RGB32 the lower right quarter becomes
  // opaque, in ARGB32 it stays translucent.
  return image.convertToFormat(format);
}

// The picture objects of a PDF: each one's dictionary (references to other
// objects masked, since their numbers may differ) and its stream's bytes.
std::vector<std::pair<QByteArray, QByteArray>> pictureObjects(const QByteArray& pdf) {
  std::vector<std::pair<QByteArray, QByteArray>> out;
  static const QRegularExpression reference("\\d+ 0 R");
  qsizetype at = 0;
  while ((at = pdf.indexOf("/Subtype /Image", at)) >= 0) {
    // The dictionary is taken from the nearest "<<" before the marker to the nearest ">>" after
    // it, which holds as long as no other dictionary is nested inside.
    const qsizetype open = pdf.lastIndexOf("<<", at), close = pdf.indexOf(">>", at);
    // 8 is the length of "stream" with its line end. If it isn't found, indexOf gives -1 and start
    // becomes 7, which the start < 8 test below recognises.
    const qsizetype start = pdf.indexOf("stream\r\n", close) + 8, end = pdf.indexOf("\nendstream", start);
    if (open < 0 || close < 0 || start < 8 || end < 0) break;
    const QString dict = QString::fromLatin1(pdf.mid(open, close - open)).replace(reference, "R");
    out.emplace_back(dict.toLatin1(), pdf.mid(start, end - start));
    // The search goes on after the stream, so image data that happens to contain the marker isn't
    // taken for another picture.
    at = end;
  }
  return out;
}

// An error handler that does nothing: a failed libharu call doesn't end the test program, and a
// missing picture shows in the object count.
void ignore(HPDF_STATUS, HPDF_STATUS, void*) {}

// The same picture placed with libharu's own loaders.
QByteArray withLibharu(const QByteArray& bytes, bool jpeg) {
  HPDF_Doc doc = HPDF_New(ignore, nullptr);
  // Streams are compared byte by byte, so the samples here must be compressed as the layer
  // compresses its own.
  HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
  HPDF_Page page = HPDF_AddPage(doc);
  HPDF_Image image = nullptr;
  if (jpeg) {
    image = HPDF_LoadJpegImageFromMem(doc, reinterpret_cast<const HPDF_BYTE*>(bytes.constData()),
                                      HPDF_UINT(bytes.size()));
  } else {
    // The samples the layer takes from any other format: RGB, and the alpha
    // channel as a soft mask unless every pixel is opaque.
    const QImage decoded = QImage::fromData(bytes);
    const QImage rgb = decoded.convertToFormat(QImage::Format_RGB888);
    QByteArray samples;
    // Rows are copied one at a time because QImage pads its lines to four bytes. A picture 50
    // pixels wide has 150 bytes of samples in a line of 152; the padding must not reach the PDF.
    for (int y = 0; y < rgb.height(); ++y)
      samples.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    image = HPDF_LoadRawImageFromMem(doc, reinterpret_cast<const HPDF_BYTE*>(samples.constData()),
                                     rgb.width(), rgb.height(), HPDF_CS_DEVICE_RGB, 8);
    const QImage alpha = decoded.convertToFormat(QImage::Format_Alpha8);
    QByteArray mask;
    bool opaque = true;
    for (int y = 0; y < alpha.height(); ++y) {
      const uchar* line = alpha.constScanLine(y);
      // One pixel below 0xFF anywhere makes opaque false for the whole picture. The mask is
      // collected in any case and used only if needed.
      for (int x = 0; x < alpha.width(); ++x) opaque = opaque && line[x] == 0xFF;
      mask.append(reinterpret_cast<const char*>(line), alpha.width());
    }
    if (decoded.hasAlphaChannel() && !opaque)
      HPDF_Image_AddSMask(image,
                          HPDF_LoadRawImageFromMem(doc, reinterpret_cast<const HPDF_BYTE*>(mask.constData()),
                                                   alpha.width(), alpha.height(), HPDF_CS_DEVICE_GRAY, 8));
  }
  HPDF_Page_DrawImage(page, image, 10, 10, 48, 32);
  HPDF_SaveToStream(doc);
  // size goes in as the room in the buffer and comes back as the number of bytes read.
  HPDF_UINT32 size = HPDF_GetStreamSize(doc);
  QByteArray out(qsizetype(size), Qt::Uninitialized);
  HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(out.data()), &size);
  // Frees the document together with its pages and images; out has its own copy of the bytes.
  HPDF_Free(doc);
  return out;
}

TEST(LibharuAgreement, PicturesAreTheObjectsItsLoadersMake) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool jpeg;
    size_t objects;  // a soft mask is an object of its own
  } const cases[] = {
      {"JPEG", encoded(picture(QImage::Format_RGB32), "JPEG"), true, 1},
      {"progressive JPEG", encoded(picture(QImage::Format_RGB32), "JPEG", true), true, 1},
      {"grey JPEG", encoded(picture(QImage::Format_Grayscale8), "JPEG"), true, 1},
      {"PNG with transparency", encoded(picture(QImage::Format_ARGB32), "PNG"), false, 2},
      {"opaque PNG", encoded(picture(QImage::Format_RGB32), "PNG"), false, 1},
      {"BMP", encoded(picture(QImage::Format_RGB32), "BMP"), false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops here if an image plugin is missing, instead of comparing two documents without a
    // picture.
    ASSERT_FALSE(c.bytes.isEmpty());
    zpdf::Document doc;
    doc.addPage(zpdf::image(c.bytes, 48, 32));
    const auto ours = pictureObjects(doc.toPdf());
    const auto theirs = pictureObjects(withLibharu(c.bytes, c.jpeg));
    // The reference is checked first, against a known number. Without it, two empty lists would
    // agree and the test would pass with nothing compared.
    ASSERT_EQ(theirs.size(), c.objects);
    ASSERT_EQ(ours.size(), theirs.size());
    for (size_t i = 0; i < ours.size(); ++i) {
      EXPECT_EQ(ours[i].first, theirs[i].first);
      // Compared inside EXPECT_TRUE so that a failure prints the two sizes rather than the binary
      // data.
      EXPECT_TRUE(ours[i].second == theirs[i].second)
          << "stream " << i << ": " << ours[i].second.size() << " bytes against " << theirs[i].second.size();
    }
    if (c.jpeg) {
      // A JPEG goes into the PDF unchanged, without being decoded and compressed again, so its
      // stream must equal the input file.
      EXPECT_TRUE(ours.front().second == c.bytes) << "the JPEG file itself";
    }
  }
}

}  // namespace
