// A real database file in a temporary folder and a shown window that the
// screens and dialogs under test live in.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "configuraciones/empresa_model.h"
#include "database_helper.h"
#include "locale_provider.h"
#include "support/test_support.h"
#include "widgets/app_theme.h"
#include "widgets/form_text_field.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/reference_list_base.h"

#include <memory>

namespace ref2test {

// A complete company profile.
inline Empresa sampleEmpresa() {
  Empresa e;
  e.nombre = "Inmobiliaria Sol";
  e.ruc = "80012345-6";
  e.direccion = "Avda. España 100";
  e.telefono = "021 555 000";
  e.ciudad = "Asunción";
  e.pais = "Paraguay";
  e.email = "info@sol.com.py";
  e.actividad = "Bienes Raíces";
  return e;
}

class Fixture : public testing::Test {
 protected:
  void SetUp() override {
    AppTheme::apply();
    dbPath_ = zptest::makeTempDir("db") + "/zeruze.db";
    zptest::await(DatabaseHelper::instance().initDb(dbPath_));
    window_ = std::make_unique<QWidget>();
    window_->setObjectName("testWindow");
    window_->resize(1280, 800);
    window_->show();
  }

  void TearDown() override { window_.reset(); }

  QWidget* window() const { return window_.get(); }
  DatabaseHelper& db() const { return DatabaseHelper::instance(); }

  // The widget of that type and name below the window (dialogs included).
  // A shown one is preferred: a screen's former content may still wait for
  // its deferred deletion.
  template <typename W = QWidget>
  W* find(const QString& name) const {
    const QList<W*> all = window_->findChildren<W*>(name);
    EXPECT_FALSE(all.isEmpty()) << name.toStdString();
    for (W* w : all)
      if (isShown(w)) return w;
    return all.value(0, nullptr);
  }

  static bool isShown(QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o)) return w->isVisible();
    if (auto* a = qobject_cast<QAction*>(o)) return a->isVisible();
    return true;
  }

  QLineEdit* edit(const QString& name) const { return find<QLineEdit>(name); }
  QString text(const QString& labelName) const { return find<QLabel>(labelName)->text(); }
  // The validation message under a form field, empty when none shows.
  QString fieldError(const QString& editName) const { return find<FormTextField>(editName + "Box")->error(); }

  void click(const QString& buttonName) const {
    auto* b = find<QAbstractButton>(buttonName);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  }

  // The text of the window's message bar, empty when none shows.
  QString message() const {
    MessageBar* bar = MessageBar::find(window_.get());
    return bar && bar->isShowing() ? bar->text() : QString();
  }
  MessageBar::Kind messageKind() const { return MessageBar::find(window_.get())->kind(); }
  bool waitForMessage() const {
    return zptest::waitUntil([this] { return !message().isEmpty(); });
  }
  void clearMessage() const {
    if (MessageBar* bar = MessageBar::find(window_.get())) bar->dismiss();
  }

  // Opens a dialog over the window and records how it finishes.
  void open(QDialog* dialog) {
    // A finished dialog (deleted on close) lives on, hidden, until its
    // deferred delete runs, and its widgets carry the names the new one's do:
    // find() would reach them first and drive the old dialog. When the save
    // answered before its continuation was attached, the dialog closed inside
    // the click and nothing has run the event loop since.
    if (opened_ && opened_ != dialog && !opened_->isVisible()) {
      ASSERT_TRUE(zptest::waitUntil([this] { return opened_.isNull(); }));
    }
    opened_ = dialog;
    finished_ = std::make_unique<QSignalSpy>(dialog, &QDialog::finished);
    dialog->open();
    ASSERT_TRUE(zptest::waitUntil([dialog] { return dialog->isVisible(); }));
  }
  bool waitForFinished() const {
    return zptest::waitUntil([this] { return finished_ && !finished_->isEmpty(); });
  }
  int finishedCount() const { return finished_ ? int(finished_->size()) : 0; }
  int result() const { return finished_->first().first().toInt(); }

  // Puts a list screen into the window and waits for its first load.
  template <typename View>
  View* showList(View* view) {
    auto* layout = window_->layout() ? window_->layout() : new QVBoxLayout(window_.get());
    layout->addWidget(view);
    EXPECT_TRUE(zptest::waitUntil([view] { return !view->isLoading(); }));
    return view;
  }
  // Starts a load of the list and waits until its rows are shown.
  static void reload(reflist::ReferenceListBase* view) {
    QSignalSpy loaded(view, &reflist::ReferenceListBase::loadFinished);
    view->refresh();
    EXPECT_TRUE(zptest::waitUntil([&] { return !loaded.isEmpty(); }));
  }
  // The texts of one column of the desktop table, in the order shown.
  static QStringList column(const reflist::ReferenceListBase* view, int col) {
    QStringList out;
    const QAbstractItemModel* m = view->shownRows();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, col).data().toString();
    return out;
  }
  // The loaded row (as deleteRow() and showForm() take it) shown with `text` in column `col`; -1 for none.
  static int loadedRowWith(const reflist::ReferenceListBase* view, int col, const QString& text) {
    const int shown = int(column(view, col).indexOf(text));
    return shown < 0 ? -1 : view->sourceRowOf(shown);
  }
  // Confirms the delete confirmation that is open.
  void confirmDelete() {
    ASSERT_TRUE(zptest::waitUntil([this] { return window_->findChild<QAbstractButton*>("confirmDeleteAccept"); }));
    click("confirmDeleteAccept");
  }

  // Lets every pending continuation of the database run.
  void settle() const {
    zptest::await(db().run([](db::Executor&) { return 0; }));
    QApplication::processEvents();
  }

  QString dbPath_;
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<QSignalSpy> finished_;
  QPointer<QDialog> opened_;
};

}  // namespace ref2test
