// The one message bar at the foot of the window.
#include "widgets/message_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "support/test_support.h"
#include "widgets/modal_dialog.h"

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

TEST(MessageBarTest, AMessageRaisedOverDialogsShowsAboveTheFrontOneAndOutlivesIt) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  auto* form = new ModalDialog(&window, ModalDialog::ClosesOnOutsideClick);
  form->resize(500, 300);
  auto* field = new QLineEdit(form);
  form->contentLayout()->addWidget(field);
  form->open();
  auto* nested = new ModalDialog(field, ModalDialog::ClosesOnOutsideClick);
  nested->resize(360, 220);
  auto* inner = new QLineEdit(nested);
  nested->contentLayout()->addWidget(inner);
  nested->open();

  // Raised from the form under the nested dialog: on the nested one, whole.
  MessageBar* bar = MessageBar::show(field, "Inmueble #1 agregado. Valor actualizado: USD 150.000,00");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->window(), nested);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(nested->rect().contains(bar->geometry())) << bar->geometry().width();
  EXPECT_GE(bar->height(), bar->heightForWidth(bar->width()));
  EXPECT_EQ(nested->children().last(), bar);  // above the nested dialog's own widgets
  // It takes no click: one on it reaches the dialog under it.
  const QWidget* under = nested->childAt(bar->geometry().center());
  EXPECT_TRUE(under != bar && !bar->isAncestorOf(under));
  EXPECT_EQ(MessageBar::find(&window), bar);
  EXPECT_EQ(window.findChildren<MessageBar*>().size(), 1);

  // Its dialog closes: the rest of its time on the form, then on the window.
  nested->accept();
  EXPECT_EQ(bar->window(), form);
  EXPECT_TRUE(bar->isVisible());
  form->accept();
  EXPECT_EQ(bar->window(), &window);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->text(), "Inmueble #1 agregado. Valor actualizado: USD 150.000,00");
  ASSERT_TRUE(zptest::waitUntil([&] { return window.findChild<ModalDialog*>() == nullptr; }));
  EXPECT_EQ(MessageBar::find(&window), bar);
  // With no dialog open, at the window's foot again.
  EXPECT_EQ(bar->geometry().bottom(), window.height() - 24 - 1);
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
