#include "widgets/zelo_prax_logo.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QHash>
#include <QMutex>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

#include "utils/drawn_once.h"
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

// The pixel ratio of what `p` paints on, else `otherwise`: a widget rendered
// into an image paints at the image's ratio, not at its screen's.
qreal paintRatio(QPainter& p, qreal otherwise) {
  const QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  return device ? device->devicePixelRatioF() : otherwise;
}

// Each size, ratio and colour is blurred once, on whichever thread first
// paints it.
QImage shadowFor(qreal width, qreal dpr, const QColor& colour) {
  static DrawnOnce<QString> shadows;
  return shadows.get(QStringLiteral("%1/%2/%3").arg(width).arg(dpr).arg(colour.rgba()),
                     [&] { return drawShadow(width, dpr, colour); });
}

// The word mark's faces at their reference size; it is drawn scaled, so
// that the logos of every size share the same two faces at one size.
constexpr qreal kWordMarkPixels = 34;

qreal wordScale(const ZeloPraxLogoOptions& o) { return o.textSize / kWordMarkPixels; }

QFont wordFont(const ZeloPraxLogoOptions& o, QFont::Weight weight) {
  QFont f(AppFonts::robotoFamily());
  f.setPixelSize(int(kWordMarkPixels));
  f.setWeight(weight);
  // 1.5 once scaled to the text size.
  f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5 / wordScale(o));
  return f;
}

QFont subtitleFont(const ZeloPraxLogoOptions& o) {
  QFont f(AppFonts::robotoFamily());
  f.setPixelSize(qMax(1, int(std::round(o.textSize * 0.44))));
  f.setWeight(QFont::Medium);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  return f;
}

// A logo's text measured, in logical pixels; the word mark's runs at the
// reference size.
struct Measures {
  qreal zelo = 0;         // advance of "zelo"
  qreal prax = 0;         // advance of "PRAX"
  qreal ascent = 0;       // the higher of the two runs' ascents
  qreal blackHeight = 0;  // line height of the black face
  QSize size;             // the logo's size
};

Measures measure(const ZeloPraxLogoOptions& o) {
  Measures m;
  int w = o.size;
  int h = o.size;
  if (o.showText) {
    const QFontMetricsF light(wordFont(o, QFont::Light)), black(wordFont(o, QFont::Black));
    m.zelo = light.horizontalAdvance(QStringLiteral("zelo"));
    m.prax = black.horizontalAdvance(QStringLiteral("PRAX"));
    m.ascent = qMax(light.ascent(), black.ascent());
    m.blackHeight = black.height();
    w = qMax(w, int(std::ceil((m.zelo + m.prax) * wordScale(o))));
    h += 12 + int(std::ceil(m.blackHeight * wordScale(o)));
    if (!o.subtitle.isEmpty()) {
      const QFontMetrics sm(subtitleFont(o));
      w = qMax(w, sm.horizontalAdvance(o.subtitle));
      h += 3 + sm.height();
    }
  }
  m.size = QSize(w, h);
  return m;
}

// Paints the logo as it shows in a widget `width` wide. Plain painting on
// the given painter: it may run on any thread.
void paintLogo(QPainter& p, const ZeloPraxLogoOptions& o, const Measures& m, int width, const QColor& zelo,
               const QColor& prax, const QColor& subtitle) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int x0 = (width - o.size) / 2;
  p.save();
  p.translate(x0, 0);
  ZeloPraxIconPainter(o.color).paint(&p, o.size);
  p.restore();
  if (!o.showText) return;

  // The word mark is laid out at its reference size and drawn scaled.
  const qreal scale = wordScale(o);
  int y = o.size + 12;
  p.save();
  p.translate((width - (m.zelo + m.prax) * scale) / 2, y);
  p.scale(scale, scale);
  p.setFont(wordFont(o, QFont::Light));
  p.setPen(zelo);
  p.drawText(QPointF(0, m.ascent), QStringLiteral("zelo"));
  p.setFont(wordFont(o, QFont::Black));
  p.setPen(prax);
  p.drawText(QPointF(m.zelo, m.ascent), QStringLiteral("PRAX"));
  p.restore();
  y += int(std::ceil(m.blackHeight * scale));
  if (o.subtitle.isEmpty()) return;
  const QFont sf = subtitleFont(o);
  const QFontMetrics sm(sf);
  y += 3;
  p.setFont(sf);
  p.setPen(subtitle);
  p.drawText(QRect(0, y, width, sm.height()), Qt::AlignHCenter | Qt::AlignTop, o.subtitle);
}

// A logo at one pixel ratio: its measures, and its picture as painted in a
// widget of its own size. A worker sets the measures as soon as it has them
// (a layout needs only those), then the picture.
struct Picture {
  std::shared_future<Measures> measures;
  std::shared_future<QImage> image;
};

// The text is the costly part of a logo (its two faces are loaded, shaped
// and drawn nowhere else): each logo is drawn once per pixel ratio, ahead of
// its first use on a worker (drawAhead, and whenever a logo is made), else
// at its first use.
struct Pictures {
  QMutex mutex;
  QHash<QString, Picture> all;
  std::vector<std::future<void>> workers;
};

Pictures& pictures() {
  static Pictures instance;
  return instance;
}

QString pictureKey(const ZeloPraxLogoOptions& o, qreal dpr) {
  return QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
      .arg(o.size)
      .arg(o.showText)
      .arg(o.textSize)
      .arg(o.onDark)
      .arg(o.color.rgba())
      .arg(dpr)
      .arg(o.subtitle);
}

