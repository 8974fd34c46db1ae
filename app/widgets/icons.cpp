#include "widgets/icons.h"

#include "widgets/app_fonts.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QRegularExpression>

namespace Icons {

namespace {

const QHash<QString, char32_t>& codepoints() {
  static const QHash<QString, char32_t> table = [] {
    AppFonts::ensureLoaded();
    QHash<QString, char32_t> out;
    QFile file(QStringLiteral(":/fonts/material-icons-codepoints.scss"));
    if (!file.open(QIODevice::ReadOnly)) return out;
    static const QRegularExpression line(QStringLiteral("^\\s*\"([a-z0-9_]+)\":\\s*([0-9a-f]+),?\\s*$"));
    while (!file.atEnd()) {
      const auto m = line.match(QString::fromUtf8(file.readLine()));
      if (m.hasMatch()) out.insert(m.captured(1), char32_t(m.captured(2).toUInt(nullptr, 16)));
    }
    return out;
  }();
  return table;
}

void paintGlyph(QPainter* p, const QRect& rect, const QString& text, const QColor& color) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setRenderHint(QPainter::TextAntialiasing);
  p->setFont(AppFonts::iconFont(qMin(rect.width(), rect.height())));
  p->setPen(color);
  p->drawText(rect, Qt::AlignCenter, text);
  p->restore();
}

class GlyphEngine : public QIconEngine {
 public:
  GlyphEngine(QString text, QColor color, QColor disabled)
      : text_(std::move(text)), color_(std::move(color)), disabled_(std::move(disabled)) {}

  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    paintGlyph(p, rect, text_, mode == QIcon::Disabled ? disabled_ : color_);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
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

bool has(const QString& name) { return codepoints().contains(name); }

QString glyph(const QString& name) {
  const auto it = codepoints().constFind(name);
  if (it == codepoints().constEnd()) return {};
  const char32_t cp = it.value();
  return QString::fromUcs4(&cp, 1);
}

QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio) {
  const QString text = glyph(name);
  QPixmap pm(QSize(size, size) * devicePixelRatio);
  pm.setDevicePixelRatio(devicePixelRatio);
  pm.fill(Qt::transparent);
  if (text.isEmpty()) return pm;
  QPainter p(&pm);
  paintGlyph(&p, QRect(0, 0, size, size), text, color);
  return pm;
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
