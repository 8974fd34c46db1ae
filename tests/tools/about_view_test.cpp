// The about screen: its texts per language, its layout per width, its dialogs.
#include "herramientas/about_view.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "tools_fixture.h"
#include "widgets/zelo_prax_logo.h"

namespace {

// Shows a real AboutView and drives it as a user would, finding widgets by their object names.
// open() has to run first in a test, because it fills view_ and the other helpers look for widgets
// of the shown view. Language and width are then changed on that same view, so the tests check
// that it updates in place and not merely that it is built right.
class AboutViewTest : public toolstest::Fixture {
 protected:
  // Turns the event loop once after showing, so that events already queued by the show are handled
  // before a test reads texts or geometry.
  AboutView* open() {
    view_ = show(new AboutView);
    QApplication::processEvents();
    return view_;
  }
  // Reads the subtitle from the options the logo was given. The found widget is dereferenced
  // unchecked, so the view must be open.
  QString logoSubtitle() const { return find<ZeloPraxLogo>("aboutLogo")->options().subtitle; }

  // Opens a dialog by its button, checks its title, closes it by `closeButton`.
  void openAndClose(const QString& button, const QString& dialog, const QString& title,
                    const QString& closeButton) {
    // The title label is found by convention as the dialog's name plus "Title": "aboutTermsDialog"
    // has "aboutTermsDialogTitle".
    click(button);
    QDialog* d = waitFor<QDialog>(dialog);
    // A failed ASSERT leaves only this helper, not the test that called it, so the calls after it
    // still run.
    ASSERT_NE(d, nullptr) << dialog.toStdString();
    EXPECT_EQ(text(dialog + "Title"), title);
    // Connected before the closing click, so that a signal emitted during the click itself is
    // counted.
    QSignalSpy finished(d, &QDialog::finished);
    click(closeButton);
    EXPECT_TRUE(zptest::waitUntil([&] { return !finished.isEmpty(); }));
    // The end of the dialog is awaited apart from its signal: finished() comes while the object
    // still exists, and a later find by the same name could meet the old one. After this wait `d`
    // must not be used.
    EXPECT_TRUE(zptest::waitUntil([&] { return !find(dialog); }));
  }

  // Null until open() runs.
  AboutView* view_ = nullptr;
};

}  // namespace

TEST_F(AboutViewTest, KeyedTextsFollowTheLanguageAndTheRestStaysSpanish) {
  open();
  struct Case {
    const char* code;
    const char* subtitle;
    const char* version;
    const char* stable;
    const char* modulesTitle;
    const char* module6;
  };
  const std::vector<Case> cases{
      {"es", "Gestión Vodizevudore", "Versión 1.0.0", "Estable", "Módulos y Capacidades Clave",
       "Copia de Seguridad"},
      {"en", "Real Estate Management", "Version 1.0.0", "Stable", "Key Modules & Capabilities", "Backup"},
      {"pt", "Gestão Imobiliária", "Versão 1.0.0", "Estável", "Módulos e Capacidades-Chave",
       "Cópia de Segurança"},
  };
  // One view lives through all three languages, so each round also proves that the texts of the
  // round before were replaced.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    zptest::await(LocaleProvider::instance().setLocale(c.code));
    EXPECT_EQ(logoSubtitle(), c.subtitle);
    EXPECT_EQ(text("aboutVersionTagText"), c.version);
    EXPECT_EQ(text("aboutBuildTagText"), "Build 2026.1");
    EXPECT_EQ(text("aboutStableTagText"), c.stable);
    EXPECT_EQ(text("aboutModulesTitle"), c.modulesTitle);
    EXPECT_EQ(text("aboutModule6Title"), c.module6);
    // Buttons, sheet, support card and closing line are the same in every language.
    EXPECT_EQ(find<QPushButton>("aboutTermsButton")->text(), "Licencia y Términos");
    EXPECT_EQ(find<QPushButton>("aboutChangelogButton")->text(), "Novedades de la Versión");
    EXPECT_EQ(find<QPushButton>("aboutContactButton")->text(), "Contactar a Soporte");
    EXPECT_EQ(text("aboutFooter"),
              "Diseñado y desarrollado con excelencia para la gestión zeruzeliaria profesional.");
    QStringList sheet;
    // This list is checked with contains(), so the sheet may hold further lines in any order.
    for (QLabel* l : find("aboutTechSheet")->findChildren<QLabel*>())
      if (!l->text().isEmpty()) sheet << l->text();
    EXPECT_TRUE(sheet.contains("Ficha Técnica"));
    EXPECT_TRUE(sheet.contains("Actualización:"));
    EXPECT_TRUE(sheet.contains("Septiembre 2026"));
    EXPECT_TRUE(sheet.contains("SQLite 3 (Local FFI)"));
    QStringList support;
    for (QLabel* l : find("aboutSupportCard")->findChildren<QLabel*>())
      if (!l->text().isEmpty()) support << l->text();
    // The whole list is compared, so an added, missing or moved line in the support card fails
    // here. Labels without text were left out above.
    EXPECT_EQ(support, (QStringList{"Soporte y Contacto", "Correo electrónico oficial:",
                                    AboutView::kSupportEmail, "Portal web corporativo:", AboutView::kWebSite,
                                    "Horario de atención:", "Lunes a Viernes de 08:00 a 18:00"}));
  }
}

