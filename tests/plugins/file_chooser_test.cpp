/*
 * Drives the file chooser service through its channel and through the Qt dialogs it opens. A
 * dialog test sends a call, which hands back a future at once, waits for the visible dialog by its
 * object name, accepts or rejects it, and only then awaits the answer. That order matters, since
 * the answer comes when the dialog closes and awaiting it earlier would leave nobody to close the
 * dialog. Two plain tests call the dialog helpers directly, with no service registered.
 */
#include "dialogs.h"
#include "engine/channels.h"
#include "file_chooser_plugin.h"
#include "plugin_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace ch = engine::channels;
using plugintest::call;
using plugintest::waitForDialog;

namespace {

class FileChooserTest : public testing::Test {
 protected:
  // call() goes through the one Messenger instance, so the service must be registered before a
  // test's first call; as a fixture member it is built before the test's body and lives until its
  // end.
  plugintest::Registered service{&FileChooserPluginRegisterWithRegistrar};
  QString folder = zptest::makeTempDir("files");

  QString touch(const QString& name) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
  }
  // A file that cannot be opened reads as empty, just like an empty file, so compare the result
  // with content that is not empty.
  static QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

}  // namespace

TEST(PluginDialogs, NameFilterOfExtensions) {
  struct Case {
    QStringList extensions;
    QString filter;
  };
  // In the second case the dot and the blanks are dropped and png and PNG fold into one, so three
  // inputs give two labels and four patterns. An entry with nothing left, such as ".", is skipped,
  // and a list with none left gives no filter at all.
  const Case cases[] = {
      {{"pdf"}, "PDF (*.pdf *.PDF)"},
      {{".db", " png ", "PNG"}, "DB, PNG (*.db *.DB *.png *.PNG)"},
      {{}, ""},
      {{"", "."}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(plugins::nameFilter(c.extensions), c.filter) << c.extensions.join(',').toStdString();
}

TEST(PluginDialogs, WriteFileReportsWhyItFailed) {
  const QString folder = zptest::makeTempDir("write");
  const QString ok = QDir(folder).filePath("a.bin");
  // The result is the error text, so an empty string means that the file was written.
  EXPECT_EQ(plugins::writeFile(ok, "bytes"), "");
  QFile file(ok);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "bytes");
  // Below a plain file there is no folder.
  EXPECT_FALSE(plugins::writeFile(QDir(ok).filePath("b.bin"), "bytes").isEmpty());
}

TEST_F(FileChooserTest, OpenReturnsTheChosenFilesFilteredByExtension) {
  const QString a = touch("a.db");
  const QString b = touch("b.db");
  touch("c.txt");
  QFuture<QVariant> result = call(ch::kFileChooser, ch::kOpen,
                                  {{ch::kTitle, "Restaurar"}, {ch::kExtensions, QStringList{"db"}}, {ch::kMultiple, true}});
  auto* dialog = waitForDialog<QFileDialog>("fileChooserOpenDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Restaurar");
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(dialog->nameFilters(), QStringList{"DB (*.db *.DB)"});
  EXPECT_FALSE(result.isFinished()) << "answered only when the dialog closes";
  dialog->setDirectory(folder);
  // Several names go into one string, each in double quotes, as the dialog's file name field takes
  // them; they are relative to the directory set above.
  dialog->selectFile("\"a.db\" \"b.db\"");
  // QFileDialog makes accept() protected, while QDialog's is a public slot; the call is virtual,
  // so QFileDialog's own version still runs.
  static_cast<QDialog*>(dialog)->accept();
  QStringList chosen = zptest::await(result).toStringList();
  chosen.sort();
  EXPECT_EQ(chosen, (QStringList{a, b}));
}

TEST_F(FileChooserTest, OpenOneFileOrCancel) {
  const QString a = touch("photo.png");
  QFuture<QVariant> one = call(ch::kFileChooser, ch::kOpen, {{ch::kExtensions, QStringList{"png", "jpg"}}});
  auto* dialog = waitForDialog<QFileDialog>("fileChooserOpenDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  // An absolute path also moves the dialog to that file's folder, so no setDirectory() is needed.
  dialog->selectFile(a);
  static_cast<QDialog*>(dialog)->accept();
  EXPECT_EQ(zptest::await(one).toStringList(), QStringList{a});

  QFuture<QVariant> cancelled = call(ch::kFileChooser, ch::kOpen, {{ch::kExtensions, QStringList{"png"}}});
  // waitForDialog() counts visible dialogs only, so the accepted one is not found again.
  dialog = waitForDialog<QFileDialog>("fileChooserOpenDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  EXPECT_EQ(zptest::await(cancelled).toStringList(), QStringList{});
}

TEST_F(FileChooserTest, SaveSuggestsTheNameAndWritesTheBytes) {
  QFuture<QVariant> result =
      call(ch::kFileChooser, ch::kSave,
           {{ch::kTitle, "Guardar"}, {ch::kSuggestedName, "miback_20240101_120000.db"}, {ch::kExtensions, QStringList{"db"}},
            {ch::kBytes, QByteArray("SQLite format 3")}});
  auto* dialog = waitForDialog<QFileDialog>("fileChooserSaveDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), "miback_20240101_120000.db");
  EXPECT_EQ(dialog->directory().absolutePath(), QDir(zptest::testRoot()).filePath("Documents"));
  const QString target = QDir(folder).filePath("copia.db");
  dialog->selectFile(target);
  static_cast<QDialog*>(dialog)->accept();
  EXPECT_EQ(zptest::await(result).toString(), target);
  // The bytes are on disk before the answer arrives, so the file can be read as soon as the future
  // is done.
  EXPECT_EQ(read(target), "SQLite format 3");
}

TEST_F(FileChooserTest, SaveWithoutBytesOnlyChoosesAndCancelAnswersEmpty) {
  QFuture<QVariant> choose = call(ch::kFileChooser, ch::kSave, {{ch::kSuggestedName, "x.pdf"}});
  auto* dialog = waitForDialog<QFileDialog>("fileChooserSaveDialog");
  ASSERT_NE(dialog, nullptr);
  const QString target = QDir(folder).filePath("x.pdf");
  dialog->selectFile(target);
  static_cast<QDialog*>(dialog)->accept();
  EXPECT_EQ(zptest::await(choose).toString(), target);
  EXPECT_FALSE(QFile::exists(target));

  QFuture<QVariant> cancelled = call(ch::kFileChooser, ch::kSave, {{ch::kBytes, QByteArray("x")}});
  dialog = waitForDialog<QFileDialog>("fileChooserSaveDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  EXPECT_EQ(zptest::await(cancelled).toString(), "");
}

TEST_F(FileChooserTest, DefaultExtensionIsTheFirstAskedForElseTheSuggestions) {
  struct Case {
    const char* name;
    QStringList extensions;
    QString suggested;
    QString suffix;
  };
  // Given extensions win over the suggested name: pdf and txt with informe.db give pdf. Without
  // them the name's own extension counts, and copia has none.
  const std::vector<Case> cases{
      {"extensions given", {"pdf", "txt"}, "informe.db", "pdf"},
      {"all files", {}, "miback_20260305_140709.db", "db"},
      {"all files, a name without extension", {}, "copia", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFuture<QVariant> result = call(ch::kFileChooser, ch::kSave,
                                    {{ch::kSuggestedName, c.suggested}, {ch::kExtensions, c.extensions}});
    auto* dialog = waitForDialog<QFileDialog>("fileChooserSaveDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->defaultSuffix(), c.suffix);
    dialog->reject();
    // Ends this round's call before the next one looks for a dialog of the same object name.
    zptest::await(result);
  }
}

TEST_F(FileChooserTest, SuggestedNameNeverPicksTheFolder) {
  QFuture<QVariant> result = call(ch::kFileChooser, ch::kSave, {{ch::kSuggestedName, "../../etc/report.pdf"}});
  auto* dialog = waitForDialog<QFileDialog>("fileChooserSaveDialog");
  ASSERT_NE(dialog, nullptr);
  // Only the last part of ../../etc/report.pdf is kept, and it lands in the starting folder.
  EXPECT_EQ(dialog->selectedFiles().value(0), QDir(zptest::testRoot()).filePath("Documents/report.pdf"));
  dialog->reject();
  zptest::await(result);
}

TEST_F(FileChooserTest, UnknownMethodIsNotImplemented) {
  EXPECT_EQ(plugintest::failure(call(ch::kFileChooser, "delete")).kind, engine::MethodResult::Kind::NotImplemented);
}
