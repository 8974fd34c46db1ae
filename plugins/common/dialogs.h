// Pieces the native services share: file dialogs opened without blocking,
// extension filters, and writing a chosen file. User-interface thread only.
#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace plugins {

// "PDF (*.pdf *.PDF)" for {"pdf"}; leading dots and blanks are dropped.
// Empty for no extensions (every file shows).
QString nameFilter(const QStringList& extensions);

// The extensions without dots and blanks.
QStringList cleanExtensions(const QStringList& extensions);

// A dialog that deletes itself when closed, not yet shown. A save dialog
// starts in the user's documents folder with the suggested name filled in.
QFileDialog* makeOpenDialog(QWidget* parent, const QString& title, const QStringList& extensions,
                            bool multiple, const QString& objectName);
QFileDialog* makeSaveDialog(QWidget* parent, const QString& title, const QString& suggestedName,
                            const QStringList& extensions, const QString& objectName);

// Shows `dialog` over the window of its parent and gives it the keyboard.
// The toolkit's modality is not used: it would keep the window system's close
// of the program's window from reaching the program. The windows below (the
// parent's window and every window opened over it) take no click and no key
// meanwhile; a click there brings the dialog to the front. When the dialog
// closes, the keyboard goes back to the window that had it.
void openOverWindow(QDialog* dialog);

// Writes all bytes to `path`, replacing the file only once complete. Empty
// on success, otherwise the reason.
QString writeFile(const QString& path, const QByteArray& bytes);

// The call's arguments as a map; empty when they are no map.
inline QVariantMap argumentMap(const QVariant& arguments) { return arguments.toMap(); }

}  // namespace plugins
