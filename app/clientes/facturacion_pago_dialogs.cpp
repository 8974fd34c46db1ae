#include "clientes/facturacion_pago_dialogs.h"

#include "l10n/app_localizations.h"
#include "utils/number_format.h"
#include "widgets/app_theme.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The filled button's style class for one of the theme's colours.
const char* variantOf(const QColor& color) {
  if (color == AppTheme::success() || color == AppTheme::newButton()) return "success";
  if (color == AppTheme::danger() || color == AppTheme::deleteAction()) return "danger";
  if (color == AppTheme::teal()) return "teal";
  if (color == AppTheme::warning() || color == AppTheme::printButton()) return "warning";
  return "raised";
}

QPushButton* filledButton(QWidget* parent, const QString& name, const QString& text, const QColor& color,
                          const QString& icon = {}) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  if (!icon.isEmpty()) b->setIcon(Icons::icon(icon, AppTheme::onPrimary()));
  b->setProperty("variant", variantOf(color));
  return b;
}

QPushButton* textButton(QWidget* parent, const QString& name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setProperty("variant", "text");
  return b;
}

// A rounded title row: an icon and the text.
QWidget* titleRow(QWidget* parent, const QString& icon, const QString& text, const QColor& color) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(10);
  auto* i = new QLabel(w);
  i->setPixmap(Icons::pixmap(icon, color, 26));
  auto* t = new QLabel(text, w);
  t->setObjectName(QStringLiteral("pagoTitle"));
  t->setProperty("role", "dialogTitle");
  t->setTextFormat(Qt::PlainText);
  t->setWordWrap(true);
  l->addWidget(i);
  l->addWidget(t, 1);
  return w;
}

}  // namespace

const QStringList& metodosDePago() {
  static const QStringList methods{QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"),
                                   QStringLiteral("Transferencia")};
  return methods;
}

QString metodoDePagoShown(const QString& stored) {
  const AppLocalizations& l = AppLocalizations::of();
  if (stored == QLatin1String("Efectivo")) return l.pick("Efectivo", "Cash", "Dinheiro");
  if (stored == QLatin1String("Tarjeta")) return l.pick("Tarjeta", "Card", "Cartão");
  if (stored == QLatin1String("Transferencia")) return l.pick("Transferencia", "Transfer", "Transferência");
  return stored;
}

