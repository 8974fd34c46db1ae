// The two payment dialogs of the invoice list: recording the payment of a
// pending invoice (date, method, voucher), and turning a paid invoice back
// into a pending one.
//
//   auto* d = new FacturaPagoDialog(this, 7);          // "Registrar Pago - Factura #7"
//   connect(d, &QDialog::finished, this, [d](int r) { if (r == QDialog::Accepted) store(d->pago()); });
//   d->open();
//
// The register dialog refuses a click outside it; its confirm button closes it
// with true only when the payment date is set ("Selecciona la fecha de
// pago"). The revert dialog closes without an answer on a click outside.
// Object names: "pagoDialog", "pagoFechaField", "pagoMetodoCombo",
// "pagoComprobanteField", "pagoCancelButton", "pagoConfirmButton";
// "pendienteDialog", "pendienteDetails", "pendienteCancelButton",
// "pendienteConfirmButton". User-interface thread only.
#pragma once

#include "widgets/modal_dialog.h"
#include "widgets/payment_dialog.h"

#include <QDate>
#include <QString>

class FacturaPagoDialog : public PaymentDialog {
  Q_OBJECT
 public:
  struct Pago {
    QString fecha;  // "dd/MM/yyyy", trimmed
    QString metodo;  // the stored word
    QString comprobante;  // trimmed, possibly empty
  };

  FacturaPagoDialog(QWidget* parent, qint64 facturaid, const QDate& today = QDate::currentDate());
  Pago pago() const { return {fecha(), metodo(), comprobante()}; }
};

class FacturaPendienteDialog : public ModalDialog {
  Q_OBJECT
 public:
  FacturaPendienteDialog(QWidget* parent, qint64 facturaid, const QString& fechapag, const QString& metodo,
                         const QString& comprobante);
};
