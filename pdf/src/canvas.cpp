/*
 * Turns drawing calls in top-down points into PDF content operators, collected in raw_ until
 * finish() hands the page its whole content. Shape, clip and image methods first close an open
 * text object; text() leaves it open so that following runs share it. The setters compare each
 * value with the one last written and skip repeats, so the remembered values must follow what the
 * page's graphics state holds. As Q brings back earlier settings, popClip() drops the remembered
 * colours, line width and font. Values libharu refuses go to its error state, which makes
 * Document::toPdf throw at the end.
 */
#include "canvas.h"

#include "haru.h"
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

// Builds the digits backwards from the end of the buffer: -1234 becomes "-12.34", 1250 becomes
// "12.5" (a trailing zero is dropped) and 5 becomes "0.05".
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
  // Runs at least once, so a value below one point still gets its leading zero and 0 is written as
  // "0".
  do {
    *--p = char('0' + u % 10);
    u /= 10;
  } while (u);
  if (negative && (cents || p[0] != '0' || p + 1 != end)) *--p = '-';
  raw_.append(p, end - p);
  raw_ += ' ';
}

void Canvas::real(float v) {
  char buf[24];
  char* end = detail::formatReal(buf, v);
  *end++ = ' ';
  raw_.append(buf, end - buf);
}

void Canvas::rectangle(float x, float y, float w, float h) {
  real(x);
  real(y);
  real(w);
  real(h);
  raw_.append("re\n");
}

void Canvas::textString(const QByteArray& encoded) {
  raw_ += '(';
  const char* data = encoded.constData();
  const qsizetype n = encoded.size();
  qsizetype plain = 0;  // the start of the run of characters written as they are
  for (qsizetype i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    const bool special = c == '(' || c == ')' || c == '\\';
    if (!special && c >= 0x20 && c <= 0x7E) continue;
    // Flushes the plain run before the escape, so ordinary text is copied in blocks rather than
    // byte by byte.
    raw_.append(data + plain, i - plain);
    plain = i + 1;
    if (special) {
      const char escaped[2] = {'\\', char(c)};
      raw_.append(escaped, 2);
    } else {
      // Octal escapes carry all three digits, so a digit that follows in the text cannot be read
      // as part of them: byte 0xE9 becomes \351.
      const char octal[4] = {'\\', char('0' + (c >> 6)), char('0' + ((c >> 3) & 7)), char('0' + (c & 7))};
      raw_.append(octal, 4);
    }
  }
  raw_.append(data + plain, n - plain);
  raw_.append(") Tj\n");
}

Canvas::Canvas(detail::DocumentStore& store, HPDF_Page page, float pageHeight)
    : store_(store), doc_(store.doc), page_(page), pageHeight_(pageHeight) {
  raw_.reserve(4096);
}

// The text object has to end before the Q operators, because PDF allows no graphics state operator
// between BT and ET. The loop then closes every level still open, down to the page's own level 1.
void Canvas::finish() {
  endText();
  while (depth_ > 1) restoreState();
  detail::setPageContent(store_, page_, raw_);
  raw_.clear();
}

void Canvas::forgetState() {
  fill_.reset();
  stroke_.reset();
  lineWidth_ = -1;
  fontSize_ = -1;
  fontFace_ = -1;
  charSpace_ = 0;
}

namespace {
bool unit(float v) { return v >= 0 && v <= 1; }
}  // namespace

void Canvas::setFill(Color c) { setColour(c, fill_, "rg\n", HPDF_Page_SetRGBFill); }

void Canvas::setStroke(Color c) { setColour(c, stroke_, "RG\n", HPDF_Page_SetRGBStroke); }

void Canvas::setColour(Color c, std::optional<Color>& current, const char* op,
                       HPDF_STATUS (*reportOutOfRange)(HPDF_Page, HPDF_REAL, HPDF_REAL, HPDF_REAL)) {
  if (current && *current == c) return;
  if (!unit(c.r) || !unit(c.g) || !unit(c.b)) {
    // `current` stays as it was, since no operator was written.
    reportOutOfRange(page_, c.r, c.g, c.b);  // libharu reports the colour out of range
    return;
  }
  real(c.r);
  real(c.g);
  real(c.b);
  raw_.append(op);
  current = c;
}

void Canvas::setLineWidth(float w) {
  if (w == lineWidth_) return;
  real(w);
  raw_.append("w\n");
  lineWidth_ = w;
}

HPDF_Font Canvas::font(Face face) {
  HPDF_Font& f = fonts_[static_cast<int>(face)];
  // Looked up on a face's first use on this page; a null result is not kept, so the next call asks
  // again.
  if (!f) f = HPDF_GetFont(doc_, detail::faceName(face), "WinAnsiEncoding");
  return f;
}

