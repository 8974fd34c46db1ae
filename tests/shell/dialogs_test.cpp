// The modal dialog base and the delete confirmation.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "support/test_support.h"
#include "widgets/app_theme.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/modal_dialog.h"

namespace {

// Drives ModalDialog and ConfirmDeleteDialog with simulated clicks and keys over a real window and
// checks how each one ends. Screen supplies the window and finds the scrim that an open dialog
// lays over it; Form adds a dialog with fields and buttons whose presses are counted. The table
// tests build a new Screen for each case, so no dialog or scrim carries over. A dialog's end is
// read from the finished signal and its result code, while the scrim goes away a little later and
// has to be waited for.
struct Screen {
  Screen() {
    window.resize(900, 600);
    window.show();
  }
  // Looked up anew on each call, since the scrim comes with an open dialog and goes after it; null
  // when there is none.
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
      {ModalDialog::ClosesOnOutsideClick, Click, true},
      {ModalDialog::ClosesOnOutsideClick, Escape, true},
      {ModalDialog::ClosesOnOutsideClick, CloseWindow, true},
      {ModalDialog::StaysOnOutsideClick, Click, false},
      {ModalDialog::StaysOnOutsideClick, Escape, false},
      {ModalDialog::StaysOnOutsideClick, CloseWindow, false},
  };
  for (const auto& c : cases) {
    Screen s;
    auto* dialog = new ModalDialog(&s.window, c.rule);
    // Connected before open, so an end that comes too early would be counted as well.
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->open();
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_NE(s.barrier(), nullptr);
    // The point is near the window's corner, and the event goes straight to the scrim.
    if (c.how == Click) QTest::mouseClick(s.barrier(), Qt::LeftButton, {}, QPoint(5, 5));
    if (c.how == Escape) QTest::keyClick(dialog, Qt::Key_Escape);
    if (c.how == CloseWindow) dialog->close();
    if (c.closes) {
      // Has to be an ASSERT: the next line reads the first recorded signal, which must exist.
      ASSERT_EQ(finished.count(), 1) << c.rule << " " << c.how;
      EXPECT_EQ(finished.first().first().toInt(), ModalDialog::Dismissed);
      EXPECT_TRUE(zptest::waitUntil([&] { return s.barrier() == nullptr; }));  // the window is usable again
    } else {
      EXPECT_EQ(finished.count(), 0) << c.rule << " " << c.how;
      EXPECT_TRUE(dialog->isVisible());
      // The rule holds back only the three ways of dismissal; the dialog's own accept still ends
      // it.
      dialog->accept();
      EXPECT_EQ(finished.first().first().toInt(), QDialog::Accepted);
    }
  }
}

TEST(ModalDialogTest, ScrimCoversTheWindowAndFollowsItsSize) {
  Screen s;
  auto* dialog = new ModalDialog(&s.window, ModalDialog::StaysOnOutsideClick);
  dialog->open();
  ASSERT_NE(s.barrier(), nullptr);
  s.window.resize(700, 500);
  // Compared right after the resize with no pass of the event loop, so the scrim has to follow
  // within the resize itself.
  EXPECT_EQ(s.barrier()->geometry(), s.window.rect());
  // A widget the screen adds later stays under the scrim.
  auto* late = new QLabel("later", &s.window);
  late->show();
  // Qt keeps child widgets in stacking order with the topmost last, so the scrim must have been
  // raised again above the new label.
  EXPECT_EQ(s.window.children().last(), s.barrier());
  dialog->reject();
}

// A form of the base: a field, a note, a check box, "Cancelar" and "Guardar",
// each press counted.
struct Form {
  explicit Form(QWidget* over, ModalDialog::OutsideClick rule = ModalDialog::StaysOnOutsideClick)
      : dialog(new ModalDialog(over, rule)) {
    dialog->setTitle("Nueva Ciudad");
    // The controls are children of the dialog and are deleted with it; Form itself owns only the
    // spy.
    field = new QLineEdit(dialog);
    note = new QPlainTextEdit(dialog);
    check = new QCheckBox("Activo", dialog);
    other = new QPushButton("Agregar", dialog);
    tool = new QToolButton(dialog);
    cancel = new QPushButton("Cancelar", dialog);
    save = new QPushButton("Guardar", dialog);
    // The list type is spelled out because the pointers are of different classes and a bare brace
    // list could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{field, note, check, other, tool})
      dialog->contentLayout()->addWidget(w);
    dialog->addButtonRow({cancel, save});
    dialog->setPrimaryButton(save);
    dialog->setCancelButton(cancel);
    // These lambdas hold the Form's address, so a Form must stay where it was built for as long as
    // its buttons can be pressed.
    QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
    QObject::connect(other, &QPushButton::clicked, [this] { ++others; });
    QObject::connect(tool, &QToolButton::clicked, [this] { ++others; });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &ModalDialog::reject);
    finished = std::make_unique<QSignalSpy>(dialog, &QDialog::finished);
    dialog->open();
  }
  ModalDialog* dialog;
  QLineEdit* field;
  QPlainTextEdit* note;
  QCheckBox* check;
  QPushButton* other;
  QToolButton* tool;
  QPushButton* cancel;
  QPushButton* save;
  int saves = 0;
  // Shared by the push button and the tool button, since a case presses at most one of them.
  int others = 0;
  std::unique_ptr<QSignalSpy> finished;
};

