#include "my_app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QLibraryInfo>
#include <QLocale>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QTimer>

#include "locale_provider.h"
#include "splash_screen.h"
#include "widgets/modal_dialog.h"

namespace {
QPointer<MyApp> g_latest;

// Qt's own translation of its controls for one of our language codes.
QString qtTranslationName(const QString& code) {
  if (code == QLatin1String("pt")) return QStringLiteral("qtbase_pt_BR");
  return QStringLiteral("qtbase_") + code;
}
}  // namespace

MyApp::MyApp(QWidget* first, QWidget* parent) : QWidget(parent) {
  setObjectName("appRoot");
  setWindowTitle(QLatin1String(kTitle));
  setAttribute(Qt::WA_StyledBackground);
  g_latest = this;
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  LocaleProvider& lp = LocaleProvider::instance();
  connect(&lp, &LocaleProvider::changed, this, &MyApp::applyLanguage);
  applyLanguage(lp.code());
  replaceScreen(first ? first : new SplashScreen(this));
  watchWindow();
}

void MyApp::watchWindow() {
  QWidget* w = window();
  if (w == window_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = w;
  w->installEventFilter(this);
}

bool MyApp::event(QEvent* event) {
  // The root is put into the engine's view, and the view into the window, after it is made.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) watchWindow();
  return QWidget::event(event);
}

bool MyApp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Close && !mayClose_) {
    event->ignore();
    // Once this close has been answered: the window takes no other close
    // while it handles one.
    if (!closing_) QTimer::singleShot(0, this, &MyApp::closeWhenIdle);
    closing_ = true;
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MyApp::closeWhenIdle() {
  if (!window_) return;
  closing_ = false;
  const QList<ModalDialog*> open = ModalDialog::openDialogs(window_);
  for (ModalDialog* d : open) {
    if (!d->isBusy()) continue;
    // Its write ends first (or the dialog goes); then this runs again.
    closing_ = true;
    const auto again = [this] { QTimer::singleShot(0, this, &MyApp::closeWhenIdle); };
    connect(d, &ModalDialog::busyChanged, this, again, Qt::SingleShotConnection);
    connect(d, &QObject::destroyed, this, again, Qt::SingleShotConnection);
    return;
  }
  // The platform's dialogs over the window (a file chooser, the print
  // dialog) go first, as their cancel would: their callers get "nothing
  // chosen".
  for (QDialog* d : window_->findChildren<QDialog*>())
    if (d->isVisible() && !qobject_cast<ModalDialog*>(d)) d->reject();
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (*it) (*it)->closeForQuit();
  mayClose_ = true;
  window_->close();
}

MyApp* MyApp::of(const QWidget* anyWidget) {
  for (const QWidget* w = anyWidget; w; w = w->parentWidget())
    if (auto* app = qobject_cast<MyApp*>(const_cast<QWidget*>(w))) return app;
  return g_latest.data();
}

void MyApp::replaceScreen(QWidget* next, int fadeMs) {
  if (!next) return;
  QWidget* old = current_;
  stack_->addWidget(next);
  stack_->setCurrentWidget(next);
  // Laid out at once, inner layouts and scroll bars too: the new screen's
  // first frame shows it settled at its size, rather than at a new
  // widget's size until the layouts' turn comes after that frame.
  stack_->activate();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  current_ = next;
  if (old) {
    stack_->removeWidget(old);
    if (fadeMs > 0 && isVisible() && old->parentWidget() == this) {
      fadeOut(old, fadeMs);
    } else {
      old->hide();
      old->deleteLater();
    }
  }
  emit screenReplaced(next);
}

void MyApp::fadeOut(QWidget* old, int fadeMs) {
  // The former screen goes on drawing itself over the new one (a progress
  // indicator keeps turning) with less and less opacity: at full opacity it
  // is drawn as it is, with no image of it taken.
  old->setAttribute(Qt::WA_TransparentForMouseEvents);
  old->setFocusPolicy(Qt::NoFocus);
  auto* opacity = new QGraphicsOpacityEffect(old);
  opacity->setOpacity(1.0);
  old->setGraphicsEffect(opacity);
  old->setGeometry(rect());
  old->show();
  old->raise();
  fading_ = old;
  auto* fade = new QPropertyAnimation(opacity, "opacity", old);
  fade->setDuration(fadeMs);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  connect(fade, &QPropertyAnimation::finished, old, &QObject::deleteLater);
  fade->start();
}

void MyApp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fading_) fading_->setGeometry(rect());
}

void MyApp::applyLanguage(const QString& code) {
  QLocale::setDefault(QLocale(code));
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
  translator_ = std::make_unique<QTranslator>();
  if (translator_->load(qtTranslationName(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator_.get());
  } else if (code != QLatin1String("en")) {
    qDebug() << "Error cargando las traducciones de Qt para" << code;
  }
}
