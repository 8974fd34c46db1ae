#include "my_app.h"

#include "locale_provider.h"
#include "splash_screen.h"

#include <QApplication>
#include <QDebug>
#include <QPainter>
#include <QPixmap>
#include <QLibraryInfo>
#include <QLocale>
#include <QPropertyAnimation>
#include <QStackedLayout>

namespace {
QPointer<MyApp> g_latest;

// The outgoing screen's last frame over the incoming one, fading out: the
// new screen shows through as it fades in, and draws itself only once.
class FadeCover : public QWidget {
  Q_OBJECT
  Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

 public:
  FadeCover(QWidget* parent, QPixmap frame) : QWidget(parent), frame_(std::move(frame)) {
    setObjectName("fadeCover");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
  }
  qreal opacity() const { return opacity_; }
  void setOpacity(qreal o) {
    opacity_ = o;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setOpacity(opacity_);
    p.drawPixmap(0, 0, frame_);
  }

 private:
  QPixmap frame_;
  qreal opacity_ = 1.0;
};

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
  replaceScreen(first ? first : new SplashScreen);
}

MyApp* MyApp::of(const QWidget* anyWidget) {
  for (const QWidget* w = anyWidget; w; w = w->parentWidget())
    if (auto* app = qobject_cast<MyApp*>(const_cast<QWidget*>(w))) return app;
  return g_latest.data();
}

void MyApp::replaceScreen(QWidget* next, int fadeMs) {
  if (!next) return;
  QWidget* old = current_;
  FadeCover* cover = fadeMs > 0 && old && isVisible() ? new FadeCover(this, old->grab()) : nullptr;
  stack_->addWidget(next);
  stack_->setCurrentWidget(next);
  current_ = next;
  if (old) {
    stack_->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  if (cover) {
    cover->show();
    cover->raise();
    auto* fade = new QPropertyAnimation(cover, "opacity", cover);
    fade->setDuration(fadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, cover, &QObject::deleteLater);
    fade->start();
  }
  emit screenReplaced(next);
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

#include "my_app.moc"
