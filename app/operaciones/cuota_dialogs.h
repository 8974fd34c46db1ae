// The three small dialogs of the instalments dialog: the plan of monthly
// instalments, the payment of one instalment (and the confirmation of its
// reversal), and the form of one instalment. Each opens with open() and
// finishes Accepted when its action is to go on; the instalment form writes
// its instalment itself and closes only once the write has succeeded.
// User-interface thread only.
#pragma once

#include <QDate>
#include <QList>
#include <QVariantMap>
#include <optional>

#include "widgets/modal_dialog.h"
#include "widgets/payment_dialog.h"

class FormTextField;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// "Generar Plan de Cuotas". Object names: "planWarning", "planCountField",
// "planAmountField", "planBaseField", "planFirstDueField", "planReplace",
// "planCancel", "planGenerate".
class GenerarCuotasDialog : public ModalDialog {
  Q_OBJECT
 public:
  GenerarCuotasDialog(QWidget* parent, const QVariantMap& operacion, const QList<QVariantMap>& cuotas,
                      const QDate& today);

  int count() const { return count_; }
  double amount() const { return amount_; }
  QDate baseDate() const { return base_; }
  QDate firstDueDate() const { return first_; }
  bool replace() const;

  void setBaseDate(const QDate& date);
  void setFirstDueDate(const QDate& date);

 private:
  void _generar();

  bool hasCuotas_;
  int count_ = 0;
  double amount_ = 0;
  QDate base_;
  QDate first_;
  FormTextField* countField_;
  FormTextField* amountField_;
  FormTextField* baseField_;
  FormTextField* firstField_;
  QCheckBox* replace_ = nullptr;
};

// "Registrar Pago - Cuota #n", the payment dialog of the invoices with its own
// voucher label. Object names: "pagoCuotaDialog", "payDateField",
// "payMethodCombo", "payVoucherField", "payCancel", "payConfirm".
class PagoCuotaDialog : public PaymentDialog {
  Q_OBJECT
 public:
  PagoCuotaDialog(QWidget* parent, qint64 nroCuota, const QDate& today);

  QString fechaPago() const { return fecha(); }
  void setFechaPago(const QDate& date) { setFecha(date); }
};

// "Marcar Cuota como Pendiente". Object names: "revertMessage", "revertDetails",
// "revertCancel", "revertConfirm".
class RevertirPagoDialog : public ModalDialog {
  Q_OBJECT
 public:
  RevertirPagoDialog(QWidget* parent, const QVariantMap& cuota);
};

// "Nueva Cuota" / "Modificar Cuota #n". Object names: "cuotaNumberField",
// "cuotaAmountField", "cuotaDateField", "cuotaDueField", "cuotaPaidBox",
// "cuotaPaid", "cuotaPayDateField", "cuotaCancel", "cuotaSave".
class CuotaFormDialog : public ModalDialog {
  Q_OBJECT
 public:
  CuotaFormDialog(QWidget* parent, const QVariantMap& operacion, const QList<QVariantMap>& cuotas,
                  std::optional<QVariantMap> cuota, const QDate& today);

  bool isEditing() const { return cuota_.has_value(); }
  bool isSaving() const { return saving_; }
  // The map the save writes now.
  QVariantMap record() const;
  void setPaid(bool paid);

 signals:
  // A write has ended, done or failed.
  void saveFinished();

 private:
  void _save();
  void redrawPaid();

  QVariantMap operacion_;
  std::optional<QVariantMap> cuota_;
  QDate today_;
  bool saving_ = false;
  FormTextField* number_;
  FormTextField* amount_;
  FormTextField* date_;
  FormTextField* due_;
  QFrame* paidBox_;
  QCheckBox* paid_;
  FormTextField* payDate_;
  QPushButton* cancel_;
  QPushButton* save_;
};
