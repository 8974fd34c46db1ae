// The pull-down gesture of a scrolling column: a press of the left button on
// the column while its scroll area stands at the top, released at least
// kDistance logical pixels lower, emits pulled(). Presses that the column's
// children do not take for themselves (labels, cards) count; buttons and
// fields keep theirs.
//
//   auto* pull = new PullToRefresh(scroll, column);
//   connect(pull, &PullToRefresh::pulled, this, [this] { _loadData(); });
//
// It lives with the column. User-interface thread only.
#pragma once

#include <QObject>

class QScrollArea;
class QWidget;

class PullToRefresh : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDistance = 90;

  // Watches `column`, the widget that `scroll` scrolls (or one inside it).
  PullToRefresh(QScrollArea* scroll, QWidget* column);

 signals:
  void pulled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QScrollArea* scroll_;
  int startY_ = -1;  // where the press began, in global coordinates; -1 without one
};
