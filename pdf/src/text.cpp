// Text: styled spans broken into lines by the faces' metrics.
#include "canvas.h"
#include "elements.h"
#include "metrics.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zpdf {
namespace detail {
namespace {

struct Run {
  int span;
  QByteArray bytes;
  float x;
};

struct Line {
  std::vector<Run> runs;
  float width = 0;    // visible width
  float height = 0;
  float ascent = 0;   // baseline below the line's top
};

struct Lines {
  float width = -1;  // the width they were broken at
  std::vector<Line> lines;
  float height = 0;
};

struct EncodedSpan {
  QByteArray bytes;
  TextStyle style;
};

class TextElement final : public Element {
 public:
  TextElement(std::vector<EncodedSpan> spans, Align align, int maxLines = 0)
      : spans_(std::move(spans)), align_(align), maxLines_(std::max(0, maxLines)) {}
  // A part of a broken text: the given lines, at the width they were made for.
  TextElement(const TextElement& whole, std::shared_ptr<Lines> part)
      : spans_(whole.spans_), align_(whole.align_), cache_(std::move(part)), frozen_(true) {}

  float measure(float width) const override { return layout(width).height; }

  float naturalWidth() const override {
    if (natural_ < 0) {
      const Lines& l = layout(1e9f);
      float w = 0;
      for (const Line& line : l.lines) w = std::max(w, line.width);
      natural_ = std::ceil(w * 100) / 100;
      if (!frozen_) cache_.reset();
    }
    return natural_;
  }

  void paint(Canvas& canvas, const Rect& area) const override {
    const Lines& l = layout(area.w);
    float y = area.y;
    for (const Line& line : l.lines) {
      float x = area.x;
      if (align_ == Align::Center) x += (area.w - line.width) / 2;
      if (align_ == Align::Right) x += area.w - line.width;
      for (const Run& run : line.runs) canvas.text(x + run.x, y + line.ascent, run.bytes, spans_[run.span].style);
      y += line.height;
    }
  }

  Split split(float width, float room, bool force) const override {
    const Lines& l = layout(width);
    size_t fit = 0;
    float h = 0;
    while (fit < l.lines.size() && h + l.lines[fit].height <= room + 0.01f) h += l.lines[fit++].height;
    if (fit == l.lines.size()) return {std::make_shared<TextElement>(*this, cache_), nullptr};
    if (fit == 0) {
      if (!force) return {};
      // A first line taller than the room is drawn cut.
      auto first = part(l, 0, 1);
      auto rest = l.lines.size() > 1 ? std::static_pointer_cast<const Element>(part(l, 1, l.lines.size())) : nullptr;
      return {std::make_shared<Clipped>(first, room), rest};
    }
    return {part(l, 0, fit), part(l, fit, l.lines.size())};
  }

 private:
  std::shared_ptr<TextElement> part(const Lines& l, size_t from, size_t to) const {
    auto p = std::make_shared<Lines>();
    p->width = l.width;
    p->lines.assign(l.lines.begin() + static_cast<std::ptrdiff_t>(from), l.lines.begin() + static_cast<std::ptrdiff_t>(to));
    for (const Line& line : p->lines) p->height += line.height;
    return std::make_shared<TextElement>(*this, std::move(p));
  }

  const Lines& layout(float width) const {
    if (cache_ && (frozen_ || std::fabs(cache_->width - width) < 0.001f)) return *cache_;
    cache_ = std::make_shared<Lines>(breakLines(width));
    return *cache_;
  }

  Lines breakLines(float maxWidth) const;
  Lines wrapped(float maxWidth) const;

  std::vector<EncodedSpan> spans_;
  Align align_;
  int maxLines_ = 0;  // 0: as many as it takes
  mutable std::shared_ptr<Lines> cache_;
  mutable float natural_ = -1;
  bool frozen_ = false;
};

// A word in the making: pieces of one or more spans without a space between.
struct Piece {
  int span;
  const char* data;
  qsizetype size;
  float width;  // advance
};

class LineBreaker {
 public:
  LineBreaker(const std::vector<EncodedSpan>& spans, float maxWidth) : spans_(spans), max_(maxWidth) {}

  Lines run() {
    for (int s = 0; s < static_cast<int>(spans_.size()); ++s) {
      const QByteArray& b = spans_[s].bytes;
      const char* d = b.constData();
      qsizetype start = 0;
      for (qsizetype i = 0; i <= b.size(); ++i) {
        const bool end = i == b.size();
        const char c = end ? 0 : d[i];
        if (end || c == ' ' || c == '\n') {
          if (i > start) word_.push_back({s, d + start, i - start, advance(d + start, i - start, spans_[s].style)});
          if (!end) {
            flushWord();
            if (c == ' ') {
              ++pendingSpaces_;  // blanks in a row keep their widths
              spaceSpan_ = s;
            } else {
              breakLine(true);
            }
          }
          start = i + 1;
        }
      }
    }
    flushWord();
    breakLine(true);
    Lines out;
    out.width = max_;
    out.lines = std::move(lines_);
    for (const Line& l : out.lines) out.height += l.height;
    return out;
  }

