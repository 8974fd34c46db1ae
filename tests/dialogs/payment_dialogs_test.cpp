// The two payment dialogs, an instalment's and an invoice's, in each
// language at their width of 400: the same form, the whole title on one line.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "clientes/facturacion_pago_dialogs.h"
#include "dialogs_fixture.h"
#include "operaciones/cuota_dialogs.h"
#include "widgets/elided_label.h"

namespace {

using PaymentDialogs = dialogtest::Fixture;

TEST_F(PaymentDialogs, BothShowTheSameFormAndTheirWholeTitleOnOneLine) {
  struct Case {
    const char* language;
    QString instalmentTitle, invoiceTitle;
  } cases[] = {{"es", "Registrar Pago - Cuota #12", "Registrar Pago - Factura #1234"},
               {"en", "Register Payment - Installment #12", "Register Payment - Invoice #1234"},
               {"pt", "Registrar Pagamento - Parcela #12", "Registrar Pagamento - Fatura #1234"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    zptest::await(LocaleProvider::instance().setLocale(c.language));
    PaymentDialog* dialogs[] = {new PagoCuotaDialog(window(), 12, QDate(2025, 3, 1)),
                                new FacturaPagoDialog(window(), 1234, QDate(2025, 3, 1))};
    const QString titles[] = {c.instalmentTitle, c.invoiceTitle};
    QList<int> fieldHeights;
    for (int i = 0; i < 2; ++i) {
      PaymentDialog* d = dialogs[i];
      d->open();
      QCoreApplication::processEvents();
      EXPECT_EQ(d->width(), 400);
      auto* title = static_cast<ElidedLabel*>(d->titleLabel());
      EXPECT_EQ(title->text(), titles[i]);
      EXPECT_FALSE(title->isElided()) << title->text().toStdString();
      EXPECT_EQ(title->height(), title->sizeHint().height());  // one line
      auto* icon = d->findChild<QLabel*>("dialogTitleIcon");
      ASSERT_NE(icon, nullptr);
      EXPECT_TRUE(icon->isVisible());
      // The date with its calendar at the end, the method with its icon.
      QLineEdit* date = d->findChildren<QLineEdit*>().value(0);
      ASSERT_NE(date, nullptr);
      EXPECT_EQ(date->actions().size(), 2);
      auto* method = d->findChild<QComboBox*>();
      EXPECT_FALSE(method->itemIcon(0).isNull());
      for (QWidget* w : std::initializer_list<QWidget*>{date, method, d->primaryButton()})
        fieldHeights << w->height();
    }
    // Field for field and button for button as high as the other dialog's.
    EXPECT_EQ(fieldHeights.mid(0, 3), fieldHeights.mid(3, 3));
    for (PaymentDialog* d : dialogs) d->reject();
  }
}

}  // namespace
