// Dialogs on a real X server with no window manager, where nothing but the
// program itself moves the keyboard from one window to another: each dialog
// takes it as it opens, a nested one too, and gives it back as it closes.
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "clientes/concept_search_dialog.h"
#include "support/test_support.h"
#include "widgets/modal_dialog.h"
#include "x11_session.h"

namespace {

// The window that holds the X server's keyboard focus.
xcb_window_t inputFocus() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return 0;
  xcb_connection_t* c = x11->connection();
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const xcb_window_t focus = reply ? reply->focus : 0;
  free(reply);
  return focus;
}

// The X server's keyboard goes to `window`, and there to `field`.
::testing::AssertionResult keyboardIn(QWidget* window, QWidget* field) {
  const bool there = zptest::waitUntil(
      [&] { return inputFocus() == window->winId() && QApplication::focusWidget() == field; }, 10000);
  if (there) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "X focus 0x" << std::hex << inputFocus() << ", wanted 0x" << window->winId() << std::dec
         << "; focused widget "
         << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none")
         << ", wanted " << (field ? field->objectName().toStdString() : "none");
}

QLineEdit* addField(ModalDialog* dialog, const char* name) {
  auto* field = new QLineEdit(dialog);
  field->setObjectName(name);
  dialog->contentLayout()->addWidget(field);
  return field;
}

}  // namespace

// Run only by the next case, under the X server it starts.
TEST(DialogKeyboardChild, DISABLED_DialogsTakeAndGiveBackTheKeyboard) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  QWidget window;
  window.setObjectName("window");
  window.resize(1000, 700);
  auto* below = new QLineEdit(&window);
  below->setObjectName("windowField");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  below->setFocus();
  window.activateWindow();
  ASSERT_TRUE(keyboardIn(&window, below));

  // A form whose first focusable widget is a button, its first field after it.
  auto* form = new ModalDialog(&window, ModalDialog::ClosesOnOutsideClick);
  form->setTitle("Nuevo Cliente");
  auto* help = new QToolButton(form);
  form->addTitleWidget(help);
  QLineEdit* name = addField(form, "nameField");
  auto* city = new QComboBox(form);
  form->contentLayout()->addWidget(city);
  auto* addCity = new QPushButton("+", form);
  form->contentLayout()->addWidget(addCity);
  auto* cancel = new QPushButton("Cancelar", form);
  auto* save = new QPushButton("Guardar", form);
  form->addButtonRow({cancel, save});
  form->setPrimaryButton(save);
  form->setCancelButton(cancel);
  form->open();
  EXPECT_TRUE(keyboardIn(form, name));

  // The city form opened over it from its add button.
  addCity->setFocus();
  auto* cityForm = new ModalDialog(addCity, ModalDialog::ClosesOnOutsideClick);
  cityForm->setTitle("Nueva Ciudad");
  QLineEdit* code = addField(cityForm, "codeField");
  addField(cityForm, "descriptionField");
  cityForm->open();
  EXPECT_TRUE(keyboardIn(cityForm, code));

  // Closed: the form has the keyboard again, on the button that opened the city form.
  cityForm->reject();
  EXPECT_TRUE(keyboardIn(form, addCity));
  form->reject();
  EXPECT_TRUE(keyboardIn(&window, below));

  // A dialog that names its focused field: the concept search's search field.
  Concept commission;
  commission.id = 1;
  commission.descripcionCon = "Comisión inmobiliaria";
  auto* search = new ConceptSearchDialog(&window, {commission});
  search->open();
  EXPECT_TRUE(keyboardIn(search, search->findChild<QLineEdit*>("conceptSearchField")));
  search->reject();
  EXPECT_TRUE(keyboardIn(&window, below));
  QCoreApplication::processEvents();
}

TEST(DialogKeyboard, EveryDialogTakesTheKeyboardOnADesktopWithoutWindowManager) {
  std::string output;
  EXPECT_EQ(e2e::runCasesUnderX("DialogKeyboardChild.*", &output), 0) << output;
}
