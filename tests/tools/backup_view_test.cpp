// The backup and restore screen against a real database file, driven by
// clicks, with a fake file chooser.
#include "herramientas/backup_view.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QPushButton>

#include "count_provider.h"
#include "support/legacy_database.h"
#include "support/look_check.h"
#include "tools_fixture.h"
#include "widgets/app_style.h"

namespace ch = engine::channels;
using toolstest::readAll;
using toolstest::writeAll;

namespace {

// The time the screen is given in place of the real one, so that names, records and dialogs can be
// compared exactly. It has no milliseconds, which is why the record's date ends in ".000".
const QDateTime kWhen(QDate(2026, 3, 5), QTime(14, 7, 9));

// A backup of this program's schema at version 15 with two clients.
void makeVersion15Backup(const QString& file) {
  // The leading semicolon ends the script's last statement. The script brings a client of its own,
  // "Cliente quince", and this row is the second; the restore test expects both.
  zptest::makeDatabase(
      file,
      zptest::version15Script() +
          "; INSERT INTO clients (nombreap, direccion, ciudad, email) VALUES ('Otro quince', "
          "'Calle 16', 'Luque', 'o@x')",
      15);
}

// Runs the screen on a real database file holding one known client. A test first sets what the
// file chooser will answer, then presses a button and waits for actionFinished, and last looks at
// the dialogs, the files on disk and the data read back through db(). The chooser's answers also
// note what the screen asked for and what state it was in at that moment.
class BackupViewTest : public toolstest::Fixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, since the next line already uses db().
    Fixture::SetUp();
    // This client tells the outcomes apart: it stays when a restore is refused and is gone when
    // one succeeds.
    zptest::await(db().insertClient({std::nullopt, "Cliente actual", "1", "d", "c", "t", "actual@x"}));
    backups_ = zptest::makeTempDir("backups");
  }

  // view_ is null before this call. The wait uses EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  BackupView* open() {
    view_ = show(new BackupView);
    // Set once the view is shown, so only times taken from here on are the fixed one; the tests
    // use it for backups and restores.
    view_->setClock([] { return kWhen; });
    EXPECT_TRUE(zptest::waitUntil([this] { return !view_->isLoading(); }));
    return view_;
  }

  // Presses a button of the screen and waits until its action ends.
  void runAction(const QString& button) {
    // The spy is in place before the click, so an action that ends within the click is not missed.
    QSignalSpy finished(view_, &BackupView::actionFinished);
    click(button);
    ASSERT_TRUE(zptest::waitUntil([&] { return !finished.isEmpty(); }));
  }

  // False as well when either button cannot be found, so a missing button never passes for an
  // enabled one.
  bool buttonsEnabled() const {
    auto* create = find<QPushButton>("createBackupButton");
    auto* restore = find<QPushButton>("restoreBackupButton");
    return create && restore && create->isEnabled() && restore->isEnabled();
  }

  QStringList clientNames() const {
    QStringList out;
    for (const auto& c : zptest::await(db().getClients())) out << c.nombreap;
    return out;
  }

  // The save dialog answers `path`; what the screen asked is kept.
  void saveAnswers(const QString& path) {
    // The answer is given when the screen asks, not here, so `path` is captured by value. An empty
    // path stands for a cancelled dialog.
    chooser().answer(ch::kSave, [this, path](const QVariant& args) {
      saveArgs_ = args.toMap();
      // False only if a button is disabled and nothing is being processed, which is the state
      // wanted while the chooser is open.
      buttonsDuringChooser_ = buttonsEnabled() || view_->isProcessing();
      return engine::MethodResult::success(path);
    });
  }
  // As saveAnswers(), for the open dialog, which answers with a list; an empty list means that no
  // file was chosen.
  void openAnswers(const QStringList& files) {
    chooser().answer(ch::kOpen, [this, files](const QVariant& args) {
      openArgs_ = args.toMap();
      buttonsDuringChooser_ = buttonsEnabled() || view_->isProcessing();
      return engine::MethodResult::success(files);
    });
  }

  // Confirms the restore question and waits for the restore to end.
  void restoreFrom(const QStringList& files) {
    // The answer must be set before the click on Accept, because that is what leads to the file
    // chooser. The spy spans both clicks, since question and restore are one action with one end.
    openAnswers(files);
    QSignalSpy finished(view_, &BackupView::actionFinished);
    click("restoreBackupButton");
    click("restoreConfirmAccept");
    ASSERT_TRUE(zptest::waitUntil([&] { return !finished.isEmpty(); }));
  }

  BackupView* view_ = nullptr;
  QString backups_;
  QVariantMap saveArgs_;
  QVariantMap openArgs_;
  // Starts as true, so a test that expects false also fails when the chooser was never asked.
  bool buttonsDuringChooser_ = true;
};

}  // namespace

