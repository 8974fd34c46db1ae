// The shadow of every card of the program, and a card that brings the room
// for its shadow along.
//
// CardShadow is the one card shadow: elevation 5 under a white face with
// corners of radius 10. It paints the shadow and the face itself, then the
// widget straight onto the same painter (no off-screen image, no blur), so a
// card that holds a long table costs no more to paint than the table.
// The shadow reaches room() beyond the widget's rect. AppTheme::makeCard()
// installs it; AppTheme::paintCard() paints the same for item delegates.
//
// Usage:
//   AppTheme::makeCard(frame);                   // frame's parent leaves CardShadow::room() free
//   auto* card = new ShadowCard(this);           // or: the room comes with the card
//   auto* inner = new QVBoxLayout(card->body()); // lay the content out on the face
//
// Call from the user-interface thread only (the small card of drawAhead()
// is drawn on a worker).
#pragma once

#include <QFrame>
#include <QGraphicsEffect>

class CardShadow : public QGraphicsEffect {
  Q_OBJECT

 public:
  explicit CardShadow(QObject* parent = nullptr);

  int elevation() const;
  int radius() const;
  // How far the shadow reaches beyond the face on each side.
  static QMargins room();
  // The shadow and the face of a card whose face is `face`.
  static void paint(QPainter* painter, const QRectF& face, const QColor& fill);
  // The same, always drawn ring by ring (paint() draws most cards in nine
  // parts of a small card drawn once).
  static void paintDrawn(QPainter* painter, const QRectF& face, const QColor& fill);
  // Draws the small card that paint() draws cards of `fill` from, at a whole
  // device pixel ratio, on a worker thread: the first card painted finds it.
  static void drawAhead(const QColor& fill, int ratio);

  QRectF boundingRectFor(const QRectF& rect) const override;

 protected:
  void draw(QPainter* painter) override;
};

class ShadowCard : public QFrame {
  Q_OBJECT

 public:
  explicit ShadowCard(QWidget* parent = nullptr);

  // The card's face (a card of the theme), inside the shadow's room.
  QFrame* body() const { return body_; }
  // The widest reach of the shadow (the room on the left and on the right).
  int shadowMargin() const;

 private:
  QFrame* body_;
};
