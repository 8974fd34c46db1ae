/*
 * Builds the login form and carries one attempt from the typed texts to an admitted user or a
 * refusal. Return in a field or a click on the button enters _login(), which validates, shows the
 * progress ring, looks the user up, verifies the password on a pool thread and returns to the
 * user-interface thread for _admit() or _refuse(). Each outcome ends the loading state before its
 * message and loginFinished. The first visible paint starts the update check.
 */
#include "login_screen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>

#include "database_helper.h"
#include "home_page.h"
#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "my_app.h"
#include "services/version_service.h"
#include "utils/password_hash.h"
#include "utils/ui_future.h"
#include "widgets/app_bar.h"
#include "widgets/app_theme.h"
#include "widgets/circular_progress.h"
#include "widgets/force_update_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/message_bar.h"
#include "widgets/shadow_card.h"
#include "widgets/zelo_prax_logo.h"

std::optional<User> currentUser;

namespace {

struct Chip {
  const char* code;
  const char* label;
};
// Each code must be one LocaleProvider supports, since setLocale() ignores others; it also names
// the button, so "pt" gives "chip_pt".
const Chip kChips[] = {{"es", "Español"}, {"en", "English"}, {"pt", "Português"}};

}  // namespace

// Also used at start-up to draw the mark ahead, so the drawing made there and the one on the card
// share the same options.
ZeloPraxLogoOptions LoginScreen::logoOptions() { return {95, true, 30}; }

LoginScreen::LoginScreen(QWidget* parent) : QWidget(parent) {
  setObjectName("loginScreen");
  setProperty("screen", true);
  // Without this attribute a QWidget subclass does not paint the background its style sheet gives
  // it.
  setAttribute(Qt::WA_StyledBackground);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  auto* bar = new AppBar(this);
  page->addWidget(bar);
  _title = bar->findChild<QLabel*>("appBarTitle");

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("loginScroll");
  // The body fills the viewport, so the stretches above and below centre the card; in a short
  // window the body scrolls instead.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  page->addWidget(scroll, 1);
  auto* body = new QWidget;
  body->setObjectName("loginBody");
  scroll->setWidget(body);
  auto* centre = new QVBoxLayout(body);
  centre->setContentsMargins(16, 24, 16, 24);
  centre->addStretch(1);

  auto* card = new ShadowCard(body);
  card->setObjectName("loginCard");
  card->setMaximumWidth(400 + 2 * card->shadowMargin());
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  _card = card;
  centre->addWidget(card, 0, Qt::AlignHCenter);
  centre->addStretch(1);

  auto* form = new QVBoxLayout(card->body());
  form->setContentsMargins(28, 28, 28, 24);
  form->setSpacing(14);
  form->addWidget(new ZeloPraxLogo(logoOptions(), card), 0, Qt::AlignHCenter);

  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  chips->addStretch(1);
  for (const Chip& c : kChips) {
    auto* chip = new QPushButton(QString::fromUtf8(c.label), card);
    chip->setObjectName(QStringLiteral("chip_") + QLatin1String(c.code));
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setProperty("variant", "chip");
    const QString code = QLatin1String(c.code);
    // Clicking the chip already checked would uncheck it; _retranslate() sets every chip again
    // from the language in force.
    connect(chip, &QPushButton::clicked, this, [this, code] {
      LocaleProvider::instance().setLocale(code);
      _retranslate();  // the chip stays as chosen even when storing fails
    });
    chips->addWidget(chip);
    _chips << chip;
  }
  chips->addStretch(1);
  form->addLayout(chips);

  _userController = new FormTextField("userField", card);
  _userController->setPrefixIcon("person");
  _passwordController = new FormTextField("passwordField", card);
  _passwordController->setPrefixIcon("lock");
  _passwordController->setPassword(true);
  form->addWidget(_userController);
  form->addWidget(_passwordController);
  // An empty text fails; a text of blanks only is accepted.
  _userController->setValidator([](const QString& t) {
    return t.isEmpty()
               ? AppLocalizations::of().pick("Por favor ingresa tu usuario", "Please enter your username",
                                             "Por favor, digite seu usuário")
               : QString();
  });
  _passwordController->setValidator([](const QString& t) {
    return t.isEmpty()
               ? AppLocalizations::of().pick("Por favor ingresa tu contraseña", "Please enter your password",
                                             "Por favor, digite sua senha")
               : QString();
  });
  connect(_userController, &FormTextField::returnPressed, this, &LoginScreen::_login);
  connect(_passwordController, &FormTextField::returnPressed, this, &LoginScreen::_login);

  // Button and progress ring share one slot of fixed height, so the form does not move when they
  // swap. The order of addWidget() below fixes the page numbers _setLoading() uses: 0 for the
  // button, 1 for the ring.
  _loginSlot = new QStackedWidget(card);
  _loginButton = new QPushButton(card);
  _loginButton->setObjectName("loginButton");
  _loginButton->setProperty("variant", "teal");
  _loginButton->setMinimumHeight(44);
  _loginButton->setCursor(Qt::PointingHandCursor);
  connect(_loginButton, &QPushButton::clicked, this, &LoginScreen::_login);
  auto* busy = new QWidget(card);
  auto* busyRow = new QHBoxLayout(busy);
  busyRow->setContentsMargins(0, 0, 0, 0);
  _progress = new CircularProgress(busy, AppTheme::teal(), 36, 4);
  _progress->setObjectName("loginProgress");
  busyRow->addWidget(_progress, 0, Qt::AlignCenter);
  _loginSlot->addWidget(_loginButton);
  _loginSlot->addWidget(busy);
  _loginSlot->setFixedHeight(44);
  form->addSpacing(4);
  form->addWidget(_loginSlot);

  _exitButton = new QPushButton(card);
  _exitButton->setObjectName("exitButton");
  _exitButton->setProperty("variant", "dangerText");
  _exitButton->setCursor(Qt::PointingHandCursor);
  connect(_exitButton, &QPushButton::clicked, this, [this] { window()->close(); });
  form->addWidget(_exitButton);

  // The provider outlives this screen; with `this` as receiver the connection ends when the screen
  // is destroyed.
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &LoginScreen::_retranslate);
  // Has to follow the creation of the fields and buttons, which it uses without a null check.
  _retranslate();
}

