#include "widgets/zelo_prax_logo.h"

#include <QFontMetrics>
#include <QHash>
#include <QMutex>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

#include "widgets/app_fonts.h"

namespace {

constexpr int kShadowPad = 48;  // design units around the square for the blurred shadow

// Three box blurs of an 8-bit coverage mask approximate a Gaussian whose
// sigma is about the radius; edges repeat their last value. Each pass runs
// along the rows; the pass down the columns keeps a running sum per column,
// so both read the image in order, and the mean is looked up, not divided.
void boxBlur(QImage& mask, int radius) {
  if (radius < 1) return;
  const int w = mask.width(), h = mask.height();
  if (w < 1 || h < 1) return;
  const int window = 2 * radius + 1;
  std::vector<uchar> mean(size_t(255 * window + 1));
  for (size_t sum = 0; sum < mean.size(); ++sum) mean[sum] = uchar(sum / size_t(window));
  // One row with its first and last value repeated beyond its ends.
  std::vector<int> line(size_t(w + 2 * radius + 2));
  int* const row = line.data() + radius + 1;
  std::vector<int> sums(static_cast<size_t>(w));
  std::vector<uchar> before(size_t(w) * size_t(h));
  const auto rowBefore = [&](int y) { return before.data() + size_t(std::clamp(y, 0, h - 1)) * size_t(w); };
  for (int k = 0; k < 3; ++k) {
    for (int y = 0; y < h; ++y) {
      uchar* px = mask.scanLine(y);
      for (int x = 0; x < w; ++x) row[x] = px[x];
      for (int i = 1; i <= radius + 1; ++i) {
        row[-i] = row[0];
        row[w - 1 + i] = row[w - 1];
      }
      int sum = 0;
      for (int i = -radius; i <= radius; ++i) sum += row[i];
      for (int x = 0; x < w; ++x) {
        px[x] = mean[size_t(sum)];
        sum += row[x + radius + 1] - row[x - radius];
      }
    }
    for (int y = 0; y < h; ++y) std::copy_n(mask.constScanLine(y), w, before.data() + size_t(y) * size_t(w));
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = -radius; y <= radius; ++y) {
      const uchar* in = rowBefore(y);
      for (int x = 0; x < w; ++x) sums[size_t(x)] += in[x];
    }
    for (int y = 0; y < h; ++y) {
      uchar* out = mask.scanLine(y);
      const uchar* entering = rowBefore(y + radius + 1);
      const uchar* leaving = rowBefore(y - radius);
      for (int x = 0; x < w; ++x) {
        out[x] = mean[size_t(sums[size_t(x)])];
        sums[size_t(x)] += entering[x] - leaving[x];
      }
    }
  }
}

// The icon's soft shadow at one size, pixel ratio and colour: the square's
// coverage, blurred (on one byte a pixel), then given the colour. Plain image
// work: it may run on any thread.
QImage drawShadow(qreal width, qreal dpr, const QColor& colour) {
  const qreal s = ZeloPraxIconPainter::scaleFor(width);
  const int pad = int(std::ceil(kShadowPad * s));
  const int side = int(std::ceil(width)) + 2 * pad;
  QImage mask(QSize(side, side) * dpr, QImage::Format_Alpha8);
  mask.setDevicePixelRatio(dpr);
  mask.fill(0);
  {
    QPainter mp(&mask);
    mp.setRenderHint(QPainter::Antialiasing);
    mp.setPen(Qt::NoPen);
    mp.setBrush(Qt::black);
    mp.drawRoundedRect(QRectF(pad, pad + 7 * s, width, width), 60 * s, 60 * s);
  }
  // A box of radius r three times has a sigma of about r; sigma 14 design units.
  boxBlur(mask, int(std::round(14 * s * dpr * 0.58)));
  QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
  shadow.setDevicePixelRatio(dpr);
  QColor c = colour;
  c.setAlphaF(0.35);
  shadow.fill(c);
  {
    QPainter sp(&shadow);
    sp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    sp.drawImage(QPointF(0, 0), mask);
  }
  return shadow;
}