 private:
  const TextStyle& style(int span) const { return spans_[span].style; }

  float spaceAdvance() const { return advance(" ", 1, style(spaceSpan_)); }

  static float wordWidth(const std::vector<Piece>& w) {
    float sum = 0;
    for (const Piece& p : w) sum += p.width;
    return sum;
  }

  // The visible end of the line: the last character's spacing is not ink.
  float visible(float x, int lastSpan) const { return x - style(lastSpan).letterSpacing; }

  void flushWord() {
    if (word_.empty()) return;
    float w = wordWidth(word_);
    const bool spaced = pendingSpaces_ > 0 && !line_.runs.empty();
    const float gap = spaced ? spaceAdvance() * static_cast<float>(pendingSpaces_) : 0;
    if (!line_.runs.empty() && visible(x_ + gap + w, word_.back().span) > max_ + 0.01f) {
      breakLine(false);
    }
    // A word wider than the whole line is broken between characters.
    while (line_.runs.empty() && visible(w, word_.back().span) > max_ + 0.01f && totalChars(word_) > 1) {
      std::vector<Piece> head = takeFitting();
      place(head, 0, false);
      breakLine(false);
      w = wordWidth(word_);
    }
    place(word_, line_.runs.empty() ? 0 : gap, spaced && !line_.runs.empty());
    word_.clear();
    pendingSpaces_ = 0;
  }

  static qsizetype totalChars(const std::vector<Piece>& w) {
    qsizetype n = 0;
    for (const Piece& p : w) n += p.size;
    return n;
  }

  // Takes from the current word the longest start that fits one line (at
  // least one character).
  std::vector<Piece> takeFitting() {
    std::vector<Piece> head, rest;
    float x = 0;
    bool full = false;
    qsizetype taken = 0;
    for (const Piece& p : word_) {
      if (full) {
        rest.push_back(p);
        continue;
      }
      const TextStyle& st = style(p.span);
      qsizetype n = 0;
      float w = 0;
      while (n < p.size) {
        const float cw = advance(p.data + n, 1, st);
        if (taken > 0 && x + w + cw - st.letterSpacing > max_ + 0.01f) {
          full = true;
          break;
        }
        w += cw;
        ++n;
        ++taken;
      }
      if (n > 0) head.push_back({p.span, p.data, n, w});
      if (n < p.size) rest.push_back({p.span, p.data + n, p.size - n, p.width - w});
      x += w;
    }
    word_ = std::move(rest);
    return head;
  }

  void place(const std::vector<Piece>& word, float gap, bool withSpace) {
    bool first = true;
    for (const Piece& p : word) {
      if (first && withSpace && !line_.runs.empty() && line_.runs.back().span == p.span && spaceSpan_ == p.span) {
        Run& r = line_.runs.back();
        r.bytes.append(QByteArray(pendingSpaces_, ' '));
        r.bytes.append(p.data, p.size);
      } else if (!first && !line_.runs.empty() && line_.runs.back().span == p.span) {
        line_.runs.back().bytes.append(p.data, p.size);
      } else {
        line_.runs.push_back({p.span, QByteArray(p.data, p.size), x_ + (first ? gap : 0)});
      }
      x_ += (first ? gap : 0) + p.width;
      lastSpan_ = p.span;
      grow(p.span);
      first = false;
    }
  }

  void grow(int span) {
    const TextStyle& st = style(span);
    const FaceMetrics& m = metrics(st.face);
    lineHeight_ = std::max(lineHeight_, st.size * st.lineHeight);
    ascent_ = std::max(ascent_, st.size * m.ascent / 1000.0f);
    descent_ = std::max(descent_, st.size * m.descent / 1000.0f);
  }

  void breakLine(bool hard) {
    if (line_.runs.empty()) {
      if (!hard) return;
      // An empty line (two breaks in a row, or an empty text) keeps its height.
      grow(lineSpan());
    }
    line_.width = line_.runs.empty() ? 0 : visible(x_, lastSpan_);
    line_.height = lineHeight_;
    line_.ascent = (lineHeight_ - (ascent_ + descent_)) / 2 + ascent_;
    lines_.push_back(std::move(line_));
    line_ = {};
    x_ = 0;
    lineHeight_ = ascent_ = descent_ = 0;
    pendingSpaces_ = 0;
  }

  int lineSpan() const { return spans_.empty() ? -1 : std::min<int>(lastSpan_, static_cast<int>(spans_.size()) - 1); }

