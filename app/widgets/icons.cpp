#include "widgets/icons.h"

#include "utils/drawn_once.h"
#include "widgets/app_fonts.h"

#include <QGlyphRun>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QResource>

#include <algorithm>
#include <future>
#include <optional>
#include <vector>

namespace Icons {

namespace {

// One line of the codepoint list: `"name": hex,` with blanks around.
bool parseCodepoint(QByteArrayView line, QByteArrayView* name, char32_t* code) {
  qsizetype i = 0;
  const auto blank = [&] {
    while (i < line.size() && QChar::isSpace(uchar(line[i]))) ++i;
  };
  blank();
  if (i >= line.size() || line[i] != '"') return false;
  const qsizetype nameStart = ++i;
  while (i < line.size() &&
         ((line[i] >= 'a' && line[i] <= 'z') || (line[i] >= '0' && line[i] <= '9') || line[i] == '_'))
    ++i;
  if (i == nameStart || i + 1 >= line.size() || line[i] != '"' || line[i + 1] != ':') return false;
  const QByteArrayView nameBytes = line.sliced(nameStart, i - nameStart);
  i += 2;
  blank();
  char32_t value = 0;
  const qsizetype digitsStart = i;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9')
      value = value * 16 + char32_t(c - '0');
    else if (c >= 'a' && c <= 'f')
      value = value * 16 + char32_t(c - 'a' + 10);
    else
      break;
  }
  if (i == digitsStart) return false;
  if (i < line.size() && line[i] == ',') ++i;
  blank();
  if (i != line.size()) return false;
  *name = nameBytes;
  *code = value;
  return true;
}

struct Codepoint {
  QByteArrayView name;  // into the list's text, which lives as long as the table
  char32_t code;
};

// The codepoint list, sorted by name; the names stay in the list's own text.
class CodepointTable {
 public:
  CodepointTable() {
    const QResource list(QStringLiteral(":/fonts/material-icons-codepoints.scss"));
    text_ = list.uncompressedData();
    entries_.reserve(2400);
    Codepoint entry{};
    for (qsizetype start = 0; start < text_.size();) {
      qsizetype end = text_.indexOf('\n', start);
      if (end < 0) end = text_.size();
      if (parseCodepoint(QByteArrayView(text_).sliced(start, end - start), &entry.name, &entry.code))
        entries_.push_back(entry);
      start = end + 1;
    }
    const auto byName = [](const Codepoint& a, const Codepoint& b) { return a.name < b.name; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), byName))
      std::stable_sort(entries_.begin(), entries_.end(), byName);
  }

  // The code of `name`; of the last entry when the list names it twice.
  std::optional<char32_t> find(const QString& name) const {
    const auto less = [](const QString& key, const Codepoint& entry) {
      return QStringView(key).compare(QLatin1StringView(entry.name)) < 0;
    };
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), name, less);
    if (after == entries_.begin()) return std::nullopt;
    const Codepoint& last = *std::prev(after);
    if (QStringView(name).compare(QLatin1StringView(last.name)) != 0) return std::nullopt;
    return last.code;
  }

 private:
  QByteArray text_;
  std::vector<Codepoint> entries_;
};

const CodepointTable& codepoints() {
  static const CodepointTable table;  // made once, whichever thread asks first
  return table;
}

// The built-in icon face at a pixel size. It is drawn as raw glyphs: a font
// of the same family installed on the system (a compressed web font, say)
// never takes its place, and no font matching runs for an icon.
QRawFont iconFace(int pixelSize) {
  static const QRawFont base(AppFonts::faceData(AppFonts::iconFile()), 24);
  static QHash<int, QRawFont> sized;
  if (!base.isValid()) return base;
  auto it = sized.find(pixelSize);
  if (it == sized.end()) {
    QRawFont face = base;
    face.setPixelSize(pixelSize);
    it = sized.insert(pixelSize, face);
  }
  return it.value();
}

