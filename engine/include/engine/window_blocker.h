// Covers a window while a dialog stands over it: takes every mouse press,
// wheel turn and key there, and holds the window's keyboard focus, which it
// gives back (release()) where it was. It follows the window's size and
// stays above widgets added to it later. What a click on it does, and what
// happens when its window is activated, is the subclass's.
// User-interface thread only.
#pragma once

#include <QPointer>
#include <QWidget>

namespace engine {

class WindowBlocker : public QWidget {
 public:
  explicit WindowBlocker(QWidget* window);
  // Hides the blocker and gives the window's focus back where it was.
  void release();

 protected:
  // A click (press and release) on the blocker.
  virtual void clicked() {}
  // The window below was activated (a click, the window system).
  virtual void windowActivated() {}

  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool focusNextPrevChild(bool) override { return true; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> formerFocus_;
};

}  // namespace engine
