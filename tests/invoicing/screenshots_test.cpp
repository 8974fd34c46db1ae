// Pictures of the invoicing screens for a person to look at, written only
// when ZP_SCREENSHOT_DIR names a folder:
//   ZP_SCREENSHOT_DIR=/tmp/shots build/tests/invoicing/test_invoicing --gtest_filter='Screenshots*'
#include "clientes/client_cuenta_corriente_dialog.h"
#include "clientes/factura_pdf.h"
#include "clientes/facturacion_form_dialog.h"
#include "clientes/facturacion_list_view.h"
#include "fixture.h"
#include "support/pdf_readback.h"
#include "widgets/comprobante_preview_dialog.h"

#include <QFile>
#include <QTabWidget>

#include <QDir>
#include <QPainter>

namespace {

// Every test starts from the same two clients, three concepts and four invoices. The tests name
// rows by the literal ids 1 and 2, so the order of the addClient and addFactura calls in SetUp
// matters.
class Screenshots : public invtest::Fixture {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
    // GTEST_SKIP leaves SetUp here, before the base fixture is set up, and the test body is not
    // run. An ordinary test run therefore draws and writes nothing.
    if (dir_.isEmpty()) GTEST_SKIP() << "ZP_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir_);
    Fixture::SetUp();
    const qint64 ana = addClient("Ana María Benítez", "4.321.000");
    const qint64 luis = addClient("Luis Fernández", "1.555.222");
    addConcept("Alquiler mensual", 10);
    addConcept("Comisión de venta", 5);
    addConcept("Gastos administrativos", 0);
    const qint64 a = addFactura({{"clienteid", ana}, {"totalfac", 1815.0}, {"fechafac", "05/03/2025"}});
    addLine(a, "Alquiler mensual", 3, 550, 165, "Marzo a mayo");
    addFactura({{"clienteid", luis}, {"tipofac", "Credito"}, {"fechaven", "04/04/2025"}, {"diasc", 30},
                {"moneda", "USD"}, {"totalfac", 2500.5}, {"fechafac", "05/03/2025"}});
    addFactura({{"clienteid", ana}, {"fechapag", "06/03/2025"}, {"metodopago", "Transferencia"},
                {"totalfac", 3500000.0}, {"fechafac", "06/03/2025"}});
    // An id that neither addClient call above returned, so the list also has an invoice whose
    // client can't be found.
    addFactura({{"clienteid", 99}, {"totalfac", 120.0}, {"fechafac", "01/02/2025"}});
  }
  // Writes one picture of the window with its open dialogs. An ASSERT here ends this helper but
  // not the test that called it, so the later pictures are still tried.
  void save(const QString& name) {
    // Handling one event can post another, as a resize posts a layout request, so several rounds
    // run before the grab. After a single round the picture could show a half-settled layout.
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
    }
    QImage image = window()->grab().toImage();
    // grab() leaves out children that are windows of their own, as dialogs are, so they are
    // painted over the picture here, centred. In a 1280x800 window a 600x400 dialog goes to
    // (639-299, 399-199) = (340, 200).
    for (QDialog* d : window()->findChildren<QDialog*>()) {
      // A closed dialog may still be a child of the window until its deletion is delivered.
      if (!d->isVisible()) continue;
      QPainter p(&image);
      p.drawPixmap(window()->rect().center() - d->rect().center(), d->grab());
    }
    ASSERT_TRUE(image.save(dir_ + "/" + name + ".png"));
  }
  // Returns once the rows are in; a picture taken earlier would show the list still loading. The
  // window owns the view.
  void showList(int width, int height) {
    resizeWindow(width, height);
    auto* view = new FacturacionListView(window());
    view->setGeometry(0, 0, width, height);
    view->show();
    ASSERT_TRUE(zptest::waitUntil([&] { return !view->isLoading(); }));
  }
  // Without an invoice the form opens as a new one. The fixed date keeps the pictures the same
  // from day to day. EXPECT is used for the wait because ASSERT can't stand in a function that
  // returns a value.
  FacturacionFormDialog* openForm(std::optional<FacturacionCab> factura = std::nullopt) {
    auto* form = new FacturacionFormDialog(window(), std::move(factura), [] {}, QDate(2025, 3, 10));
    form->open();
    EXPECT_TRUE(zptest::waitUntil([&] { return !form->isLoading(); }));
    return form;
  }
  QString dir_;
};

TEST_F(Screenshots, InvoiceListAsTableAndCards) {
  showList(1280, 720);
  save("facturas_list_table");
  // Destroying the window takes the first list with it. The narrow list then starts in a fresh
  // window instead of lying over the wide one.
  window_.reset();
  window_ = std::make_unique<QWidget>();
  window_->show();
  showList(420, 820);
  save("facturas_list_cards");
}

