/*
 * Supplies the two ends of a form's life: the button row that starts a save and the handling of
 * its result. The caller keeps the button that addFormButtons() returns and passes it to
 * finishSave(), which locks the form until the future answers.
 */
#include "widgets/reference_list/reference_form.h"

#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/message_bar.h"
#include "widgets/modal_dialog.h"

namespace reflist {

QPushButton* addFormButtons(ModalDialog* dialog, std::function<void()> onSave) {
  const AppLocalizations& l = AppLocalizations::of(dialog);
  auto* cancel = new QPushButton(l.pick("Cancelar", "Cancel", "Cancelar"), dialog);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setProperty("variant", "text");
  auto* save = new QPushButton(l.pick("Guardar", "Save", "Salvar"), dialog);
  save->setObjectName(QStringLiteral("saveButton"));
  save->setProperty("variant", "raised");
  dialog->addButtonRow({cancel, save});
  dialog->setPrimaryButton(save);
  dialog->setCancelButton(cancel);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &ModalDialog::reject);
  QObject::connect(save, &QPushButton::clicked, dialog, std::move(onSave));
  return save;
}

void finishSave(ModalDialog* dialog, QPushButton* save, QFuture<bool> saved, const QString& done,
                const QString& noRow, std::function<QString(const QString& error)> failureText) {
  // Success becomes a callback here, so both overloads share one path for locking, unlocking and
  // failures.
  finishSave(
      dialog, save, std::move(saved),
      [dialog, done] {
        MessageBar::show(dialog, done);
        dialog->accept();
      },
      noRow, std::move(failureText));
}

void finishSave(ModalDialog* dialog, QPushButton* save, QFuture<bool> saved, std::function<void()> onSaved,
                const QString& noRow, std::function<QString(const QString& error)> failureText,
                MessageBar::Kind failureKind) {
  save->setEnabled(false);
  dialog->setBusy(true);
  // The callbacks run later and the button may be gone by then, so it is checked before use.
  QPointer<QPushButton> button(save);
  ui::on(dialog, saved)
      .then([dialog, button, onSaved, noRow, failureKind](bool ok) {
        if (button) button->setEnabled(true);
        dialog->setBusy(false);
        // The form is unlocked first in any case, but a dialog that was closed during the save
        // gets neither a message nor onSaved().
        if (!dialog->isVisible()) return;
        if (!ok) {
          MessageBar::show(dialog, noRow, failureKind);
          return;
        }
        onSaved();
      })
      .onFailed([dialog, button, failureText, failureKind](const std::exception& e) {
        if (button) button->setEnabled(true);
        dialog->setBusy(false);
        if (dialog->isVisible())
          MessageBar::show(dialog, failureText(QString::fromUtf8(e.what())), failureKind);
      });
}

bool looksLikeEmail(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[^@]+@[^@]+\\.[^@]+"));
  return pattern.match(text).hasMatch();
}

}  // namespace reflist