TEST(BackupViewFormats, BytesDatesAndTheSuggestedName) {
  struct Case {
    qint64 bytes;
    const char* text;
  };
  // Steps are of 1024: whole bytes below it, two decimals above, and a negative size shows as 0 B.
  // The unit is picked before rounding, so 1048575 / 1024 = 1023.999 gives "1024.00 KB" and not
  // "1.00 MB". MB is the largest unit seen here: 5 GB shows as 5120.00 MB. The LL keeps that
  // product from overflowing an int.
  for (const Case& c : std::vector<Case>{{-5, "0 B"},
                                         {0, "0 B"},
                                         {1, "1 B"},
                                         {512, "512 B"},
                                         {1023, "1023 B"},
                                         {1024, "1.00 KB"},
                                         {1536, "1.50 KB"},
                                         {1048575, "1024.00 KB"},
                                         {1048576, "1.00 MB"},
                                         {5LL * 1024 * 1048576, "5120.00 MB"}})
    EXPECT_EQ(BackupView::_formatBytes(c.bytes), c.text) << c.bytes;
  EXPECT_EQ(BackupView::_formatDateTime(kWhen), "05/03/2026 14:07:09");
  // Year first and each part padded with zeros, so names sort by time; the screen shows the same
  // moment day first.
  EXPECT_EQ(BackupView::suggestedFileName(kWhen), "miback_20260305_140709.db");
  EXPECT_EQ(BackupView::suggestedFileName(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))),
            "miback_20261231_235958.db");
}

