/*
 * Holds the dialogs around the instalments of an operation: generating a plan, registering a
 * payment, reverting one, and creating or changing a single instalment. The plan and reversal
 * dialogs write nothing to the database; they check or confirm and then accept, leaving the result
 * to whoever opened them. CuotaFormDialog does its own write and accepts only once that has
 * succeeded. Records arrive as QVariantMaps read through oprow, while typed numbers and dates go
 * through CuotaRules. The helpers at the top give the dialogs their common fields, buttons and
 * widths.
 */
#include "operaciones/cuota_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "operaciones/cuota_rules.h"
#include "operaciones/ope_cuota_model.h"
#include "operaciones/operacion_row.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/responsive_layout.h"

namespace {

QString lang(const QWidget* w) { return AppLocalizations::of(w).localeName(); }

// Spanish is the fallback: a language other than "pt" or "en" gets the first text.
QString pick(const QString& lang, const char* es, const char* en, const char* pt) {
  if (lang == QLatin1String("pt")) return QString::fromUtf8(pt);
  if (lang == QLatin1String("en")) return QString::fromUtf8(en);
  return QString::fromUtf8(es);
}

FormTextField* field(QWidget* parent, const QString& name, const QString& label, const QString& icon) {
  auto* f = new FormTextField(name, parent);
  f->setLabel(label);
  if (!icon.isEmpty()) f->setPrefixIcon(icon);
  return f;
}

// A date field: a click opens the picker at its date (today when it reads as none).
void dateField(FormTextField* f, std::function<void(const QDate&)> onPicked) {
  DatePickerDialog::attach(
      f->edit(), [f] { return CuotaRules::readDate(f->text()).value_or(QDate::currentDate()); },
      std::move(onPicked));
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const char* variant) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setProperty("variant", variant);
  return b;
}

// "Cancelar" and the dialog's action at its foot: Escape and Enter press them.
void actionButtons(ModalDialog* d, QPushButton* cancel, QPushButton* action) {
  d->addButtonRow({cancel, action});
  d->setCancelButton(cancel);
  d->setPrimaryButton(action);
}

// On a desktop the width is the one asked for. Elsewhere the dialog leaves 24 pixels of the screen
// free but never goes below 300: a screen 400 wide gives 376, one 310 wide gives 300.
void fitWidth(ModalDialog* d, QWidget* parent, int desktopWidth) {
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  d->setFixedWidth(rc.isDesktop() ? desktopWidth : std::max(300, rc.screenWidth() - 24));
}

QString currencyOf(const QVariantMap& operacion) {
  return oprow::text(operacion, {"Moneda"}, QStringLiteral("USD"));
}

}  // namespace

// ---------------------------------------------------------------- plan

