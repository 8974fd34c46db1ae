// Drawing on one libharu page, in the layer's top-down coordinates. Keeps the
// font, colour and spacing in force so that repeated settings are not written
// again. Images are loaded into the document once each. Every operator is
// written into the page's content here, as libharu's own operators write it
// (its writers clear a scratch buffer byte by byte per call); libharu only
// names the faces and pictures among the page's resources, and is handed the
// whole content when the page is finished.
#pragma once

#include "zpdf/zpdf.h"

#include <hpdf.h>

#include <string>
#include <vector>

namespace zpdf {

namespace detail {
struct DecodedImage;
struct DocumentStore;
}

class Canvas {
 public:
  // `store` holds what the document's pages share (its loaded images).
  Canvas(detail::DocumentStore& store, HPDF_Page page, float pageHeight);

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
  // Rectangles on a grid of `columns` x `rows` units (y downwards), the grid
  // scaled into `area`, filled in one path: the numbers stay in the grid's
  // units, short and alike, under one transformation.
  void fillGrid(const std::vector<Rect>& cells, float columns, float rows, const Rect& area, Color color);

  // One run of encoded text with its baseline at `baseline`.
  void text(float x, float baseline, const QByteArray& encoded, const TextStyle& style);

  void pushClip(const Rect& r);
  void popClip();
  // Ends the page's drawing (closes an open text object) and gives the page
  // its content.
  void finish();

  // Draws the image into `dst` (already scaled), clipped to `clip`.
  void image(const detail::DecodedImage& image, const Rect& dst, const Rect& clip);

 private:
  float py(float y) const { return pageHeight_ - y; }
  void setFill(Color c);
  void setStroke(Color c);
  // Writes `op` with the colour unless it is `current` already; a colour out
  // of range goes to libharu's own setter, which reports it.
  void setColour(Color c, std::optional<Color>& current, const char* op,
                 HPDF_STATUS (*reportOutOfRange)(HPDF_Page, HPDF_REAL, HPDF_REAL, HPDF_REAL));
  void setLineWidth(float w);
  void roundedPath(const Rect& r, float radius);
  void line(float x1, float y1, float x2, float y2, Color color, float width);
  HPDF_Font font(Face face);
  void forgetState();
  void endText();
  bool saveState();  // false when the graphics states are at their limit
  void restoreState();
  // Numbers in whole hundredths of a point, written as such.
  void number(qint64 hundredths);
  // Numbers as libharu's operators write them, each followed by a blank.
  void real(float v);
  void rectangle(float x, float y, float w, float h);  // "x y w h re"
  void textString(const QByteArray& encoded);

  detail::DocumentStore& store_;
  HPDF_Doc doc_;
  HPDF_Page page_;
  float pageHeight_;
  std::optional<Color> fill_, stroke_;
  float lineWidth_ = -1, fontSize_ = -1, charSpace_ = 0;
  int fontFace_ = -1;
  bool inText_ = false;  // consecutive text runs share one text object
  qint64 lineX_ = 0, lineY_ = 0;  // the text line's start, in hundredths, since BT
  int depth_ = 1;                 // graphics states in force, as libharu counts them
  std::string raw_;               // the page's content
  HPDF_Font fonts_[4] = {};
};

}  // namespace zpdf
