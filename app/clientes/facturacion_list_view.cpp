/*
 * Runs the invoice screen: it loads the rows, shows them filtered and sorted, and carries out the
 * actions on a row. The loaded rows stay unchanged in a shared list; a change of search, dates or
 * sort recomputes which indices are shown and hands both to the model. Clicks in the table and on
 * the cards meet in activated(), which picks the action by its id. Payment changes and deletions
 * lock the body while the database works and then load everything again, instead of patching the
 * row on screen. Results come back through ui::on as continuations, so no method here waits for
 * the database.
 */
#include "clientes/facturacion_list_view.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

#include "clientes/factura_pdf.h"
#include "clientes/facturacion_form_dialog.h"
#include "clientes/facturacion_pago_dialogs.h"
#include "count_provider.h"
#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "utils/number_format.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/painted_table/dated_list_frame.h"
#include "widgets/painted_table/table_delegates.h"
#include "widgets/painted_table/table_views.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/responsive_layout.h"

namespace {

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

// The order matters: buildUi passes the model to the table, retranslate writes to the widgets
// buildUi made, and the load starts by redrawing the frame.
FacturacionListView::FacturacionListView(QWidget* parent) : QWidget(parent) {
  model_ = facturas::makeModel(this);
  buildUi();
  auto* watcher = new ResponsiveWatcher(this);
  connect(watcher, &ResponsiveWatcher::resized, this, [this] { redraw(); });
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &FacturacionListView::retranslate);
  retranslate();
  _loadAllFacturas();
}

FacturacionListView::~FacturacionListView() {
  // Freeing 50 000 rows takes a while: not on this thread.
  if (_allFacturas && _allFacturas.use_count() == 1)
    QThreadPool::globalInstance()->start([rows = std::move(_allFacturas)]() mutable { rows.reset(); });
}

void FacturacionListView::buildUi() {
  setObjectName(QStringLiteral("facturaList"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(QMargins(16, 16, 16, 16) - AppTheme::cardShadowRoom());
  frame_ = new ptable::DatedListFrame(
      this, QStringLiteral("facturasCard"), QStringLiteral("receipt_long"),
      {ptable::Text3("Buscar Factura", "Search Invoice", "Buscar Fatura"),
       QStringLiteral("Factura, cliente o código"), ptable::Text3("Filtrar"),
       ptable::Text3("Nueva Factura", "New Invoice", "Nova Fatura"), QStringLiteral("Limpiar fecha inicio"),
       QStringLiteral("Limpiar fecha fin")},
      QStringLiteral("newButton"), 0,
      QStringLiteral("No hay facturas registradas o no se encontraron resultados."));
  root->addWidget(frame_);
  ptable::DatedFilterBar* bar = frame_->filterBar();
  connect(bar, &ptable::DatedFilterBar::changed, this, [this, bar] {
    // The filter values are copied into members, so that a later sort or reload applies the same
    // criteria without asking the bar.
    _searchText = bar->searchText();
    _startDate = bar->startDate();
    _endDate = bar->endDate();
    _applyFiltersAndSort();
  });
  // Applies the values already copied by the handler above; it reads nothing new from the bar.
  connect(bar, &ptable::DatedFilterBar::filterClicked, this, [this] { _applyFiltersAndSort(); });
  // No invoice means the form starts a new one.
  connect(bar, &ptable::DatedFilterBar::newClicked, this, [this] { _showFacturaFormDialog(std::nullopt); });

  table_ = ptable::makeTable(this, QStringLiteral("listTable"), model_, 54);
  AppTheme::setHeadingTone(table_, "brand");  // the brand colour, white and bold
  table_->setFrameShape(QFrame::StyledPanel);
  cells_ = ptable::cellsOf(table_);
  // The table and the cards use the same handler, so an id means the same action in both layouts.
  cells_->setActivated([this](int row, const QString& id, const QPoint&) { activated(row, id); });
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // The options column holds buttons and has no sort key; a click on its heading leaves the
    // present order alone.
    if (section >= facturas::kOpciones) return;
    // A new column starts ascending, and a further click on it flips the direction. First click on
    // Total: the stored column differs, so ascending. Second click: same column and ascending, so
    // false. Third: ascending again. With no column stored yet, the comparison also counts as
    // different.
    const bool ascending = _sortColumnIndex != section || !_sortAscending;
    _onSort(section, ascending);
  });
  cards_ = ptable::makeCards(this, QStringLiteral("cardList"), facturas::cardLook());
  cardDelegate_ = ptable::cardsOf(cards_);
  cardDelegate_->setActivated([this](int row, const QString& id, const QPoint&) { activated(row, id); });
  frame_->setViews(table_, cards_);
}

