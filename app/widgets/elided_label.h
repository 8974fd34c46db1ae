// A label of one line that cuts its text with an ellipsis when its width
// runs out, measured with the font it has when it paints (a font the style
// sheet gives it later counts), and again on every resize. text() is the
// whole line; elidedText() what shows. Its size hint asks for the whole line;
// it takes any width from `minimumWidth` (default 40) up.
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

  // What the label shows at its present width and font.
  QString elidedText() const;
  bool isElided() const { return elidedText() != text(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