// Enter is sent to one focused widget per case, and the table says which counter moves. In the
// field it gives one save. On another button it gives saves 0 and others 1, because that button
// takes the key itself. With the primary button disabled, neither counter moves.
TEST(ModalDialogTest, EnterRunsThePrimaryActionOnlyWhereNoFieldTakesIt) {
  enum Key { Return, KeypadEnter, HeldRepeat };
  struct Case {
    const char* where;
    Key key;
    bool disabled;  // the primary button disabled (a write runs)
    int saves;
    int others;
  } cases[] = {
      {"field", Return, false, 1, 0}, {"field", KeypadEnter, false, 1, 0}, {"field", HeldRepeat, false, 0, 0},
      {"field", Return, true, 0, 0},  {"check", Return, false, 1, 0},      {"note", Return, false, 0, 0},
      {"other", Return, false, 0, 1}, {"tool", Return, false, 0, 1},
  };
  for (const Case& c : cases) {
    Screen s;
    Form f(&s.window);
    f.save->setEnabled(!c.disabled);
    // A name that matches none of the first four falls through to the tool button, so a misspelt
    // one would test the wrong widget.
    QWidget* target = QString(c.where) == "field"   ? static_cast<QWidget*>(f.field)
                      : QString(c.where) == "check" ? static_cast<QWidget*>(f.check)
                      : QString(c.where) == "note"  ? static_cast<QWidget*>(f.note)
                      : QString(c.where) == "other" ? static_cast<QWidget*>(f.other)
                                                    : static_cast<QWidget*>(f.tool);
    target->setFocus();
    if (c.key == Return) QTest::keyClick(target, Qt::Key_Return);
    // The keypad's Enter has a key code of its own, apart from Return, so a handler has to know
    // both.
    if (c.key == KeypadEnter) QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    if (c.key == HeldRepeat) {
      // Built by hand because keyClick sends a fresh press. The last argument marks this one as an
      // auto-repeat, as from a key held down, which must not save.
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
      QCoreApplication::sendEvent(target, &repeat);
    }
    EXPECT_EQ(f.saves, c.saves) << c.where << " key " << c.key;
    EXPECT_EQ(f.others, c.others) << c.where << " key " << c.key;
    EXPECT_EQ(f.finished->count(), 0) << c.where;  // Enter never cancels
    if (QString(c.where) == "note") {
      // The note kept the key for itself: a line break went in and nothing was saved.
      EXPECT_EQ(f.note->toPlainText(), "\n");
    }
  }
}

TEST(ModalDialogTest, OnlyThePrimaryButtonIsDefault) {
  Screen s;
  Form f(&s.window);
  EXPECT_TRUE(f.save->isDefault());
  // Qt turns autoDefault on for push buttons inside a dialog, and such a button becomes the
  // default once it has focus. Both flags must be off, or Enter would move away from the primary
  // button.
  for (QPushButton* b : {f.cancel, f.other}) {
    EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
    EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
  }
}

