// A label of one line that cuts its text with an ellipsis when its width
// runs out, measured with the font it has when it paints (a font the style
// sheet gives it later counts), and again on every resize. With a shrink
// floor, a line too long first shows in a smaller size of its font, down to
// that many points, and is cut only below it. text() is the whole line;
// elidedText() what shows. Its size hint asks for the whole line at its
// font; it takes any width from `minimumWidth` (default 40) up.
//
// Usage:
//   auto* title = new ElidedLabel(QStringLiteral("Propietarios de \"Casa Quinta\""), this);
//   row->addWidget(title, 1);
//
// User-interface thread only.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);
  // A label that asks for no width of its own (horizontally Ignored), with
  // the given vertical policy: a line inside a card that sets the width.
  ElidedLabel(const QString& text, QSizePolicy::Policy vertical);

  // What the label shows at its present width, and in which font.
  QString elidedText() const;
  QFont shownFont() const;
  bool isElided() const { return elidedText() != text(); }

  void setShrinkFloor(qreal points) { shrinkFloor_ = points; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal shrinkFloor_ = 0;
};
