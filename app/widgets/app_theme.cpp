#include "widgets/app_theme.h"

#include "widgets/app_fonts.h"
#include "widgets/shadow_card.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace AppTheme {

QFont font(int pixelSize, QFont::Weight weight) {
  QFont f = QApplication::font();
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  return f;
}

void setStyleClass(QWidget* widget, const char* property, const QVariant& value) {
  widget->setProperty(property, value);
  if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

void makeCard(QWidget* widget) {
  widget->setProperty("card", true);
  // The face is the effect's: no styled background under it.
  widget->setAttribute(Qt::WA_StyledBackground, false);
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
  AppFonts::ensureLoaded();
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  QApplication::setFont(AppFonts::roboto(kBodyPt));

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
}

}  // namespace AppTheme
