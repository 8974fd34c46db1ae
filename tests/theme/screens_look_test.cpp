// Every screen in the theme's look, read back from the widgets themselves:
// the heading row of a data table, a card's shadow and corners, a dialog's
// corners and title, the app bar, raised buttons and text fields, and no
// style of a screen's own (a widget with a style sheet of its own, or a
// shadow other than the cards', fails here).
//
// The screens are those of screen_cases.h.
#include <QComboBox>
#include <QGraphicsEffect>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "screen_cases.h"

namespace {

using namespace themetest;

class ScreenLook : public themetest::ThemeTest, public testing::WithParamInterface<ScreenCase> {
 protected:
  // The tree as a whole: no style of its own, no shadow but the cards'.
  static void expectNoOwnStyle(QWidget* top) {
    for (QWidget* w : treeOf(top)) {
      EXPECT_TRUE(w->styleSheet().isEmpty())
          << pathOf(w) << " sets its own style sheet (a style class of app_theme belongs there): "
          << w->styleSheet().toStdString();
      if (QGraphicsEffect* e = w->graphicsEffect()) {
        EXPECT_NE(qobject_cast<CardShadow*>(e), nullptr) << pathOf(w) << " casts a shadow of its own";
      }
    }
  }

  static void expectCards(QWidget* top) {
    const int corner = themetest::openCornerPixelsOfRadius(AppTheme::kCardRadius);
    for (QWidget* w : treeOf(top)) {
      if (!w->property("card").toBool()) continue;
      auto* shadow = qobject_cast<CardShadow*>(w->graphicsEffect());
      ASSERT_NE(shadow, nullptr) << pathOf(w) << " is a card without the card shadow";
      EXPECT_EQ(shadow->elevation(), 5) << pathOf(w);
      EXPECT_EQ(shadow->radius(), 10) << pathOf(w);
      if (!w->isVisible() || w->width() < 24 || w->height() < 24) continue;
      // A card scrolled partly out of sight shows no whole corners to read.
      if (w->visibleRegion().boundingRect() != w->rect()) continue;
      const QImage image = themetest::drawn(w);
      EXPECT_NEAR(themetest::openCornerPixels(image), corner, 3)
          << pathOf(w) << ": corners of another radius";
      EXPECT_EQ(themetest::pixel(image, w->width() / 2, 1), QColor(Qt::white)) << pathOf(w) << ": face";
    }
  }

  static void expectTables(QWidget* top) {
    for (auto* header : top->findChildren<QHeaderView*>()) {
      if (header->orientation() != Qt::Horizontal || header->isHidden()) continue;
      const QString tone = header->parentWidget()->property("tone").toString();
      const QFont f = header->font();
      EXPECT_EQ(f.pointSizeF(), 13) << pathOf(header);
      EXPECT_EQ(f.weight(), QFont::DemiBold) << pathOf(header);
      if (tone != "brand") {  // a heading row in the brand colour has white texts
        EXPECT_EQ(header->palette().color(header->foregroundRole()), AppTheme::tableHeadingText())
            << pathOf(header);
      }
      if (auto* table = qobject_cast<QTableView*>(header->parentWidget())) {
        EXPECT_EQ(table->font().pointSizeF(), 12) << pathOf(table);
      }
      if (header->count() == 0) continue;
      // A hidden table (an empty list) draws its heading row by itself.
      if (!header->isVisible()) header->resize(std::max(header->width(), 200), header->sizeHint().height());
      const QImage image = header->isVisible() ? themetest::drawn(header) : header->grab().toImage();
      const int x = std::min(header->sectionSize(0), header->width()) - 3;
      // A table whose Part tints its heading row says so by a style class of the theme.
      const QColor fill = tone.isEmpty() ? AppTheme::tableHeading() : AppTheme::headingTint(tone);
      ASSERT_TRUE(fill.isValid()) << pathOf(header) << ": no heading row of the tone " << tone.toStdString();
      EXPECT_EQ(themetest::pixel(image, x, 3).rgb(), fill.rgb()) << pathOf(header) << ": heading row";
    }
  }