void LoginScreen::_retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  if (auto* bar = findChild<AppBar*>())
    bar->setTitle(l.pick("Inicio de Sesión", "Sign In", "Iniciar Sessão"));
  _userController->setLabel(l.pick("Usuario", "Username", "Usuário"));
  _userController->setHint(
      l.pick("Ingresa tu código de usuario", "Enter your user code", "Digite seu código de usuário"));
  _passwordController->setLabel(l.pick("Contraseña", "Password", "Senha"));
  _passwordController->setHint(l.pick("Ingresa tu contraseña", "Enter your password", "Digite sua senha"));
  _loginButton->setText(l.pick("Ingresar", "Sign In", "Entrar"));
  _exitButton->setText(l.pick("Salir", "Exit", "Sair"));
  const QString code = LocaleProvider::instance().code();
  // setChecked() does not emit clicked, so updating the chips does not call setLocale() again.
  for (QPushButton* chip : _chips) chip->setChecked(chip->objectName() == QStringLiteral("chip_") + code);
}

void LoginScreen::_setLoading(bool loading) {
  _isLoading = loading;
  _loginSlot->setCurrentIndex(loading ? 1 : 0);
}

void LoginScreen::_login() {
  // The fields still react to Return while the button is hidden, so this test is what stops a
  // second attempt during the first.
  if (_isLoading) return;
  if (!FormTextField::validateAll({_userController, _passwordController})) return;
  _setLoading(true);
  // As typed, without trimming.
  const QString code = _userController->text();
  const QString typed = _passwordController->text();
  // The lookup's continuation starts the hash comparison with QtConcurrent, which gives a future
  // inside a future; unwrap() flattens it, and a failure in either step arrives through `checked`.
  // The lambdas hold copies of the texts, so they touch no widget off the user-interface thread.
  QFuture<std::optional<User>> checked =
      ui::offThread(DatabaseHelper::instance().getUserByCodigoUsu(code))
          .then([typed](const std::optional<User>& user) {
            // The hash comparison is slow on purpose: off the user-interface thread.
            return QtConcurrent::run([typed, user]() -> std::optional<User> {
              // An unknown user and a wrong password both end as nullopt, so _refuse() shows the
              // same message for either.
              if (user && password::verify(user->password, typed)) return user;
              return std::nullopt;
            });
          })
          .unwrap();
  ui::on(this, checked)
      .then([this](const std::optional<User>& user) {
        _setLoading(false);
        if (user)
          _admit(*user);
        else
          _refuse();
      })
      .onFailed([this](const db::DatabaseError& e) {
        // A failed future skips the step above and goes to the first handler whose type matches;
        // this one takes database errors for their own message(), the next takes other standard
        // exceptions.
        _setLoading(false);
        MessageBar::show(this, QStringLiteral("Error al iniciar sesión: ") + e.message(),
                         MessageBar::Failure);
        emit loginFinished(false);
      })
      .onFailed([this](const std::exception& e) {
        _setLoading(false);
        MessageBar::show(this, QStringLiteral("Error al iniciar sesión: ") + QString::fromUtf8(e.what()),
                         MessageBar::Failure);
        emit loginFinished(false);
      });
}