  const std::vector<EncodedSpan>& spans_;
  float max_;
  std::vector<Line> lines_;
  Line line_;
  float x_ = 0, lineHeight_ = 0, ascent_ = 0, descent_ = 0;
  std::vector<Piece> word_;
  int pendingSpaces_ = 0;
  int spaceSpan_ = 0;
  int lastSpan_ = 0;
};

// A text of one style, without a line break, that fits the width: the line
// the breaker would make (blanks at either end dropped, those inside kept),
// without taking it apart word by word. None for any other text.
std::optional<Lines> oneLine(const std::vector<EncodedSpan>& spans, float maxWidth) {
  if (spans.size() != 1) return std::nullopt;
  const EncodedSpan& span = spans.front();
  const TextStyle& st = span.style;
  const QByteArray& b = span.bytes;
  if (st.letterSpacing < 0 || b.contains('\n')) return std::nullopt;
  qsizetype from = 0, to = b.size();
  while (from < to && b[from] == ' ') ++from;
  while (to > from && b[to - 1] == ' ') --to;
  if (from == to) return std::nullopt;
  const float width = advance(b.constData() + from, to - from, st) - st.letterSpacing;
  if (width > maxWidth + 0.01f) return std::nullopt;
  const FaceMetrics& m = metrics(st.face);
  const float height = st.size * st.lineHeight;
  const float ascent = st.size * m.ascent / 1000.0f, descent = st.size * m.descent / 1000.0f;
  Line line;
  line.runs.push_back({0, from == 0 && to == b.size() ? b : b.mid(from, to - from), 0});
  line.width = width;
  line.height = height;
  line.ascent = (height - (ascent + descent)) / 2 + ascent;
  Lines out;
  out.width = maxWidth;
  out.lines.push_back(std::move(line));
  out.height = height;
  return out;
}

Lines TextElement::wrapped(float maxWidth) const {
  if (spans_.empty()) return {maxWidth, {}, 0};
  if (std::optional<Lines> fast = oneLine(spans_, maxWidth)) return std::move(*fast);
  return LineBreaker(spans_, maxWidth).run();
}

// The visible width of a line: where its last run ends, less the spacing
// after its last character.
float lineWidth(const Line& line, const std::vector<EncodedSpan>& spans) {
  if (line.runs.empty()) return 0;
  const Run& last = line.runs.back();
  const TextStyle& st = spans[size_t(last.span)].style;
  return last.x + advance(last.bytes.constData(), last.bytes.size(), st) - st.letterSpacing;
}

Lines TextElement::breakLines(float maxWidth) const {
  Lines out = wrapped(maxWidth);
  if (maxLines_ == 0 || out.lines.size() <= size_t(maxLines_)) return out;
  // Cut after the last line allowed, which ends in "..." within the width:
  // characters give way from its end (and the blanks before the dots).
  out.lines.resize(size_t(maxLines_));
  Line& line = out.lines.back();
  const auto dotsWidth = [&] {
    return line.runs.empty() ? 0 : advance("...", 3, spans_[size_t(line.runs.back().span)].style);
  };
  while (!line.runs.empty()) {
    QByteArray& bytes = line.runs.back().bytes;
    while (bytes.endsWith(' ')) bytes.chop(1);
    if (!bytes.isEmpty() && lineWidth(line, spans_) + dotsWidth() <= maxWidth + 0.01f) break;
    if (bytes.isEmpty()) {
      line.runs.pop_back();
    } else {
      bytes.chop(1);
    }
  }
  if (line.runs.empty()) line.runs.push_back({0, QByteArray(), 0});
  line.runs.back().bytes.append("...");
  line.width = lineWidth(line, spans_);
  out.height = 0;
  for (const Line& l : out.lines) out.height += l.height;
  return out;
}

}  // namespace
}  // namespace detail

namespace {
TextStyle usable(TextStyle st) {
  st.size = std::max(0.5f, st.size);
  st.lineHeight = std::max(0.1f, st.lineHeight);
  return st;
}
}  // namespace

Node richText(std::vector<Span> spans, Align align) {
  std::vector<detail::EncodedSpan> encoded;
  encoded.reserve(spans.size());
  for (Span& s : spans) encoded.push_back({toWinAnsi(s.text), usable(s.style)});
  return std::make_shared<detail::TextElement>(std::move(encoded), align);
}

Node text(const QString& value, const TextStyle& style, Align align, int maxLines) {
  // One span, without the list of spans a rich text is given.
  std::vector<detail::EncodedSpan> encoded;
  encoded.push_back({toWinAnsi(value), usable(style)});
  return std::make_shared<detail::TextElement>(std::move(encoded), align, maxLines);
}

}  // namespace zpdf
