// A real database file in a temporary folder, a shown window for the
// screens and dialogs, and the rows the invoicing tests start from.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "database_helper.h"
#include "locale_provider.h"
#include "support/test_support.h"
#include "widgets/app_theme.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/message_bar.h"
#include "widgets/modal_dialog.h"

#include <memory>

// GoogleTest finds this overload through the namespace of QString, so it has to stay in the global
// one. With it a failed comparison prints the text itself.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace invtest {

// Base of the invoicing tests. The language and the database are process-wide singletons, so
// `SetUp` sets both again for each test, while the window belongs to the single test and owns the
// screens and dialogs opened in it.
class Fixture : public testing::Test {
 protected:
  void SetUp() override {
    AppTheme::apply();
    // A test may leave another language behind, and the expected texts are mostly Spanish, so the
    // language is put back before anything is built.
    zptest::await(LocaleProvider::instance().setLocale("es"));
    dbPath_ = zptest::makeTempDir("db") + "/zeruze.db";
    zptest::await(DatabaseHelper::instance().initDb(dbPath_));
    window_ = std::make_unique<QWidget>();
    window_->setObjectName("testWindow");
    window_->resize(1280, 800);
    // Qt reports a child as visible only when its window is shown too, and `find` and
    // `shownDialog` depend on that.
    window_->show();
  }
  // The window goes first and takes its child widgets with it. What was only marked for deletion
  // is then destroyed here, so it does not reach into the next test.
  void TearDown() override {
    window_.reset();
    // Dialogs closed by the test are deleted later: let that happen here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWidget* window() const { return window_.get(); }
  DatabaseHelper& db() const { return DatabaseHelper::instance(); }
  // Events are processed at once so that widgets have reacted to the new size when the call
  // returns.
  void resizeWindow(int width, int height = 800) {
    window_->resize(width, height);
    QCoreApplication::processEvents();
  }

  // The shown widget of that type and name below the window (dialogs
  // included), else the first one.
  template <typename W = QWidget>
  W* find(const QString& name) const {
    // A screen and a dialog over it may use the same name, so a visible match wins over an earlier
    // hidden one. With no match at all the result is null.
    const QList<W*> all = window_->findChildren<W*>(name);
    for (W* w : all)
      if (isShown(w)) return w;
    return all.value(0, nullptr);
  }
  // Widgets and actions report visibility separately, and an object that is neither counts as
  // shown.
  static bool isShown(QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o)) return w->isVisible();
    if (auto* a = qobject_cast<QAction*>(o)) return a->isVisible();
    return true;
  }
  // The one dialog of that type that is shown, or null.
  template <typename D>
  D* shownDialog() const {
    for (D* d : window_->findChildren<D*>())
      if (d->isVisible()) return d;
    return nullptr;
  }
  template <typename D>
  D* waitDialog() const {
    // The lambda stores each attempt in `found`, so the dialog is at hand when the wait ends.
    // After a timeout it is still null, which callers have to check.
    D* found = nullptr;
    zptest::waitUntil([&] { return (found = shownDialog<D>()) != nullptr; });
    return found;
  }

  QLineEdit* edit(const QString& name) const { return find<QLineEdit>(name); }
  // The error belongs to the box around the field, named after it with "Box" added. A missing box
  // gives "<no field>", so it cannot pass for a field without an error.
  QString fieldError(const QString& editName) const {
    auto* box = find<FormTextField>(editName + "Box");
    return box ? box->error() : QString("<no field>");
  }
  // Returns void because ASSERT macros can only leave a function of that kind.
  void click(const QString& name) const {
    auto* b = find<QAbstractButton>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void trigger(const QString& actionName) const {
    auto* a = find<QAction>(actionName);
    ASSERT_NE(a, nullptr) << actionName.toStdString();
    a->trigger();
  }
  // Picks a day in the date picker that a click on the field opens.
  void pickDate(QLineEdit* field, const QDate& day) {
    // Runs the whole path of a user: open, choose, accept. The last wait is for the picker to
    // disappear, otherwise a second call right after could find the old one.
    QTest::mouseClick(field, Qt::LeftButton);
    auto* picker = waitDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(day);
    QTest::mouseClick(picker->findChild<QAbstractButton*>("datePickerAccept"), Qt::LeftButton);
    zptest::waitUntil([&] { return shownDialog<DatePickerDialog>() == nullptr; });
  }
  void chooseCombo(const QString& name, const QString& shown) {
    auto* combo = find<QComboBox>(name);
    ASSERT_NE(combo, nullptr) << name.toStdString();
    const int index = combo->findText(shown);
    ASSERT_GE(index, 0) << shown.toStdString();
    combo->setCurrentIndex(index);
    // Qt sends `activated` only for a choice made by the user, not for `setCurrentIndex`, so it is
    // emitted by hand for code that listens to it.
    emit combo->activated(index);
  }

  // Empty both when there is no bar and when it is hidden, which is what `waitMessage` polls for.
  QString message() const {
    MessageBar* bar = MessageBar::find(window_.get());
    return bar && bar->isShowing() ? bar->text() : QString();
  }
  // Needs an existing bar, so check `message` or wait for one first.
  MessageBar::Kind messageKind() const { return MessageBar::find(window_.get())->kind(); }
  QString waitMessage() const {
    zptest::waitUntil([this] { return !message().isEmpty(); });
    return message();
  }
  void clearMessage() const {
    if (MessageBar* bar = MessageBar::find(window_.get())) bar->dismiss();
  }

  // ---- rows
  void execute(const QString& sql) {
    // The text is captured by value, so the job holds its own copy, and the wait means later steps
    // see the change.
    zptest::await(db().run([sql](db::Executor& ex) { ex.execute(sql); }));
  }
  db::Rows query(const QString& sql) {
    return zptest::await(db().run([sql](db::Executor& ex) { return ex.rawQuery(sql); }));
  }
  // Meant for queries with one column: a row is a map sorted by name, so with several columns
  // `first` takes the alphabetically first one. No row gives an invalid QVariant.
  QVariant scalar(const QString& sql) {
    const db::Rows rows = query(sql);
    return rows.isEmpty() ? QVariant() : rows.first().first();
  }
  qint64 addClient(const QString& name, const QString& doc, const QString& phone = "0981 111 222",
                   const QString& address = "Calle 1") {
    Client c;
    c.nombreap = name;
    c.nrodocumento = doc;
    c.direccion = address;
    c.ciudad = "Asunción";
    c.telefono = phone;
    c.email = doc + "@mail.py";
    return zptest::await(db().insertClient(c));
  }
  qint64 addConcept(const QString& description, double rate) {
    Concept c;
    c.descripcionCon = description;
    c.impuesto = rate;
    return zptest::await(db().insertConcept(c));
  }
  // An invoice header written straight into the table.
  qint64 addFactura(const QVariantMap& values) {
    // Defaults for a plain cash invoice. Each given value replaces the default of the same key, so
    // {"totalfac", 1815.0} takes the place of 0.0, and other keys are added.
    QVariantMap v{{"fechafac", "05/03/2025"}, {"tipofac", "Contado"}, {"clienteid", 1},
                  {"moneda", "PYG"},          {"totalfac", 0.0},      {"diasc", 0}};
    for (auto it = values.begin(); it != values.end(); ++it) v.insert(it.key(), it.value());
    return zptest::await(db().insertFacturacionCab(v));
  }
  // The subtotal is worked out here, 2 at 100 giving 200, while `imp` is stored as passed and not
  // derived from the concept's rate. The header's total is not touched.
  qint64 addLine(qint64 facturaid, const QString& conceptName, double qty, double price, double imp,
                 const QString& nota = {}, int imprimir = 1) {
    return zptest::await(db().insertFacturacionDet({{"facturaid", facturaid},
                                                    {"codigocon", conceptName},
                                                    {"cantidad", qty},
                                                    {"preciouni", price},
                                                    {"subtotal", qty * price},
                                                    {"imp", imp},
                                                    {"nota", nota},
                                                    {"imprimir", imprimir}}));
  }
  // Every row of the invoice tables as text, to compare a file before and after.
  QString invoiceTables() {
    QStringList out;
    for (const char* table : {"facturacioncab", "facturaciondet"}) {
      for (const QVariantMap& row : query(QString("SELECT * FROM %1 ORDER BY 1").arg(table))) {
        QStringList cells;
        for (auto it = row.begin(); it != row.end(); ++it)
          cells << it.key() + "=" + (it.value().isNull() ? "NULL" : it.value().toString());
        out << QString(table) + ": " + cells.join(", ");
      }
    }
    return out.join("\n");
  }

  QString dbPath_;
  // Owns everything placed under it. `TearDown` resets it explicitly so that this happens before
  // the deferred deletions are handled.
  std::unique_ptr<QWidget> window_;
};

}  // namespace invtest