void FacturacionListView::retranslate() {
  // Runs once from the constructor and again at each language change, so it must set every text
  // that depends on the language and may not assume a first call.
  const AppLocalizations& l = AppLocalizations::of(this);
  frame_->title()->setText(l.pick("Facturas de Clientes", "Client Invoices", "Faturas de Clientes"));
  frame_->filterBar()->retranslate();
  const QColor blue(0x1E, 0x88, 0xE5), red(0xE5, 0x39, 0x35), slate = AppTheme::primary();
  const QString edit = l.pick("Modificar", "Edit", "Alterar");
  const QString del = l.pick("Eliminar", "Delete", "Deletar");
  // The ids must match those tested in activated(); the icons and labels are free to differ, as
  // they do between table and cards.
  cells_->setButtons({{QStringLiteral("edit"), QStringLiteral("edit"), blue, edit},
                      {QStringLiteral("print"), QStringLiteral("print"), slate, QStringLiteral("Imprimir")},
                      {QStringLiteral("delete"), QStringLiteral("delete"), red, del}});
  cardDelegate_->setButtons({{QStringLiteral("edit"), QStringLiteral("mode_edit_outline"), blue, edit},
                             {QStringLiteral("print"), QStringLiteral("print"), slate, QStringLiteral("Imprimir")},
                             {QStringLiteral("delete"), QStringLiteral("delete_outline"), red, del}});
  model_->retranslate();
  redraw();
}

// ---------------------------------------------------------------- state and redraw

void FacturacionListView::redraw() {
  // A failed load keeps the rows shown; its error is on the message bar.
  frame_->showRows(_isLoading, false, model_);
  // Set again at each redraw, so that a resize or reload during a write does not leave the body
  // usable.
  frame_->body()->setEnabled(!busy_);
}

void FacturacionListView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  redraw();
}

void FacturacionListView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  redraw();
}

// Brackets a database write. Each write calls it with true before starting and with false on
// success and on failure alike, so writeFinished does not by itself mean that the write succeeded.
// On success it is emitted before the reload begins, so the new rows are there only after
// loadFinished.
void FacturacionListView::setBusy(bool busy) {
  busy_ = busy;
  frame_->body()->setEnabled(!busy);
  if (!busy) emit writeFinished();
}

// ---------------------------------------------------------------- load, filter, sort

void FacturacionListView::_loadAllFacturas() {
  // Set before the redraw, which passes the flag on to the frame.
  _isLoading = true;
  redraw();
  // Each load takes the next number and keeps it in its continuations. If load 2 starts while load
  // 1 is still running, the answer of load 1 finds 1 != 2 and is dropped, whichever arrives first.
  // A dropped load emits no loadFinished; the newer one does.
  const int seq = ++loadSeq_;
  ui::on(this, DatabaseHelper::instance().getFacturaRows())
      .then([this, seq](const QList<FacturaRow>& rows) {
        if (seq != loadSeq_) return;  // a newer load is running: its rows will be shown
        auto old = std::move(_allFacturas);
        // A new list replaces the old one as a whole. The element type is const, so whoever still
        // holds the earlier list keeps reading unchanged rows.
        _allFacturas = std::make_shared<const QList<FacturaRow>>(rows);
        if (old && old.use_count() == 1) QThreadPool::globalInstance()->start([old]() mutable { old.reset(); });
        // Cleared before filtering, because that ends in a redraw that reads the flag.
        _isLoading = false;
        _applyFiltersAndSort();
        emit loadFinished();
      })
      .onFailed([this, seq](const std::exception& e) {
        // The failure of an outdated load stays silent and leaves _isLoading set, since the newer
        // load still needs it.
        if (seq != loadSeq_) return;
        _isLoading = false;
        redraw();
        MessageBar::show(this, QStringLiteral("Error al cargar las facturas: ") + errorText(e), MessageBar::Failure);
        emit loadFinished();
      });
}

void FacturacionListView::_applyFiltersAndSort() {
  std::vector<int> shown;
  // Until the first load succeeds there is no list; the model then gets no rows and no indices.
  if (_allFacturas) {
    const facturas::Criteria criteria{_searchText, _startDate, _endDate};
    const QList<int> kept =
        facturas::filterAndSort(*_allFacturas, criteria, _sortColumnIndex, _sortAscending);
    shown.assign(kept.begin(), kept.end());
  }
  // Rows and indices are handed over in one call because the indices mean nothing without the list
  // they were computed from.
  model_->setRows(_allFacturas, std::move(shown));
  redraw();
}

