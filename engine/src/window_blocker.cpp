/*
 * Lays a child widget over the whole window and accepts the input that lands on it, since Qt
 * passes ignored mouse, wheel and key events on to the parent. An event filter on the window keeps
 * the cover sized and on top.
 */
#include "engine/window_blocker.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace engine {

// The focus widget is read here, before setFocus() below moves the focus to the blocker.
WindowBlocker::WindowBlocker(QWidget* window) : QWidget(window), formerFocus_(window->focusWidget()) {
  setFocusPolicy(Qt::StrongFocus);
  setGeometry(window->rect());
  window->installEventFilter(this);
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
}

void WindowBlocker::release() {
  hide();
  if (formerFocus_ && formerFocus_->window() == window()) formerFocus_->setFocus(Qt::OtherFocusReason);
}

void WindowBlocker::mousePressEvent(QMouseEvent* e) { e->accept(); }

// A double click ends in a second release, so it calls clicked() twice.
void WindowBlocker::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  clicked();
}

void WindowBlocker::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }
void WindowBlocker::wheelEvent(QWheelEvent* e) { e->accept(); }
void WindowBlocker::keyPressEvent(QKeyEvent* e) { e->accept(); }

bool WindowBlocker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget()) {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    if (event->type() == QEvent::ChildAdded) raise();
    if (event->type() == QEvent::WindowActivate) windowActivated();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace engine
