#include "widgets/modal_dialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "engine/window_blocker.h"
#include "widgets/app_theme.h"
#include "widgets/button_row.h"
#include "widgets/elided_label.h"
#include "widgets/icons.h"

// The scrim over the window a dialog was opened over. It takes every mouse
// press and key there while the dialog is shown; a click is a click outside.
// It holds the window's keyboard focus meanwhile and gives it back.
class ModalBarrier : public engine::WindowBlocker {
 public:
  ModalBarrier(QWidget* window, ModalDialog* dialog) : WindowBlocker(window), dialog_(dialog) {
    setObjectName("modalBarrier");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
  }
  void clicked() override {
    if (dialog_ && !dialog_->clickOutside()) {
      // Refused: the dialog nearest the user comes to the front.
      const QList<ModalDialog*> open = ModalDialog::openDialogs(ModalDialog::hostWindow(dialog_));
      ModalDialog* front = open.isEmpty() ? dialog_.data() : open.last();
      front->raise();
      front->activateWindow();
    }
  }
  void windowActivated() override {
    if (dialog_ && dialog_->isVisible()) dialog_->activateWindow();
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
  titleBar_ = new QWidget(this);
  titleBar_->setObjectName("dialogTitleBar");
  titleRow_ = new QHBoxLayout(titleBar_);
  titleRow_->setContentsMargins(0, 0, 0, 0);
  titleRow_->setSpacing(10);
  titleIcon_ = new QLabel(titleBar_);
  titleIcon_->setObjectName("dialogTitleIcon");
  titleIcon_->hide();
  title_ = new ElidedLabel({}, titleBar_);
  title_->setObjectName("dialogTitle");
  title_->setProperty("role", "dialogTitle");
  title_->setShrinkFloor(13);  // a long title shows whole in a smaller size before it is cut
  titleRow_->addWidget(titleIcon_, 0, Qt::AlignVCenter);
  titleRow_->addWidget(title_, 1);
  titleBar_->hide();
  outer->addWidget(titleBar_);
  content_ = new QVBoxLayout;
  content_->setSpacing(12);
  outer->addLayout(content_, 1);
}

ModalDialog::~ModalDialog() { removeBarrier(false); }

void ModalDialog::removeBarrier(bool giveFocusBack) {
  if (host_) host_->removeEventFilter(this);
  if (!barrier_) return;
  // The scrim may be the widget whose click closed the dialog.
  if (giveFocusBack)
    barrier_->release();
  else
    barrier_->hide();
  barrier_->deleteLater();
  barrier_.clear();
}

int ModalDialog::cornerRadius() const { return AppTheme::kDialogRadius; }

void ModalDialog::setFaceColour(const QColor& colour) {
  face_ = colour;
  update();
}

void ModalDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Every pixel the window shows is the face's, whole: a pixel the mask
  // keeps but the face only partly covers would show the translucent edge,
  // which a window system without a compositor draws dark.
  p.setClipRegion(mask().isEmpty() ? QRegion(rect()) : mask());
  p.fillRect(rect(), face_);
}

namespace {

// The pixels of a top-left corner of `radius` that a rounded face covers
// less than half of.
const QList<QPoint>& cornerCut(int radius) {
  static QHash<int, QList<QPoint>> cuts;
  auto it = cuts.find(radius);
  if (it != cuts.end()) return *it;
  QImage image(radius, radius, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, 4 * radius, 4 * radius), radius, radius);
  p.fillPath(path, Qt::white);
  p.end();
  QList<QPoint> cut;
  for (int y = 0; y < radius; ++y)
    for (int x = 0; x < radius; ++x)
      if (qAlpha(image.pixel(x, y)) < 128) cut << QPoint(x, y);
  return *cuts.insert(radius, cut);
}

}  // namespace

void ModalDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeOverWindow();  // a dialog that grows once its content is there stays in the middle
  // Without a compositor the window system shows no transparency: the mask
  // cuts the corners off, the pixels that the rounded face covers less than
  // half of, alike at all four corners.
  QRegion shown(rect());
  const int r = std::min({cornerRadius(), width() / 2, height() / 2});
  const int right = width() - 1, bottom = height() - 1;
  if (r > 0)
    for (const QPoint& c : cornerCut(r))
      for (const QPoint& at : {c, QPoint(right - c.x(), c.y()), QPoint(c.x(), bottom - c.y()),
                               QPoint(right - c.x(), bottom - c.y())})
        shown -= QRect(at, QSize(1, 1));
  setMask(shown);
}

void ModalDialog::setTitle(const QString& title) {
  title_->setText(title);
  title_->setVisible(!title.isEmpty());
  titleBar_->setVisible(!title.isEmpty() || titleRow_->count() > 2);
  setWindowTitle(title);
}