GenerarCuotasDialog::GenerarCuotasDialog(QWidget* parent, const QVariantMap& operacion,
                                         const QList<QVariantMap>& cuotas, const QDate& today)
    : ModalDialog(parent, StaysOnOutsideClick), hasCuotas_(!cuotas.isEmpty()) {
  setObjectName(QStringLiteral("generarCuotasDialog"));
  const QString l = lang(parent);
  setTitle(pick(l, "Generar Plan de Cuotas", "Generate Installment Plan", "Gerar Plano de Parcelas"));
  // Without a stored count the plan starts as a single instalment, so the division below then
  // gives the whole value of the operation.
  const qint64 count = oprow::integer(operacion, {"CantidadC"}, 1);
  double amount = 0;
  // A stored instalment amount wins over the computed one, even when it is 0. Otherwise the value
  // is shared out equally: 1200 over 12 instalments proposes 100. A count below 1 skips the
  // division and leaves 0, which _generar() refuses until the user types an amount.
  if (oprow::first(operacion, {"MontoCuota"}).isValid())
    amount = oprow::number(operacion, {"MontoCuota"}, 0);
  else if (count >= 1)
    amount = oprow::number(operacion, {"ValorOpe"}, 0) / double(count);
  base_ = CuotaRules::_parseDate(oprow::text(operacion, {"Fecha"}), today);
  first_ = CuotaRules::firstDueDate(base_);

  // The warning comes first in the dialog, above the fields, and the choice to replace the earlier
  // instalments comes below them; both appear only when the operation already has some.
  if (hasCuotas_) {
    auto* warn = new QLabel(QStringLiteral("Ya existen ") + QString::number(cuotas.size()) +
                                QStringLiteral(" cuotas generadas para esta operación."),
                            this);
    warn->setObjectName(QStringLiteral("planWarning"));
    warn->setWordWrap(true);
    contentLayout()->addWidget(warn);
  }
  countField_ = field(this, QStringLiteral("planCountField"),
                      pick(l, "Cantidad de Cuotas", "Number of Installments", "Quantidade de Parcelas"),
                      QStringLiteral("format_list_numbered"));
  countField_->setText(QString::number(count));
  amountField_ = field(this, QStringLiteral("planAmountField"),
                       pick(l, "Monto por Cuota", "Amount per Installment", "Valor por Parcela") +
                           QStringLiteral(" (") + currencyOf(operacion) + QLatin1Char(')'),
                       QStringLiteral("attach_money"));
  amountField_->setText(CuotaRules::formatAmountField(amount));
  baseField_ = field(
      this, QStringLiteral("planBaseField"),
      pick(l, "Fecha Base / Emisión Cuotas", "Base Date / Installment Issue", "Data Base / Emissão Parcelas"),
      QStringLiteral("event"));
  firstField_ =
      field(this, QStringLiteral("planFirstDueField"),
            pick(l, "Fecha del Primer Vencimiento", "First Due Date", "Data do Primeiro Vencimento"),
            QStringLiteral("event_available"));
  // The pickers go through the setters, not straight to the fields, so that base_ and first_
  // change together with the texts shown.
  dateField(baseField_, [this](const QDate& d) { setBaseDate(d); });
  dateField(firstField_, [this](const QDate& d) { setFirstDueDate(d); });
  baseField_->setText(CuotaRules::_formatDate(base_));
  firstField_->setText(CuotaRules::_formatDate(first_));
  for (QWidget* w : {countField_, amountField_, baseField_, firstField_}) contentLayout()->addWidget(w);
  if (hasCuotas_) {
    replace_ = new QCheckBox(QStringLiteral("Reemplazar todas las cuotas anteriores"), this);
    replace_->setObjectName(QStringLiteral("planReplace"));
    // Replacing is the starting choice: the earlier instalments are kept only if the user clears
    // this box.
    replace_->setChecked(true);
    auto* line = new QLabel(QStringLiteral("Elimina las cuotas existentes y crea la nueva serie"), this);
    line->setProperty("role", "optionHelp");
    contentLayout()->addWidget(replace_);
    contentLayout()->addWidget(line);
  }
  auto* cancel =
      button(this, QStringLiteral("planCancel"), pick(l, "Cancelar", "Cancel", "Cancelar"), "text");
  auto* generate =
      button(this, QStringLiteral("planGenerate"), pick(l, "Generar", "Generate", "Gerar"), "raised");
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  connect(generate, &QPushButton::clicked, this, &GenerarCuotasDialog::_generar);
  actionButtons(this, cancel, generate);
  fitWidth(this, parent, 480);
}

// The box is made only when instalments already exist, so the pointer is tested before its state
// is read.
bool GenerarCuotasDialog::replace() const { return replace_ && replace_->isChecked(); }

// A new base date also recomputes the first due date and overwrites one picked earlier. To keep a
// particular first due date, set it after the base date.
void GenerarCuotasDialog::setBaseDate(const QDate& date) {
  base_ = date;
  first_ = CuotaRules::firstDueDate(date);
  baseField_->setText(CuotaRules::_formatDate(base_));
  firstField_->setText(CuotaRules::_formatDate(first_));
}

// The base date stays as it is: the dependence runs only from the base date to the first due date.
void GenerarCuotasDialog::setFirstDueDate(const QDate& date) {
  first_ = date;
  firstField_->setText(CuotaRules::_formatDate(first_));
}

// Checks the count, then the amount, and stops at the first one that fails, with the dialog still
// open. count_ and amount_ are assigned only after both have passed and before accept(), so code
// that runs on acceptance finds them filled in.
void GenerarCuotasDialog::_generar() {
  const qint64 count = CuotaRules::readWholeNumber(countField_->text());
  if (count <= 0) {
    MessageBar::show(this, QStringLiteral("La cantidad de cuotas debe ser mayor a 0"));
    return;
  }
  // Besides limiting the plan, this bound comes before the narrowing of count to int below.
  if (count > CuotaRules::kMaxPlanCount) {
    MessageBar::show(this, QStringLiteral("La cantidad de cuotas no puede superar ") +
                               QString::number(CuotaRules::kMaxPlanCount));
    return;
  }
  const double amount = CuotaRules::readAmountField(amountField_->text());
  // Written as a negated comparison so that NaN is refused as well: every comparison with NaN is
  // false, and a test for amount <= 0 would let it through.
  if (!(amount > 0)) {
    MessageBar::show(this, QStringLiteral("El monto de la cuota debe ser mayor a 0"));
    return;
  }
  count_ = int(count);
  amount_ = amount;
  accept();
}