void FacturacionListView::_onSort(int column, bool ascending) {
  // Remembered in members, so that reloads and filter changes keep the chosen order.
  _sortColumnIndex = column;
  _sortAscending = ascending;
  // The toolkit's sort arrow in the heading.
  QHeaderView* header = table_->horizontalHeader();
  // The arrow stays off until a first sort, since the rows then still stand in load order. It
  // merely shows the state; the sorting itself is done by the call below.
  header->setSortIndicatorShown(true);
  header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  _applyFiltersAndSort();
}

QList<FacturaRow> FacturacionListView::shownRows() const {
  QList<FacturaRow> out;
  // Copies the rows in the order they appear on screen, after filter and sort.
  for (int r = 0; r < model_->rowCount(); ++r) out << model_->rowAt(r);
  return out;
}

QWidget* FacturacionListView::bodyViewport() const { return frame_->bodyViewport(); }

QRect FacturacionListView::buttonRect(int shownRow, const QString& id) const {
  // Takes a position among the shown rows, unlike activated(), which takes an index into the
  // loaded rows.
  return ptable::rowButtonRect(frame_->shownView(), shownRow, id, facturas::kOpciones,
                               QStringLiteral("estado"), facturas::kEstado);
}

// ---------------------------------------------------------------- row actions

void FacturacionListView::activated(int sourceRow, const QString& id) {
  // sourceRow counts in the loaded rows, not on the screen. The bounds check catches an index that
  // no longer fits the present list, and the busy test refuses a second action while a write is
  // pending.
  if (busy_ || !_allFacturas || sourceRow < 0 || sourceRow >= _allFacturas->size()) return;
  // A copy and not a reference, because a reload replaces _allFacturas and would leave a reference
  // pointing into a freed list.
  const FacturaRow row = _allFacturas->at(sourceRow);
  if (id == QLatin1String("edit")) {
    // Converting the row into the form's record may throw; caught here, it becomes a message and
    // the list stays usable.
    try {
      _showFacturaFormDialog(FacturacionCab::fromMap(row.toMap()));
    } catch (const std::exception& e) {
      MessageBar::show(this, QStringLiteral("Error al abrir la factura: ") + errorText(e), MessageBar::Failure);
    }
  } else if (id == QLatin1String("print")) {
    _printFactura(row);
  } else if (id == QLatin1String("delete")) {
    _deleteFactura(row.facturaid);
  } else if (id == QLatin1String("estado")) {
    _togglePagoStatus(row);
  }
}

void FacturacionListView::_showFacturaFormDialog(const std::optional<FacturacionCab>& factura) {
  // The form gets a plain callback, which Qt does not disconnect when this view is destroyed. The
  // QPointer turns null by then, and the callback returns without touching the view.
  QPointer<FacturacionListView> self(this);
  auto* dialog = new FacturacionFormDialog(this, factura, [self] {
    if (!self) return;
    // The callback reloads the rows and the counts together, since the form may have added an
    // invoice.
    self->_loadAllFacturas();
    CountProvider::instance().loadCounts();
  });
  // open() returns at once; what happens after saving belongs in the callback above, not after
  // this line.
  dialog->open();
}

void FacturacionListView::_printFactura(const FacturaRow& row) {
  FacturaPdfGenerator::generateAndPrintFactura(this, row.toMap());
}

void FacturacionListView::_togglePagoStatus(const FacturaRow& row) {
  // Decided by the row as it was when clicked.
  if (row.isPaid()) {
    revertPago(row);
  } else {
    registerPago(row);
  }
}