void ModalDialog::setTitleIcon(const QString& icon, const QColor& colour, int size) {
  titleIcon_->setPixmap(Icons::pixmap(icon, colour, size));
  titleIcon_->setFixedSize(size, size);
  titleIcon_->show();
}

QLabel* ModalDialog::titleLabel() const { return title_; }

void ModalDialog::addTitleWidget(QWidget* widget) {
  widget->setParent(titleBar_);
  titleRow_->addWidget(widget, 0, Qt::AlignVCenter);
  titleBar_->show();
}

QWidget* ModalDialog::addButtonRow(const QList<QWidget*>& buttons) {
  auto* row = new ButtonRow(this);
  row->setObjectName("dialogButtons");
  for (QWidget* b : buttons) row->addWidget(b);
  content_->addWidget(row);
  return row;
}

void ModalDialog::setPrimaryButton(QPushButton* button) {
  if (primary_ && primary_ != button) primary_->setDefault(false);
  primary_ = button;
  if (button) button->setDefault(true);
}

void ModalDialog::setCancelButton(QAbstractButton* button) { cancel_ = button; }

void ModalDialog::setEnterButton(QWidget* field, QAbstractButton* button) {
  enterButtons_.append({field, button});
}

void ModalDialog::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit busyChanged(busy);
}

QWidget* ModalDialog::hostWindow(QWidget* anyWidget) {
  QWidget* window = anyWidget ? anyWidget->window() : nullptr;
  while (qobject_cast<QDialog*>(window) && window->parentWidget()) window = window->parentWidget()->window();
  return window;
}

QList<ModalDialog*> ModalDialog::openDialogs(QWidget* window) {
  // A dialog is a child of the screen (or of the dialog) it was opened over,
  // so those opened later over one come after it among its descendants.
  QList<ModalDialog*> open;
  if (!window) return open;
  for (ModalDialog* d : window->findChildren<ModalDialog*>())
    if (d->isVisible()) open << d;
  std::stable_sort(open.begin(), open.end(), [](ModalDialog* a, ModalDialog* b) {
    auto depth = [](QWidget* w) {
      int n = 0;
      for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        n += qobject_cast<ModalDialog*>(p) ? 1 : 0;
      return n;
    };
    return depth(a) < depth(b);
  });
  return open;
}

bool ModalDialog::hasOpenChild() const {
  for (ModalDialog* d : findChildren<ModalDialog*>())
    if (d->isVisible()) return true;
  return false;
}

void ModalDialog::setVisible(bool visible) {
  const bool opening = visible && !isVisible();
  // Only a dialog that holds the keyboard as it goes hands it on.
  const bool handsKeyboardBack = !visible && isVisible() && isActiveWindow();
  if (opening) {
    // The toolkit's modality is not used: it drops clicks outside the dialog
    // (which some dialogs take), and it would keep the window's close from
    // the application. The scrim blocks the window instead.
    setWindowModality(Qt::NonModal);
    // No button but the primary one takes Enter for itself.
    for (QPushButton* b : findChildren<QPushButton*>())
      if (b != primary_) b->setAutoDefault(false);
    if (parentWidget() && !barrier_) barrier_ = new ModalBarrier(parentWidget()->window(), this);
    // The window system knows the dialog by its heading, where it has one of its own.
    if (windowTitle().isEmpty())
      for (QLabel* heading : findChildren<QLabel*>())
        if (heading->property("role").toString() == QLatin1String("dialogTitle") &&
            !heading->text().isEmpty()) {
          setWindowTitle(heading->text());
          break;
        }
    host_ = hostWindow(parentWidget());
    if (host_) host_->installEventFilter(this);
    fitToWindow();
  }
  if (!visible) removeBarrier();
  QDialog::setVisible(visible);
  if (visible) placeOverWindow();
  if (opening) takeKeyboard();
  if (handsKeyboardBack) {
    // The window below takes it back, its focus where it was (the scrim put it back).
    QWidget* below = parentWidget() ? parentWidget()->window() : nullptr;
    if (below && below->isVisible()) below->activateWindow();
  }
}

namespace {

// A field that takes typing: the first of these is where a dialog's keyboard goes.
bool takesTyping(const QWidget* w) {
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
  return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}

}  // namespace

