#include "widgets/message_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <iterator>

#include "widgets/app_theme.h"
#include "widgets/modal_dialog.h"

namespace {
const char* kBarName = "messageBar";
}

// A dialog's messages go to the window it was opened over.
QWidget* MessageBar::hostWindow(QWidget* anyWidget) { return ModalDialog::hostWindow(anyWidget); }

MessageBar* MessageBar::find(QWidget* anyWidget) {
  QWidget* window = hostWindow(anyWidget);
  if (!window) return nullptr;
  // On the window, or on one of the dialogs over it.
  for (MessageBar* bar : window->findChildren<MessageBar*>(QLatin1String(kBarName)))
    if (bar->home_ == window) return bar;
  return nullptr;
}

MessageBar* MessageBar::show(QWidget* anyWidget, const QString& text, Kind kind, int ms) {
  QWidget* window = hostWindow(anyWidget);
  if (!window) return nullptr;
  MessageBar* bar = find(window);
  if (!bar) bar = new MessageBar(window);
  bar->present(text, kind, ms);
  return bar;
}

QColor MessageBar::colorOf(Kind kind) {
  switch (kind) {
    case Success:
      return AppTheme::success();
    case Teal:
      return AppTheme::teal();
    case Failure:
      return AppTheme::danger();
    case Warning:
      return AppTheme::warning();
    case Caution:
      return AppTheme::caution();
    case Standard:
      break;
  }
  return AppTheme::standardMessage();
}

MessageBar::MessageBar(QWidget* window) : QFrame(window), home_(window) {
  setObjectName(QLatin1String(kBarName));
  setAttribute(Qt::WA_StyledBackground);
  // It only tells: a click goes to what lies under it (a dialog's buttons).
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 14);
  label_ = new QLabel(this);
  label_->setObjectName("messageBarText");
  label_->setTextFormat(Qt::PlainText);  // messages carry data and error texts
  label_->setWordWrap(true);
  layout->addWidget(label_);
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &MessageBar::dismiss);
  window->installEventFilter(this);
  hide();
}

void MessageBar::moveToFront(QWidget* closing) {
  QList<ModalDialog*> open = ModalDialog::openDialogs(home_);
  open.removeAll(closing);
  QWidget* front = open.isEmpty() ? nullptr : open.last();
  if (front == front_.data()) return;
  if (front_) front_->removeEventFilter(this);
  front_ = front;
  if (front_) front_->installEventFilter(this);
}

void MessageBar::setLayer(QWidget* layer, bool floating) {
  const Qt::WindowFlags flags = floating
                                    ? Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                                    : Qt::WindowFlags(Qt::Widget);
  if (layer == parentWidget() && isWindow() == floating) return;
  if (parentWidget() && parentWidget() != home_ && parentWidget() != front_)
    parentWidget()->removeEventFilter(this);
  setParent(layer, flags);
  if (layer != home_ && layer != front_) layer->installEventFilter(this);
}

QWidget* MessageBar::layer() const {
  if (front_) return front_.data();
  return home_.data();
}

QString MessageBar::text() const { return label_->text(); }

void MessageBar::present(const QString& text, Kind kind, int ms) {
  kind_ = kind;
  label_->setText(text);
  // The theme colours the bar by its kind.
  static const char* const kKinds[] = {"standard", "success", "teal", "failure", "warning", "caution"};
  static_assert(std::size(kKinds) == Caution + 1, "one style class per kind");
  AppTheme::setStyleClass(this, "kind", kKinds[kind]);
  moveToFront();
  place();
  QFrame::show();
  raise();
  timer_->start(ms);
}

void MessageBar::dismiss() {
  timer_->stop();
  hide();
}

void MessageBar::place() {
  if (!home_) return;
  const bool shown = isVisible();
  constexpr int kMaxWidth = 720;
  if (!front_) {
    // At the window's foot.
    setLayer(home_, false);
    const int margin = home_->width() >= 768 ? 24 : 8;
    const int width = qMin(kMaxWidth, home_->width() - 2 * margin);
    setGeometry((home_->width() - width) / 2, home_->height() - heightOf(width) - margin, width,
                heightOf(width));
  } else {
    // Over the scrim, just below the dialog's lower edge or else above its
    // top edge, inside the window: the dialog's fields and buttons stay in
    // view. Only where the window leaves no room, at the dialog's foot.
    constexpr int kGap = 12;
    const QRect window(home_->mapToGlobal(QPoint(0, 0)), home_->size());
    const QRect dialog = front_->geometry();
    const int width = qMin(kMaxWidth, window.width() - 2 * ModalDialog::kWindowMargin);
    const int height = heightOf(width);
    const int x = std::clamp(dialog.center().x() - width / 2, window.left(), window.right() + 1 - width);
    if (window.bottom() - dialog.bottom() >= height + 2 * kGap) {
      setLayer(home_, true);
      setGeometry(x, dialog.bottom() + 1 + kGap, width, height);
    } else if (dialog.top() - window.top() >= height + 2 * kGap) {
      setLayer(home_, true);
      setGeometry(x, dialog.top() - kGap - height, width, height);
    } else {
      setLayer(front_, false);
      const int inner = qMin(kMaxWidth, front_->width() - 2 * kGap);  // clear of its rounded corners
      setGeometry((front_->width() - inner) / 2, front_->height() - heightOf(inner) - kGap, inner,
                  heightOf(inner));
    }
  }
  if (shown) {
    QFrame::show();
    raise();
  }
}

int MessageBar::heightOf(int width) const {
  return heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == home_ && (type == QEvent::Resize || type == QEvent::Move) && isVisible()) place();
  if (watched == parentWidget() && type == QEvent::ChildAdded && isVisible()) raise();
  if (front_ && watched == front_.data()) {
    if ((type == QEvent::Resize || type == QEvent::Move) && isVisible()) place();
    if (type == QEvent::Hide) {
      // The dialog goes (and may be deleted with its children): the message
      // goes on below it for the rest of its time.
      const bool wasShown = isVisible();
      QFrame::hide();
      // A dialog hidden by its own destruction (its window going) ends the
      // message: the window is going too.
      if (!qobject_cast<ModalDialog*>(watched)) {
        front_->removeEventFilter(this);
        front_.clear();
        return QFrame::eventFilter(watched, event);
      }
      moveToFront(front_);
      place();
      if (wasShown && timer_->isActive()) {
        QFrame::show();
        raise();
      }
    }
  }
  return QFrame::eventFilter(watched, event);
}
