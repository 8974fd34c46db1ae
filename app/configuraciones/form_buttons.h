// The button row at the foot of the reference forms: a plain cancel button
// that closes the dialog with Rejected, then the raised save button, both at
// the right. The caller connects the save button.
//
//   FormButtons b = FormButtons::add(this, "moneda", l.pick("Cancelar", "Cancel", "Cancelar"), "Guardar");
//   connect(b.save, &QPushButton::clicked, this, &MonedaFormDialog::_saveMoneda);
//
// Object names: prefix + "CancelButton", prefix + "SaveButton".
#pragma once

#include <QIcon>
#include <QString>

class ModalDialog;
class QPushButton;

struct FormButtons {
  QPushButton* cancel;
  QPushButton* save;

  static FormButtons add(ModalDialog* dialog, const QString& prefix, const QString& cancelText,
                         const QString& saveText, const QIcon& saveIcon = QIcon());
};
