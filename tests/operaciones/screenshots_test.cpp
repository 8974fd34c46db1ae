// Pictures of the operation screens for a person to look at: written only
// when ZP_SCREENSHOT_DIR names a folder.
#include <QComboBox>
#include <QFile>
#include <QPushButton>

#include "operaciones/cuota_rules.h"
#include "operaciones/operacion_cuotas_dialog.h"
#include "operaciones/operacion_form_dialog.h"
#include "operaciones/operacion_pdf_generator.h"
#include "operaciones/operacion_pickers.h"
#include "operaciones/operaciones_list_view.h"
#include "operaciones/recibo_cuota_pdf_generator.h"
#include "ops_fixture.h"
#include "support/pdf_readback.h"
#include "widgets/comprobante_preview_dialog.h"

namespace {

// Takes its pictures from real widgets: a test fills the tables, opens a view or dialog in the
// fixture's window, waits until it has finished loading, and hands it to save(). The checks are
// few, since the result is meant for the eye.
class OpsScreenshots : public opstest::Fixture {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
    // GTEST_SKIP returns from SetUp at once, so neither the base set-up nor the sample rows below
    // are made, and googletest leaves out the test body. TearDown still runs after a skip.
    if (dir_.isEmpty()) GTEST_SKIP() << "ZP_SCREENSHOT_DIR not set";
    Fixture::SetUp();
    const QStringList names{"Ana Benítez", "Carlos Giménez", "María José Ortiz", "Luis Ramírez",
                            "Zulma Acosta"};
    // The second argument differs for each client: 1200000 for the first, 1207919 for the next, up
    // to 1231676 for i = 4.
    for (int i = 0; i < names.size(); ++i)
      clients << addClient(names[i], QString::number(1200000 + 7919 * i));
    casa = addProperty("Casa quinta con piscina", "Casa", "Luque", 185000);
    depto = addProperty("Departamento céntrico", "Departamento", "Asunción", 92000, "Palma 1020");
  }
  void save(QWidget* w, const QString& name) {
    // Layout and resize events still in the queue are delivered first; a grab straight after
    // window()->resize() could otherwise show the old arrangement.
    QCoreApplication::processEvents();
    // The image format follows from the name's suffix, and the folder must already exist. A failed
    // save is a non-fatal failure, so the remaining pictures are still attempted.
    EXPECT_TRUE(w->grab().save(dir_ + "/" + name));
  }
  QString dir_;
  QList<qint64> clients;
  qint64 casa = 0, depto = 0;
};

TEST_F(OpsScreenshots, ListTableAndCards) {
  // The total is the price of both properties, 185000 + 92000 = 277000, and the instalment is
  // 277000 / 12 rounded to 23083.33.
  addOperacion(clients[0], "Venta", "Cuotas", 277000, 12, 23083.33, {casa, depto}, "05/03/2024");
  addOperacion(clients[1], "Alquiler", "Cuotas", 30000000, 12, 2500000, {depto}, "12/04/2024", "PYG");
  addOperacion(clients[2], "Venta", "Contado", 185000, 1, 185000, {casa}, "01/06/2024");
  // This row has no property and carries its date as yyyy-MM-dd, unlike the dd/MM/yyyy of the
  // others, so the list is pictured with both forms.
  addOperacion(clients[3], "Alquiler", "Contado", 1200, 1, 1200, {}, "2024-07-15");
  // The client has to exist while the operation is added and is deleted afterwards, which leaves
  // the list a row whose client is gone.
  const qint64 gone = addClient("Cliente Borrado", "1");
  addOperacion(gone, "Venta", "Cuotas", 50000, 24, 2083.33, {}, "20/08/2024");
  zptest::await(db().deleteClient(gone));
  window()->resize(1280, 720);
  auto* layout = new QVBoxLayout(window());
  layout->setContentsMargins(0, 0, 0, 0);
  auto* view = new OperacionesListView(window());
  layout->addWidget(view);
  ASSERT_TRUE(zptest::waitUntil([&] { return !view->isLoading(); }));
  view->_onSort(1, true);
  save(window(), "operaciones_list_table.png");
  // The same view is narrowed rather than built again, so the second picture also shows how it
  // adapts to a resize with its data already loaded.
  window()->resize(420, 860);
  save(window(), "operaciones_list_cards.png");
}

