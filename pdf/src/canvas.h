// Drawing on one libharu page, in the layer's top-down coordinates. Keeps the
// font, colour and spacing in force so that repeated settings are not written
// again. Images are loaded into the document once each. The commonest
// operators (text runs, rectangles and lines of a batch) are written to the
// page's content stream directly, in a buffer flushed before every libharu
// call: libharu's own writers clear a scratch buffer byte by byte per call.
#pragma once

#include "zpdf/zpdf.h"

#include <hpdf.h>

#include <QHash>

#include <vector>

namespace zpdf {

namespace detail {
struct DecodedImage;
}

class Canvas {
 public:
  // `images` is the document's cache of loaded images, shared by its pages.
  Canvas(HPDF_Doc doc, HPDF_Page page, float pageHeight, QHash<const void*, HPDF_Image>* images);

  void fillRect(const Rect& r, Color color, float radius = 0);
  void strokeRect(const Rect& r, Color color, float width, float radius = 0);
  void hline(float x1, float x2, float y, Color color, float width);
  void vline(float x, float y1, float y2, Color color, float width);
  // Several rectangles of one colour, filled in one path.
  void fillRects(const std::vector<Rect>& rects, Color color);
  struct HLine {
    float x1, x2, y;
  };
  // Several horizontal lines of one colour and width, stroked in one path.
  void hlines(const std::vector<HLine>& lines, Color color, float width);
  // Rectangles given in a unit box, scaled into `area`, filled in one path.
  void fillUnitRects(const std::vector<Rect>& unitRects, const Rect& area, Color color);

  // One run of encoded text with its baseline at `baseline`.
  void text(float x, float baseline, const QByteArray& encoded, const TextStyle& style);

  void pushClip(const Rect& r);
  void popClip();
  // Ends the page's drawing (closes an open text object).
  void finish() {
    endText();
    flush();
  }

  // Draws the image into `dst` (already scaled), clipped to `clip`.
  void image(const detail::DecodedImage& image, const Rect& dst, const Rect& clip);

 private:
  float py(float y) const { return pageHeight_ - y; }
  void setFill(Color c);
  void setStroke(Color c);
  void setLineWidth(float w);
  void roundedPath(const Rect& r, float radius);
  void line(float x1, float y1, float x2, float y2, Color color, float width);
  HPDF_Font font(Face face);
  void forgetState();
  void endText();
  // The raw content: numbers in hundredths of a point, written as such.
  void flush();
  void number(qint64 hundredths);
  void textString(const QByteArray& encoded);

  HPDF_Doc doc_;
  QHash<const void*, HPDF_Image>* images_;
  HPDF_Page page_;
  float pageHeight_;
  std::optional<Color> fill_, stroke_;
  float lineWidth_ = -1, fontSize_ = -1, charSpace_ = 0;
  int fontFace_ = -1;
  bool inText_ = false;  // consecutive text runs share one text object
  qint64 lineX_ = 0, lineY_ = 0;  // the text line's start, in hundredths, since BT
  QByteArray raw_;                // content not yet handed to the page's stream
  HPDF_Font fonts_[4] = {};
};

}  // namespace zpdf
