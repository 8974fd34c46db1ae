// The brand mark drawn by code: a rounded teal square with the "N"-like
// stroke and dot (ZeloPraxIconPainter), optionally followed 12 below by the
// word mark "zelo" (light) "PRAX" (black) and a subtitle line.
//
// Usage:
//   new ZeloPraxLogo({95, true, 30}, this);                 // size, word mark, text size
//   new ZeloPraxLogo({46, true, 18, true, "Gestión Vodizevudore"}, this);   // on dark, subtitle
//   new ZeloPraxLogo({36}, this);                           // the icon alone
//
// Call from the user-interface thread only; the drawing itself may run on a
// worker (drawAhead).
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

struct ZeloPraxLogoOptions {
  ZeloPraxLogoOptions(int size = 110, bool showText = false, qreal textSize = 34, bool onDark = false,
                      QString subtitle = {})
      : size(size), showText(showText), textSize(textSize), onDark(onDark), subtitle(std::move(subtitle)) {}

  int size;                                 // side of the icon mark
  bool showText;                            // the word mark under the icon
  qreal textSize;                           // font size of the word mark, logical pixels
  bool onDark;                              // the word mark's light-on-dark colours
  QString subtitle;                         // under the word mark; none when empty
  QColor color = QColor(0x0A, 0x93, 0x96);  // the icon mark
};

// Paints the icon mark in a design square of 220 units scaled to `width`.
class ZeloPraxIconPainter {
 public:
  explicit ZeloPraxIconPainter(QColor color = QColor(0x0A, 0x93, 0x96)) : color_(std::move(color)) {}
  void paint(QPainter* painter, qreal width) const;
  static qreal scaleFor(qreal width) { return width / 220.0; }

 private:
  QColor color_;
};

class ZeloPraxLogo : public QWidget {
  Q_OBJECT

 public:
  explicit ZeloPraxLogo(const ZeloPraxLogoOptions& options, QWidget* parent = nullptr);
  ~ZeloPraxLogo() override;

  const ZeloPraxLogoOptions& options() const { return options_; }
  void setSubtitle(const QString& subtitle);
  // Colours of the word mark's runs and subtitle in force.
  QColor zeloColor() const { return zeloColor(options_); }
  QColor praxColor() const { return praxColor(options_); }
  QColor subtitleColor() const { return subtitleColor(options_); }
  static QColor zeloColor(const ZeloPraxLogoOptions& options);
  static QColor praxColor(const ZeloPraxLogoOptions& options);
  static QColor subtitleColor(const ZeloPraxLogoOptions& options);

  // Starts drawing logos with these options at this pixel ratio, in turn, on
  // a worker thread, so that their first layout and paint find them measured
  // and drawn (their text is slow to measure and draw the first time). A
  // logo does this for itself when it is made; calling it earlier, as soon
  // as the theme's faces may be registered, gains the time in between.
  static void drawAhead(const QList<ZeloPraxLogoOptions>& options, qreal devicePixelRatio);
  // Returns once no worker is drawing a logo; call before the application
  // object goes (a logo does when it goes).
  static void finishDrawing();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ZeloPraxLogoOptions options_;
};
