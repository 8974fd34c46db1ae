/*
 * Asks a yes or no question in a modal window and hands the answer to a callback as a bool. The
 * two static entry points differ in whether a click outside closes the window; both build the
 * dialog and pass it to one helper, which connects the callback before opening and returns without
 * waiting for the answer. The buttons merely close the dialog with their result code, and the
 * callback learns of it through finished().
 */
#include "widgets/confirm_delete_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmDeleteDialog::ConfirmDeleteDialog(QWidget* parent, const QString& message, const Texts& texts,
                                         OutsideClick outsideClick)
    : ModalDialog(parent, outsideClick) {
  setObjectName("confirmDeleteDialog");
  setTitle(texts.title);
  setMinimumWidth(360);
  setMaximumWidth(520);
  auto* text = new QLabel(message, this);
  text->setObjectName("confirmDeleteMessage");
  text->setTextFormat(Qt::PlainText);  // the question carries record data
  text->setWordWrap(true);
  contentLayout()->addWidget(text);

  cancel_ = new QPushButton(texts.cancel, this);
  cancel_->setObjectName("confirmDeleteCancel");
  cancel_->setProperty("variant", "text");
  confirm_ = new QPushButton(texts.confirm, this);
  confirm_->setObjectName("confirmDeleteAccept");
  confirm_->setProperty("variant", "danger");
  addButtonRow({cancel_, confirm_});
  setPrimaryButton(confirm_);
  setCancelButton(cancel_);
  connect(cancel_, &QPushButton::clicked, this, &ModalDialog::reject);
  connect(confirm_, &QPushButton::clicked, this, &ModalDialog::accept);
}

ConfirmDeleteDialog* ConfirmDeleteDialog::start(ConfirmDeleteDialog* dialog, QWidget* parent,
                                                std::function<void(bool)> onResult) {
  // Becomes null once the parent is destroyed, so a callback that uses the parent is not run after
  // it.
  QPointer<QWidget> owner(parent);
  connect(dialog, &QDialog::finished, dialog, [owner, onResult = std::move(onResult)](int result) {
    // Accepted gives true and every other code gives false; an empty std::function is skipped,
    // because calling one throws.
    if (owner && onResult) onResult(result == QDialog::Accepted);
  });
  dialog->open();
  return dialog;
}

ConfirmDeleteDialog* ConfirmDeleteDialog::ask(QWidget* parent, const QString& message,
                                              std::function<void(bool)> onResult, const Texts& texts) {
  return start(new ConfirmDeleteDialog(parent, message, texts, ClosesOnOutsideClick), parent,
               std::move(onResult));
}

ConfirmDeleteDialog* ConfirmDeleteDialog::askBlocking(QWidget* parent, const QString& message,
                                                      std::function<void(bool)> onResult,
                                                      const Texts& texts) {
  return start(new ConfirmDeleteDialog(parent, message, texts, StaysOnOutsideClick), parent,
               std::move(onResult));
}