TEST(BackupViewFormats, OnlyAnIsoDateTimeMakesARecord) {
  struct Case {
    const char* name;
    // Empty when there is no record at all, as distinct from a record without a usable date.
    std::optional<QVariantMap> record;
    bool isRecord;
  };
  const std::vector<Case> cases{
      {"no record", std::nullopt, false},
      {"no date", QVariantMap{{"lastBackupFileName", "a.db"}}, false},
      {"a date not in ISO form", QVariantMap{{"lastBackupDate", "05/03/2026 14:07"}}, false},
      {"a number", QVariantMap{{"lastBackupDate", 20260305}}, false},
      {"ISO with milliseconds", QVariantMap{{"lastBackupDate", "2026-03-05T14:07:09.042"}}, true},
      {"ISO without them", QVariantMap{{"lastBackupDate", "2026-03-05T14:07:09"}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(BackupView::recordDate(c.record).has_value(), c.isRecord) << c.name;
  // The milliseconds are kept: ".042" is read as 42 ms.
  EXPECT_EQ(*BackupView::recordDate(QVariantMap{{"lastBackupDate", "2026-03-05T14:07:09.042"}}),
            QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 42)));
}

TEST(BackupViewFormats, ActionCardsStandSideBySideOnlyAbove650) {
  // The limit itself still stacks: 650 is false and 651 is the first width with the cards side by
  // side.
  EXPECT_FALSE(BackupView::cardsSideBySide(649));
  EXPECT_FALSE(BackupView::cardsSideBySide(650));
  EXPECT_TRUE(BackupView::cardsSideBySide(651));
}

TEST_F(BackupViewTest, LastBackupCardShowsTheRecordItHas) {
  struct Case {
    const char* name;
    const char* json;  // nullptr: no record file
    bool registered;
    QStringList tiles;  // the lines shown, with their values
  };
  // A record counts only with a readable date. Given one, a missing name or path shows "No
  // disponible", while a size of 0 leaves out its tile altogether.
  const std::vector<Case> cases{
      {"no record", nullptr, false, {}},
      {"not ISO", R"({"lastBackupDate":"ayer","lastBackupFileName":"a.db"})", false, {}},
      {"whole record",
       R"({"lastBackupDate":"2026-03-05T14:07:09.042","lastBackupPath":"/copias/miback.db","lastBackupFileName":"miback.db","lastBackupSizeBytes":1536})",
       true,
       {"infoLastDate=05/03/2026 14:07:09", "infoFileName=miback.db", "infoPath=/copias/miback.db",
        "infoSize=1.50 KB"}},
      {"no name, size 0",
       R"({"lastBackupDate":"2026-03-05T14:07:09.000","lastBackupSizeBytes":0})",
       true,
       {"infoLastDate=05/03/2026 14:07:09", "infoFileName=No disponible", "infoPath=No disponible"}},
  };
  const QString record = QDir(folder_).filePath("backup_metadata.json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the file of the round before; otherwise a case without a record would read the
    // last one.
    QFile::remove(record);
    // Written before open(), because the view reads the record as it loads.
    if (c.json) writeAll(record, c.json);
    open();
    EXPECT_EQ(text("lastBackupBadgeText"), c.registered ? "Respaldo Registrado" : "Sin Backups Previos");
    EXPECT_EQ(find("noBackupNotice") != nullptr, !c.registered);
    if (!c.registered) {
      EXPECT_EQ(
          text("noBackupNoticeText"),
          "Aún no se ha realizado ninguna copia de seguridad de la base de datos. Utiliza el botón \"Crear "
          "Backup\" a continuación para generar tu primer respaldo.");
    }
    QStringList tiles;
    // Only tiles that exist are listed, so the comparison fails for a tile too many as well as for
    // one missing.
    for (const char* tile : {"infoLastDate", "infoFileName", "infoPath", "infoSize"})
      if (find(tile)) tiles << QString(tile) + "=" + text(QString(tile) + "Value");
    EXPECT_EQ(tiles, c.tiles);
    // Each round opens a new view, and the old one must go first or its widgets would be found
    // under the same names.
    delete view_;
  }
}

TEST_F(BackupViewTest, ActiveDatabaseStripShowsThePathSizeAndTime) {
  open();
  const QFileInfo file(dbPath_);
  // The expected text is built from the file as it is on disk, since its size is not fixed.
  EXPECT_EQ(text("activeDatabase"),
            "Base de datos activa: " + dbPath_ + " (" + BackupView::_formatBytes(file.size()) + ")");
  EXPECT_EQ(text("activeDatabaseModified"), "Modif: " + file.lastModified().toString("dd/MM HH:mm"));
  // Without this, a size wrongly read as 0 would be harder to tell from the missing file's "0 B"
  // below.
  EXPECT_GT(view_->dbSize(), 0);

  ASSERT_TRUE(QFile::remove(dbPath_));  // the open connection keeps the removed file
  click("backupRefreshButton");
  // Waits for the strip as well as for the end of loading, as the next line reads its text.
  ASSERT_TRUE(zptest::waitUntil([this] { return !view_->isLoading() && find("activeDatabase"); }));
  EXPECT_EQ(text("activeDatabase"), "Base de datos activa: " + dbPath_ + " (0 B)");
  EXPECT_EQ(find("activeDatabaseModified"), nullptr);

  // And a backup then fails with the missing file's message.
  saveAnswers(QDir(backups_).filePath("x.db"));
  runAction("createBackupButton");
  EXPECT_EQ(message(),
            "Error al crear el backup: Exception: El archivo de la base de datos no existe en: " + dbPath_);
  EXPECT_EQ(MessageBar::find(window())->kind(), MessageBar::Failure);
  // The file's existence is checked before the user is asked for a place, so the answer set above
  // is never used.
  EXPECT_TRUE(chooser().callsOf(ch::kSave).empty());
  EXPECT_TRUE(buttonsEnabled());
}

TEST_F(BackupViewTest, PullingTheColumnDownReloadsAShortPullDoesNot) {
  open();
  EXPECT_EQ(text("lastBackupBadgeText"), "Sin Backups Previos");
  // A backup recorded meanwhile (by another window).
  writeAll(
      QDir(folder_).filePath("backup_metadata.json"),
      R"({"lastBackupDate":"2026-03-05T14:07:09.042","lastBackupPath":"/copias/a.db","lastBackupFileName":"a.db"})");
  QWidget* page = find("backupPage");
  ASSERT_NE(page, nullptr);
  // In the middle of the page and 4 below its top edge, which leaves room for the pull downwards.
  const QPoint top(page->width() / 2, 4);
  // Made after open() has waited for the first load, so the count starts at 0 and covers only what
  // the pulls cause.
  QSignalSpy loads(view_, &BackupView::loaded);

  QTest::mousePress(page, Qt::LeftButton, {}, top);
  QTest::mouseRelease(page, Qt::LeftButton, {}, top + QPoint(0, 30));
  // Gives a load wrongly started by the short pull the chance to show before its absence is
  // checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(view_->isLoading());
  EXPECT_EQ(loads.count(), 0);

  // A pull of 120 reloads where one of 30 did not, so the limit lies between them. The move
  // halfway makes it a drag and not just a press and a release.
  QTest::mousePress(page, Qt::LeftButton, {}, top);
  QTest::mouseMove(page, top + QPoint(0, 60));
  QTest::mouseRelease(page, Qt::LeftButton, {}, top + QPoint(0, 120));
  ASSERT_TRUE(zptest::waitUntil([&] { return loads.count() == 1 && !view_->isLoading(); }));
  EXPECT_EQ(text("lastBackupBadgeText"), "Respaldo Registrado");
  EXPECT_EQ(text("infoFileNameValue"), "a.db");
}

TEST_F(BackupViewTest, BackupWritesTheCheckpointedFileAndRecordsIt) {
  open();
  // A name of the user's own in the save dialog: the file gets it, the record keeps the suggested one.
  const QString target = QDir(backups_).filePath("mi_copia.db");
  saveAnswers(target);
  runAction("createBackupButton");

  EXPECT_EQ(saveArgs_.value(ch::kTitle).toString(), "Guardar copia de seguridad");
  EXPECT_EQ(saveArgs_.value(ch::kSuggestedName).toString(), "miback_20260305_140709.db");
  EXPECT_TRUE(saveArgs_.value(ch::kExtensions).toStringList().isEmpty());
  EXPECT_FALSE(saveArgs_.contains(ch::kBytes));  // the data store writes the file, not the chooser
  EXPECT_FALSE(buttonsDuringChooser_);           // both disabled, no overlay, while the dialog is open

  // Equal byte for byte, which also means that recording the backup left the database itself
  // unchanged: the record is kept in a file of its own.
  EXPECT_EQ(readAll(target), readAll(dbPath_));
  // Resolves links in the temporary folder's path, as the recorded path has them resolved. It is
  // empty for a file that does not exist, so it can be taken only after the backup.
  const QString written = QFileInfo(target).canonicalFilePath();
  const auto record = zptest::await(db().getLastBackupInfo());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->value("lastBackupDate").toString(), "2026-03-05T14:07:09.000");
  EXPECT_EQ(record->value("lastBackupFileName").toString(), "miback_20260305_140709.db");
  EXPECT_EQ(record->value("lastBackupPath").toString(), written);
  EXPECT_EQ(record->value("lastBackupSizeBytes").toLongLong(), QFileInfo(target).size());

  ASSERT_NE(waitFor("backupSuccessDialog"), nullptr);
  EXPECT_EQ(text("backupSuccessDialogTitle"), "¡Copia de Seguridad Exitosa!");
  EXPECT_EQ(text("backupSuccessFile"), "<b>Archivo:</b> miback_20260305_140709.db");
  EXPECT_EQ(text("backupSuccessPath"), "<b>Ubicación:</b> " + written);
  EXPECT_EQ(text("backupSuccessDate"), "<b>Fecha y Hora:</b> 05/03/2026 14:07:09");
  // Behind it the card shows the new record, and the buttons work again.
  EXPECT_EQ(text("lastBackupBadgeText"), "Respaldo Registrado");
  EXPECT_EQ(text("infoPathValue"), written);
  EXPECT_TRUE(buttonsEnabled());
  click("backupSuccessAccept");
  EXPECT_TRUE(zptest::waitUntil([this] { return !find("backupSuccessDialog"); }));
  // Success is told by the dialog alone, with no message bar beside it.
  EXPECT_EQ(message(), "");
}

