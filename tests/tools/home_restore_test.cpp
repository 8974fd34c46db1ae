// After a restore replaced the database, no open view keeps rows of the
// former file: views that can load again do, other tabs close, and the
// dashboard is made anew.
#include <QFileInfo>
#include <QPointer>

#include "app_drawer.h"
#include "herramientas/backup_view.h"
#include "home_page.h"
#include "tools_fixture.h"

namespace {

class HomeRestoreTest : public toolstest::Fixture {};

QStringList tabIds(const HomePage& home) {
  QStringList ids;
  for (const AppTabItem& t : home.tabs()) ids << t.id;
  return ids;
}

}  // namespace

TEST_F(HomeRestoreTest, OpenViewsReloadOrCloseAfterARestore) {
  // A backup holding one client more than the database will hold.
  zptest::await(db().insertClient({std::nullopt, "Cliente respaldado", "1", "d", "c", "t", "r@x"}));
  const QString backup = QDir(zptest::makeTempDir("backups")).filePath("copia.db");
  zptest::await(db().takeBackupSnapshot());
  zptest::await(db().writeBackupFile(backup));
  zptest::await(db().run([](db::Executor& ex) { ex.execute("DELETE FROM clients"); }));

  auto* home = show(new HomePage);
  for (const char* id : {"clientes", "backup", "acerca_de", "monedas"})
    home->_openOrSelectTab(AppDrawer::requestFor(id));
  ASSERT_EQ(tabIds(*home), (QStringList{"dashboard", "clientes", "backup", "acerca_de", "monedas"}));
  QPointer<QWidget> dashboard = home->tabs()[0].content;
  QPointer<QWidget> clientes = home->tabs()[1].content;
  auto* backupView = qobject_cast<BackupView*>(home->tabs()[2].content.data());
  ASSERT_NE(backupView, nullptr);
  ASSERT_TRUE(zptest::waitUntil([&] { return !backupView->isLoading(); }));

  QSignalSpy reloaded(backupView, &BackupView::loaded);
  QSignalSpy tabs(home, &HomePage::tabsChanged);
  zptest::await(db().restoreBackup(backup));
  ASSERT_TRUE(zptest::waitUntil([&] { return !tabs.isEmpty() && !reloaded.isEmpty(); }));

  EXPECT_EQ(tabIds(*home), (QStringList{"dashboard", "backup", "acerca_de"}));
  EXPECT_TRUE(zptest::waitUntil([&] { return clientes.isNull() && dashboard.isNull(); }));
  EXPECT_NE(home->tabs()[0].content, nullptr);
  EXPECT_EQ(home->tabs()[1].content, backupView);  // reloaded in place
  EXPECT_NE(backupView->dbSize(), 0);
  EXPECT_EQ(backupView->dbSize(), QFileInfo(dbPath_).size());
  EXPECT_EQ(zptest::await(db().getClientCount()), 1);
}