TEST_F(OpsScreenshots, FormInEachMode) {
  window()->resize(1280, 860);
  for (auto [tipoOpe, tipoVen] : {std::pair{"Venta", "Contado"}, std::pair{"Venta", "Cuotas"},
                                  std::pair{"Alquiler", "Contado"}, std::pair{"Alquiler", "Cuotas"}}) {
    // A new form per combination keeps the client and properties chosen in one round out of the
    // next.
    auto* form = new OperacionFormDialog(window(), std::nullopt, [] {});
    form->open();
    ASSERT_TRUE(zptest::waitUntil([&] { return !form->isLoading(); }));
    auto pick = [&](const char* name, const QString& value) {
      auto* combo = findIn<QComboBox>(form, name);
      // The lookup goes by the item's data, not its visible text. A value that is absent gives -1,
      // which would clear the selection.
      const int i = combo->findData(value);
      combo->setCurrentIndex(i);
      // Qt emits activated for a user's choice but not for setCurrentIndex, so it is emitted by
      // hand to run whatever the form has connected to it.
      emit combo->activated(i);
    };
    pick("tipoOpeCombo", tipoOpe);
    pick("tipoVenCombo", tipoVen);
    form->clientField()->choose(clients[0]);
    for (qint64 p : {casa, depto}) {
      form->propertyField()->choose(p);
      click(form, "addPropertyButton");
    }
    clearMessage();
    save(form, QString("operacion_form_%1_%2.png").arg(tipoOpe, tipoVen));
    form->reject();
    // Deletions requested with deleteLater wait for an event loop; sending them here means a form
    // that disposes of itself that way is gone before the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(OpsScreenshots, InstalmentsDialogAndReceipt) {
  const qint64 op =
      addOperacion(clients[0], "Venta", "Cuotas", 277000, 12, 23083.33, {casa, depto}, "31/01/2025");
  const QDate today = QDate::currentDate();
  // Dates are counted from today so that the instalments lie around the present whenever the
  // pictures are taken: on 15 June, first is 15 May and the earlier date passed to buildPlan is 15
  // April.
  const QDate first = today.addMonths(-1);
  zptest::await(db().insertBatchCuotas(
      CuotaRules::buildPlan(op, clients[0], 12, 23083.33, first.addMonths(-1), first, 1)));
  const db::Rows cuotas = zptest::await(db().getCuotasByCodigoCon(op));
  // The first instalment gets a payment date, method and voucher number, so the dialog shows a
  // paid row beside unpaid ones and the receipt below has a payment to print.
  zptest::await(db().updateOpeCuota({{"CuotaID", cuotas[0].value("CuotaID")},
                                     {"FechaPay", first.toString("dd/MM/yyyy")},
                                     {"MetodoPago", "Transferencia"},
                                     {"NroComprobante", "TRF-0091"}}));
  window()->resize(1280, 860);
  const QVariantMap row = *zptest::await(db().getOperacionByCodigoCon(op));
  auto* dialog = new OperacionCuotasDialog(window(), row, [] {});
  dialog->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  save(dialog, "cuotas_dialog_table.png");
  dialog->reject();
  window()->resize(420, 860);
  // The window takes its narrow size before the second dialog is built, so that dialog starts out
  // at the small width.
  QCoreApplication::processEvents();
  dialog = new OperacionCuotasDialog(window(), row, [] {});
  dialog->open();
  ASSERT_TRUE(zptest::waitUntil([&] { return !dialog->isLoading(); }));
  save(dialog, "cuotas_dialog_cards.png");
  dialog->reject();
  // Read again because the rows in cuotas were fetched before the payment was recorded.
  const QVariantMap paid = zptest::await(db().getCuotasByCodigoCon(op)).first();
  const QByteArray pdf = zptest::await(ReciboCuotaPdfGenerator::generatePdfBytes(
      paid, ComprobantePdfPreviewDialog::pageFormat(), "es", row, 12));
  QFile file(dir_ + "/recibo_cuota.pdf");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  QList<qint64> many;
  // Sixty properties give the contract a long list. Street numbers cycle from 1 to 9 while house
  // numbers run from 100 to 159, so the addresses differ: i = 9 gives "Calle 1 N° 109".
  for (int i = 0; i < 60; ++i)
    many << addProperty(QString("Lote %1 del barrio Las Lomas").arg(i + 1), "Terreno", "Luque",
                        15000 + 250 * i, QString("Calle %1 N° %2").arg(i % 9 + 1).arg(100 + i));
  const qint64 big = addOperacion(clients[1], "Venta", "Cuotas", 1042500, 24, 43437.5, many, "12/04/2025");
  const QVariantMap bigRow = *zptest::await(db().getOperacionByCodigoCon(big));
  QFile contract(dir_ + "/contrato.pdf");
  ASSERT_TRUE(contract.open(QIODevice::WriteOnly));
  contract.write(zptest::await(
      OperacionPdfGenerator::generatePdfBytes(bigRow, ComprobantePdfPreviewDialog::pageFormat(), "es")));
}

}  // namespace