// ---------------------------------------------------------------- payment

PagoCuotaDialog::PagoCuotaDialog(QWidget* parent, qint64 nroCuota, const QDate& today)
    : PaymentDialog(parent,
                    pick(lang(parent), "Registrar Pago - Cuota", "Register Payment - Installment",
                         "Registrar Pagamento - Parcela") +
                        QStringLiteral(" #") + QString::number(nroCuota),
                    pick(lang(parent), "N° de Comprobante / Referencia", "Receipt / Reference No.",
                         "N° do Comprovante / Referência"),
                    today,
                    {QStringLiteral("pagoCuotaDialog"), QStringLiteral("payDateField"),
                     QStringLiteral("payMethodCombo"), QStringLiteral("payVoucherField"),
                     QStringLiteral("payCancel"), QStringLiteral("payConfirm")}) {}

// ---------------------------------------------------------------- reversal

RevertirPagoDialog::RevertirPagoDialog(QWidget* parent, const QVariantMap& cuota)
    : ModalDialog(parent, ClosesOnOutsideClick) {
  setObjectName(QStringLiteral("revertirPagoDialog"));
  setTitle(QStringLiteral("Marcar Cuota como Pendiente"));
  const QString nro = QString::number(oprow::integer(cuota, {"NroCuota"}, 1));
  auto* message = new QLabel(
      QStringLiteral("¿Deseas revertir la Cuota #") + nro + QStringLiteral(" a estado PENDIENTE?"), this);
  message->setObjectName(QStringLiteral("revertMessage"));
  message->setWordWrap(true);
  contentLayout()->addWidget(message);
  // The payment date has a line even when it is blank; method and voucher get one only when they
  // hold text, so the label has from one to three lines.
  QStringList lines{QStringLiteral("Fecha de pago: ") + oprow::text(cuota, {"FechaPay"}).trimmed()};
  const QString metodo = oprow::text(cuota, {"MetodoPago"}).trimmed();
  const QString comp = oprow::text(cuota, {"NroComprobante"}).trimmed();
  if (!metodo.isEmpty()) lines << QStringLiteral("Medio de pago: ") + metodo;
  if (!comp.isEmpty()) lines << QStringLiteral("Comprobante N°: ") + comp;
  auto* details = new QLabel(lines.join(QLatin1Char('\n')), this);
  details->setObjectName(QStringLiteral("revertDetails"));
  // Method and voucher are stored text. With the label's automatic format, something like
  // "<b>12</b>" would be taken as markup; here it shows exactly as stored.
  details->setTextFormat(Qt::PlainText);
  contentLayout()->addWidget(details);
  auto* cancel = button(this, QStringLiteral("revertCancel"), QStringLiteral("Cancelar"), "text");
  auto* confirm = new QPushButton(QStringLiteral("Marcar Pendiente"), this);
  confirm->setObjectName(QStringLiteral("revertConfirm"));
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  // Confirming only accepts the dialog: the instalment itself is not changed here.
  connect(confirm, &QPushButton::clicked, this, &ModalDialog::accept);
  actionButtons(this, cancel, confirm);
  fitWidth(this, parent, 420);
}

// ---------------------------------------------------------------- instalment form