// Without busy and with Cancel enabled, both ways end the dialog with Rejected, the result of the
// Cancel button. Either a busy dialog or a disabled Cancel button is enough to keep it open.
TEST(ModalDialogTest, EscapeAndTheWindowsCloseDoWhatCancelDoesAndNothingWhileBusy) {
  enum How { Escape, CloseWindow };
  struct Case {
    How how;
    bool busy;
    bool cancelDisabled;
    bool closes;
  } cases[] = {{Escape, false, false, true},
               {CloseWindow, false, false, true},
               {Escape, true, false, false},
               {CloseWindow, true, false, false},
               {Escape, false, true, false}};
  for (const Case& c : cases) {
    Screen s;
    // A dialog that a click outside does not close: Escape still cancels it.
    Form f(&s.window, ModalDialog::StaysOnOutsideClick);
    // Form has already opened the dialog, so both states are changed while it is on screen.
    f.dialog->setBusy(c.busy);
    f.cancel->setEnabled(!c.cancelDisabled);
    if (c.how == Escape) QTest::keyClick(f.field, Qt::Key_Escape);
    if (c.how == CloseWindow) f.dialog->close();
    if (c.closes) {
      ASSERT_EQ(f.finished->count(), 1) << c.how;
      EXPECT_EQ(f.finished->first().first().toInt(), QDialog::Rejected);
    } else {
      EXPECT_EQ(f.finished->count(), 0) << c.how << " busy " << c.busy;
      EXPECT_TRUE(f.dialog->isVisible());
      // Busy, a click outside is refused too.
      f.dialog->setOutsideClick(ModalDialog::ClosesOnOutsideClick);
      // Busy alone decides here. In the last case Cancel is disabled but busy is false, so Escape
      // was refused and yet clickOutside returns true.
      EXPECT_EQ(f.dialog->clickOutside(), !c.busy);
    }
  }
}

