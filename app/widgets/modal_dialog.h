// Base of the application's modal dialogs: white with corners of radius 12
// (the theme's), a title row (an optional icon, the title on one line, a
// long one in a smaller size down to 13 points and then cut with an
// ellipsis, room for a close button), no window frame; opened with
// open() and finished through `finished(int)`; a click outside it either
// closes it (without a result) or is refused, as each dialog says.
//
// Usage:
//   class CityFormDialog : public ModalDialog {
//    public:
//     explicit CityFormDialog(QWidget* parent)
//         : ModalDialog(parent, ModalDialog::ClosesOnOutsideClick) {
//       setTitle("Nueva Ciudad");
//       contentLayout()->addWidget(...);     // the dialog's body
//       addButtonRow({cancel, save});        // right-aligned, wrapping
//       setPrimaryButton(save);              // Enter in a field clicks it
//       setCancelButton(cancel);             // Escape and the window's close click it
//       ...  accept() on save (true), reject() on cancel (false)
//     }
//   };
//   auto* dlg = new CityFormDialog(this);    // deleted on close
//   connect(dlg, &QDialog::finished, this, [this](int result) {
//     if (result == QDialog::Accepted) reload();   // ModalDialog::Dismissed: closed by an outside click
//   });
//   dlg->open();
//
// Keys. The primary button is the dialog's one default button: Enter (or the
// keypad's Enter) in a single-line field clicks it exactly as the mouse would,
// so nothing happens while it is disabled or hidden. Enter on a focused
// button clicks that button. A field that gives Enter a job of its own (a
// search, choosing a suggestion) accepts the key, which then goes no further;
// a multi-line field keeps it for a new line; a held Enter's repeats do
// nothing. Fields may hand Enter to a button of their own part instead
// (setEnterButton). No other button is default or auto-default. Escape and the
// window's close do what the cancel button does (nothing while it is
// disabled); without one, a dialog that a click outside closes closes with
// Dismissed, any other stays.
//
// While busy (a write of the dialog runs: setBusy(true)), Enter, Escape, the
// window's close and a click outside do nothing; busyChanged tells when it
// ends (the program's close waits for it).
//
// While the dialog is shown, a scrim dims the window it was opened over, a
// dialog below it too; tests click outside through clickOutside() (or a
// mouse press on the scrim, object name "modalBarrier"). The dialog is never
// wider than the application's window: its width limits are cut to the
// window's width less 8 on each side, again whenever the window changes size.
// It stands over the middle of the window it was opened over (no window
// frame of the system's is allowed for), again when either changes size.
//
// Keyboard. A dialog takes the keyboard when it opens: its window is
// activated and the focus is where the dialog put it before opening, else on
// its first field that takes typing. When it closes, the dialog or window
// below takes the keyboard back, with its focus where it was.
//
// The dialog deletes itself when closed (WA_DeleteOnClose). Call from the
// user-interface thread only.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <utility>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class ElidedLabel;
class ModalBarrier;

class ModalDialog : public QDialog {
  Q_OBJECT

 public:
  enum OutsideClick { ClosesOnOutsideClick, StaysOnOutsideClick };
  // The result of a dialog closed by a click outside it, by Escape or by the
  // window's close button: neither true (Accepted) nor false (Rejected).
  static constexpr int Dismissed = 2;
  // The room a dialog leaves on each side of the application's window.
  static constexpr int kWindowMargin = 8;

  ModalDialog(QWidget* parent, OutsideClick outsideClick);
  ~ModalDialog() override;

  bool closesOnOutsideClick() const { return outsideClick_ == ClosesOnOutsideClick; }
  // What a click outside does from now on (the scrim keeps the window
  // blocked either way).
  void setOutsideClick(OutsideClick outsideClick) { outsideClick_ = outsideClick; }

  // The title row at the top (hidden while it holds neither a title nor a
  // widget) and the body below it. The title is also the window's title; a
  // dialog with a heading of its own (a label of role "dialogTitle") and no
  // window title when shown takes that heading's.
  void setTitle(const QString& title);
  // An icon before the title, in `colour`, `size` logical pixels square.
  void setTitleIcon(const QString& icon, const QColor& colour, int size = 28);
  QLabel* titleLabel() const;
  // Adds a widget at the end of the title row (a close button, an action).
  void addTitleWidget(QWidget* widget);
  QVBoxLayout* contentLayout() const { return content_; }

  // A row of buttons at the foot of the body, packed to the right and
  // wrapping onto more lines when the dialog is too narrow for one.
  QWidget* addButtonRow(const QList<QWidget*>& buttons);

  void setPrimaryButton(QPushButton* button);
  QPushButton* primaryButton() const { return primary_; }
  void setCancelButton(QAbstractButton* button);
  QAbstractButton* cancelButton() const { return cancel_; }
  // Enter in `field` (or a field inside it) clicks `button` in place of the
  // primary one: the fields of a part with an action of its own (the next
  // line of an invoice and its "+").
  void setEnterButton(QWidget* field, QAbstractButton* button);

  bool isBusy() const { return busy_; }
  void setBusy(bool busy);

  // What Escape and the window's close do: the cancel button's click.
  void cancel();
  // What a click outside the dialog does: closes it with Dismissed when allowed.
  // Returns whether it closed.
  bool clickOutside();
  // Closes the dialog for the end of the program, as its cancel button would,
  // and whatever it allows otherwise; nested dialogs first.
  void closeForQuit();

  void setVisible(bool visible) override;

  // The radius of the dialog's corners.
  int cornerRadius() const;
  // The colour of the dialog's face: white, or a colour of the theme (the
  // photograph viewer's dark face).
  QColor faceColour() const { return face_; }
  void setFaceColour(const QColor& colour);

  // The application window a dialog (or any widget in one) lies over.
  static QWidget* hostWindow(QWidget* anyWidget);
  // The dialogs shown over `window` (and over each other), the one nearest
  // the user last.
  static QList<ModalDialog*> openDialogs(QWidget* window);

 signals:
  void busyChanged(bool busy);

 public slots:
  void reject() override;  // the dialog's own cancel: result Rejected

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A dialog gone with its window gives no focus back.
  void removeBarrier(bool giveFocusBack = true);
  void pressEnter();
  // Asks the window system for the keyboard, focused on the dialog's first field.
  void takeKeyboard();
  void fitToWindow();
  void placeOverWindow();
  bool hasOpenChild() const;

  OutsideClick outsideClick_;
  QWidget* titleBar_;
  QHBoxLayout* titleRow_;
  QLabel* titleIcon_;
  ElidedLabel* title_;
  QVBoxLayout* content_;
  QPointer<QPushButton> primary_;
  QPointer<QAbstractButton> cancel_;
  QList<std::pair<QPointer<QWidget>, QPointer<QAbstractButton>>> enterButtons_;
  bool busy_ = false;
  QPointer<ModalBarrier> barrier_;
  QPointer<QWidget> host_;
  QColor face_;
  // The width limits the dialog asked for, and those last applied.
  int askedMin_ = -1;
  int askedMax_ = -1;
  int appliedMin_ = -1;
  int appliedMax_ = -1;
};