CuotaFormDialog::CuotaFormDialog(QWidget* parent, const QVariantMap& operacion,
                                 const QList<QVariantMap>& cuotas, std::optional<QVariantMap> cuota,
                                 const QDate& today)
    : ModalDialog(parent, StaysOnOutsideClick),
      operacion_(operacion),
      cuota_(std::move(cuota)),
      today_(today) {
  setObjectName(QStringLiteral("cuotaFormDialog"));
  // An existing instalment keeps its own number; a new one is offered the number that
  // CuotaRules::nextNumber derives from the instalments given. Either way the user can change it
  // in the field.
  const qint64 nro = cuota_ ? oprow::integer(*cuota_, {"NroCuota"}, 1) : CuotaRules::nextNumber(cuotas);
  setTitle(cuota_ ? QStringLiteral("Modificar Cuota #") + QString::number(nro)
                  : QStringLiteral("Nueva Cuota"));
  setTitleIcon(cuota_ ? QStringLiteral("edit") : QStringLiteral("add_circle"), AppTheme::primary(), 26);
  number_ = field(this, QStringLiteral("cuotaNumberField"), QStringLiteral("Número de Cuota"),
                  QStringLiteral("tag"));
  number_->setText(QString::number(nro));
  amount_ = field(this, QStringLiteral("cuotaAmountField"),
                  QStringLiteral("Monto de la Cuota (") + currencyOf(operacion) + QLatin1Char(')'),
                  QStringLiteral("attach_money"));
  // A new instalment starts with the amount stored in the operation, or 0 if it has none; _save()
  // does not accept that 0.
  amount_->setText(CuotaRules::formatAmountField(cuota_ ? oprow::number(*cuota_, {"MontoCuo"}, 0)
                                                        : oprow::number(operacion, {"MontoCuota"}, 0)));
  date_ = field(this, QStringLiteral("cuotaDateField"), QStringLiteral("Fecha de Cuota"),
                QStringLiteral("event"));
  due_ = field(this, QStringLiteral("cuotaDueField"), QStringLiteral("Fecha de Vencimiento"),
               QStringLiteral("event_available"));
  // A stored date shows as read; one that does not read stays as stored.
  auto shown = [](const QString& stored) {
    const std::optional<QDate> d = CuotaRules::readDate(stored);
    return d ? CuotaRules::_formatDate(*d) : stored;
  };
  // A new instalment is dated today and falls due 30 days later, counted in days and not as a
  // calendar month: 1 March gives 31 March.
  date_->setText(cuota_ ? shown(oprow::text(*cuota_, {"FechaCuo"})) : CuotaRules::_formatDate(today));
  due_->setText(cuota_ ? shown(oprow::text(*cuota_, {"FechaVen"}))
                       : CuotaRules::_formatDate(today.addDays(30)));
  dateField(date_, [this](const QDate& d) { date_->setText(CuotaRules::_formatDate(d)); });
  dateField(due_, [this](const QDate& d) { due_->setText(CuotaRules::_formatDate(d)); });
  for (QWidget* w : {number_, amount_, date_, due_}) contentLayout()->addWidget(w);

  paidBox_ = new QFrame(this);
  paidBox_->setObjectName(QStringLiteral("cuotaPaidBox"));
  auto* pl = new QVBoxLayout(paidBox_);
  paid_ = new QCheckBox(QStringLiteral("Cuota Cobrada / Pagada"), paidBox_);
  paid_->setObjectName(QStringLiteral("cuotaPaid"));
  payDate_ = field(paidBox_, QStringLiteral("cuotaPayDateField"), QStringLiteral("Fecha de Pago"),
                   QStringLiteral("event"));
  dateField(payDate_, [this](const QDate& d) { payDate_->setText(CuotaRules::_formatDate(d)); });
  pl->addWidget(paid_);
  pl->addWidget(payDate_);
  contentLayout()->addWidget(paidBox_);
  // This must stay ahead of the connection to setPaid() below. Were the signal connected already,
  // ticking the box here would run setPaid(), which writes today's date, before the stored payment
  // date is put in.
  if (cuota_ && CuotaRules::isPaid(*cuota_)) {
    paid_->setChecked(true);
    payDate_->setText(shown(oprow::text(*cuota_, {"FechaPay"}).trimmed()));
  }
  connect(paid_, &QCheckBox::toggled, this, &CuotaFormDialog::setPaid);

  cancel_ = button(this, QStringLiteral("cuotaCancel"), QStringLiteral("Cancelar"), "text");
  save_ = button(this, QStringLiteral("cuotaSave"),
                 cuota_ ? QStringLiteral("Actualizar") : QStringLiteral("Guardar"), "raised");
  connect(cancel_, &QPushButton::clicked, this, &ModalDialog::reject);
  connect(save_, &QPushButton::clicked, this, &CuotaFormDialog::_save);
  actionButtons(this, cancel_, save_);
  fitWidth(this, parent, 440);
  // The box may have been ticked before its signal was connected, so the paid look and the
  // visibility of the payment date are set here once by hand.
  redrawPaid();
}

// Serves both as the slot of the check box and as a way to set the state from code. When the box
// differs from the value asked for, only the box is changed; its toggled signal then calls this
// again with the two equal, and that second call does the work once.
void CuotaFormDialog::setPaid(bool paid) {
  if (paid_->isChecked() != paid) {
    paid_->setChecked(paid);  // toggled comes back here
    return;
  }
  // Ticking always proposes today and unticking empties the field. Unticking and ticking again
  // therefore replaces a stored payment date with today's.
  payDate_->setText(paid ? CuotaRules::_formatDate(today_) : QString());
  redrawPaid();
}

