/*
 * Draws one tab of the tab row and reports clicks on it through clicked and closeClicked. The
 * selected state is fixed by the constructor, which picks colours and title weight from it, so
 * showing another selection takes a new chip. Only the hover state changes later, and it affects
 * just the background.
 */
#include "app_tab_item.h"

#include "widgets/app_theme.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

TabChip::TabChip(const AppTabItem& item, bool selected, QWidget* parent)
    : QWidget(parent), selected_(selected), title_(item.title) {
  setObjectName(QStringLiteral("tab_") + item.id);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setFixedHeight(32);
  const QColor fg = selected ? AppTheme::onPrimary() : AppTheme::text();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, item.isClosable ? 6 : 14, 0);
  row->setSpacing(6);
  auto* icon = new QLabel(this);
  icon->setPixmap(Icons::pixmap(item.icon, selected ? AppTheme::onPrimary() : AppTheme::primary(), 18));
  row->addWidget(icon);
  auto* title = new QLabel(this);
  title->setObjectName(objectName() + "_title");
  title->setTextFormat(Qt::PlainText);
  // Both properties must be set before ensurePolished, because style sheet selectors are matched
  // against them at that point.
  title->setProperty("role", "tabTitle");
  title->setProperty("selected", selected);
  title->ensurePolished();  // the theme's weight (bold when selected), for the elision below
  title->setText(title->fontMetrics().elidedText(item.title, Qt::ElideRight, 160));
  title->setToolTip(item.title);
  row->addWidget(title);
  if (item.isClosable) {
    close_ = new QToolButton(this);
    close_->setObjectName(objectName() + "_close");
    close_->setFixedSize(20, 20);
    close_->setIconSize(QSize(14, 14));
    close_->setIcon(Icons::icon("close", fg));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setProperty("role", "tabClose");  // turns red while the pointer is over it
    // The button consumes its own mouse events, so closing a tab does not also emit clicked.
    connect(close_, &QToolButton::clicked, this, &TabChip::closeClicked);
    row->addWidget(close_);
  }
}

// Acts on release and only inside the chip, so dragging the pointer off before letting go cancels
// the click.
void TabChip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void TabChip::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void TabChip::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

void TabChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor fill = selected_ ? AppTheme::primary() : AppTheme::tabChip();
  // darker(108) divides the colour's HSV value by 1.08, so 216 becomes 200.
  if (!selected_ && hovered_) fill = fill.darker(108);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(rect()), 8, 8);
}
