/*
 * Builds the labels, cards, scrolling pages and dialogs that the tool screens put together. The
 * label helpers stack: styledLabel adds a theme style to what toolLabel makes, and headedCard uses
 * it for the title in its first row. The free functions create their widgets without a parent, so
 * the caller has to place them in a layout or under a parent. ToolDialog adds body, stretch and
 * button row to its base's content layout in that order, then corrects its own height when its
 * width changes.
 */
#include "herramientas/tool_widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/app_theme.h"
#include "widgets/button_row.h"
#include "widgets/icons.h"
#include "widgets/responsive_layout.h"
#include "widgets/shadow_card.h"

QLabel* toolLabel(const QString& text, const QString& objectName) {
  auto* label = new QLabel(text);
  // Without this Qt would detect rich text by itself; a text holding "<b>" is shown as typed.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  if (!objectName.isEmpty()) label->setObjectName(objectName);
  return label;
}

QLabel* styledLabel(const QString& text, const AppTheme::Text& style, const QString& objectName) {
  QLabel* label = toolLabel(text, objectName);
  AppTheme::setText(label, style);
  return label;
}

QLabel* iconLabel(const QString& icon, const QColor& color, int size) {
  auto* label = new QLabel;
  label->setPixmap(Icons::pixmap(icon, color, size));
  label->setFixedSize(size, size);
  return label;
}

ShadowCard* toolCard(const QString& objectName) {
  auto* card = new ShadowCard;
  card->setObjectName(objectName);
  return card;
}

QVBoxLayout* headedCard(ShadowCard* card, QWidget* icon, const QString& title, const QString& titleName,
                        qreal titlePt, const QColor& titleColor) {
  // Installs the layout on the card's body, and Qt accepts one layout per widget, so call this
  // once for a card.
  auto* layout = new QVBoxLayout(card->body());
  layout->setContentsMargins(20, 18, 20, 18);
  layout->setSpacing(12);
  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  head->addWidget(icon, 0, Qt::AlignVCenter);
  head->addWidget(styledLabel(title, {titlePt, QFont::Bold, titleColor}, titleName), 1);
  layout->addLayout(head);
  return layout;
}

ScrollingColumn scrollingColumn(const QString& name, int maxWidth) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName(name + QStringLiteral("Scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  page->setObjectName(name + QStringLiteral("Page"));
  auto* centring = new QHBoxLayout(page);
  centring->setContentsMargins(20, 20, 20, 20);
  auto* column = new QWidget;
  column->setObjectName(name + QStringLiteral("Column"));
  column->setMaximumWidth(maxWidth);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  // The column takes the free width up to its maximum: on a page 1000 wide the margins leave 960,
  // and a maxWidth of 600 holds the column at 600.
  centring->addWidget(column, 1);
  scroll->setWidget(page);
  return {scroll, page, layout};
}

ToolDialog::ToolDialog(QWidget* parent, const QString& objectName, const QString& icon,
                       const QColor& iconColor, const QString& title, OutsideClick outsideClick)
    : ModalDialog(parent, outsideClick) {
  setObjectName(objectName);
  setWindowTitle(title);
  setTitle(title);
  setTitleIcon(icon, iconColor, 28);
  titleLabel()->setObjectName(objectName + QStringLiteral("Title"));

  body_ = new QVBoxLayout;
  body_->setSpacing(10);
  contentLayout()->addLayout(body_);
  contentLayout()->addStretch(1);  // a taller dialog keeps its lines together

  buttons_ = new ButtonRow(this);
  contentLayout()->addWidget(buttons_);
}

// A result other than Accepted or Rejected still closes the dialog with that code, but the button
// takes neither the primary nor the cancel role.
QPushButton* ToolDialog::addButton(const QString& objectName, const QString& text, const QString& variant,
                                   int result) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(objectName);
  button->setProperty("variant", variant);
  button->setCursor(Qt::PointingHandCursor);
  buttons_->addWidget(button);
  connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
  // The one that goes on is the dialog's primary button, the one that turns back its cancel.
  if (result == QDialog::Accepted && !primaryButton()) setPrimaryButton(button);
  if (result == QDialog::Rejected && !cancelButton()) setCancelButton(button);
  return button;
}

void ToolDialog::resizeEvent(QResizeEvent* event) {
  ModalDialog::resizeEvent(event);
  // The height its wrapped lines take at the width it has: a height measured
  // at another width leaves a gap above the buttons, or cuts a line.
  if (event->size().width() == event->oldSize().width()) return;
  // After this event, so that the new size comes with its own.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Uses the width at the time it runs, not the event's, so several quick resizes settle on
        // the last one. With a minimum of 200 and a maximum of 500, lines needing 620 give 500.
        const int wanted =
            std::clamp(layout()->totalHeightForWidth(width()), minimumHeight(), maximumHeight());
        // Only the height changes here, so the resize event this causes returns at the width test
        // above and the correction cannot loop.
        if (wanted > 0 && wanted != height()) resize(width(), wanted);
      },
      Qt::QueuedConnection);
}

int ToolDialog::sideMargin(const QWidget* anyWidget) {
  return ResponsiveContext::of(anyWidget).isDesktop() ? 40 : 12;
}
