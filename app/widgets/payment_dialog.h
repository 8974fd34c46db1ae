// The dialog in which a payment is recorded, an invoice's or an instalment's:
// a title beside a payments icon; the payment date (read-only, a calendar
// icon in front and an edit-calendar icon at its end; a click opens the date
// picker at it; required: "Selecciona la fecha de pago" under it when empty);
// the method, one of "Efectivo", "Tarjeta" and "Transferencia" shown in the
// language in force with a wallet icon; the voucher, free text with a receipt
// icon; "Cancelar" (closes with false) and the green "Confirmar Pago" with a
// check mark, which closes with true only when the date is set. 400 wide; a
// click outside does not close it.
//
// Usage (a dialog of one screen, with its own object names):
//   class FacturaPagoDialog : public PaymentDialog { ... PaymentDialog(parent, title, voucherLabel, today,
//   names) };
//
// User-interface thread only.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "widgets/modal_dialog.h"

class FormTextField;
class QComboBox;

// The payment methods as stored, in the order offered.
const QStringList& metodosDePago();
// A stored method in the language in force ("Tarjeta" is "Card" in English).
QString metodoDePagoShown(const QString& stored);

class PaymentDialog : public ModalDialog {
  Q_OBJECT
 public:
  // The object names of the dialog and its parts.
  struct Names {
    QString dialog, date, method, voucher, cancel, confirm;
  };

  PaymentDialog(QWidget* parent, const QString& title, const QString& voucherLabel, const QDate& today,
                const Names& names);

  QString fecha() const;        // "dd/MM/yyyy", trimmed
  QString metodo() const;       // the stored word
  QString comprobante() const;  // trimmed, possibly empty
  void setFecha(const QDate& day);

 private:
  void _confirm();

  QDate fecha_;
  FormTextField* fechaField_;
  QComboBox* metodo_;
  FormTextField* comprobante_;
};