TEST_F(BackupViewTest, CancelledSaveDialogLeavesEverythingAsItWas) {
  open();
  // An empty path is what a cancelled save dialog gives.
  saveAnswers("");
  runAction("createBackupButton");
  EXPECT_EQ(chooser().callsOf(ch::kSave).size(), 1u);
  // Cancelling leaves no trace: no record, no file in the folder and no message, though the action
  // still ends and frees the buttons.
  EXPECT_FALSE(zptest::await(db().getLastBackupInfo()).has_value());
  EXPECT_EQ(QDir(backups_).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  EXPECT_EQ(message(), "");
  EXPECT_EQ(find("backupSuccessDialog"), nullptr);
  EXPECT_FALSE(view_->isProcessing());
  EXPECT_TRUE(buttonsEnabled());
}

TEST_F(BackupViewTest, BackupOntoTheLiveFileIsRefused) {
  open();
  const QByteArray before = readAll(dbPath_);
  // Besides the database, these are the names SQLite gives its write-ahead log and its rollback
  // journal. A copy written there could be taken for part of the live database.
  for (const QString& target : {dbPath_, dbPath_ + "-wal", dbPath_ + "-journal"}) {
    SCOPED_TRACE(target.toStdString());
    saveAnswers(target);
    runAction("createBackupButton");
    EXPECT_EQ(
        message(),
        "Error al crear el backup: Exception: No se puede guardar la copia sobre la base de datos en uso: " +
            target);
    EXPECT_EQ(readAll(dbPath_), before);
    // Checked in each round, so it also shows that the refused "-wal" target was not created.
    EXPECT_FALSE(QFileInfo::exists(dbPath_ + "-wal"));
    EXPECT_FALSE(zptest::await(db().getLastBackupInfo()).has_value());
    EXPECT_TRUE(buttonsEnabled());
  }
  EXPECT_EQ(clientNames(), QStringList{"Cliente actual"});
}

TEST_F(BackupViewTest, RestoreAsksFirstAndDoesNothingUnlessConfirmedAndChosen) {
  open();
  const QByteArray before = readAll(dbPath_);
  // No file is the answer for every case, but only the one that accepts the question gets as far
  // as the chooser.
  openAnswers({});
  struct Case {
    const char* name;
    std::function<void()> answer;
    // How many times this case makes the screen ask for a file.
    size_t openCalls;
  };
  const std::vector<Case> cases{
      {"Cancelar", [this] { click("restoreConfirmCancel"); }, 0},
      {"a click outside",
       [this] { static_cast<ModalDialog*>(find<QDialog>("restoreConfirmDialog"))->clickOutside(); }, 0},
      {"Escape", [this] { QTest::keyClick(find<QDialog>("restoreConfirmDialog"), Qt::Key_Escape); }, 0},
      {"no file chosen", [this] { click("restoreConfirmAccept"); }, 1},
  };
  // The chooser keeps its calls over the rounds, so the expected number is a running total: 0, 0,
  // 0 and then 1.
  size_t calls = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QSignalSpy finished(view_, &BackupView::actionFinished);
    click("restoreBackupButton");
    ASSERT_NE(waitFor("restoreConfirmDialog"), nullptr);
    EXPECT_EQ(text("restoreConfirmDialogTitle"), "¿Restaurar Base de Datos?");
    EXPECT_EQ(text("restoreConfirmWarning"), "⚠️ ¡ADVERTENCIA IMPORTANTE!");
    EXPECT_FALSE(buttonsEnabled());  // disabled from the press on
    c.answer();
    // Every way of saying no also ends in actionFinished; without it the wait would run out.
    ASSERT_TRUE(zptest::waitUntil([&] { return !finished.isEmpty(); }));
    calls += c.openCalls;
    EXPECT_EQ(chooser().callsOf(ch::kOpen).size(), calls);
    EXPECT_TRUE(zptest::waitUntil([this] { return !find("restoreConfirmDialog"); }));
    EXPECT_EQ(find("restoreErrorDialog"), nullptr);
    EXPECT_EQ(find("restoreSuccessDialog"), nullptr);
    EXPECT_TRUE(buttonsEnabled());
  }
  // Filled by the last case, the only one in which the chooser was asked.
  EXPECT_EQ(openArgs_.value(ch::kTitle).toString(), "Selecciona el archivo de backup a restaurar");
  EXPECT_EQ(openArgs_.value(ch::kExtensions).toStringList(), (QStringList{"db", "sqlite", "bak"}));
  EXPECT_TRUE(openArgs_.value(ch::kMultiple).toBool());
  EXPECT_EQ(readAll(dbPath_), before);
}