TEST_F(AboutViewTest, ModuleGridKeepsThreeColumnsAndTheSpecCardsStackOnMobile) {
  open();
  struct Case {
    int width;
    bool sideBySide;
  };
  // The widths 900 and 767 lie on either side of the change from two cards in a row to a stack.
  for (const Case& c : std::vector<Case>{{1280, true}, {900, true}, {767, false}, {400, false}}) {
    SCOPED_TRACE(c.width);
    resizeWindow(c.width, 800);
    // The new arrangement may come some events after the resize. The geometry checks below make
    // sense only once it has, hence ASSERT.
    ASSERT_TRUE(zptest::waitUntil([&] { return view_->specCardsSideBySide() == c.sideBySide; }));
    QWidget* sheet = find("aboutTechSheet");
    QWidget* support = find("aboutSupportCard");
    if (c.sideBySide) {
      EXPECT_EQ(sheet->geometry().top(), support->geometry().top());
      EXPECT_EQ(sheet->width(), support->width());
    } else {
      // QRect::bottom() is the last row inside the rectangle, so a smaller value than the other's
      // top means that the cards do not overlap.
      EXPECT_LT(sheet->geometry().bottom(), support->geometry().top());
    }
    // Three tiles a row, 14 apart, 1.55 times wider than high; on a narrow
    // window higher, so that each still shows its icon.
    QList<QRect> tiles;
    // Tile names count from 1 and the list from 0: tiles[4] is "aboutModule5".
    for (int i = 1; i <= 6; ++i) tiles << find(QString("aboutModule%1").arg(i))->geometry();
    for (int i = 0; i < 6; ++i) {
      // The tile is compared with the one in its column of the first row. For i = 4 that is
      // tiles[1], one row up, so its top must lie one tile height plus 14 lower.
      EXPECT_EQ(tiles[i].top(), tiles[i % 3].top() + (i / 3) * (tiles[0].height() + 14)) << i;
      // The cast keeps the division from being cut to a whole number. Side by side, ratios from
      // 1.52 to 1.58 pass; stacked, there is only an upper limit.
      if (c.sideBySide)
        EXPECT_NEAR(double(tiles[i].width()) / tiles[i].height(), 1.55, 0.03) << i;
      else
        EXPECT_LE(double(tiles[i].width()) / tiles[i].height(), 1.56) << i;
      EXPECT_TRUE(find(QString("aboutModule%1Icon").arg(i + 1))->isVisible()) << i;
    }
    // QRect::right() is left + width - 1, hence the extra 1: a tile at 0 that is 100 wide has
    // right 99, and with the next at 114 the gap is 114 - 99 - 1 = 14.
    EXPECT_EQ(tiles[1].left() - tiles[0].right() - 1, 14);
  }
}

TEST_F(AboutViewTest, EachButtonOpensItsDialogAndItsOneButtonClosesIt) {
  open();
  openAndClose("aboutContactButton", "aboutContactDialog", "Contacto con Soporte", "aboutContactAccept");
  openAndClose("aboutChangelogButton", "aboutChangelogDialog", "Novedades de la Versión 1.0.0",
               "aboutChangelogAccept");
  openAndClose("aboutTermsButton", "aboutTermsDialog", "Licencia y Términos", "aboutTermsClose");

  // The contact dialog lists the support card's entries.
  click("aboutContactButton");
  ASSERT_NE(waitFor("aboutContactDialog"), nullptr);
  EXPECT_EQ(text("aboutContactEmailMain"), AboutView::kSupportEmail);
  EXPECT_EQ(text("aboutContactEmailCaption"), "Correo electrónico oficial");
  EXPECT_EQ(text("aboutContactWebMain"), AboutView::kWebSite);
  EXPECT_EQ(text("aboutContactHoursMain"), "Lunes a Viernes de 08:00 a 18:00");
  EXPECT_EQ(text("aboutContactHoursCaption"), "Horario de atención");
  // A click outside closes it too.
  EXPECT_TRUE(static_cast<ModalDialog*>(find<QDialog>("aboutContactDialog"))->clickOutside());
  // The contact dialog must be gone before the next button is pressed.
  EXPECT_TRUE(zptest::waitUntil([&] { return !find("aboutContactDialog"); }));

  // The terms are a Spanish text that scrolls, in every language.
  zptest::await(LocaleProvider::instance().setLocale("en"));
  click("aboutTermsButton");
  ASSERT_NE(waitFor("aboutTermsDialog"), nullptr);
  EXPECT_TRUE(text("aboutTermsText").startsWith("LICENCIA Y TÉRMINOS DE USO"));
  auto* scroll = find<QScrollArea>("aboutTermsScroll");
  ASSERT_NE(scroll, nullptr);
  // A maximum above 0 means that the text is higher than the area showing it.
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(find("aboutTermsDialog")->findChildren<QPushButton*>().size(), 1);
  click("aboutTermsClose");
}
