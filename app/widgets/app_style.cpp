/*
 * Doubles a lone "&" in the text of a button or tab while the style polishes the widget. The same
 * widget can be polished many times, so literal() must return an already doubled text unchanged,
 * and polish() sets a text only when it differs.
 */
#include "widgets/app_style.h"

#include <QAbstractButton>
#include <QTabBar>

AppStyle::AppStyle(QStyle* base) : QProxyStyle(base) {}

QString AppStyle::literal(const QString& text) {
  if (!text.contains(QLatin1Char('&'))) return text;
  QString out;
  out.reserve(text.size() + 4);
  for (qsizetype i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] != QLatin1Char('&')) continue;
    // Taking the pair whole turns "A &&& B" into "A &&&& B".
    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
      out += text[++i];  // already a written "&"
    else
      out += QLatin1Char('&');
  }
  return out;
}

void AppStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    const QString shown = literal(button->text());
    if (shown != button->text()) button->setText(shown);
  } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i)
      if (const QString shown = literal(tabs->tabText(i)); shown != tabs->tabText(i))
        tabs->setTabText(i, shown);
  }
}
