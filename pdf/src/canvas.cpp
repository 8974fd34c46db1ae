#include "canvas.h"

#include "image_data.h"
#include "metrics.h"

#include <algorithm>
#include <cmath>

namespace zpdf {

namespace {
// Coordinates are written to a hundredth of a point: shorter numbers, a
// smaller page, no visible difference.
float r2(float v) { return std::round(v * 100.0f) / 100.0f; }
}  // namespace

Canvas::Canvas(HPDF_Doc doc, HPDF_Page page, float pageHeight, QHash<const void*, HPDF_Image>* images)
    : doc_(doc), images_(images), page_(page), pageHeight_(pageHeight) {}

void Canvas::forgetState() {
  fill_.reset();
  stroke_.reset();
  lineWidth_ = -1;
  fontSize_ = -1;
  fontFace_ = -1;
  charSpace_ = 0;
}

void Canvas::setFill(Color c) {
  if (fill_ && *fill_ == c) return;
  HPDF_Page_SetRGBFill(page_, c.r, c.g, c.b);
  fill_ = c;
}

void Canvas::setStroke(Color c) {
  if (stroke_ && *stroke_ == c) return;
  HPDF_Page_SetRGBStroke(page_, c.r, c.g, c.b);
  stroke_ = c;
}

void Canvas::setLineWidth(float w) {
  if (w == lineWidth_) return;
  HPDF_Page_SetLineWidth(page_, w);
  lineWidth_ = w;
}

HPDF_Font Canvas::font(Face face) {
  HPDF_Font& f = fonts_[static_cast<int>(face)];
  if (!f) f = HPDF_GetFont(doc_, detail::faceName(face), "WinAnsiEncoding");
  return f;
}

void Canvas::endText() {
  if (!inText_) return;
  HPDF_Page_EndText(page_);
  inText_ = false;
}

void Canvas::fillRects(const std::vector<Rect>& rects, Color color) {
  if (rects.empty()) return;
  endText();
  setFill(color);
  for (const Rect& r : rects) HPDF_Page_Rectangle(page_, r2(r.x), r2(py(r.y + r.h)), r2(r.w), r2(r.h));
  HPDF_Page_Fill(page_);
}

void Canvas::hlines(const std::vector<HLine>& lines, Color color, float width) {
  if (lines.empty() || width <= 0) return;
  endText();
  setStroke(color);
  setLineWidth(width);
  for (const HLine& l : lines) {
    HPDF_Page_MoveTo(page_, r2(l.x1), r2(py(l.y)));
    HPDF_Page_LineTo(page_, r2(l.x2), r2(py(l.y)));
  }
  HPDF_Page_Stroke(page_);
}

void Canvas::roundedPath(const Rect& r, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  const float x0 = r.x, x1 = r.x + r.w;
  const float y0 = py(r.y), y1 = py(r.y + r.h);  // y0 top, y1 bottom (PDF)
  if (radius <= 0.01f) {
    HPDF_Page_Rectangle(page_, x0, y1, r.w, r.h);
    return;
  }
  const float k = radius * 0.5523f;
  HPDF_Page_MoveTo(page_, x0 + radius, y0);
  HPDF_Page_LineTo(page_, x1 - radius, y0);
  HPDF_Page_CurveTo(page_, x1 - radius + k, y0, x1, y0 - radius + k, x1, y0 - radius);
  HPDF_Page_LineTo(page_, x1, y1 + radius);
  HPDF_Page_CurveTo(page_, x1, y1 + radius - k, x1 - radius + k, y1, x1 - radius, y1);
  HPDF_Page_LineTo(page_, x0 + radius, y1);
  HPDF_Page_CurveTo(page_, x0 + radius - k, y1, x0, y1 + radius - k, x0, y1 + radius);
  HPDF_Page_LineTo(page_, x0, y0 - radius);
  HPDF_Page_CurveTo(page_, x0, y0 - radius + k, x0 + radius - k, y0, x0 + radius, y0);
  HPDF_Page_ClosePath(page_);
}

void Canvas::fillRect(const Rect& r, Color color, float radius) {
  if (r.w <= 0 || r.h <= 0) return;
  endText();
  setFill(color);
  roundedPath(r, radius);
  HPDF_Page_Fill(page_);
}

void Canvas::strokeRect(const Rect& r, Color color, float width, float radius) {
  if (r.w <= 0 || r.h <= 0 || width <= 0) return;
  endText();
  setStroke(color);
  setLineWidth(width);
  // The line is centred on the edge; keep it inside the box.
  const float h = width / 2;
  roundedPath({r.x + h, r.y + h, r.w - width, r.h - width}, std::max(0.0f, radius - h));
  HPDF_Page_Stroke(page_);
}

void Canvas::hline(float x1, float x2, float y, Color color, float width) {
  if (x2 > x1) line(x1, y, x2, y, color, width);
}

void Canvas::vline(float x, float y1, float y2, Color color, float width) {
  if (y2 > y1) line(x, y1, x, y2, color, width);
}

void Canvas::line(float x1, float y1, float x2, float y2, Color color, float width) {
  if (width <= 0) return;
  endText();
  setStroke(color);
  setLineWidth(width);
  HPDF_Page_MoveTo(page_, r2(x1), r2(py(y1)));
  HPDF_Page_LineTo(page_, r2(x2), r2(py(y2)));
  HPDF_Page_Stroke(page_);
}

void Canvas::fillUnitRects(const std::vector<Rect>& unitRects, const Rect& area, Color color) {
  if (unitRects.empty() || area.w <= 0 || area.h <= 0) return;
  endText();
  setFill(color);
  for (const Rect& u : unitRects) {
    HPDF_Page_Rectangle(page_, area.x + u.x * area.w, py(area.y + (u.y + u.h) * area.h), u.w * area.w, u.h * area.h);
  }
  HPDF_Page_Fill(page_);
}

void Canvas::text(float x, float baseline, const QByteArray& encoded, const TextStyle& style) {
  if (encoded.isEmpty()) return;
  const int face = static_cast<int>(style.face);
  if (face != fontFace_ || style.size != fontSize_) {
    HPDF_Page_SetFontAndSize(page_, font(style.face), style.size);
    fontFace_ = face;
    fontSize_ = style.size;
  }
  if (style.letterSpacing != charSpace_) {
    HPDF_Page_SetCharSpace(page_, style.letterSpacing);
    charSpace_ = style.letterSpacing;
  }
  setFill(style.color);
  if (!inText_) {
    HPDF_Page_BeginText(page_);
    inText_ = true;
  }
  HPDF_Page_TextOut(page_, r2(x), r2(py(baseline)), encoded.constData());
}

void Canvas::pushClip(const Rect& r) {
  endText();
  HPDF_Page_GSave(page_);
  HPDF_Page_Rectangle(page_, r.x, py(r.y + r.h), std::max(0.0f, r.w), std::max(0.0f, r.h));
  HPDF_Page_Clip(page_);
  HPDF_Page_EndPath(page_);
}

void Canvas::popClip() {
  endText();
  HPDF_Page_GRestore(page_);
  forgetState();
}

void Canvas::image(const detail::DecodedImage& img, const Rect& dst, const Rect& clip) {
  auto it = images_->find(&img);
  if (it == images_->end()) it = images_->insert(&img, img.load(doc_));
  HPDF_Image handle = it.value();
  if (!handle) return;
  pushClip(clip);
  HPDF_Page_DrawImage(page_, handle, dst.x, py(dst.y + dst.h), dst.w, dst.h);
  popClip();
}

}  // namespace zpdf
