// The login: user code and password checked against the users table; the
// admitted user goes into `currentUser` and the home page follows. It also
// offers the language and runs the update check each time it opens.
// Call from the user-interface thread only.
#pragma once

#include "configuraciones/user_model.h"

#include <QWidget>

#include <optional>

// The process-wide slot of the logged-in user: set by the login, cleared by
// signing out, read by the side menu's footer.
extern std::optional<User> currentUser;

class FormTextField;
class QLabel;
class QPushButton;
class CircularProgress;
struct ZeloPraxLogoOptions;
class ShadowCard;
class QStackedWidget;

class LoginScreen : public QWidget {
  Q_OBJECT

 public:
  explicit LoginScreen(QWidget* parent = nullptr);

  // The brand mark on its card.
  static ZeloPraxLogoOptions logoOptions();

  bool isLoading() const { return _isLoading; }

 signals:
  // A login attempt ended (for tests and the start-up figure); `admitted`
  // tells whether the home page follows.
  void loginFinished(bool admitted);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void _login();
  void _checkAppVersion();
  void _setLoading(bool loading);
  void _retranslate();
  void _admit(const User& user);
  void _refuse();

  FormTextField* _userController;
  FormTextField* _passwordController;
  QLabel* _title;
  QPushButton* _loginButton;
  QPushButton* _exitButton;
  CircularProgress* _progress;
  QStackedWidget* _loginSlot;
  ShadowCard* _card;
  QList<QPushButton*> _chips;
  bool _isLoading = false;
  bool _versionChecked = false;
  bool _painted = false;
};
