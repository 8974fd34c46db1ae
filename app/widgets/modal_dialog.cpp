#include "widgets/modal_dialog.h"

#include "widgets/app_theme.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// The scrim over the window a dialog was opened over. It takes every mouse
// press and key there while the dialog is shown; a press is a click outside.
class ModalBarrier : public QWidget {
 public:
  ModalBarrier(QWidget* window, ModalDialog* dialog) : QWidget(window), dialog_(dialog) {
    setObjectName("modalBarrier");
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    show();
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  // A click (press and release) outside the dialog.
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (dialog_ && !dialog_->clickOutside()) {
      dialog_->raise();
      dialog_->activateWindow();
    }
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
  void wheelEvent(QWheelEvent* e) override { e->accept(); }
  void keyPressEvent(QKeyEvent* e) override { e->accept(); }
  bool focusNextPrevChild(bool) override { return true; }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget()) {
      if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
      if (event->type() == QEvent::ChildAdded) raise();
      if (event->type() == QEvent::WindowActivate && dialog_ && dialog_->isVisible()) dialog_->activateWindow();
    }
    return QWidget::eventFilter(watched, event);
  }

 private:
  QPointer<ModalDialog> dialog_;
};

ModalDialog::ModalDialog(QWidget* parent, OutsideClick outsideClick)
    : QDialog(parent), outsideClick_(outsideClick), face_(AppTheme::surface()) {
  setAttribute(Qt::WA_DeleteOnClose);
  // A white face with rounded corners, painted by the dialog itself, and no
  // frame of the window system around it.
  setWindowFlag(Qt::FramelessWindowHint);
  setAttribute(Qt::WA_TranslucentBackground);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 20, 24, 20);
  outer->setSpacing(16);
  title_ = new QLabel(this);
  title_->setObjectName("dialogTitle");
  title_->setProperty("role", "dialogTitle");
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->hide();
  outer->addWidget(title_);
  content_ = new QVBoxLayout;
  content_->setSpacing(12);
  outer->addLayout(content_, 1);
}

ModalDialog::~ModalDialog() { removeBarrier(); }

void ModalDialog::removeBarrier() {
  if (!barrier_) return;
  // The scrim may be the widget whose click closed the dialog.
  barrier_->hide();
  barrier_->deleteLater();
  barrier_.clear();
}

int ModalDialog::cornerRadius() const { return AppTheme::kDialogRadius; }

void ModalDialog::setFaceColour(const QColor& colour) {
  face_ = colour;
  update();
}

QPainterPath ModalDialog::facePath(const QRectF& rect) const {
  QPainterPath path;
  path.addRoundedRect(rect, cornerRadius(), cornerRadius());
  return path;
}

void ModalDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(facePath(QRectF(rect())), face_);
}

void ModalDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Without a compositor the window system shows no transparency: the mask
  // cuts the corners off (a little wider than the face, whose edge is smooth).
  setMask(QRegion(facePath(QRectF(rect()).adjusted(-0.5, -0.5, 0.5, 0.5)).toFillPolygon().toPolygon()));
}

void ModalDialog::setTitle(const QString& title) {
  title_->setText(title);
  title_->setVisible(!title.isEmpty());
  setWindowTitle(title);
}

void ModalDialog::setVisible(bool visible) {
  if (visible && !isVisible()) {
    // A dialog that a click outside closes cannot use the toolkit's modality,
    // which drops those clicks: the scrim blocks the window instead.
    if (closesOnOutsideClick()) setWindowModality(Qt::NonModal);
    else if (windowModality() == Qt::NonModal) setWindowModality(Qt::WindowModal);
    if (parentWidget() && !barrier_) barrier_ = new ModalBarrier(parentWidget()->window(), this);
  }
  if (!visible) removeBarrier();
  QDialog::setVisible(visible);
}

bool ModalDialog::clickOutside() {
  if (!closesOnOutsideClick() || !isVisible()) return false;
  done(Dismissed);
  return true;
}

void ModalDialog::reject() { done(Rejected); }

void ModalDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    clickOutside();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ModalDialog::closeEvent(QCloseEvent* event) {
  // QDialog would turn a close into reject(); a close by the window is no
  // answer, and a dialog that refuses outside clicks refuses it too.
  if (!isVisible()) {
    event->accept();
    return;
  }
  if (clickOutside()) event->accept();
  else event->ignore();
}
