// Screen-size classes of the application window and the shared pieces that
// follow them.
//
//   mobile   width < 768 logical pixels
//   tablet   768 <= width < 1100
//   desktop  width >= 1100
//
// Usage:
//   ResponsiveContext rc = ResponsiveContext::of(this);     // this window's class
//   if (rc.isMobile()) ...;  int pad = rc.responsive(24, 12);
//
//   // Redraw when the window's size (or only its class) changes:
//   auto* watch = new ResponsiveWatcher(this);
//   connect(watch, &ResponsiveWatcher::screenTypeChanged, this, &MyScreen::relayout);
//
//   // Two fields side by side, stacked on mobile (gap 14):
//   auto* row = new ResponsiveFormRow({nameField, phoneField}, this);
//
//   // The search bar of list screens (a card of the theme, inner space 8; its
//   // parent leaves AppTheme::cardShadowRoom() around it for the shadow):
//   auto* card = new ResponsiveSearchCard(searchEdit, {newButton, printButton}, this);
//
// "The window" is the top-level widget that holds the screen. Call from the
// user-interface thread only.
#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>

enum class ScreenType { mobile, tablet, desktop };

ScreenType screenTypeForWidth(int width);

class ResponsiveContext {
 public:
  static ResponsiveContext of(const QWidget* anyWidget);
  static ResponsiveContext forSize(int width, int height) { return ResponsiveContext(width, height); }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  ScreenType screenType() const { return screenTypeForWidth(width_); }
  bool isMobile() const { return screenType() == ScreenType::mobile; }
  bool isTablet() const { return screenType() == ScreenType::tablet; }
  bool isDesktop() const { return screenType() == ScreenType::desktop; }

  // The desktop value on a desktop-class window, the mobile value otherwise
  // (tablet-class included).
  template <typename T>
  T responsive(const T& desktopValue, const T& mobileValue) const {
    return isDesktop() ? desktopValue : mobileValue;
  }

 private:
  ResponsiveContext(int width, int height) : width_(width), height_(height) {}
  int width_;
  int height_;
};

// Tells a screen when the window that holds it changes size or class. It
// follows the screen into whatever window it is put in.
class ResponsiveWatcher : public QObject {
  Q_OBJECT

 public:
  explicit ResponsiveWatcher(QWidget* screen);

  ResponsiveContext context() const;
  ScreenType screenType() const { return context().screenType(); }

 signals:
  void resized(const ResponsiveContext& context);
  void screenTypeChanged(ScreenType type);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void attach();
  void check();

  QWidget* screen_;
  QPointer<QWidget> window_;
  ScreenType last_;
};

class ResponsiveFormRow : public QWidget {
  Q_OBJECT

 public:
  explicit ResponsiveFormRow(const QList<QWidget*>& children, QWidget* parent = nullptr);
  static constexpr int kGap = 14;
  bool isStacked() const;

 private:
  void relayout();
  QBoxLayout* layout_;
  ResponsiveWatcher* watcher_;
};

class ResponsiveSearchCard : public QFrame {
  Q_OBJECT

 public:
  ResponsiveSearchCard(QWidget* searchField, const QList<QWidget*>& actions, QWidget* parent = nullptr,
                       const QMargins& padding = QMargins(8, 8, 8, 8));
  bool isStacked() const { return stacked_; }

 private:
  void relayout();

  QWidget* searchField_;
  QList<QWidget*> actions_;
  QMargins padding_;
  ResponsiveWatcher* watcher_;
  bool stacked_ = false;
};
