// The operations tests' fixture (a real database file, a shown window, their
// rows and ways of driving screens), open to the tables of cases here, with
// a few more ways these tests drive the forms.
#pragma once

#include <QComboBox>

#include "engine/channels.h"
#include "operaciones/ops_fixture.h"
#include "widgets/modal_dialog.h"

namespace dialogtest {

class Fixture : public opstest::Fixture {
 protected:
  void TearDown() override {
    opstest::Fixture::TearDown();
    chooser_.reset();
  }

 public:
  using opstest::Fixture::addClient;
  using opstest::Fixture::addOperacion;
  using opstest::Fixture::addProperty;
  using opstest::Fixture::click;
  using opstest::Fixture::db;
  using opstest::Fixture::execute;
  using opstest::Fixture::findIn;
  using opstest::Fixture::scalar;
  using opstest::Fixture::waitDialog;
  using opstest::Fixture::window;

  // Every write asked for so far has been done, and what follows it on this
  // thread too.
  void settleWrites() {
    for (int i = 0; i < 3; ++i) {
      zptest::await(db().run([](db::Executor&) {}));
      QCoreApplication::processEvents();
    }
  }
  // A file chooser that answers every request with no file, counting them.
  zptest::FakeChannel& chooser() {
    if (!chooser_) {
      chooser_ = std::make_unique<zptest::FakeChannel>(engine::channels::kFileChooser);
      chooser_->answer(engine::channels::kOpen,
                       [](const QVariant&) { return engine::MethodResult::success(QStringList()); });
    }
    return *chooser_;
  }
  void fill(QObject* root, const QString& name, const QString& text) {
    auto* e = findIn<QLineEdit>(root, name);
    ASSERT_NE(e, nullptr) << name.toStdString();
    e->setText(text);
  }
  void choose(QObject* root, const QString& combo, const QString& startOfText) {
    auto* c = findIn<QComboBox>(root, combo);
    ASSERT_NE(c, nullptr) << combo.toStdString();
    const int at = c->findText(startOfText, Qt::MatchStartsWith);
    ASSERT_GE(at, 0) << startOfText.toStdString();
    c->setCurrentIndex(at);
    emit c->activated(at);
  }

 private:
  std::unique_ptr<zptest::FakeChannel> chooser_;
};

}  // namespace dialogtest
