// The application root: holds the one screen shown (splash, login or home
// page), applies the theme's colours, and keeps Qt's own control texts in the
// language in force. Call from the user-interface thread only.
//
// Usage (a screen that gives way to the next one, with no way back):
//   MyApp* app = MyApp::of(this);
//   app->replaceScreen(new LoginScreen(app), 250);   // fade in over 250 ms
// A screen made with the root as its parent is styled once; one made without
// a parent is styled again when the root takes it.
//
// Closing the window (the window system's close, or "Salir") ends the
// program whatever dialog is open: a dialog whose write runs is waited for
// (nothing is left half written), then every open dialog closes as its
// "Cancelar" would, the one nearest the user first, and the window closes.
#pragma once

#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <memory>

class QStackedLayout;

class MyApp : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kTitle = "zeloPRAX";

  // `first` is the first screen; none means the splash screen.
  explicit MyApp(QWidget* first = nullptr, QWidget* parent = nullptr);

  // The root that holds `anyWidget`, else the most recent root.
  static MyApp* of(const QWidget* anyWidget);

  QWidget* currentScreen() const { return current_; }
  // Shows `next` in place of the current screen, which is deleted. With a
  // fade, the former screen stays over the new one, taking no input, and
  // fades out before it is deleted.
  void replaceScreen(QWidget* next, int fadeMs = 0);

 signals:
  void screenReplaced(QWidget* screen);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyLanguage(const QString& code);
  void fadeOut(QWidget* old, int fadeMs);
  // Watches the close of the window that holds the root.
  void watchWindow();
  // The close asked for: once no dialog's write runs, the dialogs go, then the window.
  void closeWhenIdle();

  QStackedLayout* stack_;
  QPointer<QWidget> current_;
  QPointer<QWidget> fading_;  // the former screen while it fades out
  std::unique_ptr<QTranslator> translator_;
  QPointer<QWidget> window_;  // the window whose close is watched
  bool closing_ = false;      // a close is under way (about to run, or waiting for a write)
  bool mayClose_ = false;     // the dialogs are gone: the window's close goes through
};