// Takes the state from the check box itself, so that the frame's style and the date's visibility
// cannot disagree with it.
void CuotaFormDialog::redrawPaid() {
  const bool paid = paid_->isChecked();
  AppTheme::setStyleClass(paidBox_, "paid", paid);
  payDate_->setVisible(paid);
}

// Builds the map to be written from the fields as they stand, without checking them; _save()
// checks number and amount before it calls this.
QVariantMap CuotaFormDialog::record() const {
  OpeCuota c;
  // The id is carried over only when changing an instalment, since updateOpeCuota() has to find an
  // existing row.
  if (cuota_) c.CuotaID = oprow::integer(*cuota_, {"CuotaID"}, 0);
  // The concept and client codes come from the operation, not from the instalment being edited,
  // and are looked for under either spelling of their keys.
  c.codigoCon = oprow::integer(operacion_, {"CodigoCon", "codigoCon"}, 0);
  c.codigocli = oprow::integer(operacion_, {"CodigoCli", "codigoCli"}, 0);
  // Both dates go out as the text in the field. A stored date that could not be read was shown
  // unchanged, so it is also written back unchanged unless the user edits it.
  c.FechaCuo = date_->text();
  c.FechaVen = due_->text();
  if (paid_->isChecked()) c.FechaPay = payDate_->text().trimmed();
  c.NroCuota = CuotaRules::readWholeNumber(number_->text());
  c.MontoCuo = CuotaRules::readAmountField(amount_->text());
  QVariantMap m = c.toMap().toVariantMap();
  // Payment date, method and voucher go together: no date, none of them.
  if (m.value(QStringLiteral("FechaPay")).isNull()) {
    m.insert(QStringLiteral("MetodoPago"), QVariant());
    m.insert(QStringLiteral("NroComprobante"), QVariant());
  }
  return m;
}

void CuotaFormDialog::_save() {
  // Stops a second save while one is running, for instance if this is reached again by some way
  // other than the disabled button. Without it a new instalment could be inserted twice.
  if (saving_) return;
  if (CuotaRules::readWholeNumber(number_->text()) <= 0) {
    MessageBar::show(this, QStringLiteral("El número de cuota debe ser mayor a 0"));
    return;
  }
  if (!(CuotaRules::readAmountField(amount_->text()) > 0)) {
    MessageBar::show(this, QStringLiteral("El monto de la cuota debe ser mayor a 0"));
    return;
  }
  const QVariantMap m = record();
  DatabaseHelper& db = DatabaseHelper::instance();
  // Both writes are reduced to one yes or no: an update succeeds if it changed at least one row,
  // an insert if it gave a positive id.
  QFuture<bool> written = cuota_ ? ui::offThread(db.updateOpeCuota(m)).then([](int n) { return n > 0; })
                                 : ui::offThread(db.insertOpeCuota(m)).then([](qint64 id) { return id > 0; });
  saving_ = true;
  save_->setEnabled(false);
  cancel_->setEnabled(false);
  // While the dialog is busy, MyApp::closeWhenIdle() puts off closing the window until busyChanged
  // or the dialog's destruction, so quitting waits for this write.
  setBusy(true);
  // Shared by the success and failure paths, so that each ends the busy state and allows another
  // try. saveFinished() therefore tells only that the write has ended, not that it succeeded, and
  // it is emitted before the dialog accepts or shows an error.
  auto done = [this] {
    saving_ = false;
    save_->setEnabled(true);
    cancel_->setEnabled(true);
    setBusy(false);
    emit saveFinished();
  };
  ui::on(this, written)
      .then([this, done](bool ok) {
        done();
        // The write ran but touched no row, as when the instalment was deleted in the meantime.
        // The dialog stays open with the typed values.
        if (!ok) {
          MessageBar::show(this, QStringLiteral("Error al guardar cuota: la cuota ya no existe"),
                           MessageBar::Failure);
          return;
        }
        accept();
      })
      .onFailed([this, done](const std::exception& e) {
        // An exception from the write ends here: the controls come back first, then its text is
        // shown, and the dialog stays open for another attempt.
        done();
        MessageBar::show(this, QStringLiteral("Error al guardar cuota: ") + QString::fromUtf8(e.what()),
                         MessageBar::Failure);
      });
}
