// The one short message bar at the foot of the application's window.
//
// Usage (from any widget of a screen or of a dialog opened over it):
//   MessageBar::show(this, "Cliente agregado correctamente", MessageBar::Success);
//   MessageBar::show(this, "Error al guardar: " + error, MessageBar::Failure);
//   MessageBar::show(this, "Guardado");                      // standard look, 4 s
//   MessageBar::show(this, "Ya está vinculado", MessageBar::Warning, 3000);
//
// The bar belongs to the main window (a call from a dialog climbs to the
// window the dialog was opened over: give dialogs their screen as parent).
// A message raised while dialogs are open over the window shows over the
// scrim, whole, just below the dialog nearest the user (else just above it)
// inside the window, covering none of the dialog's fields and buttons, and
// moves with it; only where the window leaves no room around the dialog
// does it show at the dialog's foot. When that dialog closes, the rest of
// the message's time shows by what lies below it (a saved form's message
// stays readable). It takes no click: what lies under it stays usable. A new message replaces the one shown
// and starts its own time.
//
// Tests: MessageBar::find(widget) gives the window's bar (null before the first
// message) wherever it shows; the bar's object name is "messageBar", its text
// label's "messageBarText"; text(), kind() and isShowing() tell what is shown.
//
// Call from the user-interface thread only.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>

class QLabel;
class QTimer;

class MessageBar : public QFrame {
  Q_OBJECT

 public:
  enum Kind {
    Standard,  // dark grey
    Success,   // green
    Teal,      // teal success
    Failure,   // red, white text
    Warning,   // orange
    Caution,   // dark orange, white text
  };
  Q_ENUM(Kind)

  static constexpr int kDefaultMs = 4000;

  // Shows `text` on the bar of the window that holds `anyWidget` (making the
  // bar on first use) for `ms` milliseconds. Returns the bar.
  static MessageBar* show(QWidget* anyWidget, const QString& text, Kind kind = Standard, int ms = kDefaultMs);

  // The bar of the window that holds `anyWidget`, or null.
  static MessageBar* find(QWidget* anyWidget);

  // The window a message from `anyWidget` goes to.
  static QWidget* hostWindow(QWidget* anyWidget);
  // The dialog the bar shows by now, else the window.
  QWidget* layer() const;

  static QColor colorOf(Kind kind);

  QString text() const;
  Kind kind() const { return kind_; }
  bool isShowing() const { return isVisible(); }
  // Hides the bar at once.
  void dismiss();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit MessageBar(QWidget* window);
  void present(const QString& text, Kind kind, int ms);
  // The bar shows by the dialog nearest the user over its window (but
  // `closing`), or on the window.
  void moveToFront(QWidget* closing = nullptr);
  // The bar as a child of `layer`, or as a window of its own over it.
  void setLayer(QWidget* layer, bool floating);
  void place();
  int heightOf(int width) const;

  QPointer<QWidget> home_;  // the window the bar belongs to
  // The dialog it shows by (held as a widget: it is looked at while it is
  // destroyed, when it is no dialog any more).
  QPointer<QWidget> front_;
  QLabel* label_;
  QTimer* timer_;
  Kind kind_ = Standard;
};
