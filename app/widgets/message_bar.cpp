#include "widgets/message_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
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

void MessageBar::setLayer(QWidget* layer) {
  if (!layer || layer == parentWidget()) return;
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  setParent(layer);
  layer->installEventFilter(this);
}

void MessageBar::moveToFront(QWidget* closing) {
  QList<ModalDialog*> open = ModalDialog::openDialogs(home_);
  open.removeAll(closing);
  setLayer(open.isEmpty() ? home_.data() : static_cast<QWidget*>(open.last()));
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
  QWidget* window = parentWidget();
  if (!window) return;
  // Inside a dialog clear of its rounded corners.
  const int margin = window != home_ ? 12 : window->width() >= 768 ? 24 : 8;
  const int maxWidth = 720;
  const int width = qMin(maxWidth, window->width() - 2 * margin);
  const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
  setGeometry((window->width() - width) / 2, window->height() - height - margin, width, height);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
  if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible()) raise();
  if (watched == parentWidget() && parentWidget() != home_ && event->type() == QEvent::Hide) {
    // The dialog goes (and may be deleted with its children): the message
    // goes on below it for the rest of its time. A dialog hidden by its own
    // destruction (its window going) takes the bar with it.
    QFrame::hide();
    if (!qobject_cast<ModalDialog*>(watched)) return QFrame::eventFilter(watched, event);
    moveToFront(parentWidget());
    if (timer_->isActive()) {
      place();
      QFrame::show();
      raise();
    }
  }
  return QFrame::eventFilter(watched, event);
}
