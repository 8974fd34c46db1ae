// One client's account statement: every invoice issued to the client and
// every instalment of the client's operations, each with its state and open
// balance, and above them the totals billed, paid and pending per currency.
// From any row the invoice (FacturaPdfGenerator) or the instalment's receipt
// (ReciboCuotaPdfGenerator, paid or not) is previewed and printed. It only
// reads.
//
//   (new ClientCuentaCorrienteDialog(this, client))->open();
//
// Loads when it opens and on "Actualizar": the client's invoices, then its
// instalments; overlapping loads show the newest. A failed load keeps the
// progress indicator (the refresh button retries) and is written to the log.
// Object names: "cuentaCorrienteDialog", "cuentaTitle", "cuentaSubtitle",
// "refreshButton", "closeButton", "loadingIndicator", "billedCard",
// "paidCard", "pendingCard" (each card's lines: name + "Lines"),
// "cuentaTabs", "facturasTable", "facturasCards", "facturasEmpty",
// "cuotasTable", "cuotasCards", "cuotasEmpty". The print buttons are painted:
// buttonRect(tab, shownRow) on bodyViewport(tab). User-interface thread only.
#pragma once

#include <QFuture>
#include <QList>
#include <QVariantMap>
#include <memory>

#include "clientes/client_model.h"
#include "clientes/cuenta_corriente.h"
#include "clientes/cuenta_corriente_table.h"
#include "widgets/modal_dialog.h"

class QLabel;
class QListView;
class QStackedWidget;
class QTabWidget;
class QTableView;

class ClientCuentaCorrienteDialog : public ModalDialog {
  Q_OBJECT
 public:
  ClientCuentaCorrienteDialog(QWidget* parent, const Client& client);

  bool isLoading() const { return _isLoading; }
  const cuenta::Totals& totals() const { return totals_; }
  const cuenta::Rows& facturas() const { return *_facturas; }
  const cuenta::Rows& cuotas() const { return *_cuotas; }
  // The lines of a summary card as shown ("billedCard", "paidCard", "pendingCard").
  QStringList cardLines(const QString& card) const;
  QRect buttonRect(int tab, int row) const;
  QWidget* bodyViewport(int tab) const;

  void _loadCuentaCorriente();

 signals:
  // The newest load ended, its rows shown or failed (an older load's end
  // is not told).
  void loadFinished();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Tab {
    cuenta::Rows::Kind kind = cuenta::Rows::Facturas;
    cuentatable::Model* model = nullptr;
    QStackedWidget* stack = nullptr;
    QTableView* table = nullptr;
    QListView* cards = nullptr;
    QLabel* empty = nullptr;
  };
  // The rows of one load, as read.
  struct Loaded {
    std::shared_ptr<const PackedRows> facturas, cuotas;
  };
  QFuture<Loaded> readStatement() const;
  void load(QFuture<Loaded> reads);
  // A tab's page; its table (or its cards) is made when it is first shown.
  QWidget* buildTab(Tab& tab, cuenta::Rows::Kind kind);
  void buildTable(Tab& tab);
  void buildCards(Tab& tab);
  void compactCards(bool compact);
  QWidget* summaryCard(const QString& name, const QString& icon, QLabel** lines, QLabel** title);
  void redraw();
  void fitToWindow();
  void print(bool facturas, int row);

  Client client_;
  // The rows of the last load, shown by the tabs' models.
  std::shared_ptr<const cuenta::Rows> _facturas =
      std::make_shared<const cuenta::Rows>(cuenta::Rows::Facturas, nullptr);
  std::shared_ptr<const cuenta::Rows> _cuotas =
      std::make_shared<const cuenta::Rows>(cuenta::Rows::Cuotas, nullptr);
  cuenta::Totals totals_;
  bool _isLoading = true;
  int loadSeq_ = 0;

  QStackedWidget* page_;
  QLabel* billedLines_;
  QLabel* paidLines_;
  QLabel* pendingLines_;
  QLabel* billedTitle_;
  QLabel* paidTitle_;
  QLabel* pendingTitle_;
  QWidget* cardsRow_;
  QTabWidget* tabs_;
  Tab facturasTab_;
  Tab cuotasTab_;
};
