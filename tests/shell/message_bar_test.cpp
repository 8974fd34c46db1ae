// The one message bar at the foot of the window.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "widgets/message_bar.h"
#include "widgets/modal_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

TEST(MessageBarTest, OneBarPerWindowShowsTheLatestMessage) {
  QWidget window;
  window.resize(1000, 600);
  auto* inner = new QLineEdit(&window);
  window.show();

  MessageBar::show(inner, "Guardado");
  MessageBar* bar = MessageBar::show(&window, "Error al guardar: disco lleno", MessageBar::Failure);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(window.findChildren<MessageBar*>().size(), 1);
  auto* text = window.findChild<QLabel*>("messageBarText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Error al guardar: disco lleno");
  EXPECT_EQ(bar->kind(), MessageBar::Failure);
  EXPECT_TRUE(bar->isShowing());
  // At the foot of the window, inside it.
  EXPECT_EQ(bar->geometry().bottom(), window.height() - 24 - 1);
  EXPECT_GT(bar->geometry().top(), window.height() / 2);
}

TEST(MessageBarTest, MessageFromADialogGoesToTheWindowBelow) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  auto* dialog = new ModalDialog(&window, ModalDialog::ClosesOnOutsideClick);
  auto* field = new QLineEdit(dialog);
  dialog->contentLayout()->addWidget(field);
  dialog->open();

  MessageBar::show(field, "Cliente agregado correctamente", MessageBar::Success);
  EXPECT_NE(window.findChild<MessageBar*>("messageBar"), nullptr);
  EXPECT_EQ(dialog->findChild<MessageBar*>(), nullptr);
  dialog->accept();
  // The bar outlives the dialog that asked for it.
  ASSERT_TRUE(zptest::waitUntil([&] { return window.findChild<ModalDialog*>() == nullptr; }));
  EXPECT_EQ(MessageBar::find(&window)->text(), "Cliente agregado correctamente");
}

TEST(MessageBarTest, HidesAfterItsTimeAndANewMessageRestartsIt) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  MessageBar* bar = MessageBar::show(&window, "uno", MessageBar::Standard, 150);
  MessageBar::show(&window, "dos", MessageBar::Teal, 400);
  // The first message's time would have run out here; the second's has not.
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(zptest::waitUntil([&] { return !bar->isShowing(); }, 5000));
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_EQ(bar->text(), "dos");
}

TEST(MessageBarTest, TextIsShownAsPlainText) {
  QWidget window;
  window.show();
  MessageBar::show(&window, "<b>x</b>");
  EXPECT_EQ(window.findChild<QLabel*>("messageBarText")->textFormat(), Qt::PlainText);
}

}  // namespace
