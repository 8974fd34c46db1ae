#include "widgets/message_bar.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {
const char* kBarName = "messageBar";
}

QWidget* MessageBar::hostWindow(QWidget* anyWidget) {
  if (!anyWidget) return nullptr;
  QWidget* window = anyWidget->window();
  // A dialog's messages go to the window it was opened over.
  while (qobject_cast<QDialog*>(window) && window->parentWidget()) window = window->parentWidget()->window();
  return window;
}

MessageBar* MessageBar::find(QWidget* anyWidget) {
  QWidget* window = hostWindow(anyWidget);
  if (!window) return nullptr;
  return window->findChild<MessageBar*>(QLatin1String(kBarName), Qt::FindDirectChildrenOnly);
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
    case Success: return QColor(0x2E, 0x7D, 0x32);
    case Teal: return QColor(0x0A, 0x93, 0x96);
    case Failure: return QColor(0xD3, 0x2F, 0x2F);
    case Warning: return QColor(0xF5, 0x7C, 0x00);
    case Standard: break;
  }
  return QColor(0x32, 0x32, 0x32);
}

MessageBar::MessageBar(QWidget* window) : QFrame(window) {
  setObjectName(QLatin1String(kBarName));
  setAttribute(Qt::WA_StyledBackground);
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

QString MessageBar::text() const { return label_->text(); }

void MessageBar::present(const QString& text, Kind kind, int ms) {
  kind_ = kind;
  label_->setText(text);
  setStyleSheet(QStringLiteral("QFrame#messageBar { background: %1; border-radius: 4px; }"
                               "QLabel#messageBarText { color: white; font-size: 10pt; background: transparent; }")
                    .arg(colorOf(kind).name()));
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
  const int margin = window->width() >= 768 ? 24 : 8;
  const int maxWidth = 720;
  const int width = qMin(maxWidth, window->width() - 2 * margin);
  const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
  setGeometry((window->width() - width) / 2, window->height() - height - margin, width, height);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
  if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible()) raise();
  return QFrame::eventFilter(watched, event);
}
