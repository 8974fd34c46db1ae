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
qint64 hundredths(float v) { return std::llround(double(v) * 100.0); }
}  // namespace

void Canvas::flush() {
  if (raw_.isEmpty()) return;
  auto* attr = static_cast<HPDF_PageAttr>(static_cast<HPDF_Dict>(page_)->attr);
  HPDF_Stream_Write(attr->stream, reinterpret_cast<const HPDF_BYTE*>(raw_.constData()),
                    HPDF_UINT(raw_.size()));
  raw_.clear();
}

void Canvas::number(qint64 v) {
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  const bool negative = v < 0;
  quint64 u = negative ? quint64(-v) : quint64(v);
  const int cents = int(u % 100);
  u /= 100;
  if (cents) {
    if (cents % 10) *--p = char('0' + cents % 10);
    *--p = char('0' + cents / 10);
    *--p = '.';
  }
  do {
    *--p = char('0' + u % 10);
    u /= 10;
  } while (u);
  if (negative && (cents || p[0] != '0' || p + 1 != end)) *--p = '-';
  raw_.append(p, end - p);
  raw_.append(' ');
}

void Canvas::textString(const QByteArray& encoded) {
  raw_.append('(');
  const char* data = encoded.constData();
  const qsizetype n = encoded.size();
  qsizetype plain = 0;  // the start of the run of characters written as they are
  for (qsizetype i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    const bool special = c == '(' || c == ')' || c == '\\';
    if (!special && c >= 0x20 && c <= 0x7E) continue;
    raw_.append(data + plain, i - plain);
    plain = i + 1;
    if (special) {
      const char escaped[2] = {'\\', char(c)};
      raw_.append(escaped, 2);
    } else {
      const char octal[4] = {'\\', char('0' + (c >> 6)), char('0' + ((c >> 3) & 7)), char('0' + (c & 7))};
      raw_.append(octal, 4);
    }
  }
  raw_.append(data + plain, n - plain);
  raw_.append(") Tj\n");
}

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
  flush();
  HPDF_Page_SetRGBFill(page_, c.r, c.g, c.b);
  fill_ = c;
}

void Canvas::setStroke(Color c) {
  if (stroke_ && *stroke_ == c) return;
  flush();
  HPDF_Page_SetRGBStroke(page_, c.r, c.g, c.b);
  stroke_ = c;
}

void Canvas::setLineWidth(float w) {
  if (w == lineWidth_) return;
  flush();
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
  flush();
  HPDF_Page_EndText(page_);
  inText_ = false;
}

void Canvas::fillRects(const std::vector<Rect>& rects, Color color) {
  if (rects.empty()) return;
  endText();
  setFill(color);
  flush();
  // The first through libharu, which then knows a path is open; the rest raw.
  const Rect& first = rects.front();
  HPDF_Page_Rectangle(page_, r2(first.x), r2(py(first.y + first.h)), r2(first.w), r2(first.h));
  for (size_t i = 1; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    number(hundredths(r.x));
    number(hundredths(py(r.y + r.h)));
    number(hundredths(r.w));
    number(hundredths(r.h));
    raw_.append("re\n");
  }
  flush();
  HPDF_Page_Fill(page_);
}

void Canvas::hlines(const std::vector<HLine>& lines, Color color, float width) {
  if (lines.empty() || width <= 0) return;
  endText();
  setStroke(color);
  setLineWidth(width);
  flush();
  // The first through libharu, which then knows a path is open; the rest raw.
  HPDF_Page_MoveTo(page_, r2(lines.front().x1), r2(py(lines.front().y)));
  HPDF_Page_LineTo(page_, r2(lines.front().x2), r2(py(lines.front().y)));
  for (size_t i = 1; i < lines.size(); ++i) {
    const qint64 y = hundredths(py(lines[i].y));
    number(hundredths(lines[i].x1));
    number(y);
    raw_.append("m ");
    number(hundredths(lines[i].x2));
    number(y);
    raw_.append("l\n");
  }
  flush();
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
  flush();
  if (r.w <= 0 || r.h <= 0) return;
  endText();
  setFill(color);
  roundedPath(r, radius);
  HPDF_Page_Fill(page_);
}

void Canvas::strokeRect(const Rect& r, Color color, float width, float radius) {
  flush();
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
  flush();
  if (width <= 0) return;
  endText();
  setStroke(color);
  setLineWidth(width);
  HPDF_Page_MoveTo(page_, r2(x1), r2(py(y1)));
  HPDF_Page_LineTo(page_, r2(x2), r2(py(y2)));
  HPDF_Page_Stroke(page_);
}

void Canvas::fillUnitRects(const std::vector<Rect>& unitRects, const Rect& area, Color color) {
  flush();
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
    // libharu names the face among the page's resources (adding it there on
    // its first use); the operator itself is written here.
    const char* name = HPDF_Page_GetLocalFontName(page_, font(style.face));
    if (name) {
      raw_.append('/');
      raw_.append(name);
      raw_.append(' ');
      number(hundredths(style.size));
      raw_.append("Tf\n");
    } else {
      flush();
      HPDF_Page_SetFontAndSize(page_, font(style.face), style.size);
    }
    fontFace_ = face;
    fontSize_ = style.size;
  }
  if (style.letterSpacing != charSpace_) {
    flush();
    HPDF_Page_SetCharSpace(page_, style.letterSpacing);
    charSpace_ = style.letterSpacing;
  }
  setFill(style.color);
  if (!inText_) {
    flush();
    HPDF_Page_BeginText(page_);
    inText_ = true;
    lineX_ = lineY_ = 0;
  }
  // Td moves from the start of the line before, in whole hundredths: no drift.
  const qint64 tx = hundredths(x), ty = hundredths(py(baseline));
  number(tx - lineX_);
  number(ty - lineY_);
  raw_.append("Td\n");
  textString(encoded);
  lineX_ = tx;
  lineY_ = ty;
}

void Canvas::pushClip(const Rect& r) {
  flush();
  endText();
  HPDF_Page_GSave(page_);
  HPDF_Page_Rectangle(page_, r.x, py(r.y + r.h), std::max(0.0f, r.w), std::max(0.0f, r.h));
  HPDF_Page_Clip(page_);
  HPDF_Page_EndPath(page_);
}

void Canvas::popClip() {
  flush();
  endText();
  HPDF_Page_GRestore(page_);
  forgetState();
}

void Canvas::image(const detail::DecodedImage& img, const Rect& dst, const Rect& clip) {
  flush();
  auto it = images_->find(&img);
  if (it == images_->end()) it = images_->insert(&img, img.load(doc_));
  HPDF_Image handle = it.value();
  if (!handle) return;
  pushClip(clip);
  HPDF_Page_DrawImage(page_, handle, dst.x, py(dst.y + dst.h), dst.w, dst.h);
  popClip();
}

}  // namespace zpdf
