#include "widgets/shadow_card.h"

#include "utils/drawn_once.h"
#include "widgets/app_theme.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Rings one pixel apart around the face, moved down a little: a soft edge
// without a blur. Their reach and drop follow the elevation.
constexpr int kReach = AppTheme::kCardElevation + 3;
constexpr int kDrop = (AppTheme::kCardElevation + 1) / 2;
constexpr int kRingAlpha = 6;  // overlapping rings: darkest at the face

// The rings and the face, as paths.
void paintPaths(QPainter* painter, const QRectF& face, const QColor& fill) {
  const qreal r = AppTheme::kCardRadius;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  const QColor ring(0, 0, 0, kRingAlpha);
  for (int i = kReach; i >= 1; --i) {
    // Only the band outside the face: the face covers the rest.
    QPainterPath band;
    band.setFillRule(Qt::OddEvenFill);
    band.addRoundedRect(face.adjusted(-i, -i + kDrop, i, i + kDrop), r + i, r + i);
    band.addRoundedRect(face, r, r);
    painter->fillPath(band, ring);
  }
  QPainterPath path;
  path.addRoundedRect(face, r, r);
  painter->fillPath(path, fill);
  painter->restore();
}

// A card is drawn in nine parts of one small card drawn once: the corners as
// they are, the edges and the middle stretched. Past its rounded corners
// every ring runs straight, so a stretched run is the same as a drawn one.
// The corners end a radius from the face's edge, and the rings' corners lie
// kDrop lower than the face's.
constexpr int kStraight = 4;  // the straight run of each edge of the small card
QMargins fixedParts() {
  const QMargins room = CardShadow::room();
  const int r = AppTheme::kCardRadius;
  return QMargins(room.left() + r, room.top() + r + kDrop, room.right() + r, room.bottom() + r);
}

// Plain image work: it may run on any thread.
QImage drawSmallCard(const QColor& fill, int ratio) {
  const int r = AppTheme::kCardRadius;
  const QRect face(QPoint(CardShadow::room().left(), CardShadow::room().top()),
                   QSize(2 * r + kStraight, 2 * r + kDrop + kStraight));
  QImage card((face + CardShadow::room()).size() * ratio, QImage::Format_ARGB32_Premultiplied);
  card.setDevicePixelRatio(ratio);
  card.fill(Qt::transparent);
  QPainter p(&card);
  paintPaths(&p, face, fill);
  p.end();
  return card;
}

// Each colour and ratio is drawn once: ahead on a worker (drawAhead), else
// at its first card.
DrawnOnce<QPair<QRgb, int>>& smallCards() {
  static DrawnOnce<QPair<QRgb, int>> cards;
  return cards;
}

QImage smallCard(const QColor& fill, int ratio) {
  return smallCards().get(qMakePair(fill.rgba(), ratio), [&] { return drawSmallCard(fill, ratio); });
}

// Draws the card in nine parts when the painter allows it: a whole-pixel
// face at a whole-pixel offset, a whole device pixel ratio, the interface
// thread. Returns false when it drew nothing.
bool paintSliced(QPainter* painter, const QRectF& face, const QColor& fill) {
  const QTransform& t = painter->worldTransform();
  const QPaintDevice* device = painter->device();
  if (!device || t.type() > QTransform::TxTranslate || QThread::currentThread() != qApp->thread()) return false;
  const qreal dpr = device->devicePixelRatioF();
  const int ratio = qRound(dpr);
  const auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-9; };
  if (ratio < 1 || !whole(dpr) || !whole(t.dx()) || !whole(t.dy()) || !whole(face.x()) || !whole(face.y()) ||
      !whole(face.width()) || !whole(face.height()))
    return false;
  const int r = AppTheme::kCardRadius;
  if (face.width() < 2 * r + 1 || face.height() < 2 * r + kDrop + 1) return false;

  const QImage card = smallCard(fill, ratio);
  const QMargins m = fixedParts();
  const QRect target = face.toRect() + CardShadow::room();
  const QSize small = card.size() / ratio;
  // Columns and rows of the target and of the small card: fixed, stretched, fixed.
  const int tx[4] = {target.left(), target.left() + m.left(), target.right() + 1 - m.right(), target.right() + 1};
  const int ty[4] = {target.top(), target.top() + m.top(), target.bottom() + 1 - m.bottom(), target.bottom() + 1};
  const int sx[4] = {0, m.left(), small.width() - m.right(), small.width()};
  const int sy[4] = {0, m.top(), small.height() - m.bottom(), small.height()};
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const QRect to(QPoint(tx[col], ty[row]), QPoint(tx[col + 1] - 1, ty[row + 1] - 1));
      const QRect from(QPoint(sx[col] * ratio, sy[row] * ratio),
                       QPoint(sx[col + 1] * ratio - 1, sy[row + 1] * ratio - 1));
      if (to.isEmpty()) continue;
      if (row == 1 && col == 1 && fill.alpha() == 255)
        painter->fillRect(to, fill);  // the face's middle, a plain fill
      else
        painter->drawImage(to, card, from);
    }
  }
  painter->restore();
  return true;
}

}  // namespace

CardShadow::CardShadow(QObject* parent) : QGraphicsEffect(parent) {}

int CardShadow::elevation() const { return AppTheme::kCardElevation; }

int CardShadow::radius() const { return AppTheme::kCardRadius; }

QMargins CardShadow::room() { return QMargins(kReach, kReach - kDrop, kReach, kReach + kDrop); }

QRectF CardShadow::boundingRectFor(const QRectF& rect) const { return rect + room(); }

void CardShadow::drawAhead(const QColor& fill, int ratio) {
  if (ratio < 1) return;
  smallCards().drawAhead(qMakePair(fill.rgba(), ratio), [fill, ratio] { return drawSmallCard(fill, ratio); });
}

void CardShadow::paint(QPainter* painter, const QRectF& face, const QColor& fill) {
  if (!paintSliced(painter, face, fill)) paintPaths(painter, face, fill);
}

void CardShadow::paintDrawn(QPainter* painter, const QRectF& face, const QColor& fill) {
  paintPaths(painter, face, fill);
}

void CardShadow::draw(QPainter* painter) {
  paint(painter, sourceBoundingRect(Qt::LogicalCoordinates), AppTheme::surface());
  drawSource(painter);
}

ShadowCard::ShadowCard(QWidget* parent) : QFrame(parent) {
  setObjectName("shadowCard");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(CardShadow::room());
  layout->setSpacing(0);
  body_ = new QFrame(this);
  body_->setObjectName("shadowCardBody");
  AppTheme::makeCard(body_);
  layout->addWidget(body_);
}

int ShadowCard::shadowMargin() const { return kReach; }
