// The pieces of the dashboard's upper half and of its tab row: one-line
// labels that shrink or cut their text, the key-figure card and the grid
// that places four of them, the badge of the quick bar, a tab of the tabbed
// section and the dark header band.
//
// User-interface thread only.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ZeloPraxLogo;

namespace dashboard {

// One line of text: shrunk to fit the width (Shrink) or cut with an
// ellipsis (Elide). A shrinking text stops at its smallest size; a text
// that is still too wide there is cut with an ellipsis, or, given a line
// break, stands on several lines split at it (each currency of a total on
// its own line), as many as the height holds.
class LineLabel : public QWidget {
  Q_OBJECT

 public:
  enum Mode { Shrink, Elide };
  LineLabel(Mode mode, const QFont& font, const QColor& color, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return text_; }
  void setColor(const QColor& color);
  // The smallest size a shrinking text takes, in the font's unit (by
  // default 6 points, or 8 pixels for a font sized in pixels).
  void setSmallest(qreal size) { smallest_ = size; }
  // Where a text too wide at its smallest size breaks into lines.
  void setLineBreak(const QString& separator) { lineBreak_ = separator; }
  // The font the text is drawn with at the current width.
  QFont fittedFont() const;
  // The lines drawn at the current size, each one whole or cut with "…".
  QStringList shownLines() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The largest font, down to the smallest size, at which each of the texts fits.
  QFont fitting(const QStringList& texts) const;
  bool fits(const QFont& font, const QStringList& texts) const;

  Mode mode_;
  QFont font_;
  QColor color_;
  QString text_;
  qreal smallest_ = 0;  // 0: the default
  QString lineBreak_;
};

// A small rounded badge: its text on a fill, painted in the theme's font.
class Pill : public QLabel {
  Q_OBJECT

 public:
  explicit Pill(const QString& name, QWidget* parent = nullptr);
  void setColors(const QColor& fill, const QColor& text);
  QColor fill() const { return fill_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  QColor text_;
};

// A key figure: icon and badge, title, value and subtitle in a white
// rounded box; a tap anywhere is `clicked`, a tap on the badge is
// `badgeClicked` when the card has a badge action, else `clicked` too.
class MetricCard : public QFrame {
  Q_OBJECT

 public:
  struct Content {
    QColor accent;
    QString value;
    QString badge;
    QString icon;
    QString subtitle;
    QString title;
    bool isAlert = false;
    bool hasBadgeTap = false;
  };
  explicit MetricCard(const QString& name, QWidget* parent = nullptr);

  void setContent(const Content& content);
  const Content& content() const { return content_; }
  Pill* badge() const { return badge_; }
  LineLabel* valueLabel() const { return value_; }

 signals:
  void clicked();
  void badgeClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Content content_;
  QLabel* icon_;
  Pill* badge_;
  LineLabel* title_;
  LineLabel* value_;
  LineLabel* subtitle_;
};

// Four cards placed by the width they are given: one row of four from 900
// logical pixels, else two rows of two.
class KpiGrid : public QWidget {
  Q_OBJECT

 public:
  explicit KpiGrid(QWidget* parent = nullptr);
  void addCard(MetricCard* card);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {200, heightForWidth(200)}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void placeCards();
  int cardHeight() const;
  QList<MetricCard*> cards_;
};

// A badge of the quick bar: icon, label and count; a tap is `clicked`.
class MiniKpiBadge : public QFrame {
  Q_OBJECT

 public:
  MiniKpiBadge(const QString& name, const QColor& accent, const QString& icon, QWidget* parent = nullptr);
  void setLabel(const QString& label);
  void setCount(const QString& count);
  QString count() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  static constexpr int kCompactBelow = 140;
  QColor accent_;
  QHBoxLayout* row_;
  QLabel* icon_;
  LineLabel* label_;
  LineLabel* count_;
  bool compact_ = false;
};

// A tab of the tabbed section: an optional icon, the label and an optional
// badge; a tap selects it, a tap on a badge with an action runs that.
class SectionTab : public QWidget {
  Q_OBJECT

 public:
  SectionTab(const QString& name, const QString& icon, const QColor& iconColor, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  // An empty text hides the badge.
  void setBadge(const QString& text, const QColor& fill);
  void setBadgeAction(const QString& tooltip, std::function<void()> action);
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  Pill* badge() const { return badge_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* label_;
  Pill* badge_;
  std::function<void()> badgeAction_;
  bool selected_ = false;
};

// The dark band at the top: brand, date and the refresh button, laid out
// for mobile-class windows or the wider ones. The date is read from the
// clock at every paint.
class DashboardHeader : public QFrame {
  Q_OBJECT

 public:
  DashboardHeader(std::function<QDate()> today, QWidget* parent = nullptr);

  void setMobile(bool mobile);
  bool isMobile() const { return mobile_; }
  void retranslate();
  QString dateText() const;
  // Takes today's date from the clock again (drawing does it too).
  void refreshDate();

 signals:
  void refreshClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();

  std::function<QDate()> today_;
  bool mobile_ = false;
  QLabel* date_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QPushButton* refresh_ = nullptr;
};

}  // namespace dashboard
