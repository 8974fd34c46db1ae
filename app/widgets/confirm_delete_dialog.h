// The confirmation every delete asks first: title "Confirmar Eliminación",
// the question, "Cancelar" and a red "Eliminar".
//
// Usage:
//   ConfirmDeleteDialog::ask(this, "¿Está seguro de que desea eliminar la ciudad X?",
//                            [this](bool yes) { if (yes) deleteCity(); });
//   // translated labels where a screen's texts say so:
//   ConfirmDeleteDialog::ask(this, question, onResult,
//                            {l.pick("Confirmar Eliminación", "Confirm Deletion", "Confirmar Exclusão"),
//                             l.pick("Cancelar", "Cancel", "Cancelar"), "Eliminar"});
//
// `onResult` runs once: true only for "Eliminar"; "Cancelar", a click outside,
// Escape or the window's close all answer false (the caller that needs to tell
// "Cancelar" from an outside click connects to finished() of the returned
// dialog: Accepted, Rejected or ModalDialog::Dismissed).
// It is not called when `parent` goes away first. Object names:
// "confirmDeleteDialog", "confirmDeleteMessage", "confirmDeleteCancel",
// "confirmDeleteAccept".
#pragma once

#include "widgets/modal_dialog.h"

#include <functional>

class QPushButton;

struct ConfirmDeleteTexts {
  QString title = QStringLiteral("Confirmar Eliminación");
  QString cancel = QStringLiteral("Cancelar");
  QString confirm = QStringLiteral("Eliminar");
};

class ConfirmDeleteDialog : public ModalDialog {
  Q_OBJECT

 public:
  using Texts = ConfirmDeleteTexts;

  static ConfirmDeleteDialog* ask(QWidget* parent, const QString& message, std::function<void(bool)> onResult,
                                  const Texts& texts = Texts());
  // The same, for a dialog that a click outside must not close.
  static ConfirmDeleteDialog* askBlocking(QWidget* parent, const QString& message,
                                          std::function<void(bool)> onResult, const Texts& texts = Texts());

  ConfirmDeleteDialog(QWidget* parent, const QString& message, const Texts& texts, OutsideClick outsideClick);

  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* confirmButton() const { return confirm_; }

 private:
  static ConfirmDeleteDialog* start(ConfirmDeleteDialog* dialog, QWidget* parent, std::function<void(bool)> onResult);

  QPushButton* cancel_;
  QPushButton* confirm_;
};