// `text` in `face`, centred in `rect`.
void paintRun(QPainter* p, const QRawFont& face, const QRect& rect, const QString& text, const QColor& color) {
  if (!face.isValid() || text.isEmpty()) return;
  const QList<quint32> glyphs = face.glyphIndexesForString(text);
  const QList<QPointF> advances = face.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  qreal width = 0;
  for (const QPointF& advance : advances) {
    positions << QPointF(width, 0);
    width += advance.x();
  }
  QGlyphRun run;
  run.setRawFont(face);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  // Centred as one line of text is: its advance across, its ascent and
  // descent up and down.
  const qreal height = face.ascent() + face.descent();
  const QPointF origin(rect.x() + (rect.width() - width) / 2,
                       rect.y() + (rect.height() - height) / 2 + face.ascent());
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setRenderHint(QPainter::TextAntialiasing);
  p->setPen(color);
  // Like text drawn in a rectangle, an icon larger than its rectangle is cut.
  if (width > rect.width() || height > rect.height()) p->setClipRect(rect, Qt::IntersectClip);
  p->drawGlyphRun(origin, run);
  p->restore();
}

void paintGlyph(QPainter* p, const QRect& rect, const QString& text, const QColor& color, int pixelSize) {
  paintRun(p, iconFace(pixelSize), rect, text, color);
}

// An icon as GlyphEngine::pixmap draws it, `side` pixels square, on any
// thread: a face of the thread's own, made as iconFace() makes its faces.
QImage drawGlyph(const QString& text, const QColor& color, int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QRawFont face(AppFonts::faceData(AppFonts::iconFile()), 24);
  if (face.isValid()) face.setPixelSize(side);
  QPainter p(&image);
  paintRun(&p, face, QRect(0, 0, side, side), text, color);
  return image;
}

// Icons drawn ahead on workers (drawAhead), by glyph, colour and size.
DrawnOnce<QString>& ahead() {
  static DrawnOnce<QString> drawn;
  return drawn;
}

QString aheadKey(const QString& text, const QColor& color, int side) {
  return QStringLiteral("%1/%2/%3").arg(text).arg(color.rgba()).arg(side);
}

// The icon drawn ahead for these, waiting for its worker if need be.
std::optional<QImage> drawnAhead(const QString& text, const QColor& color, const QSize& size) {
  if (size.width() != size.height()) return std::nullopt;
  return ahead().find(aheadKey(text, color, size.width()));
}

class GlyphEngine : public QIconEngine {
 public:
  GlyphEngine(QString text, QColor color, QColor disabled)
      : text_(std::move(text)), color_(std::move(color)), disabled_(std::move(disabled)) {}

  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    paintGlyph(p, rect, text_, mode == QIcon::Disabled ? disabled_ : color_,
               qMin(rect.width(), rect.height()));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (const auto drawn = drawnAhead(text_, mode == QIcon::Disabled ? disabled_ : color_, size))
      return QPixmap::fromImage(*drawn);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return pm;
  }

  QIconEngine* clone() const override { return new GlyphEngine(text_, color_, disabled_); }

 private:
  QString text_;
  QColor color_;
  QColor disabled_;
};

}  // namespace

bool has(const QString& name) { return codepoints().find(name).has_value(); }

QString glyph(const QString& name) {
  const std::optional<char32_t> code = codepoints().find(name);
  if (!code) return {};
  const char32_t cp = *code;
  return QString::fromUcs4(&cp, 1);
}

QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio) {
  const QString text = glyph(name);
  QPixmap pm(QSize(size, size) * devicePixelRatio);
  pm.setDevicePixelRatio(devicePixelRatio);
  pm.fill(Qt::transparent);
  if (text.isEmpty()) return pm;
  QPainter p(&pm);
  paintGlyph(&p, QRect(0, 0, size, size), text, color, size);
  return pm;
}

void prepare() {
  // Kept, so that an exit before the worker is done waits for it.
  static const std::future<void> reading = std::async(std::launch::async, [] { codepoints(); });
}

void drawAhead(const QString& name, const QColor& color, int pixels) {
  const QString text = glyph(name);
  if (text.isEmpty() || pixels < 1) return;
  ahead().drawAhead(aheadKey(text, color, pixels), [text, color, pixels] { return drawGlyph(text, color, pixels); });
}

void finishDrawing() { ahead().finish(); }

void paint(QPainter* painter, const QRect& rect, const QString& name, const QColor& color, int pixelSize) {
  paintGlyph(painter, rect, glyph(name), color, pixelSize);
}

QIcon icon(const QString& name, const QColor& color, const QColor& disabled) {
  const QString text = glyph(name);
  if (text.isEmpty()) return {};
  QColor faded = disabled;
  if (!faded.isValid()) {
    faded = color;
    faded.setAlphaF(0.38);
  }
  return QIcon(new GlyphEngine(text, color, faded));
}

}  // namespace Icons
