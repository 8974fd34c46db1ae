#include "dialogs.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace plugins {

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

QFileDialog* makeOpenDialog(QWidget* parent, const QString& title, const QStringList& extensions, bool multiple,
                            const QString& objectName) {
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
  if (!exts.isEmpty())
    dialog->setDefaultSuffix(exts.first());
  else if (const QString suffix = QFileInfo(name).suffix(); !suffix.isEmpty())
    dialog->setDefaultSuffix(suffix);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QDir(documents).exists()) dialog->setDirectory(documents);
  if (!name.isEmpty()) dialog->selectFile(name);
  return dialog;
}

QString writeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    const QString error = file.errorString();
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace plugins
