/*
 * Builds the two modal dialogs around an invoice's payment, which collect an answer and leave any
 * write to the caller. Registering is done wholly by the PaymentDialog base, configured here with
 * a title, a voucher label and object names. Reverting has its own layout: a question, a box with
 * the recorded payment, and two buttons that end in reject() or accept().
 */
#include "clientes/facturacion_pago_dialogs.h"

#include "l10n/app_localizations.h"
#include "widgets/app_theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* textButton(QWidget* parent, const QString& name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setProperty("variant", "text");
  return b;
}

}  // namespace

// The texts are looked up through the parent because they are arguments of the base constructor,
// evaluated before this dialog exists as a widget. The number is appended after the translated
// title, so invoice 7 gives "Registrar Pago - Factura #7" in Spanish.
FacturaPagoDialog::FacturaPagoDialog(QWidget* parent, qint64 facturaid, const QDate& today)
    : PaymentDialog(parent,
                    AppLocalizations::of(parent).pick("Registrar Pago - Factura", "Register Payment - Invoice",
                                                      "Registrar Pagamento - Fatura") +
                        QStringLiteral(" #") + QString::number(facturaid),
                    AppLocalizations::of(parent).pick("Nro. Comprobante", "Receipt No.", "Nro. Comprovante"), today,
                    {QStringLiteral("pagoDialog"), QStringLiteral("pagoFechaField"), QStringLiteral("pagoMetodoCombo"),
                     QStringLiteral("pagoComprobanteField"), QStringLiteral("pagoCancelButton"),
                     QStringLiteral("pagoConfirmButton")}) {}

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

  // The date line is present even when fechapag is empty; method and voucher get a line when they
  // hold text. A payment with a date and a method but no voucher therefore shows two lines.
  QStringList details{QStringLiteral("Fecha de pago: ") + fechapag};
  if (!metodo.isEmpty()) details << QStringLiteral("Método: ") + metodo;
  if (!comprobante.isEmpty()) details << QStringLiteral("Comprobante N°: ") + comprobante;
  auto* box = new QLabel(details.join(QLatin1Char('\n')), this);
  box->setObjectName(QStringLiteral("pendienteDetails"));
  // Method and voucher are stored text. Without this, QLabel's automatic format could read
  // markup-like characters in them as rich text and lose the line breaks made by join().
  box->setTextFormat(Qt::PlainText);
  box->setWordWrap(true);
  box->setContentsMargins(10, 10, 10, 10);
  AppTheme::setText(box, {0, QFont::Normal, AppTheme::slate600()});
  AppTheme::setBox(box, {AppTheme::slate100(), QColor(), 8});
  contentLayout()->addWidget(box);

  auto* cancel = textButton(this, QStringLiteral("pendienteCancelButton"), l.pick("Cancelar", "Cancel", "Cancelar"));
  auto* confirm = new QPushButton(QStringLiteral("Marcar Pendiente"), this);
  confirm->setObjectName(QStringLiteral("pendienteConfirmButton"));
  confirm->setProperty("variant", "warning");
  addButtonRow({cancel, confirm});
  setCancelButton(cancel);
  setPrimaryButton(confirm);
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  connect(confirm, &QPushButton::clicked, this, &ModalDialog::accept);
}