void LoginScreen::_admit(const User& user) {
  // Set before the home page is made, so whatever it builds can already read the user.
  currentUser = user;
  const AppLocalizations& l = AppLocalizations::of(this);
  MessageBar::show(
      this, l.pick("¡Inicio de sesión exitoso!", "Sign in successful!", "Login realizado com sucesso!"),
      MessageBar::Success);
  emit loginFinished(true);
  // Last, so nothing here uses this screen after it is replaced. Outside a MyApp only the message
  // and the signal remain.
  if (MyApp* app = MyApp::of(this)) app->replaceScreen(new HomePage(app));
}

void LoginScreen::_refuse() {
  const AppLocalizations& l = AppLocalizations::of(this);
  MessageBar::show(
      this,
      l.pick("Credenciales incorrectas. Por favor, inténtalo de nuevo.",
             "Invalid credentials. Please try again.", "Credenciais incorretas. Por favor, tente novamente."),
      MessageBar::Failure);
  emit loginFinished(false);
}

// Keeps 16 free on each side of the card's body: a width of 360 gives 328, one of 1000 gives 400.
// The shadow margins are added on top.
void LoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At most 400 wide, narrower on a narrow window.
  _card->setFixedWidth(qMin(400, width() - 32) + 2 * _card->shadowMargin());
}

void LoginScreen::_checkAppVersion() {
  ui::then(VersionService::instance().checkForUpdate(), this, [this](const UpdateCheckResult& result) {
    // The answer may come after the home page has taken over, hence the test at this point and not
    // when the check starts.
    if (isVisible()) ForceUpdateDialog::showIfNeeded(this, result);
  });
}

void LoginScreen::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!_painted) {
    _painted = true;
    // The start-up figure (bench/): the first frame of the login ends the
    // run, reported once the whole frame (the card and its fields) is painted
    // and handed to the display, on the event loop's next turn.
    if (qEnvironmentVariableIsSet("ZP_BENCH_QUIT_AT_LOGIN")) {
      QTimer::singleShot(0, qApp, [] {
        std::fprintf(stderr, "login first frame\n");
        std::fflush(stderr);
        QCoreApplication::quit();
      });
    }
  }
  if (!_versionChecked && isVisible()) {
    // Set before the timer is queued, so later paints do not start a second check.
    _versionChecked = true;
    // After the first frame on screen, on the event loop's next turn once it
    // is painted and handed to the display (a paint while hidden does not
    // count): the network client is slow to make.
    QTimer::singleShot(0, this, &LoginScreen::_checkAppVersion);
  }
}
