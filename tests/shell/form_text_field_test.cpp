// The text field with its validation message under it.
#include <gtest/gtest.h>

#include "widgets/form_text_field.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

// Checks when FormTextField shows its message, how its password eye works and what its length
// limit lets through. A validator returns the message to show, or an empty text when the value is
// fine, and the result is displayed only when validate or validateAll runs. The limit cases share
// one parameterized test that stores a text, plays some keys on the inner line edit and compares
// text, counter and message.
QString required(const QString& text) { return text.isEmpty() ? QString("Campo obligatorio") : QString(); }

TEST(FormTextFieldTest, ValidateAllShowsEveryMessageAndClearsFixedOnes) {
  QWidget form;
  auto* user = new FormTextField("userField", &form);
  auto* pass = new FormTextField("passwordField", &form);
  user->setValidator(required);
  pass->setValidator(required);
  // isVisible is true only when the ancestors are shown too, so the checks on the messages need
  // the form on screen.
  form.show();

  // Both messages must show after this one call, so validateAll may not stop at the first field
  // that fails.
  EXPECT_FALSE(FormTextField::validateAll({user, pass}));
  auto* userError = form.findChild<QLabel*>("userFieldError");
  auto* passError = form.findChild<QLabel*>("passwordFieldError");
  EXPECT_TRUE(userError->isVisible());
  EXPECT_TRUE(passError->isVisible());
  EXPECT_EQ(passError->text(), "Campo obligatorio");
  // Under its own field.
  EXPECT_GT(userError->mapTo(&form, QPoint()).y(), form.findChild<QLineEdit*>("userField")->mapTo(&form, QPoint()).y());

  QTest::keyClicks(form.findChild<QLineEdit*>("userField"), "admin");
  EXPECT_TRUE(userError->isVisible());  // messages change only when the form validates
  // Still false because of the empty password, yet the user field, now filled, loses its message
  // in the same pass.
  EXPECT_FALSE(FormTextField::validateAll({user, pass}));
  EXPECT_FALSE(userError->isVisible());
  EXPECT_EQ(user->error(), "");
  EXPECT_EQ(pass->error(), "Campo obligatorio");
}

TEST(FormTextFieldTest, EyeButtonShowsAndHidesThePassword) {
  FormTextField pass("passwordField");
  pass.setPassword(true);
  EXPECT_TRUE(pass.isObscured());
  auto* eye = pass.findChild<QAction*>("passwordFieldEye");
  ASSERT_NE(eye, nullptr);
  eye->trigger();
  EXPECT_EQ(pass.edit()->echoMode(), QLineEdit::Normal);
  eye->trigger();
  EXPECT_EQ(pass.edit()->echoMode(), QLineEdit::Password);
}

// A field limited to 3 characters: what a stored text, then the user's keys,
// leave in it.
struct LimitCase {
  const char* name;
  QString stored;  // put in by setText
  std::function<void(QLineEdit*)> keys;
  QString left;
  const char* message;  // validate()'s
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class FormTextFieldLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FormTextFieldLimit, StopsTypingButNeverCutsAStoredText) {
  const LimitCase& c = GetParam();
  FormTextField field("codigoField");
  // The limit is set before the text, so a setText that cut to the limit would be noticed.
  field.setLimit(3, "El código no puede tener más de 3 caracteres");
  field.showCounter();
  field.setText(c.stored);
  field.show();
  c.keys(field.edit());
  EXPECT_EQ(field.text(), c.left);
  // The counter shows the real length even above the limit: a stored ASUN reads 4/3.
  EXPECT_EQ(field.findChild<QLabel*>("codigoFieldCounter")->text(), QString("%1/3").arg(c.left.size()));
  field.validate();
  EXPECT_EQ(field.error(), QString::fromUtf8(c.message));
}

// The returned lambda keeps only the pointer, so the keys must outlive it, as string literals do.
const auto type = [](const char* keys) { return [keys](QLineEdit* e) { QTest::keyClicks(e, keys); }; };
const auto backspaces = [](int n) {
  return [n](QLineEdit* e) {
    for (int i = 0; i < n; ++i) QTest::keyClick(e, Qt::Key_Backspace);
  };
};
// What a paste does: the text goes in at the cursor, over the selection.
const auto paste = [](const char* text, int at) {
  return [text, at](QLineEdit* e) {
    // The position decides what is kept. With AZ, a cursor at 1 and a limit of 3, one place is
    // free: of BCDE only B goes in, giving ABZ with the Z still behind it.
    e->setCursorPosition(at);
    e->insert(text);
  };
};

INSTANTIATE_TEST_SUITE_P(
    Cases, FormTextFieldLimit,
    ::testing::Values(LimitCase{"TypingStopsAtTheLimit", "", type("ASUN"), "ASU", ""},
                      LimitCase{"AStoredLongerTextShowsWholeAndIsRefused", "ASUN", [](QLineEdit*) {}, "ASUN",
                                "El código no puede tener más de 3 caracteres"},
                      LimitCase{"ALongerTextTakesNoMoreTyping", "ASUN", type("X"), "ASUN",
                                "El código no puede tener más de 3 caracteres"},
                      LimitCase{"ALongerTextShrinks", "ASUNC", backspaces(1), "ASUN",
                                "El código no puede tener más de 3 caracteres"},
                      LimitCase{"ShrunkToTheLimitItStaysThere", "ASUN",
                                [](QLineEdit* e) {
                                  // ASUN shrinks to ASU, which is exactly the limit, so the X and
                                  // Y that follow are refused and no message is left.
                                  QTest::keyClick(e, Qt::Key_Backspace);
                                  QTest::keyClicks(e, "XY");
                                },
                                "ASU", ""},
                      LimitCase{"APasteIsCutToFit", "A", paste("BCDE", 1), "ABC", ""},
                      LimitCase{"APasteInTheMiddleKeepsWhatFollows", "AZ", paste("BCDE", 1), "ABZ", ""},
                      LimitCase{"APasteIntoALongerTextAddsNothing", "ASUN", paste("X", 0), "ASUN",
                                "El código no puede tener más de 3 caracteres"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormTextFieldTest, ALimitWithoutAMessageLetsALongerStoredTextPass) {
  FormTextField nota("notaField");
  nota.setLimit(5);
  nota.setText("una nota larga");
  EXPECT_EQ(nota.text(), "una nota larga");
  // The text has 14 characters against a limit of 5. Without a message the limit does not make
  // validate fail.
  EXPECT_TRUE(nota.validate());
}

}  // namespace
