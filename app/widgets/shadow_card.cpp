#include "widgets/shadow_card.h"

#include <QPainter>
#include <QVBoxLayout>

ShadowCard::ShadowCard(QWidget* parent, int radius, int elevation)
    : QFrame(parent), radius_(radius), elevation_(elevation), margin_(elevation + 3) {
  setObjectName("shadowCard");
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(margin_, margin_ - elevation_ / 2, margin_, margin_ + elevation_ / 2);
  layout->setSpacing(0);
  body_ = new QWidget(this);
  body_->setObjectName("shadowCardBody");
  layout->addWidget(body_);
}

void ShadowCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF face = QRectF(body_->geometry());
  // Rings one pixel apart, moved down a little: a soft edge without a blur.
  for (int i = margin_; i >= 1; --i) {
    const qreal spread = i;
    p.setBrush(QColor(0, 0, 0, 6));  // overlapping rings: darkest at the face
    p.drawRoundedRect(face.adjusted(-spread, -spread + elevation_ / 2.0, spread, spread + elevation_ / 2.0),
                      radius_ + spread, radius_ + spread);
  }
  p.setBrush(Qt::white);
  p.drawRoundedRect(face, radius_, radius_);
}
