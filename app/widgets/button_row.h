// A row of buttons that wraps onto more lines when its width runs out,
// packed to the right (the foot of a dialog) or to the left (an action bar).
// The row is as tall as its lines need at the width it is given, inside a
// window too (whose layout would not ask it otherwise).
//
// Usage:
//   auto* row = new ButtonRow(this);                  // right-aligned, 8 apart
//   row->addWidget(cancel);
//   row->addWidget(save);
//   layout->addWidget(row);
//
// User-interface thread only.
#pragma once

#include <QWidget>

class FlowLayout;

class ButtonRow : public QWidget {
  Q_OBJECT

 public:
  explicit ButtonRow(QWidget* parent, Qt::Alignment align = Qt::AlignRight, int spacing = 8);

  void addWidget(QWidget* widget);
  // The number of lines the buttons take now.
  int lineCount() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitHeight();

  FlowLayout* flow_;
};
