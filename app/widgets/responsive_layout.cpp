/*
 * Sorts window widths into three classes and rearranges widgets when the class changes.
 * ResponsiveWatcher filters events of its screen and of the host window, then emits signals; the
 * form row and the search card each own one and lay themselves out again on its class signal. The
 * signal reports changes only, so both also call relayout() once while being constructed.
 */
#include "widgets/responsive_layout.h"

#include "widgets/app_theme.h"
#include "widgets/flow_layout.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

ScreenType screenTypeForWidth(int width) {
  if (width < 768) return ScreenType::mobile;
  if (width < 1100) return ScreenType::tablet;
  return ScreenType::desktop;
}

namespace {

// The application window that holds a widget: a dialog's widgets follow the
// window the dialog was opened over, so a form on a wide window lays out wide.
QWidget* hostWindow(const QWidget* w) {
  // window() of a dialog is the dialog itself, so the loop climbs through nested dialogs by their
  // parents; a dialog without a parent counts as its own host. Null comes back only for a null
  // widget.
  QWidget* window = w ? w->window() : nullptr;
  while (qobject_cast<QDialog*>(window) && window->parentWidget()) window = window->parentWidget()->window();
  return window;
}

}  // namespace

ResponsiveContext ResponsiveContext::of(const QWidget* anyWidget) {
  const QWidget* window = hostWindow(anyWidget);
  // Without a widget the answer is a desktop-class size, as 1280 is above the 1100 limit.
  if (!window) return ResponsiveContext(1280, 720);
  return ResponsiveContext(window->width(), window->height());
}

ResponsiveWatcher::ResponsiveWatcher(QWidget* screen) : QObject(screen), screen_(screen) {
  // The starting class is recorded without a signal; later checks compare against it.
  last_ = ResponsiveContext::of(screen_).screenType();
  screen_->installEventFilter(this);
  attach();
}

ResponsiveContext ResponsiveWatcher::context() const { return ResponsiveContext::of(screen_); }

// Moves the resize filter to the current host window. When the screen is itself the host, the
// filter installed in the constructor already serves, and removing it would also lose the events
// that trigger this method.
void ResponsiveWatcher::attach() {
  QWidget* window = hostWindow(screen_);
  if (window == window_) return;
  if (window_ && window_ != screen_) window_->removeEventFilter(this);
  window_ = window;
  if (window_ != screen_) window_->installEventFilter(this);
}

// Going from 800 to 760 wide emits both signals, from 760 to 700 only `resized`.
void ResponsiveWatcher::check() {
  const ResponsiveContext rc = context();
  emit resized(rc);
  if (rc.screenType() != last_) {
    last_ = rc.screenType();
    emit screenTypeChanged(last_);
  }
}

bool ResponsiveWatcher::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // A parent change is sent only to the widget that was moved, not to its descendants. Show
  // catches the case where an ancestor was put into another window meanwhile.
  if (watched == screen_ && (type == QEvent::ParentChange || type == QEvent::Show)) {
    attach();
    check();
  } else if (watched == window_ && type == QEvent::Resize) {
    check();
  }
  // The base class answers false, so the watched widgets still receive their events.
  return QObject::eventFilter(watched, event);
}

ResponsiveFormRow::ResponsiveFormRow(const QList<QWidget*>& children, QWidget* parent) : QWidget(parent) {
  setObjectName("responsiveFormRow");
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);  // a row never grows taller than its fields
  layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(kGap);
  for (QWidget* child : children) layout_->addWidget(child, 1, Qt::AlignTop);
  watcher_ = new ResponsiveWatcher(this);
  connect(watcher_, &ResponsiveWatcher::screenTypeChanged, this, &ResponsiveFormRow::relayout);
  relayout();
}

bool ResponsiveFormRow::isStacked() const { return layout_->direction() == QBoxLayout::TopToBottom; }

void ResponsiveFormRow::relayout() {
  const bool mobile = watcher_->screenType() == ScreenType::mobile;
  layout_->setDirection(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  for (int i = 0; i < layout_->count(); ++i) {
    // Side by side each takes an equal share; stacked each keeps its height.
    layout_->setStretch(i, mobile ? 0 : 1);
  }
}

ResponsiveSearchCard::ResponsiveSearchCard(QWidget* searchField, const QList<QWidget*>& actions, QWidget* parent,
                                           const QMargins& padding)
    : QFrame(parent), searchField_(searchField), actions_(actions), padding_(padding) {
  setObjectName("responsiveSearchCard");
  AppTheme::makeCard(this);
  searchField_->setParent(this);
  for (QWidget* a : actions_) a->setParent(this);
  watcher_ = new ResponsiveWatcher(this);
  connect(watcher_, &ResponsiveWatcher::screenTypeChanged, this, &ResponsiveSearchCard::relayout);
  stacked_ = watcher_->screenType() != ScreenType::mobile;  // forces the first layout
  relayout();
}

void ResponsiveSearchCard::relayout() {
  const bool mobile = watcher_->screenType() == ScreenType::mobile;
  // Tablet and desktop share the one-line arrangement, so a change between them, such as 1000 to
  // 1200 wide, keeps the existing layout.
  if (layout() && mobile == stacked_) return;
  stacked_ = mobile;
  // A widget holds one layout at a time, so the old one must go before the next is constructed on
  // `this`.
  delete layout();  // the widgets stay; only their arrangement goes
  if (mobile) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding_);
    column->setSpacing(10);
    column->addWidget(searchField_);
    if (!actions_.isEmpty()) {
      // Built without a parent because addLayout() below takes ownership; it is then deleted
      // together with the column.
      auto* flow = new FlowLayout(nullptr, 8, 8, Qt::AlignRight);
      for (QWidget* a : actions_) flow->addWidget(a);
      column->addLayout(flow);
    }
  } else {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(padding_);
    line->setSpacing(10);
    // Stretch 1 against 0 for the buttons gives the spare width to the search field.
    line->addWidget(searchField_, 1, Qt::AlignVCenter);
    for (QWidget* a : actions_) line->addWidget(a, 0, Qt::AlignVCenter);
  }
}
