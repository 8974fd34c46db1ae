#include "widgets/button_row.h"

#include <QEvent>
#include <QSet>

#include "widgets/flow_layout.h"

ButtonRow::ButtonRow(QWidget* parent, Qt::Alignment align, int spacing) : QWidget(parent) {
  flow_ = new FlowLayout(this, spacing, spacing, align);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void ButtonRow::addWidget(QWidget* widget) {
  widget->setParent(this);
  flow_->addWidget(widget);
}

int ButtonRow::heightForWidth(int width) const { return flow_->heightForWidth(width); }

QSize ButtonRow::minimumSizeHint() const { return flow_->minimumSize(); }

int ButtonRow::lineCount() const {
  QSet<int> tops;
  for (int i = 0; i < flow_->count(); ++i)
    if (QWidget* w = flow_->itemAt(i)->widget(); w && !w->isHidden()) tops.insert(w->y());
  return int(tops.size());
}

bool ButtonRow::event(QEvent* event) {
  // A button shown, hidden or given another text changes the lines.
  if (event->type() == QEvent::LayoutRequest && isVisible()) fitHeight();
  return QWidget::event(event);
}

void ButtonRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitHeight();
}

void ButtonRow::fitHeight() {
  // The layout of a window asks its rows for their minimum size only: the
  // lines' height at the width the row was given is made the minimum (none
  // before it has one: it asks for one line then).
  const int height = flow_->heightForWidth(std::max(1, width()));
  if (height != minimumHeight()) setMinimumHeight(height);
}