// The confirmation is as high as its lines at its width: the buttons follow
// the last line, without a gap, at a narrow window and a wide one.
TEST_F(BackupViewTest, TheRestoreConfirmationKeepsItsButtonsUnderItsLines) {
  open();
  for (int width : {420, 1280}) {
    SCOPED_TRACE(width);
    resizeWindow(width, 800);
    click("restoreBackupButton");
    QWidget* dialog = waitFor("restoreConfirmDialog");
    ASSERT_NE(dialog, nullptr);
    // Text wraps anew for the width, so positions are read only after the layout has come to rest.
    zptest::look::settle(window());
    // Taken as the lowest line, which holds while the labels are created from top to bottom.
    QLabel* last = dialog->findChildren<QLabel*>().last();
    QWidget* button = find("restoreConfirmCancel");
    // Both points are mapped into the dialog, as the widgets may have different parents. With the
    // label ending at 300 and the button starting at 324, the gap is 24.
    const int gap = button->mapTo(dialog, QPoint()).y() - last->mapTo(dialog, QPoint(0, last->height())).y();
    EXPECT_LE(gap, 40) << "between the last line and the buttons";
    // The height the text needs when wrapped at the label's own width; if it is more than the
    // label has, the last line is cut.
    const QRect needed =
        last->fontMetrics().boundingRect(last->contentsRect(), Qt::TextWordWrap, last->text());
    EXPECT_LE(needed.height(), last->contentsRect().height()) << "the last line whole";
    click("restoreConfirmCancel");
    ASSERT_TRUE(zptest::waitUntil([this] { return !find("restoreConfirmDialog"); }));
  }
}

