/*
 * Puts the theme into effect, on the whole QApplication through apply() and on single widgets
 * through the other functions. A widget gets its look in one of three ways: a dynamic property
 * that the style sheet selects on, a font and palette set directly, or painting added from outside
 * by an event filter or a graphics effect. font() starts from the application font, so it gives
 * the theme's face only after apply() has run.
 */
#include "widgets/app_theme.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "widgets/app_fonts.h"
#include "widgets/app_style.h"
#include "widgets/shadow_card.h"

namespace AppTheme {

QFont font(int pixelSize, QFont::Weight weight) {
  QFont f = QApplication::font();
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  return f;
}

void setStyleClass(QWidget* widget, const char* property, const QVariant& value) {
  widget->setProperty(property, value);
  // A widget not yet polished needs no more: its first polish will read the property. Later, Qt
  // matches property selectors again only when the widget is repolished.
  if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

void setHeadingTone(QAbstractItemView* table, const char* tone) {
  setStyleClass(table, "tone", QString::fromLatin1(tone));
  // The sheet's rule reaches the heading through its table (QTableView[tone=...]
  // QHeaderView::section), so the headers need a repolish of their own.
  for (QHeaderView* header : table->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly)) {
    header->style()->unpolish(header);
    header->style()->polish(header);
    header->update();
  }
}

void setText(QWidget* widget, const Text& text) {
  QFont f = widget->font();
  if (text.pointSize > 0) f.setPointSizeF(text.pointSize);
  f.setWeight(text.weight);
  f.setItalic(text.italic);
  widget->setFont(f);
  if (text.colour.isValid()) {
    QPalette p = widget->palette();
    // Labels, text views and buttons draw with different roles, so all three are set.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(role, text.colour);
    widget->setPalette(p);
  }
}

namespace {

// Paints the boxes of setBox() before the widget paints itself.
class BoxPainter : public QObject {
 public:
  using QObject::QObject;
  // One filter serves all boxed widgets, as the box itself is kept in the widget's properties.
  static BoxPainter* instance() {
    static BoxPainter* painter = new BoxPainter(qApp);
    return painter;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* w = static_cast<QWidget*>(watched);
    const QColor fill = w->property("boxFill").value<QColor>();
    const QColor border = w->property("boxBorder").value<QColor>();
    const qreal r = w->property("boxRadius").toReal();
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
    p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    // Half a pixel inwards, the 1-pixel border falls on whole pixels: a 100 x 40 widget gets a 99
    // x 39 rectangle at (0.5, 0.5).
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    // The painter ends with this function, before the widget opens its own; two may not be active
    // on one widget.
    return false;  // the widget paints its own content over it
  }
};

}  // namespace

void setBox(QWidget* widget, const Box& box) {
  widget->setProperty("boxFill", box.fill);
  widget->setProperty("boxBorder", box.border);
  widget->setProperty("boxRadius", box.radius);
  widget->removeEventFilter(BoxPainter::instance());
  widget->installEventFilter(BoxPainter::instance());
  widget->update();
}

void makeCard(QWidget* widget) {
  widget->setProperty("card", true);
  // The face is the effect's: no styled background under it.
  widget->setAttribute(Qt::WA_StyledBackground, false);
  // Setting an effect deletes the one before it, so a repeated call keeps the existing shadow.
  if (!qobject_cast<CardShadow*>(widget->graphicsEffect())) widget->setGraphicsEffect(new CardShadow(widget));
}

QMargins cardShadowRoom() { return CardShadow::room(); }

void paintCard(QPainter* painter, const QRectF& face, const QColor& fill) {
  CardShadow::paint(painter, face, fill);
}

void setBarShadow(QWidget* bar, bool on) {
  if (!on) {
    bar->setGraphicsEffect(nullptr);
    return;
  }
  if (qobject_cast<QGraphicsDropShadowEffect*>(bar->graphicsEffect())) return;
  auto* shadow = new QGraphicsDropShadowEffect(bar);
  shadow->setObjectName("appBarShadow");
  shadow->setBlurRadius(8);
  shadow->setOffset(0, 2);
  shadow->setColor(QColor(0, 0, 0, 60));
  bar->setGraphicsEffect(shadow);
}

void apply() {
  // Fusion, showing the texts of buttons as written.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(new AppStyle(fusion));

  QPalette pal;
  pal.setColor(QPalette::Window, background());
  pal.setColor(QPalette::WindowText, text());
  pal.setColor(QPalette::Base, surface());
  pal.setColor(QPalette::AlternateBase, tableHeading());
  pal.setColor(QPalette::Text, text());
  pal.setColor(QPalette::Button, QColor(0xEC, 0xEF, 0xF1));
  pal.setColor(QPalette::ButtonText, text());
  pal.setColor(QPalette::Highlight, primary());
  pal.setColor(QPalette::HighlightedText, Qt::white);
  pal.setColor(QPalette::ToolTipBase, QColor(0x61, 0x61, 0x61));
  pal.setColor(QPalette::ToolTipText, Qt::white);
  pal.setColor(QPalette::PlaceholderText, QColor(0x90, 0xA4, 0xAE));
  pal.setColor(QPalette::Link, primary());
  pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9E, 0x9E, 0x9E));
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9E, 0x9E, 0x9E));
  QApplication::setPalette(pal);
  qApp->setStyleSheet(styleSheet());
  // Last: the faces may still be registering on a worker (AppFonts::loadAhead).
  AppFonts::ensureLoaded();
  // Set after ensureLoaded(), which waits for a worker still registering the faces.
  QApplication::setFont(AppFonts::roboto(kBodyPt));
}

}  // namespace AppTheme
