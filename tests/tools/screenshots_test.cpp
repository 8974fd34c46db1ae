// Pictures of the backup and about screens and their dialogs for a person to
// look at: written only when ZP_SCREENSHOT_DIR names a folder.
#include <QPushButton>

#include "herramientas/about_view.h"
#include "herramientas/backup_view.h"
#include "tools_fixture.h"

namespace {

// Each test drives a real view in the fixture's window and stores pictures of it; the checks
// mostly guard the steps between pictures, not how they look.
class Screenshots : public toolstest::Fixture {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
    // The skip returns before the base set-up, so no database or window is made and the test body
    // doesn't run. TearDown still runs, on pointers that are null.
    if (dir_.isEmpty()) GTEST_SKIP() << "ZP_SCREENSHOT_DIR not set";
    Fixture::SetUp();
  }
  void save(QWidget* w, const QString& name) {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();  // layouts settle over several turns
    // Saving doesn't create the folder: if it is missing, save returns false and the test fails
    // but goes on to the next picture.
    EXPECT_TRUE(w->grab().save(dir_ + "/" + name));
  }
  QString dir_;
};

}  // namespace

TEST_F(Screenshots, BackupScreenWithAndWithoutARecordAndItsDialogs) {
  auto* view = show(new BackupView);
  ASSERT_TRUE(zptest::waitUntil([&] { return !view->isLoading(); }));
  save(window(), "backup_no_record.png");

  const QString target = QDir(zptest::makeTempDir("copias")).filePath("miback_20260305_140709.db");
  // The answer and the spy must be in place before the click, which may ask for the path and
  // finish the backup before waitUntil starts looking.
  chooser().answerValue(engine::channels::kSave, target);
  QSignalSpy finished(view, &BackupView::actionFinished);
  click("createBackupButton");
  ASSERT_TRUE(zptest::waitUntil([&] { return !finished.isEmpty(); }));
  QDialog* success = waitFor<QDialog>("backupSuccessDialog");
  ASSERT_NE(success, nullptr);
  save(success, "backup_success_dialog.png");
  click("backupSuccessAccept");
  // find returns only visible widgets, so a dialog that is hidden but not yet deleted counts as
  // gone.
  ASSERT_TRUE(zptest::waitUntil([&] { return !find("backupSuccessDialog"); }));
  save(window(), "backup_with_record.png");

  click("restoreBackupButton");
  QDialog* confirm = waitFor<QDialog>("restoreConfirmDialog");
  ASSERT_NE(confirm, nullptr);
  save(confirm, "restore_confirm_dialog.png");
  click("restoreConfirmCancel");

  resizeWindow(560, 900);
  save(window(), "backup_narrow.png");
}

TEST_F(Screenshots, AboutScreenAndItsDialogs) {
  auto* view = show(new AboutView);
  resizeWindow(1280, 800);
  save(window(), "about_top.png");
  // grab draws the whole widget, including what lies beyond the window's 1280 by 800.
  save(view->findChild<QWidget*>("aboutPage"), "about_page.png");
  struct Shot {
    QString button, dialog, file;
  };
  for (const Shot& shot : std::vector<Shot>{{"aboutTermsButton", "aboutTermsDialog", "about_terms_dialog.png"},
                                            {"aboutContactButton", "aboutContactDialog", "about_contact_dialog.png"},
                                            {"aboutChangelogButton", "aboutChangelogDialog",
                                             "about_changelog_dialog.png"}}) {
    click(shot.button);
    QDialog* d = waitFor<QDialog>(shot.dialog);
    ASSERT_NE(d, nullptr);
    save(d, shot.file);
    // The cast is unchecked, as waitFor only proves a QDialog: every dialog listed above has to be
    // a ModalDialog.
    static_cast<ModalDialog*>(d)->clickOutside();
    ASSERT_TRUE(zptest::waitUntil([&] { return !find(shot.dialog); }));
  }
  resizeWindow(420, 900);
  save(view->findChild<QWidget*>("aboutPage"), "about_page_mobile.png");
}
