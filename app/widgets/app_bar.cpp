/*
 * Lays out a fixed-height bar as one row: an optional leading widget, a title that takes the spare
 * width, then actions appended on the right. The uncut title is kept apart from the label, which
 * shows only what fits and is cut again when the title or the bar's size changes.
 */
#include "widgets/app_bar.h"

#include "widgets/app_theme.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

AppBar::AppBar(QWidget* parent) : QFrame(parent) {
  setObjectName("appBar");
  setProperty("role", "appBar");
  setAttribute(Qt::WA_StyledBackground);
  setFixedHeight(56);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(16, 0, 8, 0);
  row_->setSpacing(8);
  title_ = new QLabel(this);
  title_->setObjectName("appBarTitle");
  title_->setProperty("role", "appBarTitle");
  title_->setTextFormat(Qt::PlainText);
  // Ignored keeps the text's width out of the layout, so a long title is cut instead of forcing
  // the bar wider.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row_->addWidget(title_, 1);
}

void AppBar::setTitle(const QString& title) {
  fullTitle_ = title;
  title_->setToolTip(title);
  elide();
}

void AppBar::elide() {
  // Cuts from the full title, not the label's text, so a wider bar brings back the lost words.
  title_->setText(title_->fontMetrics().elidedText(fullTitle_, Qt::ElideRight, qMax(0, title_->width())));
}

void AppBar::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  elide();
}

void AppBar::setLeading(QWidget* widget) {
  if (leading_) {
    row_->removeWidget(leading_);
    leading_->hide();
    leading_->setParent(nullptr);
    // Deferred deletion lets the old widget be replaced from within its own signal, such as a
    // button's click.
    leading_->deleteLater();
  }
  leading_ = widget;
  if (widget) {
    widget->setParent(this);
    row_->insertWidget(0, widget);
    row_->setContentsMargins(4, 0, 8, 0);
  } else {
    row_->setContentsMargins(16, 0, 8, 0);
  }
}

void AppBar::addAction(QWidget* widget) {
  widget->setParent(this);
  row_->addWidget(widget);
}

void AppBar::setShadow(bool on) { AppTheme::setBarShadow(this, on); }

// The button has no parent until setLeading() or addAction() adopts it.
QToolButton* AppBar::iconButton(const QString& icon, const QString& tooltip, const QString& objectName) {
  auto* b = new QToolButton;
  b->setObjectName(objectName);
  b->setIcon(Icons::icon(icon, AppTheme::onPrimary()));
  b->setIconSize(QSize(24, 24));
  b->setFixedSize(40, 40);
  b->setToolTip(tooltip);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}