void ModalDialog::takeKeyboard() {
  // The focus the dialog gave a field of its own stays; else its first field has it.
  if (!focusWidget() || focusWidget() == this) {
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
      if (w->window() != this || !w->isVisibleTo(this) || !w->isEnabled() ||
          !(w->focusPolicy() & Qt::TabFocus) || !takesTyping(w))
        continue;
      w->setFocus(Qt::ActiveWindowFocusReason);
      break;
    }
  }
  // The toolkit asks the window system for the keyboard only for a dialog
  // of its own modality, which these do not use: without this the keyboard
  // stays with the window below (a desktop with no window manager, or one
  // that gives new windows no focus of its own accord).
  raise();
  activateWindow();
}

void ModalDialog::placeOverWindow() {
  QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
  if (!over || !isVisible()) return;
  // The toolkit's placing leaves room for a frame the window system would
  // draw around a dialog; these have none.
  const QRect area(over->mapToGlobal(QPoint(0, 0)), over->size());
  QPoint at(area.center().x() - width() / 2, area.center().y() - height() / 2);
  // Inside the application's window as far as it fits.
  if (host_) {
    const QRect inside(host_->mapToGlobal(QPoint(0, 0)), host_->size());
    at.setX(std::max(inside.left(), std::min(at.x(), inside.right() + 1 - width())));
    at.setY(std::max(inside.top(), std::min(at.y(), inside.bottom() + 1 - height())));
  }
  move(at);
}

void ModalDialog::fitToWindow() {
  if (!host_) return;
  const int room = std::max(120, host_->width() - 2 * kWindowMargin);
  const int layoutMin = layout() ? layout()->totalMinimumSize().width() : 0;
  // Limits set since the last fit are the dialog's own; the minimum its
  // layout puts on it is not.
  if (maximumWidth() != appliedMax_) askedMax_ = maximumWidth();
  if (minimumWidth() != appliedMin_) askedMin_ = minimumWidth() > layoutMin ? minimumWidth() : 0;
  appliedMax_ = std::min(askedMax_, room);
  setMaximumWidth(appliedMax_);
  // Wider than the window: cut to it, as the dialog's own minimum (the
  // layout would put its own back otherwise); else the dialog's, or none.
  appliedMin_ = std::max(askedMin_, layoutMin) > room ? room : askedMin_;
  setMinimumWidth(appliedMin_);
  if (width() > appliedMax_) resize(appliedMax_, height());
}

bool ModalDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && event->type() == QEvent::Resize && isVisible()) {
    fitToWindow();
    placeOverWindow();
  }
  return QDialog::eventFilter(watched, event);
}

bool ModalDialog::clickOutside() {
  if (!closesOnOutsideClick() || !isVisible() || busy_ || hasOpenChild()) return false;
  done(Dismissed);
  return true;
}

void ModalDialog::cancel() {
  if (!isVisible() || busy_ || hasOpenChild()) return;
  if (cancel_) {
    if (cancel_->isVisibleTo(this) && cancel_->isEnabled()) cancel_->click();
    return;
  }
  clickOutside();
}

void ModalDialog::closeForQuit() {
  // Those opened over this one first, the one nearest the user first.
  const QList<ModalDialog*> above = openDialogs(this);
  for (auto it = above.rbegin(); it != above.rend(); ++it) (*it)->closeForQuit();
  if (!isVisible()) return;
  if (cancel_ && cancel_->isVisibleTo(this) && cancel_->isEnabled()) cancel_->click();
  if (isVisible()) done(Rejected);
}

void ModalDialog::reject() { done(Rejected); }

void ModalDialog::pressEnter() {
  if (!isVisible() || busy_) return;
  // A focused button takes Enter as it takes Space; a check box does not.
  QWidget* focus = focusWidget();
  auto* button = qobject_cast<QAbstractButton*>(focus);
  if (button && button != primary_ && !qobject_cast<QCheckBox*>(button) &&
      !qobject_cast<QRadioButton*>(button)) {
    if (button->isEnabled()) button->click();
    return;
  }
  for (const auto& [field, target] : enterButtons_) {
    if (!field || !target || (field != focus && !field->isAncestorOf(focus))) continue;
    if (target->isVisibleTo(this) && target->isEnabled()) target->click();
    return;
  }
  if (primary_ && primary_->isVisibleTo(this) && primary_->isEnabled()) primary_->click();
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
  // Here come the keys that no field took for itself.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    cancel();
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool plain = event->modifiers() == Qt::NoModifier ||
                     (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  if (enter && plain) {
    event->accept();
    if (!event->isAutoRepeat()) pressEnter();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ModalDialog::closeEvent(QCloseEvent* event) {
  // QDialog would turn a close into reject(); a close by the window system
  // does what the cancel button does, which may refuse.
  if (!isVisible()) {
    event->accept();
    return;
  }
  cancel();
  if (isVisible())
    event->ignore();
  else
    event->accept();
}