TEST_F(BackupViewTest, RestoreOfABadFileShowsTheErrorAndKeepsTheFormerDatabase) {
  open();
  const QByteArray before = readAll(dbPath_);
  const QString junk = QDir(backups_).filePath("junk.db");
  // A hundred equal letters lack the header with which every SQLite file starts.
  writeAll(junk, QByteArray(100, 'j'));
  const QString other = QDir(backups_).filePath("otro.sqlite");
  {
    // Closed again at the end of this block, so the file is complete on disk before it is copied
    // below.
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &handle), SQLITE_OK);
    sqlite3_exec(
        handle, "CREATE TABLE notas (id INTEGER PRIMARY KEY, texto TEXT); INSERT INTO notas VALUES (1, 'x');",
        nullptr, nullptr, nullptr);
    sqlite3_close(handle);
  }
  // Another program's file that happens to carry a user_version of an older release.
  const QString olderLooking = QDir(backups_).filePath("otro_v5.db");
  ASSERT_TRUE(QFile::copy(other, olderLooking));
  {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(olderLooking).constData(), &handle), SQLITE_OK);
    // Changes only the version number; the tables stay those of the other program. The number
    // alone must not get the file accepted.
    sqlite3_exec(handle, "PRAGMA user_version = 5;", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
  }
  struct Case {
    QString file;
    QString error;
  };
  const std::vector<Case> cases{
      {junk, "Exception: El archivo seleccionado no parece ser una base de datos SQLite válida."},
      {other,
       "Exception: El archivo seleccionado es una base de datos SQLite de otro programa, no una copia de "
       "seguridad de este sistema."},
      {olderLooking,
       "Exception: El archivo seleccionado es una base de datos SQLite de otro programa, no una copia de "
       "seguridad de este sistema."},
      {QDir(backups_).filePath("no.db"),
       "Exception: El archivo seleccionado no existe: " + QDir(backups_).filePath("no.db")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    // The second file does not exist, so had it been the one used, the error would be that of a
    // missing file with its name.
    restoreFrom({c.file, QDir(backups_).filePath("second.db")});  // the first selected file counts
    ASSERT_NE(waitFor("restoreErrorDialog"), nullptr);
    EXPECT_EQ(text("restoreErrorDialogTitle"), "Error al Restaurar");
    EXPECT_EQ(text("restoreErrorText"), "No se pudo restaurar la base de datos:\n\n" + c.error);
    EXPECT_FALSE(view_->isProcessing());
    EXPECT_TRUE(buttonsEnabled());
    click("restoreErrorClose");
    EXPECT_TRUE(zptest::waitUntil([this] { return !find("restoreErrorDialog"); }));
    // Checked after each refusal, both in the file's bytes and through the open connection, so a
    // failed restore neither alters the data nor leaves the database closed.
    EXPECT_EQ(readAll(dbPath_), before);
    EXPECT_EQ(clientNames(), QStringList{"Cliente actual"});
  }
}

