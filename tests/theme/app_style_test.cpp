// Texts of buttons and tabs shown as written: an "&" is no shortcut mark.
#include "widgets/app_style.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "support/test_support.h"
#include "widgets/app_theme.h"

namespace {

TEST(AppStyle, DoublesEveryLoneAmpersandOnly) {
  const struct {
    QString text, shown;
  } cases[] = {{"Select Folder & Create", "Select Folder && Create"},
               {"Rentals && Sales", "Rentals && Sales"},
               {"&", "&&"},
               {"a&&&b", "a&&&&b"},
               {"&Guardar", "&&Guardar"},
               {"Guardar", "Guardar"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(AppStyle::literal(c.text), c.shown) << c.text.toStdString();
}

TEST(AppStyle, AButtonShowsItsAmpersandAndTakesNoShortcutFromIt) {
  AppTheme::apply();
  QWidget window;
  auto* button = new QPushButton("Select Folder & Create", &window);
  auto* tabs = new QTabWidget(&window);
  tabs->addTab(new QWidget, "Fotos & Planos");
  window.show();
  EXPECT_EQ(button->text(), "Select Folder && Create");
  EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty());
  EXPECT_EQ(tabs->tabText(0), "Fotos && Planos");
  // Alt and the letter after the "&" (a blank here) press nothing.
  int pressed = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
  QTest::keyClick(&window, Qt::Key_Space, Qt::AltModifier);
  EXPECT_EQ(pressed, 0);
  // The button is as wide as the whole text asks.
  EXPECT_GE(button->sizeHint().width(), button->fontMetrics().horizontalAdvance("Select Folder & Create"));
}

}  // namespace