// Needed before path, clip and transformation operators, which PDF does not allow inside a text
// object. The font outlives ET, so it stays remembered.
void Canvas::endText() {
  if (!inText_) return;
  raw_.append("ET\n");
  inText_ = false;
}

bool Canvas::saveState() {
  if (depth_ >= HPDF_LIMIT_MAX_GSTATE) {
    // Recording the error here makes the whole document fail in toPdf, rather than come out with a
    // level missing.
    HPDF_RaiseError(&doc_->error, HPDF_EXCEED_GSTATE_LIMIT, 0);
    return false;
  }
  ++depth_;
  raw_.append("q\n");
  return true;
}

void Canvas::restoreState() {
  if (depth_ <= 1) return;
  --depth_;
  raw_.append("Q\n");
}

void Canvas::fillRects(const std::vector<Rect>& rects, Color color) {
  if (rects.empty()) return;
  endText();
  setFill(color);
  // The first as libharu wrote it, the rest in whole hundredths.
  const Rect& first = rects.front();
  rectangle(r2(first.x), r2(py(first.y + first.h)), r2(first.w), r2(first.h));
  for (size_t i = 1; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    number(hundredths(r.x));
    // "re" starts from the lower-left corner, so the bottom edge is the one flipped: top 100 and
    // height 20 on a page 800 high give 680.
    number(hundredths(py(r.y + r.h)));
    number(hundredths(r.w));
    number(hundredths(r.h));
    raw_.append("re\n");
  }
  raw_.append("f\n");
}

void Canvas::hlines(const std::vector<HLine>& lines, Color color, float width) {
  if (lines.empty() || width <= 0) return;
  endText();
  setStroke(color);
  setLineWidth(width);
  // The first as libharu wrote it, the rest in whole hundredths.
  real(r2(lines.front().x1));
  real(r2(py(lines.front().y)));
  raw_.append("m\n");
  real(r2(lines.front().x2));
  real(r2(py(lines.front().y)));
  raw_.append("l\n");
  for (size_t i = 1; i < lines.size(); ++i) {
    // Rounded once and used for both ends, which keeps the line exactly horizontal.
    const qint64 y = hundredths(py(lines[i].y));
    number(hundredths(lines[i].x1));
    number(y);
    raw_.append("m ");
    number(hundredths(lines[i].x2));
    number(y);
    raw_.append("l\n");
  }
  raw_.append("S\n");
}

void Canvas::roundedPath(const Rect& r, float radius) {
  // Two corners can at most meet in the middle of the shorter side: a 40 x 10 box asked for radius
  // 8 gets 5.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  const float x0 = r.x, x1 = r.x + r.w;
  const float y0 = py(r.y), y1 = py(r.y + r.h);  // y0 top, y1 bottom (PDF)
  if (radius <= 0.01f) {
    rectangle(x0, y1, r.w, r.h);
    return;
  }
  // 0.5523 is about 4/3 * (sqrt(2) - 1), the control point distance at which a cubic curve comes
  // close to a quarter circle.
  const float k = radius * 0.5523f;
  const auto point = [&](float x, float y, const char* op) {
    real(x);
    real(y);
    raw_.append(op);
  };
  const auto curve = [&](float ax, float ay, float bx, float by, float cx, float cy) {
    real(ax);
    real(ay);
    real(bx);
    real(by);
    real(cx);
    real(cy);
    raw_.append("c\n");
  };
  // Runs clockwise from the top left corner, each curve starting where the edge before it ended.
  // PDF y grows upwards, so moving down from y0 subtracts.
  point(x0 + radius, y0, "m\n");
  point(x1 - radius, y0, "l\n");
  curve(x1 - radius + k, y0, x1, y0 - radius + k, x1, y0 - radius);
  point(x1, y1 + radius, "l\n");
  curve(x1, y1 + radius - k, x1 - radius + k, y1, x1 - radius, y1);
  point(x0 + radius, y1, "l\n");
  curve(x0 + radius - k, y1, x0, y1 + radius - k, x0, y1 + radius);
  point(x0, y0 - radius, "l\n");
  curve(x0, y0 - radius + k, x0 + radius - k, y0, x0 + radius, y0);
  raw_.append("h\n");
}

void Canvas::fillRect(const Rect& r, Color color, float radius) {
  if (r.w <= 0 || r.h <= 0) return;
  endText();
  setFill(color);
  roundedPath(r, radius);
  raw_.append("f\n");
}