// Blurring is the costly step: each size, ratio and colour is blurred once,
// ahead of its first paint when a logo is made (on a worker), else at it.
struct Shadows {
  QMutex mutex;
  QHash<QString, QImage> drawn;
  QHash<QString, std::shared_future<QImage>> drawing;
};

Shadows& shadows() {
  static Shadows instance;
  return instance;
}

QString shadowKey(qreal width, qreal dpr, const QColor& colour) {
  return QStringLiteral("%1/%2/%3").arg(width).arg(dpr).arg(colour.rgba());
}

QImage shadowFor(qreal width, qreal dpr, const QColor& colour) {
  Shadows& all = shadows();
  const QString key = shadowKey(width, dpr, colour);
  std::shared_future<QImage> ahead;
  {
    QMutexLocker lock(&all.mutex);
    if (const auto it = all.drawn.constFind(key); it != all.drawn.constEnd()) return it.value();
    ahead = all.drawing.value(key);
  }
  const QImage shadow = ahead.valid() ? ahead.get() : drawShadow(width, dpr, colour);
  QMutexLocker lock(&all.mutex);
  all.drawing.remove(key);
  all.drawn.insert(key, shadow);
  return shadow;
}

void drawShadowAhead(qreal width, qreal dpr, const QColor& colour) {
  Shadows& all = shadows();
  const QString key = shadowKey(width, dpr, colour);
  QMutexLocker lock(&all.mutex);
  if (all.drawn.contains(key) || all.drawing.contains(key)) return;
  all.drawing.insert(key, std::async(std::launch::async, drawShadow, width, dpr, colour).share());
}

}  // namespace

void ZeloPraxIconPainter::paint(QPainter* p, qreal width) const {
  const qreal s = scaleFor(width);
  p->save();
  p->setRenderHint(QPainter::Antialiasing);

  // 1. The soft shadow: the square moved down by 7, 35 % teal, blurred (sigma 14).
  {
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    const int pad = int(std::ceil(kShadowPad * s));
    p->drawImage(QPointF(-pad, -pad), shadowFor(width, dpr, color_));
  }

  // 2. The rounded square.
  p->setPen(Qt::NoPen);
  p->setBrush(color_);
  p->drawRoundedRect(QRectF(0, 0, width, width), 60 * s, 60 * s);

  // 3. The open polyline.
  QPen stroke(Qt::white, 22 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p->setPen(stroke);
  p->setBrush(Qt::NoBrush);
  const QPointF line[] = {{65 * s, 160 * s}, {65 * s, 60 * s}, {125 * s, 140 * s}, {125 * s, 60 * s}};
  p->drawPolyline(line, 4);

  // 4. The dot: filled teal, a white ring 6 wide, a white centre.
  const QPointF centre(155 * s, 60 * s);
  p->setPen(Qt::NoPen);
  p->setBrush(color_);
  p->drawEllipse(centre, 14 * s, 14 * s);
  p->setPen(QPen(Qt::white, 6 * s));
  p->setBrush(Qt::NoBrush);
  p->drawEllipse(centre, 14 * s, 14 * s);
  p->setPen(Qt::NoPen);
  p->setBrush(Qt::white);
  p->drawEllipse(centre, 4 * s, 4 * s);
  p->restore();
}

ZeloPraxLogo::ZeloPraxLogo(const ZeloPraxLogoOptions& options, QWidget* parent)
    : QWidget(parent), options_(options) {
  setObjectName("zeloPraxLogo");
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The icon's shadow is blurred meanwhile, before the logo's first paint.
  drawShadowAhead(options_.size, devicePixelRatioF(), options_.color);
}

void ZeloPraxLogo::setSubtitle(const QString& subtitle) {
  options_.subtitle = subtitle;
  updateGeometry();
  update();
}

QColor ZeloPraxLogo::zeloColor() const { return dark() ? QColor(Qt::white) : QColor(0x44, 0x44, 0x44); }
QColor ZeloPraxLogo::praxColor() const {
  return dark() ? QColor(0x2D, 0xD4, 0xBF) : QColor(0x0A, 0x93, 0x96);
}
QColor ZeloPraxLogo::subtitleColor() const {
  if (!dark()) return QColor(0x75, 0x75, 0x75);
  QColor c(Qt::white);
  c.setAlphaF(0.7);
  return c;
}

qreal ZeloPraxLogo::wordScale() const { return options_.textSize / kWordMarkPixels; }

QFont ZeloPraxLogo::wordFont(QFont::Weight weight) const {
  QFont f(AppFonts::robotoFamily());
  f.setPixelSize(int(kWordMarkPixels));
  f.setWeight(weight);
  // 1.5 once scaled to the text size.
  f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5 / wordScale());
  return f;
}

