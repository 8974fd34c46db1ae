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

// The bar's place on the screen.
QRect onScreen(const MessageBar* bar) { return QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()); }

// The dialog's field and button rows, on the screen.
QRect contentsOnScreen(const ModalDialog* dialog) {
  const QRect inner = dialog->contentsRect();
  return QRect(dialog->mapToGlobal(inner.topLeft()), inner.size());
}

TEST(MessageBarTest, AMessageRaisedOverDialogsShowsBesideTheFrontOneAndOutlivesIt) {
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
  const QRect screenWindow(window.mapToGlobal(QPoint(0, 0)), window.size());

  // Raised from the form under the nested dialog: by the nested one, whole,
  // inside the window, over none of its fields and buttons.
  MessageBar* bar = MessageBar::show(field, "Inmueble #1 agregado. Valor actualizado: USD 150.000,00");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->layer(), nested);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_GE(bar->height(), bar->heightForWidth(bar->width()));
  EXPECT_TRUE(screenWindow.contains(onScreen(bar)));
  EXPECT_FALSE(onScreen(bar).intersects(nested->geometry()));
  EXPECT_GT(onScreen(bar).top(), nested->geometry().bottom()) << "below the dialog";
  // It takes no click.
  EXPECT_TRUE(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(!bar->isWindow() || bar->windowFlags().testFlag(Qt::WindowTransparentForInput));
  EXPECT_EQ(MessageBar::find(&window), bar);
  EXPECT_EQ(window.findChildren<MessageBar*>().size(), 1);

  // It goes with the dialog.
  nested->move(nested->pos() + QPoint(30, -40));
  EXPECT_GT(onScreen(bar).top(), nested->geometry().bottom());
  EXPECT_FALSE(onScreen(bar).intersects(nested->geometry()));

  // Its dialog closes: the rest of its time by the form, then on the window.
  nested->accept();
  EXPECT_EQ(bar->layer(), form);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(onScreen(bar).intersects(form->geometry()));
  form->accept();
  EXPECT_EQ(bar->layer(), &window);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->text(), "Inmueble #1 agregado. Valor actualizado: USD 150.000,00");
  ASSERT_TRUE(zptest::waitUntil([&] { return window.findChild<ModalDialog*>() == nullptr; }));
  EXPECT_EQ(MessageBar::find(&window), bar);
  // With no dialog open, at the window's foot again.
  EXPECT_FALSE(bar->isWindow());
  EXPECT_EQ(bar->geometry().bottom(), window.height() - 24 - 1);
}

TEST(MessageBarTest, OverADialogItTakesTheRoomTheWindowLeaves) {
  struct Case {
    const char* name;
    QSize dialog;
    const char* where;  // "below", "above" or "foot"
  } cases[] = {
      {"room below", {500, 300}, "below"},
      {"a dialog pushed down: room above only", {500, 420}, "above"},
      {"a dialog as high as the window", {500, 600}, "foot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto* dialog = new ModalDialog(&window, ModalDialog::ClosesOnOutsideClick);
    dialog->contentLayout()->addWidget(new QLineEdit(dialog));
    dialog->resize(c.dialog);
    dialog->open();
    if (QString(c.where) == "above") dialog->move(dialog->x(), window.mapToGlobal(QPoint(0, 600)).y() - 440);
    MessageBar* bar = MessageBar::show(&window, "Ciudad agregada correctamente");
    const QRect shown = onScreen(bar);
    EXPECT_TRUE(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()).contains(shown));
    if (QString(c.where) == "below") {
      EXPECT_GT(shown.top(), dialog->geometry().bottom());
    } else if (QString(c.where) == "above") {
      EXPECT_LT(shown.bottom(), dialog->geometry().top());
    } else {
      // No room around it: at its foot, inside it.
      EXPECT_EQ(bar->parentWidget(), dialog);
      EXPECT_TRUE(dialog->rect().contains(bar->geometry()));
    }
    if (QString(c.where) != "foot") {
      EXPECT_FALSE(shown.intersects(contentsOnScreen(dialog)));
    }
    dialog->reject();
  }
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