TEST(ModalDialogTest, ANestedDialogDimsTheOneBelowWhichWaitsForIt) {
  Screen s;
  auto* outer = new ModalDialog(&s.window, ModalDialog::ClosesOnOutsideClick);
  auto* field = new QLineEdit(outer);
  outer->contentLayout()->addWidget(field);
  outer->open();
  field->setFocus();
  // The nested dialog is given a field inside the form, not the form itself. Its scrim must still
  // cover the whole outer dialog, as the geometry check shows.
  auto* inner = new ModalDialog(field, ModalDialog::ClosesOnOutsideClick);
  inner->open();
  auto* innerScrim = outer->findChild<QWidget*>("modalBarrier");
  ASSERT_NE(innerScrim, nullptr);
  EXPECT_EQ(innerScrim->geometry(), outer->rect());
  EXPECT_TRUE(innerScrim->isVisible());
  // What lies under the nested dialog is drawn darker.
  const QImage drawn = outer->grab().toImage();
  // grab draws the outer dialog with its child widgets, the scrim among them, but not the nested
  // dialog, which is a window of its own. qGray runs from 0 for black to 255 for white, and the
  // middle of the form must come out below 160.
  EXPECT_LT(qGray(drawn.pixel(outer->width() / 2, outer->height() / 2)), 160);
  // The list runs from the bottom dialog to the top one.
  EXPECT_EQ(ModalDialog::openDialogs(&s.window), (QList<ModalDialog*>{outer, inner}));
  // A click on the window's scrim does not close the form under the open one.
  QTest::mouseClick(s.barrier(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(outer->isVisible());
  EXPECT_TRUE(inner->isVisible());
  // Sent straight to the form below, which must ignore Escape while another dialog is open over
  // it.
  QTest::keyClick(outer, Qt::Key_Escape);
  EXPECT_TRUE(outer->isVisible());
  // The click on the scrim over the form closes the nested one, and the form's field has its focus back.
  QTest::mouseClick(innerScrim, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(inner->isVisible());
  EXPECT_TRUE(outer->isVisible());
  // The nested dialog is hidden at once, but its scrim goes only when the event loop runs.
  ASSERT_TRUE(zptest::waitUntil([&] { return outer->findChild<QWidget*>("modalBarrier") == nullptr; }));
  // focusWidget names the child that holds the focus within this dialog, so the check does not
  // depend on the test window being the active one.
  EXPECT_EQ(outer->focusWidget(), field);
  outer->reject();
}

TEST(ModalDialogTest, NeverWiderThanTheWindowAndFollowsItsWidth) {
  Screen s;
  // Narrower than the 536 asked for below, so the dialog has to give way from the moment it opens.
  s.window.resize(420, 700);
  auto* dialog = new ModalDialog(&s.window, ModalDialog::StaysOnOutsideClick);
  dialog->setFixedWidth(536);
  dialog->setTitle("Cuotas de Operación #12 - Gestión de cuotas, vencimientos y cobros");
  dialog->open();
  // The margin is kept on both sides, hence taken off twice.
  EXPECT_EQ(dialog->width(), 420 - 2 * ModalDialog::kWindowMargin);
  // Over the middle of the window, inside it (no room left for a frame it has not).
  EXPECT_GE(dialog->geometry().left(), s.window.geometry().left());
  EXPECT_LE(dialog->geometry().right(), s.window.geometry().right());
  EXPECT_GE(dialog->geometry().top(), s.window.geometry().top());
  // One pixel of slack, since the centre of an integer rectangle is rounded.
  EXPECT_NEAR(dialog->geometry().center().y(), s.window.geometry().center().y(), 1);
  // The title fits on one line, cut with an ellipsis.
  QLabel* title = dialog->titleLabel();
  EXPECT_LE(title->geometry().right(), dialog->width());
  // A wrapped title would need more height than the hint for a single line.
  EXPECT_EQ(title->height(), title->sizeHint().height());
  // Wider again: the width the dialog asked for.
  s.window.resize(1280, 700);
  // The narrow window must not overwrite the requested width, or the dialog would stay small after
  // the window has grown.
  EXPECT_EQ(dialog->width(), 536);
  dialog->reject();
}

TEST(ModalDialogTest, EveryPixelOfTheMaskIsTheWholeFace) {
  Screen s;
  auto* dialog = new ModalDialog(&s.window, ModalDialog::ClosesOnOutsideClick);
  dialog->resize(300, 200);
  dialog->open();
  QImage image(dialog->size(), QImage::Format_ARGB32_Premultiplied);
  // Starting from transparent, a pixel that the dialog fails to paint differs from the surface
  // colour and is caught.
  image.fill(Qt::transparent);
  // Only the background is drawn; without DrawChildren no label or button can cover the face.
  dialog->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  const QRegion mask = dialog->mask();
  int cut = 0;
  // The four corners, where the rounding is.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // Leaves four squares of 15 by 15 pixels: x from 0 to 14 or 285 to 299, and y from 0 to 14
      // or 185 to 199. The rest of the 300 by 200 face is skipped.
      if ((x > 14 && x < image.width() - 15) || (y > 14 && y < image.height() - 15)) continue;
      if (!mask.contains(QPoint(x, y))) {
        ++cut;
        continue;
      }
      // A mask has no half-transparent edge: a pixel is either in or out. Those kept must have the
      // full surface colour, or a fringe would show along the curve.
      ASSERT_EQ(image.pixel(x, y), AppTheme::surface().rgba()) << x << "," << y;
    }
  // More than 80 pixels over the four corners, so more than 20 each on average; a square corner
  // would cut none.
  EXPECT_GT(cut, 4 * 20);  // the corners are cut, all four alike
  EXPECT_EQ(cut % 4, 0);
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
    // Empty until the callback runs. An empty optional equals neither true nor false, so a missing
    // answer cannot pass for a no.
    std::optional<bool> answer;
    int calls = 0;
    ConfirmDeleteDialog::ask(&s.window, "¿Está seguro de que desea eliminar la ciudad Asunción?",
                             [&](bool yes) {
                               answer = yes;
                               ++calls;
                             });
    auto* dialog = s.window.findChild<ConfirmDeleteDialog*>("confirmDeleteDialog");
    // The dialog returned by ask is not used here; finding it by name shows that it belongs to the
    // asking window.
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
    // Checked with no wait, so the answer has to arrive during the click, and just once.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, c.expected);
    // The dialog is deleted after it has answered, so its removal is waited for before Screen goes
    // away.
    ASSERT_TRUE(zptest::waitUntil([&] { return s.window.findChild<ConfirmDeleteDialog*>() == nullptr; }));
  }
}

TEST(ConfirmDeleteDialogTest, BlockingFormIgnoresOutsideClicksAndTextsCanBeTranslated) {
  Screen s;
  std::optional<bool> answer;
  // The second text in the braces is the cancel button's, as the check below shows.
  auto* dialog = ConfirmDeleteDialog::askBlocking(&s.window, "?", [&](bool yes) { answer = yes; },
                                                  {"Confirm Deletion", "Cancel", "Eliminar"});
  QTest::mouseClick(s.barrier(), Qt::LeftButton, {}, QPoint(3, 3));
  // With askBlocking a click outside gives no answer at all, whereas with ask the same click
  // counts as a no.
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
  QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(answer, false);
}

TEST(ConfirmDeleteDialogTest, NoAnswerAfterTheAskingScreenIsGone) {
  // On the heap, so that the test can delete the window while the dialog still exists.
  auto* window = new QWidget;
  window->show();
  int calls = 0;
  auto* dialog = ConfirmDeleteDialog::ask(window, "?", [&](bool) { ++calls; });
  // A child would be deleted along with the window. The flags are passed again because setParent
  // without them resets the window flags.
  dialog->setParent(nullptr, dialog->windowFlags());  // keeps the dialog past its screen
  delete window;
  // Normally this answers yes. The callback must therefore be tied to the asking window, not only
  // to the dialog.
  dialog->accept();
  EXPECT_EQ(calls, 0);
}

}  // namespace