TEST_F(BackupViewTest, RestoreOfAnOlderBackupReplacesTheDataAndReloads) {
  open();
  // Loads the count beforehand, so that the later 2 can come only from a refresh after the
  // restore.
  zptest::await(CountProvider::instance().loadCounts());
  EXPECT_EQ(CountProvider::instance().clientCount(), 1);
  const QString backup = QDir(backups_).filePath("miback_20200101_120000.db");
  makeVersion15Backup(backup);

  // Both spies start after the first load and the first count, so they see only what the restore
  // sets off.
  QSignalSpy loads(view_, &BackupView::loaded);
  QSignalSpy counted(&CountProvider::instance(), &CountProvider::changed);
  restoreFrom({backup});
  EXPECT_FALSE(buttonsDuringChooser_);
  ASSERT_NE(waitFor("restoreSuccessDialog"), nullptr);
  EXPECT_EQ(text("restoreSuccessDialogTitle"), "¡Restauración Completada!");
  EXPECT_EQ(text("restoreSuccessFile"), "<b>Archivo restaurado:</b> miback_20200101_120000.db");
  EXPECT_EQ(text("restoreSuccessDate"), "<b>Fecha de restauración:</b> 05/03/2026 14:07:09");
  EXPECT_EQ(text("restoreSuccessNoticeText"), "Los datos ya se encuentran actualizados en el sistema.");
  EXPECT_GE(loads.size(), 1);  // the view was reloaded
  // The size shown is that of the file now in place, read again after the exchange.
  EXPECT_EQ(view_->dbSize(), QFileInfo(dbPath_).size());

  // The former "Cliente actual" is gone: a restore replaces the data and does not merge it.
  EXPECT_EQ(clientNames(), (QStringList{"Cliente quince", "Otro quince"}));
  // The backup was at version 15 and reads 22 here, so the restore also brought the old schema up
  // to date.
  EXPECT_EQ(zptest::await(
                db().run([](db::Executor& ex) { return ex.firstInt("PRAGMA user_version").value_or(0); })),
            22);
  // The count is refreshed on its own course and may come after the success dialog, so it is
  // awaited.
  ASSERT_TRUE(zptest::waitUntil([&] { return !counted.isEmpty(); }));
  EXPECT_EQ(CountProvider::instance().clientCount(), 2);
  // The temporary copy beside the database must not outlive a successful restore.
  EXPECT_FALSE(QFileInfo::exists(dbPath_ + ".bak_temp"));
  click("restoreSuccessAccept");
  EXPECT_TRUE(zptest::waitUntil([this] { return !find("restoreSuccessDialog"); }));
  EXPECT_TRUE(buttonsEnabled());
}

