/*
 * Turns a left press and its release on the watched widget into one pull, keeping only the height
 * of the press between the two events and passing both on to normal handling.
 */
#include "widgets/pull_to_refresh.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

PullToRefresh::PullToRefresh(QScrollArea* scroll, QWidget* column) : QObject(column), scroll_(scroll) {
  column->installEventFilter(this);
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      startY_ = e->button() == Qt::LeftButton && scroll_->verticalScrollBar()->value() == 0
                    ? int(e->globalPosition().y())
                    : -1;
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      // A press at 200 fires on a release at 290 but not at 289.
      const bool far = startY_ >= 0 && int(e->globalPosition().y()) - startY_ >= kDistance;
      startY_ = -1;
      if (far) emit pulled();
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
