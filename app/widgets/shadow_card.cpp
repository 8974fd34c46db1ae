#include "widgets/shadow_card.h"

#include "widgets/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Rings one pixel apart around the face, moved down a little: a soft edge
// without a blur. Their reach and drop follow the elevation.
constexpr int kReach = AppTheme::kCardElevation + 3;
constexpr int kDrop = (AppTheme::kCardElevation + 1) / 2;
constexpr int kRingAlpha = 6;  // overlapping rings: darkest at the face

}  // namespace

CardShadow::CardShadow(QObject* parent) : QGraphicsEffect(parent) {}

int CardShadow::elevation() const { return AppTheme::kCardElevation; }

int CardShadow::radius() const { return AppTheme::kCardRadius; }

QMargins CardShadow::room() { return QMargins(kReach, kReach - kDrop, kReach, kReach + kDrop); }

QRectF CardShadow::boundingRectFor(const QRectF& rect) const { return rect + room(); }

void CardShadow::paint(QPainter* painter, const QRectF& face, const QColor& fill) {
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
