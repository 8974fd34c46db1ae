// The modal dialog base and the delete confirmation.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/modal_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

struct Screen {
  Screen() {
    window.resize(900, 600);
    window.show();
  }
  QWidget* barrier() { return window.findChild<QWidget*>("modalBarrier"); }
  QWidget window;
};

TEST(ModalDialogTest, OutsideClickEscapeAndCloseFollowTheDialogsRule) {
  enum How { Click, Escape, CloseWindow };
  struct Case {
    ModalDialog::OutsideClick rule;
    How how;
    bool closes;
  } cases[] = {
      {ModalDialog::ClosesOnOutsideClick, Click, true},   {ModalDialog::ClosesOnOutsideClick, Escape, true},
      {ModalDialog::ClosesOnOutsideClick, CloseWindow, true}, {ModalDialog::StaysOnOutsideClick, Click, false},
      {ModalDialog::StaysOnOutsideClick, Escape, false},  {ModalDialog::StaysOnOutsideClick, CloseWindow, false},
  };
  for (const auto& c : cases) {
    Screen s;
    auto* dialog = new ModalDialog(&s.window, c.rule);
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->open();
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_NE(s.barrier(), nullptr);
    if (c.how == Click) QTest::mouseClick(s.barrier(), Qt::LeftButton, {}, QPoint(5, 5));
    if (c.how == Escape) QTest::keyClick(dialog, Qt::Key_Escape);
    if (c.how == CloseWindow) dialog->close();
    if (c.closes) {
      ASSERT_EQ(finished.count(), 1) << c.rule << " " << c.how;
      EXPECT_EQ(finished.first().first().toInt(), ModalDialog::Dismissed);
      EXPECT_TRUE(zptest::waitUntil([&] { return s.barrier() == nullptr; }));  // the window is usable again
    } else {
      EXPECT_EQ(finished.count(), 0) << c.rule << " " << c.how;
      EXPECT_TRUE(dialog->isVisible());
      dialog->accept();
      EXPECT_EQ(finished.first().first().toInt(), QDialog::Accepted);
    }
  }
}

TEST(ModalDialogTest, ScrimCoversTheWindowAndFollowsItsSize) {
  Screen s;
  auto* dialog = new ModalDialog(&s.window, ModalDialog::StaysOnOutsideClick);
  dialog->open();
  EXPECT_TRUE(dialog->isModal());
  ASSERT_NE(s.barrier(), nullptr);
  s.window.resize(700, 500);
  EXPECT_EQ(s.barrier()->geometry(), s.window.rect());
  // A widget the screen adds later stays under the scrim.
  auto* late = new QLabel("later", &s.window);
  late->show();
  EXPECT_EQ(s.window.children().last(), s.barrier());
  dialog->reject();
}

TEST(ConfirmDeleteDialogTest, AnswersYesOnlyForEliminar) {
  enum How { Confirm, Cancel, Outside };
  struct Case {
    How how;
    bool expected;
  } cases[] = {{Confirm, true}, {Cancel, false}, {Outside, false}};
  for (const auto& c : cases) {
    Screen s;
    std::optional<bool> answer;
    int calls = 0;
    ConfirmDeleteDialog::ask(&s.window, "¿Está seguro de que desea eliminar la ciudad Asunción?", [&](bool yes) {
      answer = yes;
      ++calls;
    });
    auto* dialog = s.window.findChild<ConfirmDeleteDialog*>("confirmDeleteDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogTitle")->text(), "Confirmar Eliminación");
    EXPECT_EQ(dialog->findChild<QLabel*>("confirmDeleteMessage")->text(),
              "¿Está seguro de que desea eliminar la ciudad Asunción?");
    auto* cancel = dialog->findChild<QPushButton*>("confirmDeleteCancel");
    auto* confirm = dialog->findChild<QPushButton*>("confirmDeleteAccept");
    EXPECT_EQ(cancel->text(), "Cancelar");
    EXPECT_EQ(confirm->text(), "Eliminar");
    if (c.how == Confirm) QTest::mouseClick(confirm, Qt::LeftButton);
    if (c.how == Cancel) QTest::mouseClick(cancel, Qt::LeftButton);
    if (c.how == Outside) QTest::mouseClick(s.barrier(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, c.expected);
    ASSERT_TRUE(zptest::waitUntil([&] { return s.window.findChild<ConfirmDeleteDialog*>() == nullptr; }));
  }
}

TEST(ConfirmDeleteDialogTest, BlockingFormIgnoresOutsideClicksAndTextsCanBeTranslated) {
  Screen s;
  std::optional<bool> answer;
  auto* dialog = ConfirmDeleteDialog::askBlocking(&s.window, "?", [&](bool yes) { answer = yes; },
                                                  {"Confirm Deletion", "Cancel", "Eliminar"});
  QTest::mouseClick(s.barrier(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
  QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(answer, false);
}

TEST(ConfirmDeleteDialogTest, NoAnswerAfterTheAskingScreenIsGone) {
  auto* window = new QWidget;
  window->show();
  int calls = 0;
  auto* dialog = ConfirmDeleteDialog::ask(window, "?", [&](bool) { ++calls; });
  dialog->setParent(nullptr, dialog->windowFlags());  // keeps the dialog past its screen
  delete window;
  dialog->accept();
  EXPECT_EQ(calls, 0);
}

}  // namespace