void Canvas::strokeRect(const Rect& r, Color color, float width, float radius) {
  if (r.w <= 0 || r.h <= 0 || width <= 0) return;
  endText();
  setStroke(color);
  setLineWidth(width);
  // The line is centred on the edge; keep it inside the box.
  const float h = width / 2;
  roundedPath({r.x + h, r.y + h, r.w - width, r.h - width}, std::max(0.0f, radius - h));
  raw_.append("S\n");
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
  real(r2(x1));
  real(r2(py(y1)));
  raw_.append("m\n");
  real(r2(x2));
  real(r2(py(y2)));
  raw_.append("l\nS\n");
}

void Canvas::fillGrid(const std::vector<Rect>& cells, float columns, float rows, const Rect& area, Color color) {
  if (cells.empty() || columns <= 0 || rows <= 0 || area.w <= 0 || area.h <= 0) return;
  endText();
  setFill(color);
  // The colour is set before q on purpose: it then still holds after the closing Q, and fill_
  // stays true without being forgotten.
  if (!saveState()) return;
  real(area.w / columns);
  raw_.append("0 0 ");
  // The negative scale turns the grid's downward y into PDF's upward one, with the origin at the
  // area's top left. For 50 columns in an area 100 wide the x scale is 2, so a cell at x 3 starts
  // 6 points in.
  real(-area.h / rows);
  real(area.x);
  real(py(area.y));
  raw_.append("cm\n");
  for (const Rect& c : cells) rectangle(c.x, c.y, c.w, c.h);
  raw_.append("f\n");
  restoreState();
}

// Font, spacing and colour operators are allowed inside and outside a text object, so a change of
// style does not end the one that is open.
void Canvas::text(float x, float baseline, const QByteArray& encoded, const TextStyle& style) {
  if (encoded.isEmpty()) return;
  const int face = static_cast<int>(style.face);
  if (face != fontFace_ || style.size != fontSize_) {
    // libharu names the face among the page's resources (adding it there on
    // its first use); the operator itself is written here.
    const char* name = HPDF_Page_GetLocalFontName(page_, font(style.face));
    if (!name) {
      HPDF_Page_SetFontAndSize(page_, font(style.face), style.size);  // reports the missing face
      return;
    }
    raw_ += '/';
    raw_.append(name);
    raw_ += ' ';
    number(hundredths(style.size));
    raw_.append("Tf\n");
    fontFace_ = face;
    fontSize_ = style.size;
  }
  if (style.letterSpacing != charSpace_) {
    if (style.letterSpacing < HPDF_MIN_CHARSPACE || style.letterSpacing > HPDF_MAX_CHARSPACE) {
      HPDF_Page_SetCharSpace(page_, style.letterSpacing);  // reports the spacing out of range
      return;
    }
    real(style.letterSpacing);
    raw_.append("Tc\n");
    charSpace_ = style.letterSpacing;
  }
  setFill(style.color);
  if (!inText_) {
    raw_.append("BT\n");
    inText_ = true;
    // BT puts the line start back at the page origin, so the first Td after it is in effect an
    // absolute position.
    lineX_ = lineY_ = 0;
  }
  // Td moves from the start of the line before, in whole hundredths: no drift.
  const qint64 tx = hundredths(x), ty = hundredths(py(baseline));
  // A run at the same x with its baseline 12 points further down is written as "0 -12 Td".
  number(tx - lineX_);
  number(ty - lineY_);
  raw_.append("Td\n");
  textString(encoded);
  lineX_ = tx;
  lineY_ = ty;
}

// Must be paired with popClip(). Clips nest by intersection, so an inner one can only narrow the
// outer; a negative width or height counts as 0.
void Canvas::pushClip(const Rect& r) {
  endText();
  saveState();
  rectangle(r.x, py(r.y + r.h), std::max(0.0f, r.w), std::max(0.0f, r.h));
  // W takes the path as the clip and n ends it without painting.
  raw_.append("W\nn\n");
}

void Canvas::popClip() {
  endText();
  restoreState();
  forgetState();
}

void Canvas::image(const detail::DecodedImage& img, const Rect& dst, const Rect& clip) {
  auto it = store_.images.find(&img);
  // Keyed by the picture's address, so a DecodedImage must stay in place while the store is in
  // use. A null handle is stored too, so a picture that failed to load is not tried again for each
  // use.
  if (it == store_.images.end()) it = store_.images.insert(&img, img.load(store_));
  HPDF_Image handle = it.value();
  if (!handle) return;
  const char* name = HPDF_Page_GetXObjectName(page_, handle);
  if (!name) return;
  pushClip(clip);
  saveState();
  // PDF draws an image into a unit square; this matrix stretches it to dst's size and moves its
  // lower-left corner to dst's bottom edge.
  real(dst.w);
  real(0);
  real(0);
  real(dst.h);
  real(dst.x);
  real(py(dst.y + dst.h));
  raw_.append("cm\n/");
  raw_.append(name);
  raw_.append(" Do\n");
  restoreState();
  popClip();
}

}  // namespace zpdf
