/*
 * Builds the two buttons and appends them as one row to the dialog's content layout.
 */
#include "configuraciones/form_buttons.h"

#include "widgets/modal_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FormButtons FormButtons::add(ModalDialog* dialog, const QString& prefix, const QString& cancelText,
                             const QString& saveText, const QIcon& saveIcon) {
  auto* row = new QHBoxLayout;
  // The stretch comes first and takes all spare width, which pushes both buttons to the right
  // edge.
  row->addStretch();
  auto* cancel = new QPushButton(cancelText);
  cancel->setObjectName(prefix + QStringLiteral("CancelButton"));
  cancel->setProperty("variant", "text");
  auto* save = new QPushButton(saveIcon, saveText);
  save->setObjectName(prefix + QStringLiteral("SaveButton"));
  save->setProperty("variant", "raised");
  // The default button is the one Enter presses in a dialog.
  save->setDefault(true);
  row->addWidget(cancel);
  row->addWidget(save);
  dialog->contentLayout()->addLayout(row);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &ModalDialog::reject);
  return {cancel, save};
}
