/*
 * Paints a 270-degree arc that a timer turns clockwise while the widget is shown; hiding it stops
 * the timer, so no repaints are spent then.
 */
#include "widgets/circular_progress.h"

#include <QPainter>
#include <QTimer>

CircularProgress::CircularProgress(QWidget* parent, QColor color, int diameter, qreal stroke)
    : QWidget(parent), color_(std::move(color)), diameter_(diameter), stroke_(stroke) {
  setObjectName("circularProgress");
  setFixedSize(diameter_, diameter_);
  timer_ = new QTimer(this);
  timer_->setInterval(16);
  connect(timer_, &QTimer::timeout, this, [this] {
    // 45 ticks of 8 degrees, about 0.72 s, make a full turn.
    angle_ = (angle_ + 8) % 360;
    update();
  });
}

void CircularProgress::showEvent(QShowEvent*) { timer_->start(); }
void CircularProgress::hideEvent(QHideEvent*) { timer_->stop(); }

void CircularProgress::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color_, stroke_, Qt::SolidLine, Qt::RoundCap));
  // Half the pen lies outside its path: stroke 4 needs an inset of 2.5.
  const qreal inset = stroke_ / 2 + 0.5;
  const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  p.drawArc(r, -angle_ * 16, 270 * 16);
}
