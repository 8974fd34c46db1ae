/*
 * Builds file dialogs and shows them without a nested event loop, so a caller gets its result
 * through the dialog's finished signal and not from a return value. A caller makes a dialog with
 * makeOpenDialog or makeSaveDialog, connects its own handler to finished, then passes the dialog
 * to openOverWindow. That call lays a blocker over each visible window of the host and takes the
 * blockers away again when the dialog finishes or is destroyed. writeFile stands apart and saves
 * the bytes to the path the user chose.
 */
#include "dialogs.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

#include "engine/window_blocker.h"

namespace plugins {

// Blanks go before dots, and the first spelling of a duplicate wins: {" .PDF", "pdf", "."} gives
// {"PDF"}, since "." is empty once its dot is gone.
QStringList cleanExtensions(const QStringList& extensions) {
  QStringList out;
  for (QString ext : extensions) {
    ext = ext.trimmed();
    while (ext.startsWith('.')) ext.remove(0, 1);
    if (!ext.isEmpty() && !out.contains(ext, Qt::CaseInsensitive)) out << ext;
  }
  return out;
}

QString nameFilter(const QStringList& extensions) {
  const QStringList exts = cleanExtensions(extensions);
  if (exts.isEmpty()) return {};
  QStringList labels, patterns;
  for (const QString& ext : exts) {
    labels << ext.toUpper();
    // Both cases: file names on this system are case sensitive.
    patterns << "*." + ext.toLower();
    // An extension without letters, such as "001", has the same upper and lower case, so its
    // pattern is listed once.
    if (ext.toLower() != ext.toUpper()) patterns << "*." + ext.toUpper();
  }
  return QStringLiteral("%1 (%2)").arg(labels.join(", "), patterns.join(' '));
}

static QFileDialog* makeDialog(QWidget* parent, const QString& title, const QStringList& extensions,
                               const QString& objectName) {
  auto* dialog = new QFileDialog(parent, title);
  dialog->setObjectName(objectName);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (const QString filter = nameFilter(extensions); !filter.isEmpty()) dialog->setNameFilter(filter);
  return dialog;
}

QFileDialog* makeOpenDialog(QWidget* parent, const QString& title, const QStringList& extensions,
                            bool multiple, const QString& objectName) {
  QFileDialog* dialog = makeDialog(parent, title, extensions, objectName);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  return dialog;
}

QFileDialog* makeSaveDialog(QWidget* parent, const QString& title, const QString& suggestedName,
                            const QStringList& extensions, const QString& objectName) {
  QFileDialog* dialog = makeDialog(parent, title, extensions, objectName);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  // Only the name part of the suggestion: it never picks the folder.
  const QString name = QFileInfo(suggestedName).fileName();
  // A name typed without extension gets the first one asked for, else the suggestion's.
  const QStringList exts = cleanExtensions(extensions);
  // The suffix is set without a dot. With no extensions and the name "notes.txt" it becomes "txt";
  // with neither, a typed name stays as it is.
  if (!exts.isEmpty())
    dialog->setDefaultSuffix(exts.first());
  else if (const QString suffix = QFileInfo(name).suffix(); !suffix.isEmpty())
    dialog->setDefaultSuffix(suffix);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The documents folder may be configured but not exist; the dialog then keeps its own starting
  // folder.
  if (!documents.isEmpty() && QDir(documents).exists()) dialog->setDirectory(documents);
  if (!name.isEmpty()) dialog->selectFile(name);
  return dialog;
}

namespace {

// Covers a window below a platform dialog; a click there, or the window's
// activation, brings the dialog to the front.
class InputBlocker : public engine::WindowBlocker {
 public:
  InputBlocker(QWidget* window, QDialog* dialog) : WindowBlocker(window), dialog_(dialog) {
    setObjectName("dialogInputBlocker");
  }

 protected:
  void clicked() override { bringDialogForward(); }
  void windowActivated() override { bringDialogForward(); }

 private:
  void bringDialogForward() {
    // The dialog may be destroyed or hidden while its blockers still stand; a click then does
    // nothing.
    if (!dialog_ || !dialog_->isVisible()) return;
    dialog_->raise();
    dialog_->activateWindow();
  }

  QPointer<QDialog> dialog_;
};

// Whether `window` lies over `host`: the host itself, or a window opened over it or over one of those.
bool liesOver(const QWidget* window, const QWidget* host) {
  // Steps from parent to parent, across window borders. For a message box whose parent is a button
  // in the host, the box itself does not match, but the button's window does.
  for (const QWidget* w = window; w; w = w->parentWidget())
    if (w->window() == host) return true;
  return false;
}

}  // namespace

// Returns at once. Without a parent there is no host, so nothing is blocked and the dialog is only
// shown. Windows opened after this call get no blocker.
void openOverWindow(QDialog* dialog) {
  QWidget* host = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  // The host's own top-level (a dialog's parent may lie in a dialog of the application's).
  while (host && host->parentWidget()) host = host->parentWidget()->window();
  QList<QPointer<InputBlocker>> blockers;
  if (host)
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != dialog && top->isVisible() &&
          !(top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip) && liesOver(top, host))
        blockers << new InputBlocker(top, dialog);
  // Read before the dialog is shown, because activating the dialog changes the answer.
  QPointer<QWidget> formerActive = QApplication::activeWindow();
  // The blockers go before the former window is activated; one still in place would answer that
  // activation by raising the dialog again. The guarded pointers allow for a blocker that was
  // already destroyed.
  const auto release = [blockers, formerActive] {
    for (const QPointer<InputBlocker>& b : blockers) {
      if (b) b->release();
      delete b.data();
    }
    if (formerActive && formerActive->isVisible()) formerActive->activateWindow();
  };
  // Handlers run in the order they were connected, so a caller that connected to finished earlier
  // answers before the blockers go.
  QObject::connect(dialog, &QDialog::finished, dialog, release, Qt::SingleShotConnection);
  // Covers a dialog destroyed without finishing, for example along with its parent. After a normal
  // finish the pointers are null and this deletes nothing.
  QObject::connect(dialog, &QObject::destroyed, [blockers] {
    for (const QPointer<InputBlocker>& b : blockers) delete b.data();
  });
  dialog->setWindowModality(Qt::NonModal);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

// Bytes go to a temporary file that takes the place of `path` only in commit(), so an early return
// leaves an existing file untouched. Empty `bytes` yield an empty file.
QString writeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    // The reason is copied before the write is cancelled, so that later calls on the file cannot
    // change it.
    const QString error = file.errorString();
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace plugins
