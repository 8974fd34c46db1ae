// The application's style: Fusion, with the text of every button and tab
// shown as written. The toolkit takes a lone "&" in such a text for the mark
// of a keyboard shortcut: it hides it, underlines the letter after it and
// lets Alt and that letter press the button. Polishing a button or a tab bar
// (which the toolkit does before it first shows, and again when the style
// sheet changes its look) doubles every lone "&", which the toolkit shows as
// one; a text set on a button already shown is polished the next time.
//
// Usage (once, by AppTheme::apply):
//   QApplication::setStyle(new AppStyle(QStyleFactory::create("Fusion")));
//
// User-interface thread only.
#pragma once

#include <QProxyStyle>

class AppStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit AppStyle(QStyle* base);

  using QProxyStyle::polish;
  void polish(QWidget* widget) override;

  // `text` with every lone "&" doubled ("A & B" → "A && B"; "A && B" stays).
  static QString literal(const QString& text);
};
