/*
 * Builds the payment form and hands back what was entered as strings. The form starts on the given
 * day and the first method, and the confirm button accepts only after the date field validates.
 * The caller then reads the three values, which come from the widgets themselves. Methods travel
 * as their stored Spanish words, and only their display is translated.
 */
#include "widgets/payment_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "utils/number_format.h"
#include "widgets/app_theme.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"

const QStringList& metodosDePago() {
  static const QStringList methods{QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"),
                                   QStringLiteral("Transferencia")};
  return methods;
}

// Compares with the stored Spanish words exactly, case included. A word outside the three comes
// back unchanged, so an unfamiliar stored method still shows as something.
QString metodoDePagoShown(const QString& stored) {
  const AppLocalizations& l = AppLocalizations::of();
  if (stored == QLatin1String("Efectivo")) return l.pick("Efectivo", "Cash", "Dinheiro");
  if (stored == QLatin1String("Tarjeta")) return l.pick("Tarjeta", "Card", "Cartão");
  if (stored == QLatin1String("Transferencia")) return l.pick("Transferencia", "Transfer", "Transferência");
  return stored;
}

PaymentDialog::PaymentDialog(QWidget* parent, const QString& title, const QString& voucherLabel,
                             const QDate& today, const Names& names)
    : ModalDialog(parent, StaysOnOutsideClick), fecha_(today) {
  setObjectName(names.dialog);
  const AppLocalizations& l = AppLocalizations::of(parent);
  setFixedWidth(400);
  setTitle(title);
  setTitleIcon(QStringLiteral("payments"), AppTheme::success(), 26);

  fechaField_ = new FormTextField(names.date, this);
  fechaField_->setLabel(l.pick("Fecha de Pago", "Payment Date", "Data de Pagamento") + QStringLiteral(" *"));
  fechaField_->setPrefixIcon(QStringLiteral("calendar_today"));
  fechaField_->edit()->addAction(Icons::icon(QStringLiteral("edit_calendar"), AppTheme::mutedText()),
                                 QLineEdit::TrailingPosition);
  fechaField_->setText(formatDate(fecha_));
  // An empty string means the field is valid, and other text is the error. Blanks alone count as
  // empty.
  fechaField_->setValidator([](const QString& t) {
    return t.trimmed().isEmpty() ? QStringLiteral("Selecciona la fecha de pago") : QString();
  });
  // The first callback reads fecha_ when it is called, so it gives the day last set and not the
  // one the dialog opened with. The second goes through setFecha() to keep field and member in
  // step.
  DatePickerDialog::attach(
      fechaField_->edit(), [this] { return fecha_; }, [this](const QDate& day) { setFecha(day); });
  contentLayout()->addWidget(fechaField_);

  auto* metodoLabel =
      new QLabel(l.pick("Medio de Pago", "Payment Method", "Meio de Pagamento") + QStringLiteral(" *"), this);
  metodoLabel->setProperty("role", "fieldLabel");
  metodo_ = new QComboBox(this);
  metodo_->setObjectName(names.method);
  // The translated word is the item's text and the stored word its data. metodo() reads the data,
  // so "Card" on screen still yields "Tarjeta".
  for (const QString& m : metodosDePago())
    metodo_->addItem(Icons::icon(QStringLiteral("account_balance_wallet"), AppTheme::mutedText()),
                     metodoDePagoShown(m), m);
  metodo_->setCurrentIndex(0);
  auto* metodoBox = new QVBoxLayout;
  metodoBox->setSpacing(4);
  metodoBox->addWidget(metodoLabel);
  metodoBox->addWidget(metodo_);
  contentLayout()->addLayout(metodoBox);

  comprobante_ = new FormTextField(names.voucher, this);
  comprobante_->setLabel(voucherLabel);
  comprobante_->setPrefixIcon(QStringLiteral("receipt"));
  contentLayout()->addWidget(comprobante_);

  auto* cancel = new QPushButton(l.pick("Cancelar", "Cancel", "Cancelar"), this);
  cancel->setObjectName(names.cancel);
  cancel->setProperty("variant", "text");
  auto* confirm = new QPushButton(Icons::icon(QStringLiteral("check"), AppTheme::onPrimary()),
                                  l.pick("Confirmar Pago", "Confirm Payment", "Confirmar Pagamento"), this);
  confirm->setObjectName(names.confirm);
  confirm->setProperty("variant", "success");
  addButtonRow({cancel, confirm});
  setCancelButton(cancel);
  setPrimaryButton(confirm);
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  connect(confirm, &QPushButton::clicked, this, &PaymentDialog::_confirm);
}

// On a failed check the dialog stays open with its input kept.
void PaymentDialog::_confirm() {
  if (!fechaField_->validate()) return;
  accept();
}

QString PaymentDialog::fecha() const { return fechaField_->text().trimmed(); }
QString PaymentDialog::metodo() const { return metodo_->currentData().toString(); }
QString PaymentDialog::comprobante() const { return comprobante_->text().trimmed(); }

// The day lives twice: fecha_ feeds the date picker, and the field's text is what fecha() returns.
// Changing only one would make the picker and the result disagree.
void PaymentDialog::setFecha(const QDate& day) {
  fecha_ = day;
  fechaField_->setText(formatDate(day));
}
