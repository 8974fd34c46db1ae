// A fresh database file in a temporary folder, a window to hold a screen,
// and the few ways a test drives the list pattern's painted rows.
#pragma once

#include "database_helper.h"
#include "support/test_support.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/reference_list_base.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace reftest {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = zptest::makeTempDir("db") + "/zeruze.db";
    zptest::await(DatabaseHelper::instance().initDb(path_));
  }
  DatabaseHelper& db() { return DatabaseHelper::instance(); }

  // Runs SQL on the open database (to break a table for a failure case).
  void execute(const QString& sql) {
    zptest::await(db().run([sql](db::Executor& ex) { ex.execute(sql); }));
  }

  // A window of the given width holding the screen; the screen is the
  // window's only child and fills it.
  template <typename View>
  View* openInWindow(int width = 1200, int height = 760) {
    window_ = std::make_unique<QWidget>();
    window_->resize(width, height);
    auto* view = new View(window_.get());
    view->setGeometry(0, 0, width, height);
    window_->show();
    EXPECT_TRUE(zptest::waitUntil([&] { return !view->isLoading(); }));
    return view;
  }
  void resizeWindow(reflist::ReferenceListBase* view, int width, int height = 760) {
    window_->resize(width, height);
    view->setGeometry(0, 0, width, height);
    QCoreApplication::processEvents();
  }
  QWidget* window() { return window_.get(); }

  QString path_;
  std::unique_ptr<QWidget> window_;
};

// A form dialog opened over a window of its own, with what tests read of it.
template <typename Dialog>
class FormTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    host_ = std::make_unique<QWidget>();
    host_->resize(1200, 800);
    host_->show();
  }
  template <typename... Args>
  Dialog* openForm(Args... args) {
    form = new Dialog(host_.get(), args...);
    finished = std::make_unique<QSignalSpy>(form, &QDialog::finished);
    form->open();
    return form;
  }
  QLineEdit* edit(const char* name) { return form->template findChild<QLineEdit*>(name); }
  // The validation message under a field, empty when none shows.
  QString error(const char* name) {
    auto* l = form->template findChild<QLabel*>(QString(name) + "Error");
    return l && !l->isHidden() ? l->text() : QString();
  }
  void save() { QTest::mouseClick(form->template findChild<QPushButton*>("saveButton"), Qt::LeftButton); }
  bool waitClosed() {
    return zptest::waitUntil([&] { return finished->count() == 1; });
  }
  // The next message on the bar (the bar is cleared first by clearBar()).
  QString waitBar() {
    zptest::waitUntil([&] { return !barOf(host_.get()).isEmpty(); });
    return barOf(host_.get());
  }
  void clearBar() {
    if (MessageBar* bar = MessageBar::find(host_.get())) bar->dismiss();
  }
  static QString barOf(QWidget* any) {
    MessageBar* bar = MessageBar::find(any);
    return bar && bar->isShowing() ? bar->text() : QString();
  }

  std::unique_ptr<QWidget> host_;
  Dialog* form = nullptr;
  std::unique_ptr<QSignalSpy> finished;
};

// Waits until a load that `act` starts has been applied.
inline void reloadAfter(reflist::ReferenceListBase* view, const std::function<void()>& act) {
  QSignalSpy loads(view, &reflist::ReferenceListBase::loadFinished);
  act();
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() > 0 && !view->isLoading(); }));
}

inline void clickHeading(reflist::ReferenceListBase* view, int column) {
  auto* table = view->findChild<QTableView*>("listTable");
  QHeaderView* header = table->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(column) + 6, header->height() / 2));
}

// Clicks a painted row button ("edit", "delete", an action id, or "open").
inline void clickRowButton(reflist::ReferenceListBase* view, int shownRow, const QString& id) {
  const QRect r = view->buttonRect(shownRow, id);
  ASSERT_FALSE(r.isEmpty()) << id.toStdString();
  QTest::mouseClick(view->bodyViewport(), Qt::LeftButton, {}, r.center());
}

inline void search(reflist::ReferenceListBase* view, const QString& text) {
  auto* field = view->findChild<QLineEdit*>("searchField");
  field->setText(text);  // non-ASCII safe
  reloadAfter(view, [&] { QTest::keyClick(field, Qt::Key_Return); });
}

inline QString barText(QWidget* any) {
  MessageBar* bar = MessageBar::find(any);
  return bar && bar->isShowing() ? bar->text() : QString();
}
inline MessageBar::Kind barKind(QWidget* any) {
  MessageBar* bar = MessageBar::find(any);
  return bar ? bar->kind() : MessageBar::Standard;
}

// The body page shown: "loading", "empty", "table" or "cards".
inline QString bodyState(reflist::ReferenceListBase* view) {
  auto* body = view->findChild<QStackedWidget*>("listBody");
  QWidget* page = body->currentWidget();
  if (page->findChild<QWidget*>("loadingIndicator")) return "loading";
  if (page->findChild<QWidget*>("emptyText")) return "empty";
  if (page->objectName() == "loadErrorText") return "error";
  if (page->objectName() == "cardList") return "cards";
  return "table";
}

}  // namespace reftest
