// Base of the application's modal dialogs: white with corners of radius 12
// (the theme's), a bold title, no window frame; opened with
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
//       ...  accept() on save (true), reject() on cancel (false)
//     }
//   };
//   auto* dlg = new CityFormDialog(this);    // deleted on close
//   connect(dlg, &QDialog::finished, this, [this](int result) {
//     if (result == QDialog::Accepted) reload();   // ModalDialog::Dismissed: closed by an outside click
//   });
//   dlg->open();
//
// While the dialog is shown, a scrim covers the window it was opened over;
// tests click outside through clickOutside() (or a mouse press on the scrim,
// object name "modalBarrier"). Escape and the window's close button count as a
// click outside: a dialog that refuses the click refuses them too.
//
// The dialog deletes itself when closed (WA_DeleteOnClose). Call from the
// user-interface thread only.
#pragma once

#include <QColor>
#include <QDialog>
#include <QPointer>

class QLabel;
class QPainterPath;
class QVBoxLayout;

class ModalBarrier;

class ModalDialog : public QDialog {
  Q_OBJECT

 public:
  enum OutsideClick { ClosesOnOutsideClick, StaysOnOutsideClick };
  // The result of a dialog closed by a click outside it, by Escape or by the
  // window's close button: neither true (Accepted) nor false (Rejected).
  static constexpr int Dismissed = 2;

  ModalDialog(QWidget* parent, OutsideClick outsideClick);
  ~ModalDialog() override;

  bool closesOnOutsideClick() const { return outsideClick_ == ClosesOnOutsideClick; }
  // What a click outside does from now on (a form refuses it while it saves;
  // the scrim keeps the window blocked either way).
  void setOutsideClick(OutsideClick outsideClick) { outsideClick_ = outsideClick; }

  // The title row at the top (hidden while empty) and the body below it.
  void setTitle(const QString& title);
  QLabel* titleLabel() const { return title_; }
  QVBoxLayout* contentLayout() const { return content_; }

  // What a click outside the dialog does: closes it with Dismissed when allowed.
  // Returns whether it closed.
  bool clickOutside();

  void setVisible(bool visible) override;

  // The radius of the dialog's corners.
  int cornerRadius() const;
  // The colour of the dialog's face: white, or a colour of the theme (the
  // photograph viewer's dark face).
  QColor faceColour() const { return face_; }
  void setFaceColour(const QColor& colour);

 public slots:
  void reject() override;  // the dialog's own cancel: result Rejected

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void removeBarrier();
  QPainterPath facePath(const QRectF& rect) const;

  OutsideClick outsideClick_;
  QLabel* title_;
  QVBoxLayout* content_;
  QPointer<ModalBarrier> barrier_;
  QColor face_;
};