TEST_F(Screenshots, InvoiceFormWideAndNarrow) {
  resizeWindow(1280, 800);
  // Invoice 1 is the first one SetUp adds, and the one that has a line. The row is read once and
  // serves the wide and the narrow form.
  const db::Rows rows = query("SELECT * FROM facturacioncab WHERE facturaid = 1");
  FacturacionFormDialog* form = openForm(FacturacionCab::fromMap(rows.first()));
  save("factura_form_wide_contado");
  form->reject();
  // Delivers the pending deletion of the closed form at once. chooseCombo and click are given just
  // an object name, so a former form still alive could be the one they find.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  form = openForm();
  chooseCombo("tipoCombo", "Crédito");
  chooseCombo("monedaCombo", "USD");
  save("factura_form_wide_credito");
  form->reject();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Resized while no form is open, so the next one is built for the narrow width.
  resizeWindow(420, 820);
  form = openForm(FacturacionCab::fromMap(rows.first()));
  save("factura_form_narrow_header");
  click("tabItemsButton");
  save("factura_form_narrow_items");
  form->reject();
}

TEST_F(Screenshots, InvoiceDocumentFirstPage) {
  Empresa e;
  e.nombre = "Inmobiliaria Sol";
  e.ruc = "80012345-6";
  e.direccion = "Avda. España 100";
  e.telefono = "021 555 000";
  e.ciudad = "Asunción";
  e.pais = "Paraguay";
  e.email = "info@sol.com.py";
  // Stored before the PDF is made, since the generator is handed the invoice row but no company.
  zptest::await(db().saveEmpresa(e));
  // SetUp gives a line to invoice 1 alone, so invoice 2, the credit one in USD, gets its two here.
  addLine(2, "Comisión de venta", 2.5, 400, 50, "Pago en dos partes", 1);
  addLine(2, "Gastos administrativos", 1, 125.75, 0);
  const db::Rows rows = query("SELECT f.*, c.nombreap AS clientName, c.nrodocumento AS clientDoc FROM facturacioncab f "
                              "LEFT JOIN clients c ON f.clienteid = c.id WHERE f.facturaid = 2");
  const QByteArray pdf = zptest::await(
      FacturaPdfGenerator::generatePdfBytes(rows.first(), ComprobantePdfPreviewDialog::pageFormat(), "es"));
  const QString png = pdftest::renderPng(pdftest::writeTemp(pdf), 1, 80);
  // QFile::copy refuses to overwrite, so the picture of an earlier run has to go first. On a first
  // run there is nothing to remove and the result is ignored.
  QFile::remove(dir_ + "/factura_documento.png");
  ASSERT_TRUE(QFile::copy(png, dir_ + "/factura_documento.png"));
}

TEST_F(Screenshots, ClientAccountStatement) {
  // Client 1 is Ana, the first one added. Of the three instalments planned, one is stored as paid
  // and one as unpaid, so the statement has both kinds to show.
  execute("INSERT INTO operacionescab (CodigoCon, Fecha, CodigoCli, TipoOpe, TipoVen, Moneda, ValorOpe, CantidadC, "
          "MontoCuota) VALUES (5, '01/01/2025', 1, 'Venta', 'Cuotas', 'USD', 3000, 3, 1000)");
  execute("INSERT INTO opecuotas (codigoCon, codigocli, FechaCuo, FechaVen, FechaPay, NroCuota, MontoCuo, MetodoPago) "
          "VALUES (5, 1, '01/01/2025', '01/02/2025', '01/02/2025', 1, 1000, 'Efectivo'), "
          "(5, 1, '01/01/2025', '01/03/2025', NULL, 2, 1000, NULL)");
  const Client c = *zptest::await(db().getClientById(1));
  auto* dialog = new ClientCuentaCorrienteDialog(window(), c);
  dialog->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  save("cuenta_corriente_facturas");
  // Tab 1 holds the instalments and tab 0 the invoices. The dialog opens on the invoices, which is
  // why their picture is taken first.
  dialog->findChild<QTabWidget*>("cuentaTabs")->setCurrentIndex(1);
  save("cuenta_corriente_cuotas");
  // The same dialog stays open through the resize, so the last two pictures show it changing to
  // cards, not being opened narrow. The instalments tab is still the current one here.
  resizeWindow(420, 820);
  save("cuenta_corriente_cuotas_tarjetas");
  dialog->findChild<QTabWidget*>("cuentaTabs")->setCurrentIndex(0);
  save("cuenta_corriente_facturas_tarjetas");
}

}  // namespace