void FacturacionListView::registerPago(const FacturaRow& row) {
  // The continuations run after this method has returned, so they capture the number by value and
  // not the row reference.
  const qint64 id = row.facturaid;
  auto* dialog = new FacturaPagoDialog(this, id);
  connect(dialog, &QDialog::finished, this, [this, dialog, id](int result) {
    // A cancelled dialog ends here, before the lock, so nothing is written and writeFinished is
    // not emitted.
    if (result != QDialog::Accepted) return;
    // Read into a local copy while the dialog still exists; the continuation below needs the
    // method for its message.
    const FacturaPagoDialog::Pago pago = dialog->pago();
    setBusy(true);
    // Carries the invoice number and the three payment fields, no others.
    const QVariantMap values{{"facturaid", id},
                             {"fechapag", pago.fecha},
                             {"metodopago", pago.metodo},
                             {"nrocomprobante", pago.comprobante}};
    ui::on(this, DatabaseHelper::instance().updateFacturacionCab(values))
        .then([this, id, pago](int changed) {
          setBusy(false);
          // Zero changed rows means that no invoice has this number any more, for instance because
          // it was deleted elsewhere. That is reported as an error although the call itself did
          // not fail.
          if (changed == 0) {
            MessageBar::show(this, QStringLiteral("Error al registrar pago: la factura ya no existe"),
                             MessageBar::Failure);
            return;
          }
          MessageBar::show(this, QStringLiteral("Pago registrado para la Factura #%1 (%2)").arg(id).arg(pago.metodo),
                           MessageBar::Success);
          // The badge and the sort position come from the loaded rows, so the payment shows up
          // after this reload. The counts are left alone: a payment neither adds nor removes an
          // invoice.
          _loadAllFacturas();
        })
        .onFailed([this](const std::exception& e) {
          setBusy(false);
          MessageBar::show(this, QStringLiteral("Error al registrar pago: ") + errorText(e), MessageBar::Failure);
        });
  });
  dialog->open();
}

void FacturacionListView::revertPago(const FacturaRow& row) {
  const qint64 id = row.facturaid;
  // Shows the user the payment about to be cleared, with blanks around the values removed.
  auto* dialog = new FacturaPendienteDialog(this, id, row.fechapag.trimmed(), row.metodopago.trimmed(),
                                            row.nrocomprobante.trimmed());
  connect(dialog, &QDialog::finished, this, [this, id](int result) {
    if (result != QDialog::Accepted) return;
    setBusy(true);
    // Names the same three fields as registerPago, each with an empty QVariant, which means "no
    // value" and is not the same as an empty text. A payment field added there has to be cleared
    // here too.
    const QVariantMap values{{"facturaid", id}, {"fechapag", QVariant()}, {"metodopago", QVariant()},
                             {"nrocomprobante", QVariant()}};
    ui::on(this, DatabaseHelper::instance().updateFacturacionCab(values))
        .then([this, id](int changed) {
          setBusy(false);
          // Same rule as when registering: no row changed means the invoice is gone, and the list
          // is not reloaded.
          if (changed == 0) {
            MessageBar::show(this, QStringLiteral("Error al revertir el pago: la factura ya no existe"),
                             MessageBar::Failure);
            return;
          }
          // Shown as a warning and not as a success, which sets it apart from a registered
          // payment.
          MessageBar::show(this, QStringLiteral("Factura #%1 marcada como Pendiente").arg(id), MessageBar::Warning);
          _loadAllFacturas();
        })
        .onFailed([this](const std::exception& e) {
          setBusy(false);
          MessageBar::show(this, QStringLiteral("Error al revertir el pago: ") + errorText(e), MessageBar::Failure);
        });
  });
  dialog->open();
}

void FacturacionListView::_deleteFactura(qint64 facturaid) {
  // The texts are fetched at each call, so the question follows the language in force when it is
  // asked.
  const AppLocalizations& l = AppLocalizations::of(this);
  const ConfirmDeleteDialog::Texts texts{l.pick("Confirmar Eliminación", "Confirm Deletion", "Confirmar Exclusão"),
                                         l.pick("Cancelar", "Cancel", "Cancelar"), l.pick("Eliminar", "Delete", "Deletar")};
  const QString question = l.pick("¿Estás seguro de que deseas eliminar este registro?",
                                  "Are you sure you want to delete this record?",
                                  "Você tem certeza que quer deletar este registro?");
  // The answer arrives through a plain callback, possibly after this view is gone, hence the
  // guarded pointer instead of this.
  QPointer<FacturacionListView> self(this);
  ConfirmDeleteDialog::ask(
      this, question,
      [self, facturaid](bool confirmed) {
        // Tested before the view is locked; a refusal leaves everything as it was.
        if (!self || !confirmed) return;
        self->setBusy(true);
        ui::on(self.data(), DatabaseHelper::instance().deleteFactura(facturaid))
            .then([self] {
              self->setBusy(false);
              self->_loadAllFacturas();
              // Unlike a payment, a deletion changes the number of invoices, so the counts are
              // loaded again as well.
              CountProvider::instance().loadCounts();
            })
            .onFailed([self](const std::exception& e) {
              // Unlocks the list after a failure too; the rows stay as they were and the invoice
              // remains visible.
              self->setBusy(false);
              MessageBar::show(self.data(), QStringLiteral("Error al eliminar la factura: ") + errorText(e),
                               MessageBar::Failure);
            });
      },
      texts);
}