FacturaPagoDialog::FacturaPagoDialog(QWidget* parent, qint64 facturaid, const QDate& today)
    : ModalDialog(parent, StaysOnOutsideClick), fecha_(today) {
  setObjectName(QStringLiteral("pagoDialog"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  const QString title = l.pick("Registrar Pago - Factura", "Register Payment - Invoice",
                               "Registrar Pagamento - Fatura") +
                        QStringLiteral(" #") + QString::number(facturaid);
  setWindowTitle(title);
  setFixedWidth(400);
  contentLayout()->addWidget(titleRow(this, QStringLiteral("payments"), title, AppTheme::success()));

  fechaField_ = new FormTextField(QStringLiteral("pagoFechaField"), this);
  fechaField_->setLabel(l.pick("Fecha de Pago", "Payment Date", "Data de Pagamento") + QStringLiteral(" *"));
  fechaField_->setPrefixIcon(QStringLiteral("calendar_today"));
  fechaField_->edit()->addAction(Icons::icon(QStringLiteral("edit_calendar"), AppTheme::mutedText()),
                                 QLineEdit::TrailingPosition);
  fechaField_->edit()->setReadOnly(true);
  fechaField_->setText(formatDate(fecha_));
  fechaField_->setValidator([](const QString& t) {
    return t.trimmed().isEmpty() ? QStringLiteral("Selecciona la fecha de pago") : QString();
  });
  DatePickerDialog::attach(
      fechaField_->edit(), [this] { return fecha_; },
      [this](const QDate& day) {
        fecha_ = day;
        fechaField_->setText(formatDate(day));
      });
  contentLayout()->addWidget(fechaField_);

  auto* metodoLabel = new QLabel(l.pick("Medio de Pago", "Payment Method", "Meio de Pagamento") + QStringLiteral(" *"),
                                 this);
  metodoLabel->setProperty("role", "fieldLabel");
  metodo_ = new QComboBox(this);
  metodo_->setObjectName(QStringLiteral("pagoMetodoCombo"));
  for (const QString& m : metodosDePago())
    metodo_->addItem(Icons::icon(QStringLiteral("account_balance_wallet"), AppTheme::mutedText()), metodoDePagoShown(m), m);
  metodo_->setCurrentIndex(0);
  auto* metodoBox = new QVBoxLayout;
  metodoBox->setSpacing(4);
  metodoBox->addWidget(metodoLabel);
  metodoBox->addWidget(metodo_);
  contentLayout()->addLayout(metodoBox);

  comprobante_ = new FormTextField(QStringLiteral("pagoComprobanteField"), this);
  comprobante_->setLabel(l.pick("Nro. Comprobante", "Receipt No.", "Nro. Comprovante"));
  comprobante_->setPrefixIcon(QStringLiteral("receipt"));
  contentLayout()->addWidget(comprobante_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = textButton(this, QStringLiteral("pagoCancelButton"), l.pick("Cancelar", "Cancel", "Cancelar"));
  auto* confirm = filledButton(this, QStringLiteral("pagoConfirmButton"),
                               l.pick("Confirmar Pago", "Confirm Payment", "Confirmar Pagamento"),
                               AppTheme::success(), QStringLiteral("check"));
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  contentLayout()->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  connect(confirm, &QPushButton::clicked, this, &FacturaPagoDialog::_confirm);
}

void FacturaPagoDialog::_confirm() {
  if (!fechaField_->validate()) return;
  accept();
}

FacturaPagoDialog::Pago FacturaPagoDialog::pago() const {
  return {fechaField_->text().trimmed(), metodo_->currentData().toString(), comprobante_->text().trimmed()};
}

FacturaPendienteDialog::FacturaPendienteDialog(QWidget* parent, qint64 facturaid, const QString& fechapag,
                                               const QString& metodo, const QString& comprobante)
    : ModalDialog(parent, ClosesOnOutsideClick) {
  setObjectName(QStringLiteral("pendienteDialog"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle(QStringLiteral("Marcar como Pendiente"));
  setMinimumWidth(380);
  setMaximumWidth(520);
  auto* question = new QLabel(QStringLiteral("¿Deseas revertir la factura #%1 a estado PENDIENTE?").arg(facturaid), this);
  question->setObjectName(QStringLiteral("pendienteQuestion"));
  question->setWordWrap(true);
  contentLayout()->addWidget(question);

  QStringList details{QStringLiteral("Fecha de pago: ") + fechapag};
  if (!metodo.isEmpty()) details << QStringLiteral("Método: ") + metodo;
  if (!comprobante.isEmpty()) details << QStringLiteral("Comprobante N°: ") + comprobante;
  auto* box = new QLabel(details.join(QLatin1Char('\n')), this);
  box->setObjectName(QStringLiteral("pendienteDetails"));
  box->setTextFormat(Qt::PlainText);
  box->setWordWrap(true);
  box->setContentsMargins(10, 10, 10, 10);
  AppTheme::setText(box, {0, QFont::Normal, AppTheme::slate600()});
  AppTheme::setBox(box, {AppTheme::slate100(), QColor(), 8});
  contentLayout()->addWidget(box);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = textButton(this, QStringLiteral("pendienteCancelButton"), l.pick("Cancelar", "Cancel", "Cancelar"));
  auto* confirm = filledButton(this, QStringLiteral("pendienteConfirmButton"), QStringLiteral("Marcar Pendiente"),
                               AppTheme::warning());
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  contentLayout()->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  connect(confirm, &QPushButton::clicked, this, &ModalDialog::accept);
}
