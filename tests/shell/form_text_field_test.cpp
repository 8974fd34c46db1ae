// The text field with its validation message under it.
#include <gtest/gtest.h>

#include "widgets/form_text_field.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

QString required(const QString& text) { return text.isEmpty() ? QString("Campo obligatorio") : QString(); }

TEST(FormTextFieldTest, ValidateAllShowsEveryMessageAndClearsFixedOnes) {
  QWidget form;
  auto* user = new FormTextField("userField", &form);
  auto* pass = new FormTextField("passwordField", &form);
  user->setValidator(required);
  pass->setValidator(required);
  form.show();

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

}  // namespace
