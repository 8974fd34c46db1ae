// A fresh database file in a temporary folder with a few clients, properties
// and currencies, a shown window for the screens and dialogs under test, and
// the ways these tests drive them.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "database_helper.h"
#include "locale_provider.h"
#include "support/test_support.h"
#include "widgets/app_theme.h"
#include "widgets/form_text_field.h"
#include "widgets/message_bar.h"

// Gives each test a database file of its own and a shown window, and hides the waiting that
// asynchronous database calls need. SetUp opens the database before it makes the window, so views
// built in the window find it ready. The execute, scalar, rows and add helpers block until their
// result is there, so a test can rely on it in the next line. The lookup, click and dialog helpers
// search by object name or type below a widget and return null or fail the check when nothing
// fits. The printer lets GoogleTest show a QString as readable text in a failed comparison.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace opstest {

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AppTheme::apply();
    // The tests compare Spanish texts, so the language is set each time, whatever an earlier test
    // left behind.
    zptest::await(LocaleProvider::instance().setLocale("es"));
    path_ = zptest::makeTempDir("db") + "/zeruze.db";
    zptest::await(db().initDb(path_));
    window_ = std::make_unique<QWidget>();
    window_->setObjectName("testWindow");
    window_->resize(1280, 800);
    window_->show();
  }
  void TearDown() override {
    // Deletes the window with all its child views and dialogs. The next line then carries out
    // pending deleteLater calls, which would otherwise linger into the next test.
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  DatabaseHelper& db() { return DatabaseHelper::instance(); }
  QWidget* window() { return window_.get(); }

  void execute(const QString& sql) {
    zptest::await(db().run([sql](db::Executor& ex) { ex.execute(sql); }));
  }
  // Returns the function that lets the database go on. Call it before waiting for any database
  // result.
  std::function<void()> holdDatabase() { return zptest::holdDatabase(); }
  // Gives -1 when the query yields no value, which keeps "nothing found" apart from a real count
  // of 0.
  qint64 scalar(const QString& sql, const QVariantList& args = {}) {
    return zptest::await(
        db().run([sql, args](db::Executor& ex) { return ex.firstInt(sql, args).value_or(-1); }));
  }
  db::Rows rows(const QString& sql, const QVariantList& args = {}) {
    return zptest::await(db().run([sql, args](db::Executor& ex) { return ex.rawQuery(sql, args); }));
  }

  qint64 addClient(const QString& name, const QString& doc, const QString& city = "Asunción") {
    Client c;
    c.nombreap = name;
    c.nrodocumento = doc;
    c.direccion = "Calle 1";
    c.ciudad = city;
    c.telefono = "0981 100 200";
    // The first word of the name in lower case plus the document number, such as "ana" and
    // "1234567", so clients who share a first name still differ.
    c.email = name.section(' ', 0, 0).toLower() + doc + "@correo.com.py";
    return zptest::await(db().insertClient(c));
  }
  qint64 addProperty(const QString& desc, const QString& type, const QString& city, double valor,
                     const QString& address = "Av. Mcal. López 100", const QString& moneda = "USD") {
    Property p;
    p.descripcionIn = desc;
    p.tipoIn = type;
    p.estadoIn = "Disponible";
    p.direccionIn = address;
    p.ciudadIn = city;
    p.valorven = valor;
    p.moneda = moneda;
    return zptest::await(db().insertProperty(p));
  }
  // An operation with its property rows, written as the form writes it.
  qint64 addOperacion(qint64 client, const QString& tipoOpe, const QString& tipoVen, double valor,
                      qint64 cantidad, double monto, const QList<qint64>& properties = {},
                      const QString& fecha = "05/03/2024", const QString& moneda = "USD") {
    OperacionCab o;
    o.Fecha = fecha;
    o.CodigoCli = client;
    o.TipoOpe = tipoOpe;
    o.TipoVen = tipoVen;
    o.Moneda = moneda;
    o.ValorOpe = valor;
    o.CantidadC = cantidad;
    o.MontoCuota = monto;
    // One row for each property; an empty list stores an operation without any.
    QList<QVariantMap> det;
    for (qint64 p : properties) det << QVariantMap{{"CodigoIn", p}};
    return zptest::await(db().saveOperacion(o.toMap(), det, false));
  }

  // The widget of that type and name below the window, a shown one first
  // (a closed dialog may wait for its deferred deletion).
  template <typename W = QWidget>
  W* find(const QString& name) {
    // An object that is not a widget, such as a QAction, has no visibility to test, so the first
    // one found is taken. If every match is hidden the first is returned, and null if there is
    // none.
    const QList<W*> all = window_->findChildren<W*>(name);
    for (W* w : all)
      if (auto* widget = qobject_cast<QWidget*>(w); !widget || widget->isVisible()) return w;
    return all.value(0, nullptr);
  }
  // The same search as find, below a root of the caller's choice. The root itself is not
  // considered.
  template <typename W = QWidget>
  W* findIn(QObject* root, const QString& name) {
    const QList<W*> all = root->findChildren<W*>(name);
    for (W* w : all)
      if (auto* widget = qobject_cast<QWidget*>(w); !widget || widget->isVisible()) return w;
    return all.value(0, nullptr);
  }
  void click(QObject* root, const QString& name) {
    auto* b = findIn<QAbstractButton>(root, name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Triggers a line edit's trailing action by its name.
  void trigger(QObject* root, const QString& name) {
    auto* a = findIn<QAction>(root, name);
    ASSERT_NE(a, nullptr) << name.toStdString();
    a->trigger();
  }
  // Types as a user does (textEdited follows); non-ASCII safe.
  static void type(QLineEdit* edit, const QString& text) {
    // setText would not emit textEdited, so the old text is selected and deleted and the new one
    // inserted.
    edit->setFocus();
    edit->selectAll();
    edit->del();
    edit->insert(text);
  }

  // Empty both when the window has no bar and when the bar is not showing.
  QString message() {
    MessageBar* bar = MessageBar::find(window_.get());
    return bar && bar->isShowing() ? bar->text() : QString();
  }
  // Needs a bar in the window, so use it once message() has given a text.
  MessageBar::Kind messageKind() { return MessageBar::find(window_.get())->kind(); }
  void clearMessage() {
    if (MessageBar* bar = MessageBar::find(window_.get())) bar->dismiss();
  }
  // Comes back empty if no message appears before the wait gives up, so the caller has to check
  // the text.
  QString waitMessage() {
    zptest::waitUntil([this] { return !message().isEmpty(); });
    return message();
  }
  // The topmost shown dialog of a type, once one shows.
  template <typename D>
  D* waitDialog() {
    // A later match replaces an earlier one, so with two visible dialogs of this type the last in
    // child order is returned. Closed ones that still await deletion are skipped. The result is
    // null when the wait runs out, so check it before use.
    D* found = nullptr;
    zptest::waitUntil([&] {
      for (D* d : window_->findChildren<D*>())
        if (d->isVisible()) found = d;
      return found != nullptr;
    });
    return found;
  }

  QString path_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace opstest