QImage drawPicture(const ZeloPraxLogoOptions& o, const Measures& m, qreal dpr) {
  QImage image(m.size * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintLogo(p, o, m, m.size.width(), ZeloPraxLogo::zeloColor(o), ZeloPraxLogo::praxColor(o),
            ZeloPraxLogo::subtitleColor(o));
  return image;
}

// What a worker has to draw of one logo.
struct Order {
  ZeloPraxLogoOptions options;
  std::promise<Measures> measures;
  std::promise<QImage> image;
};

// Draws the orders in turn, on one thread: the faces that the first loads
// serve the others.
void draw(std::vector<std::shared_ptr<Order>> orders, qreal dpr) {
  for (const auto& order : orders) {
    try {
      const Measures m = measure(order->options);
      order->measures.set_value(m);
      order->image.set_value(drawPicture(order->options, m, dpr));
    } catch (...) {
      // Whoever waits for either gets the failure.
      try {
        order->measures.set_exception(std::current_exception());
      } catch (const std::future_error&) {
      }
      order->image.set_exception(std::current_exception());
    }
  }
}

// The logo for `o` at `dpr`, drawn or being drawn; drawn now on this thread
// when it is neither.
Picture pictureFor(const ZeloPraxLogoOptions& o, qreal dpr) {
  Pictures& all = pictures();
  const QString key = pictureKey(o, dpr);
  {
    QMutexLocker lock(&all.mutex);
    if (const auto it = all.all.constFind(key); it != all.all.constEnd()) return it.value();
  }
  std::promise<Measures> measures;
  std::promise<QImage> image;
  const Measures m = measure(o);
  measures.set_value(m);
  image.set_value(drawPicture(o, m, dpr));
  QMutexLocker lock(&all.mutex);
  // Another thread may have drawn the same meanwhile: one picture is kept.
  if (const auto it = all.all.constFind(key); it != all.all.constEnd()) return it.value();
  const Picture picture{measures.get_future().share(), image.get_future().share()};
  all.all.insert(key, picture);
  return picture;
}

}  // namespace

void ZeloPraxLogo::drawAhead(const QList<ZeloPraxLogoOptions>& options, qreal devicePixelRatio) {
  // The faces are registered on the interface thread, or on the worker that
  // AppFonts::loadAhead() started, not on this one's.
  if (!AppFonts::loadingAhead()) AppFonts::ensureLoaded();
  Pictures& all = pictures();
  QMutexLocker lock(&all.mutex);
  std::vector<std::shared_ptr<Order>> orders;
  for (const ZeloPraxLogoOptions& o : options) {
    const QString key = pictureKey(o, devicePixelRatio);
    if (all.all.contains(key)) continue;
    auto order = std::make_shared<Order>();
    order->options = o;
    all.all.insert(key, {order->measures.get_future().share(), order->image.get_future().share()});
    orders.push_back(std::move(order));
  }
  if (!orders.empty())
    all.workers.push_back(std::async(std::launch::async, draw, std::move(orders), devicePixelRatio));
}

void ZeloPraxLogo::finishDrawing() {
  std::vector<std::future<void>> workers;
  {
    QMutexLocker lock(&pictures().mutex);
    workers.swap(pictures().workers);
  }
  // Waiting for a worker's future joins its thread.
  for (auto& worker : workers) worker.wait();
}

void ZeloPraxIconPainter::paint(QPainter* p, qreal width) const {
  const qreal s = scaleFor(width);
  p->save();
  p->setRenderHint(QPainter::Antialiasing);

  // 1. The soft shadow: the square moved down by 7, 35 % teal, blurred (sigma 14).
  {
    const qreal dpr = paintRatio(*p, 1.0);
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
  // Drawn meanwhile, before the logo is first laid out or painted.
  drawAhead({options_}, devicePixelRatioF());
}

ZeloPraxLogo::~ZeloPraxLogo() {
  // A worker may still be drawing: the faces it uses go with the application
  // object, and the widgets go first.
  finishDrawing();
}

void ZeloPraxLogo::setSubtitle(const QString& subtitle) {
  options_.subtitle = subtitle;
  updateGeometry();
  update();
}

QColor ZeloPraxLogo::zeloColor(const ZeloPraxLogoOptions& o) {
  return o.onDark ? QColor(Qt::white) : QColor(0x44, 0x44, 0x44);
}
QColor ZeloPraxLogo::praxColor(const ZeloPraxLogoOptions& o) {
  return o.onDark ? QColor(0x2D, 0xD4, 0xBF) : QColor(0x0A, 0x93, 0x96);
}
QColor ZeloPraxLogo::subtitleColor(const ZeloPraxLogoOptions& o) {
  if (!o.onDark) return QColor(0x75, 0x75, 0x75);
  QColor c(Qt::white);
  c.setAlphaF(0.7);
  return c;
}

QSize ZeloPraxLogo::sizeHint() const {
  AppFonts::ensureLoaded();
  return pictureFor(options_, devicePixelRatioF()).measures.get().size;
}

void ZeloPraxLogo::paintEvent(QPaintEvent*) {
  AppFonts::ensureLoaded();
  QPainter p(this);
  const Picture picture = pictureFor(options_, paintRatio(p, devicePixelRatioF()));
  const Measures& m = picture.measures.get();
  if (size() == m.size && p.worldTransform().type() <= QTransform::TxTranslate) {
    p.drawImage(QPointF(0, 0), picture.image.get());
    return;
  }
  // Given more or less room than it asks for: painted in place.
  paintLogo(p, options_, m, width(), zeloColor(), praxColor(), subtitleColor());
}
