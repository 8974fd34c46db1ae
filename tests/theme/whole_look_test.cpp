// Every screen and one of its dialogs whole, in Spanish, English and
// Portuguese, in windows 420, 900 and 1280 wide, each read once its layout
// has settled: see support/look_check.h for what "whole" means. With
// ZP_SHOTS (or ZP_SCREENSHOT_DIR) naming a folder, each is saved there as
// "<screen>-<language>-<width>.png", its dialog beside it.
#include "screen_cases.h"
#include "support/look_check.h"

#include <vector>

namespace {

using namespace themetest;
namespace look = zptest::look;

// Faults known and being mended elsewhere: a fault of the screen whose line
// holds `where` is left out until then (ZP_LOOK_ALL=1 shows them). Each entry
// goes when its fault does.
struct Awaited {
  const char* screen;  // nullptr: every screen
  const char* where;
  const char* what;
};
// None now (a vector, so that the list may be empty).
const std::vector<Awaited> kAwaited = {};

bool awaited(const char* screen, const QString& fault) {
  if (qEnvironmentVariableIsSet("ZP_LOOK_ALL")) return false;  // every fault, awaited ones too
  for (const Awaited& a : kAwaited)
    if ((!a.screen || qstrcmp(a.screen, screen) == 0) && fault.contains(QLatin1String(a.where))) return true;
  return false;
}

class WholeLook : public ThemeTest, public testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    seedSampleBook();
  }
  // Closes every dialog shown over the window, the last opened first.
  void closeDialogs() {
    for (int i = 0; i < 5; ++i) {
      QDialog* d = shownDialog();
      if (!d) break;
      d->done(QDialog::Rejected);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // its scrim too
      look::settle(window());
    }
  }
};

TEST_P(WholeLook, AtEveryWidthInEveryLanguage) {
  const ScreenCase& c = GetParam();
  QStringList faults;
  for (const char* language : {"es", "en", "pt"}) {
    zptest::await(LocaleProvider::instance().setLocale(language));
    for (int width : {420, 900, 1280}) {
      const QString shot = QString("%1-%2-%3").arg(c.name, language).arg(width);
      resizeWindow(width);
      // A view of the home page shows in it, beside its menu, as a person sees it.
      QWidget* screen = host(AppDrawer::requestFor(c.name).id.isEmpty() ? c.make() : homeWithTab(c.name)());
      look::settle(window());
      for (const QString& f : look::faults(window()))
        if (!awaited(c.name, f)) faults << shot + ": " + f;
      look::shoot(window(), shot);
      Open open = c.open;
      if (!open && screen->findChild<QPushButton*>("newButton")) open = click("newButton");
      if (!open) continue;
      open(screen);
      ASSERT_TRUE(zptest::waitUntil([&] { return shownDialog() != nullptr; })) << shot.toStdString();
      settle();
      look::settle(window());
      for (const QString& f : look::faults(window()))
        if (!awaited(c.name, f)) faults << shot + " dialog: " + f;
      look::shoot(window(), shot);
      closeDialogs();
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeLook, testing::ValuesIn(kScreens),
                         [](const auto& info) { return caseName(info).toStdString(); });
INSTANTIATE_TEST_SUITE_P(Dialogs, WholeLook, testing::ValuesIn(kMoreDialogs),
                         [](const auto& info) { return caseName(info).toStdString(); });

}  // namespace