QFont ZeloPraxLogo::subtitleFont() const {
  QFont f(AppFonts::robotoFamily());
  f.setPixelSize(qMax(1, int(std::round(options_.textSize * 0.44))));
  f.setWeight(QFont::Medium);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  return f;
}

qreal ZeloPraxLogo::wordMarkWidth() const {
  return (QFontMetricsF(wordFont(QFont::Light)).horizontalAdvance(QStringLiteral("zelo")) +
          QFontMetricsF(wordFont(QFont::Black)).horizontalAdvance(QStringLiteral("PRAX"))) *
         wordScale();
}

qreal ZeloPraxLogo::wordMarkHeight() const {
  return QFontMetricsF(wordFont(QFont::Black)).height() * wordScale();
}

QSize ZeloPraxLogo::sizeHint() const {
  int w = options_.size;
  int h = options_.size;
  if (options_.showText) {
    w = qMax(w, int(std::ceil(wordMarkWidth())));
    h += 12 + int(std::ceil(wordMarkHeight()));
    if (!options_.subtitle.isEmpty()) {
      const QFontMetrics sm(subtitleFont());
      w = qMax(w, sm.horizontalAdvance(options_.subtitle));
      h += 3 + sm.height();
    }
  }
  return {w, h};
}

void ZeloPraxLogo::paintEvent(QPaintEvent*) {
  AppFonts::ensureLoaded();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int x0 = (width() - options_.size) / 2;
  p.save();
  p.translate(x0, 0);
  ZeloPraxIconPainter(options_.color).paint(&p, options_.size);
  p.restore();
  if (!options_.showText) return;

  // The word mark is laid out at its reference size and drawn scaled.
  const QFont light = wordFont(QFont::Light);
  const QFont black = wordFont(QFont::Black);
  const QFontMetricsF lm(light), bm(black);
  const qreal scale = wordScale();
  int y = options_.size + 12;
  p.save();
  p.translate((width() - wordMarkWidth()) / 2, y);
  p.scale(scale, scale);
  const qreal baseline = qMax(lm.ascent(), bm.ascent());
  p.setFont(light);
  p.setPen(zeloColor());
  p.drawText(QPointF(0, baseline), QStringLiteral("zelo"));
  p.setFont(black);
  p.setPen(praxColor());
  p.drawText(QPointF(lm.horizontalAdvance(QStringLiteral("zelo")), baseline), QStringLiteral("PRAX"));
  p.restore();
  y += int(std::ceil(wordMarkHeight()));
  if (options_.subtitle.isEmpty()) return;
  const QFont sf = subtitleFont();
  const QFontMetrics sm(sf);
  y += 3;
  p.setFont(sf);
  p.setPen(subtitleColor());
  p.drawText(QRect(0, y, width(), sm.height()), Qt::AlignHCenter | Qt::AlignTop, options_.subtitle);
}
