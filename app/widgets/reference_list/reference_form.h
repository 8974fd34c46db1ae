// Pieces the reference forms share: the "Cancelar" / "Guardar" buttons, the
// end of a save (message, close, or the failure in red), the e-mail rule.
//
// Usage (in a ModalDialog subclass):
//   save_ = reflist::addFormButtons(this, [this] { _saveCity(); });
//   ...
//   reflist::finishSave(this, save_, saved, "Ciudad agregada correctamente",
//                       "Error al guardar ciudad: la ciudad ya no existe.",
//                       [](const QString& e) { return "Error al guardar ciudad: " + e; });
//
// User-interface thread only.
#pragma once

#include <QFuture>
#include <QString>
#include <functional>

#include "widgets/message_bar.h"

class ModalDialog;
class QPushButton;

namespace reflist {

// "Cancelar" (closes with false) and "Guardar" (runs onSave) at the foot of
// the dialog, in its language, as its cancel and primary buttons; returns
// the save button ("saveButton").
QPushButton* addFormButtons(ModalDialog* dialog, std::function<void()> onSave);

// Ends a save: `saved` true shows `done` on the message bar and closes the
// dialog with true; false (no row changed) shows `noRow` in red; a failure
// shows failureText(error's text) in red. The dialog then stays open with
// what was typed. The save button is disabled, and the dialog busy, while the
// save runs. Nothing happens when the dialog has closed meanwhile.
void finishSave(ModalDialog* dialog, QPushButton* save, QFuture<bool> saved, const QString& done,
                const QString& noRow, std::function<QString(const QString& error)> failureText);
// The same for a form whose success is its own: `onSaved` runs in place of the
// message and the close, and the failures show in `failureKind`.
void finishSave(ModalDialog* dialog, QPushButton* save, QFuture<bool> saved, std::function<void()> onSaved,
                const QString& noRow, std::function<QString(const QString& error)> failureText,
                MessageBar::Kind failureKind = MessageBar::Failure);

// The forms' e-mail rule: one or more characters other than "@", "@", one or
// more others, ".", one or more others, from the start; anything may follow.
bool looksLikeEmail(const QString& text);

}  // namespace reflist
