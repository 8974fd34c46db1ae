// A spinning circular progress indicator.
//
// Usage:
//   auto* busy = new CircularProgress(this, Qt::white, 30, 3);   // colour, diameter, stroke
//
// It turns only while shown. Call from the user-interface thread only.
#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

class CircularProgress : public QWidget {
  Q_OBJECT

 public:
  explicit CircularProgress(QWidget* parent = nullptr, QColor color = QColor(0x54, 0x6A, 0x7B), int diameter = 36,
                            qreal stroke = 4);

  QSize sizeHint() const override { return {diameter_, diameter_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QColor color_;
  int diameter_;
  qreal stroke_;
  int angle_ = 0;
  QTimer* timer_;
};