TEST_F(BackupViewTest, OverlayCoversTheViewWhileTheRestoreRuns) {
  open();
  const QString backup = QDir(backups_).filePath("v15.db");
  makeVersion15Backup(backup);
  openAnswers({backup});
  QSignalSpy finished(view_, &BackupView::actionFinished);
  click("restoreBackupButton");
  click("restoreConfirmAccept");
  // Either state ends the wait, because a quick restore may be over before the processing state is
  // ever seen. In that case the overlay is not looked at, and only its absence at the end is
  // checked.
  ASSERT_TRUE(zptest::waitUntil([&] { return view_->isProcessing() || !finished.isEmpty(); }));
  if (finished.isEmpty()) {  // still running: the overlay is up, over the whole view
    // Read without turning the event loop (find() does), which could end the
    // restore and take the overlay down between two looks.
    auto* overlay = view_->findChild<QWidget*>("backupOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    // An overlay's geometry is in its parent's coordinates, so equal to rect() means that it
    // starts at 0,0 and has the full size.
    EXPECT_EQ(overlay->geometry(), view_->rect());
    auto* status = overlay->findChild<QLabel*>("backupStatusMessage");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), "Restaurando base de datos... Por favor espera.");
  }
  ASSERT_TRUE(zptest::waitUntil([&] { return !finished.isEmpty(); }));
  EXPECT_EQ(find("backupOverlay"), nullptr);
}

TEST_F(BackupViewTest, TextsFollowTheLanguageAndTheCardsTheWidth) {
  open();
  struct Case {
    const char* code;
    const char* title;
    const char* create;
    const char* restore;
  };
  for (const Case& c :
       std::vector<Case>{{"en", "Backup and Restore", "Select Folder & Create", "Select File & Restore"},
                         {"pt", "Cópia de Segurança e Restauração", "Selecionar Pasta e Criar",
                          "Selecionar Arquivo e Restaurar"}}) {
    SCOPED_TRACE(c.code);
    // The same view is kept through the languages, so its texts must change while it is open.
    zptest::await(LocaleProvider::instance().setLocale(c.code));
    QApplication::processEvents();
    EXPECT_EQ(text("backupHeaderTitle"), c.title);
    // Shown as written: a button's "&&" shows one "&".
    EXPECT_EQ(find<QPushButton>("createBackupButton")->text(), AppStyle::literal(c.create));
    EXPECT_EQ(find<QPushButton>("restoreBackupButton")->text(), AppStyle::literal(c.restore));
    // Texts outside the table are Spanish in every language.
    EXPECT_TRUE(text("noBackupNoticeText").startsWith("Aún no se ha realizado"));
    EXPECT_EQ(find("backupRefreshButton")->toolTip(), "Recargar información");
  }

  // Compares the tops of the cards: side by side they are level, and stacked the restore card is
  // the lower one.
  const auto stacked = [this] {
    return find("restoreBackupCard")->geometry().top() > find("createBackupCard")->geometry().top();
  };
  EXPECT_FALSE(stacked());  // 1280 wide: the column is 960
  // In a window of 600 the column cannot exceed 650, the limit for two cards side by side.
  resizeWindow(600, 800);
  EXPECT_TRUE(zptest::waitUntil(stacked));
  // Back to the wide window, to show that the change works in both directions on one view.
  resizeWindow(1280, 800);
  EXPECT_TRUE(zptest::waitUntil([&] { return !stacked(); }));
}