  static void expectBarsButtonsAndFields(QWidget* top) {
    for (auto* bar : top->findChildren<AppBar*>()) {
      if (!bar->isVisible()) continue;
      const QImage image = themetest::drawn(bar);
      EXPECT_EQ(themetest::pixel(image, 3, bar->height() / 2), AppTheme::primary()) << pathOf(bar);
      auto* title = bar->findChild<QLabel*>("appBarTitle");
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->font().pointSizeF(), 18) << pathOf(title);
      EXPECT_EQ(title->font().weight(), QFont::DemiBold) << pathOf(title);
      EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white)) << pathOf(title);
    }
    for (auto* b : top->findChildren<QPushButton*>()) {
      if (!b->isVisible() || b->property("variant").toString() != "raised" || !b->isEnabled()) continue;
      EXPECT_EQ(themetest::pixel(themetest::drawn(b), 5, b->height() / 2), AppTheme::primary()) << pathOf(b);
    }
    for (auto* edit : top->findChildren<QLineEdit*>()) {
      if (!edit->isVisible() || edit->property("locked").toBool()) continue;  // a computed field is grey
      const bool filled = edit->property("variant").toString() == "filled";  // light grey
      EXPECT_EQ(themetest::pixel(themetest::drawn(edit), 3, edit->height() / 2),
                filled ? AppTheme::fieldFill() : QColor(Qt::white))
          << pathOf(edit);
    }
    for (auto* combo : top->findChildren<QComboBox*>()) {
      if (!combo->isVisible() || !combo->isEnabled()) continue;
      // White to the outline, with the theme's arrow and no raised edge around it.
      const QImage image = themetest::drawn(combo);
      const int w = combo->width(), h = combo->height();
      EXPECT_EQ(themetest::pixel(image, w - 3, h / 2), QColor(Qt::white)) << pathOf(combo) << ": right end";
      EXPECT_EQ(themetest::pixel(image, w - 14, h - 3), QColor(Qt::white))
          << pathOf(combo) << ": under the arrow";
      int darkest = 255;
      for (int x = w - 26; x < w - 2; ++x)
        for (int y = h / 2 - 4; y <= h / 2 + 4; ++y) darkest = std::min(darkest, qGray(image.pixel(x, y)));
      EXPECT_LT(darkest, 200) << pathOf(combo) << ": no arrow";
    }
    for (auto* chip : top->findChildren<TabChip*>()) {
      auto* title = chip->findChild<QLabel*>(chip->objectName() + "_title");
      if (!chip->isVisible() || !title || !title->property("selected").toBool()) continue;
      EXPECT_EQ(themetest::pixel(themetest::drawn(chip), chip->width() / 2, 2), AppTheme::primary())
          << pathOf(chip);
      EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white)) << pathOf(title);
    }
  }

  static void expectDialog(QDialog* dialog, const QColor& titleColour) {
    auto* modal = qobject_cast<ModalDialog*>(dialog);
    ASSERT_NE(modal, nullptr) << pathOf(dialog) << " is not one of the program's dialogs";
    EXPECT_EQ(modal->cornerRadius(), 12);
    // White, or a face of the theme's colours that the dialog's Part gives it.
    EXPECT_TRUE(modal->faceColour() == AppTheme::surface() || modal->faceColour() == AppTheme::background() ||
                modal->faceColour() == AppTheme::viewerBackground())
        << pathOf(dialog) << ": face " << modal->faceColour().name().toStdString();
    // The corners show what lies behind: through a compositor, and cut off by
    // the mask where there is none.
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_TranslucentBackground)) << pathOf(dialog);
    EXPECT_FALSE(dialog->mask().contains(QPoint(0, 0))) << pathOf(dialog);
    EXPECT_FALSE(dialog->mask().contains(QPoint(dialog->width() - 1, dialog->height() - 1)))
        << pathOf(dialog);
    EXPECT_TRUE(dialog->mask().contains(QPoint(12, 0))) << pathOf(dialog);
    const QImage image = themetest::drawn(dialog);
    const int corner = themetest::openCornerPixelsOfRadius(AppTheme::kDialogRadius);
    EXPECT_NEAR(themetest::openCornerPixels(image), corner, 3) << pathOf(dialog) << ": top-left corner";
    EXPECT_NEAR(themetest::openCornerPixels(image.mirrored(true, true)), corner, 3)
        << pathOf(dialog) << ": bottom-right corner";
    QLabel* title = modal->titleLabel();
    if (!title->isVisible()) return;  // a dialog with a header band of its own
    EXPECT_EQ(themetest::pixel(image, dialog->width() / 2, 4), modal->faceColour())
        << pathOf(dialog) << ": face";
    EXPECT_EQ(title->font().pointSizeF(), 18) << pathOf(title);
    EXPECT_GE(title->font().weight(), QFont::Bold) << pathOf(title);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), titleColour) << pathOf(title);
  }
};

TEST_P(ScreenLook, TakesEveryColourFontRadiusAndShadowFromTheTheme) {
  const ScreenCase& c = GetParam();
  QWidget* screen = host(c.make());
  ASSERT_NE(screen, nullptr);
  {
    SCOPED_TRACE("the screen");
    expectNoOwnStyle(screen);
    expectCards(screen);
    expectTables(screen);
    expectBarsButtonsAndFields(screen);
  }

  Open open = c.open;
  if (!open && screen->findChild<QPushButton*>("newButton")) open = click("newButton");
  if (!open) return;
  open(screen);
  ASSERT_TRUE(zptest::waitUntil([&] { return shownDialog() != nullptr; }));
  settle();
  QDialog* dialog = shownDialog();
  SCOPED_TRACE("its dialog");
  expectDialog(dialog, c.dialogTitle);
  expectNoOwnStyle(dialog);
  expectCards(dialog);
  expectTables(dialog);
  expectBarsButtonsAndFields(dialog);
  dialog->done(QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLook, testing::ValuesIn(kScreens),
                         [](const auto& info) { return caseName(info).toStdString(); });

}  // namespace
