// A white card with rounded corners and a soft shadow painted by the card
// itself (cheaper than a graphics effect, which renders the whole card into
// an image on every paint). The shadow lies in the card's own margin.
//
// Usage:
//   auto* card = new ShadowCard(this);                // radius 10, elevation 5
//   auto* inner = new QVBoxLayout(card->body());      // lay the content out in body()
#pragma once

#include <QFrame>

class ShadowCard : public QFrame {
  Q_OBJECT

 public:
  explicit ShadowCard(QWidget* parent = nullptr, int radius = 10, int elevation = 5);

  // The card's face, inside the shadow's margin.
  QWidget* body() const { return body_; }
  int shadowMargin() const { return margin_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int radius_;
  int elevation_;
  int margin_;
  QWidget* body_;
};
