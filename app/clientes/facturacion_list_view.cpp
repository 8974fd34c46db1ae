#include "clientes/facturacion_list_view.h"

#include "clientes/factura_pdf.h"
#include "clientes/facturacion_form_dialog.h"
#include "clientes/facturacion_list_painting.h"
#include "clientes/facturacion_pago_dialogs.h"
#include "count_provider.h"
#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "utils/number_format.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/responsive_layout.h"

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

namespace {

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A clear button at the end of a field, shown only while `visible` says so.
QAction* clearAction(FormTextField* field, const QString& name) {
  QAction* a = field->edit()->addAction(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()),
                                        QLineEdit::TrailingPosition);
  a->setObjectName(name);
  a->setVisible(false);
  return a;
}

}  // namespace

FacturacionListView::FacturacionListView(QWidget* parent) : QWidget(parent) {
  model_ = new FacturaListModel(this);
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
  root->setContentsMargins(16, 16, 16, 16);
  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("facturasCard"));
  AppTheme::makeCard(card);
  root->addWidget(card);
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(16, 16, 16, 16);
  page_ = new QStackedWidget(card);
  cardLayout->addWidget(page_);

  page_->addWidget(reflist::loadingPage(page_));

  auto* content = new QWidget(page_);
  auto* cl = new QVBoxLayout(content);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->setSpacing(14);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  headerIcon_ = new QLabel(content);
  headerIcon_->setPixmap(Icons::pixmap(QStringLiteral("receipt_long"), AppTheme::primary(), 28));
  title_ = new QLabel(content);
  title_->setObjectName(QStringLiteral("listTitle"));
  QFont tf = title_->font();
  tf.setPixelSize(22);
  tf.setBold(true);
  title_->setFont(tf);
  header->addWidget(headerIcon_);
  header->addWidget(title_, 1);
  cl->addLayout(header);

  // Filter bar.
  filterBar_ = new QWidget(content);
  filterGrid_ = new QGridLayout(filterBar_);
  filterGrid_->setContentsMargins(0, 0, 0, 0);
  filterGrid_->setHorizontalSpacing(10);
  filterGrid_->setVerticalSpacing(10);
  _searchController = new FormTextField(QStringLiteral("searchField"), filterBar_);
  _searchController->setHint(QStringLiteral("Factura, cliente o código"));
  _searchController->setPrefixIcon(QStringLiteral("search"));
  clearSearch_ = clearAction(_searchController, QStringLiteral("clearSearch"));
  clearSearch_->setToolTip(QStringLiteral("Limpiar búsqueda"));
  connect(_searchController->edit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    _searchText = text;
    clearSearch_->setVisible(!text.isEmpty());
    _applyFiltersAndSort();
  });
  connect(clearSearch_, &QAction::triggered, this, [this] { _searchController->edit()->clear(); });

  auto dateField = [this](const QString& name, const QString& clearName, const QString& tooltip, bool start) {
    auto* f = new FormTextField(name, filterBar_);
    f->setPrefixIcon(QStringLiteral("calendar_today"));
    f->edit()->setReadOnly(true);
    f->edit()->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    QAction* clear = clearAction(f, clearName);
    clear->setToolTip(tooltip);
    connect(clear, &QAction::triggered, this, [this, start] { setDate(start, std::nullopt); });
    DatePickerDialog::attach(
        f->edit(), [this, start] { return (start ? _startDate : _endDate).value_or(QDate::currentDate()); },
        [this, start](const QDate& day) { setDate(start, day); });
    return std::make_pair(f, clear);
  };
  std::tie(_startDateController, clearStart_) =
      dateField(QStringLiteral("startDateField"), QStringLiteral("clearStartDate"), QStringLiteral("Limpiar fecha inicio"), true);
  std::tie(_endDateController, clearEnd_) =
      dateField(QStringLiteral("endDateField"), QStringLiteral("clearEndDate"), QStringLiteral("Limpiar fecha fin"), false);
  filter_ = reflist::actionButton(filterBar_, QStringLiteral("filterButton"), QStringLiteral("filter_list"), "raised");
  filter_->setText(QStringLiteral("Filtrar"));
  connect(filter_, &QPushButton::clicked, this, [this] { _applyFiltersAndSort(); });
  new_ = reflist::actionButton(filterBar_, QStringLiteral("newButton"), QStringLiteral("add"), "success");
  connect(new_, &QPushButton::clicked, this, [this] { _showFacturaFormDialog(std::nullopt); });
  cl->addWidget(filterBar_);

  // Body.
  body_ = new QStackedWidget(content);
  body_->setObjectName(QStringLiteral("listBody"));
  auto* emptyPage = new QWidget(body_);
  auto* el = new QVBoxLayout(emptyPage);
  empty_ = new QLabel(QStringLiteral("No hay facturas registradas o no se encontraron resultados."), emptyPage);
  empty_->setObjectName(QStringLiteral("emptyText"));
  empty_->setWordWrap(true);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setProperty("role", "emptyText");
  el->addWidget(empty_, 0, Qt::AlignCenter);
  body_->addWidget(emptyPage);

  table_ = new QTableView(body_);
  AppTheme::setHeadingTone(table_, "brand");  // the brand colour, white and bold
  table_->setObjectName(QStringLiteral("listTable"));
  table_->setModel(model_);
  reflist::setUpTable(table_, 54);
  table_->setFrameShape(QFrame::StyledPanel);
  table_->setItemDelegate(new FacturaCellDelegate(table_));
  options_ = new reflist::OptionsDelegate(table_);
  options_->setActivated([this](int row, const QString& id, const QPoint&) { activated(row, id); });
  table_->setItemDelegateForColumn(facturas::kOpciones, options_);
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    if (section >= facturas::kOpciones) return;
    const bool ascending = _sortColumnIndex != section || !_sortAscending;
    _onSort(section, ascending);
  });
  connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (index.column() == facturas::kEstado) activated(model_->sourceRow(index.row()), QStringLiteral("estado"));
  });
  body_->addWidget(table_);

  cards_ = new QListView(body_);
  cards_->setObjectName(QStringLiteral("cardList"));
  reflist::setUpCardList(cards_);
  cards_->setUniformItemSizes(true);
  cards_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  cards_->setProperty("role", "cardList");
  cardDelegate_ = new FacturaCardDelegate(model_, cards_);
  cardDelegate_->setActivated([this](int row, const QString& id, const QPoint&) { activated(row, id); });
  cards_->setItemDelegate(cardDelegate_);
  body_->addWidget(cards_);
  cl->addWidget(body_, 1);
  page_->addWidget(content);
}

void FacturacionListView::relayoutFilterBar() {
  const bool stacked = ResponsiveContext::of(this).isMobile();
  if (stacked == filterStacked_ && filterGrid_->count() > 0) return;
  filterStacked_ = stacked;
  for (QWidget* w : {static_cast<QWidget*>(_searchController), static_cast<QWidget*>(_startDateController),
                     static_cast<QWidget*>(_endDateController), static_cast<QWidget*>(filter_),
                     static_cast<QWidget*>(new_)})
    filterGrid_->removeWidget(w);
  for (int c = 0; c < 5; ++c) filterGrid_->setColumnStretch(c, 0);
  if (stacked) {
    filterGrid_->addWidget(_searchController, 0, 0, 1, 2);
    filterGrid_->addWidget(_startDateController, 1, 0);
    filterGrid_->addWidget(_endDateController, 1, 1);
    filterGrid_->addWidget(filter_, 2, 0);
    filterGrid_->addWidget(new_, 2, 1);
    filterGrid_->setColumnStretch(0, 1);
    filterGrid_->setColumnStretch(1, 1);
  } else {
    filterGrid_->addWidget(_searchController, 0, 0, Qt::AlignBottom);
    filterGrid_->addWidget(_startDateController, 0, 1, Qt::AlignBottom);
    filterGrid_->addWidget(_endDateController, 0, 2, Qt::AlignBottom);
    filterGrid_->addWidget(filter_, 0, 3, Qt::AlignBottom);
    filterGrid_->addWidget(new_, 0, 4, Qt::AlignBottom);
    filterGrid_->setColumnStretch(0, 2);  // the search twice as wide as a date
    filterGrid_->setColumnStretch(1, 1);
    filterGrid_->setColumnStretch(2, 1);
  }
}

void FacturacionListView::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  title_->setText(l.pick("Facturas de Clientes", "Client Invoices", "Faturas de Clientes"));
  _searchController->setLabel(l.pick("Buscar Factura", "Search Invoice", "Buscar Fatura"));
  _startDateController->setLabel(l.pick("Fecha Inicio", "Start Date", "Data Início"));
  _endDateController->setLabel(l.pick("Fecha Fin", "End Date", "Data Fim"));
  new_->setText(l.pick("Nueva Factura", "New Invoice", "Nova Fatura"));
  const QColor blue(0x1E, 0x88, 0xE5), red(0xE5, 0x39, 0x35), slate = AppTheme::primary();
  const QString edit = l.pick("Modificar", "Edit", "Alterar");
  const QString del = l.pick("Eliminar", "Delete", "Deletar");
  options_->setButtons({{QStringLiteral("edit"), QStringLiteral("edit"), blue, edit},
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
  relayoutFilterBar();
  page_->setCurrentIndex(_isLoading ? 0 : 1);
  QWidget* shown = nullptr;
  if (model_->rowCount() == 0) {
    shown = empty_->parentWidget();
  } else {
    shown = ResponsiveContext::of(this).isMobile() ? static_cast<QWidget*>(cards_) : static_cast<QWidget*>(table_);
  }
  // The card list holds the rows only while it is shown: a hidden list would
  // still lay out every card.
  QAbstractItemModel* cardModel = shown == cards_ ? model_ : nullptr;
  if (cards_->model() != cardModel) cards_->setModel(cardModel);
  if (body_->currentWidget() != shown) body_->setCurrentWidget(shown);
  if (shown == table_) fitColumns();
  body_->setEnabled(!busy_);
}

void FacturacionListView::fitColumns() {
  QHeaderView* header = table_->horizontalHeader();
  static const int kWidths[facturas::kColumnCount] = {90, 110, 140, 240, 100, 140, 210, 0};
  int total = 0;
  for (int c = 0; c < facturas::kColumnCount; ++c) {
    const int w = c == facturas::kOpciones ? options_->preferredWidth() : kWidths[c];
    header->resizeSection(c, w);
    total += w;
  }
  // At least as wide as the card: the client column takes the rest.
  const int avail = table_->viewport()->width();
  if (total < avail) header->resizeSection(facturas::kCliente, kWidths[facturas::kCliente] + avail - total);
}

void FacturacionListView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  redraw();
}

void FacturacionListView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  redraw();
}

void FacturacionListView::setBusy(bool busy) {
  busy_ = busy;
  body_->setEnabled(!busy);
  if (!busy) emit writeFinished();
}

// ---------------------------------------------------------------- load, filter, sort

void FacturacionListView::_loadAllFacturas() {
  _isLoading = true;
  redraw();
  const int seq = ++loadSeq_;
  ui::on(this, DatabaseHelper::instance().getFacturaRows())
      .then([this, seq](const QList<FacturaRow>& rows) {
        if (seq != loadSeq_) return;  // a newer load is running: its rows will be shown
        auto old = std::move(_allFacturas);
        _allFacturas = std::make_shared<const QList<FacturaRow>>(rows);
        if (old && old.use_count() == 1) QThreadPool::globalInstance()->start([old]() mutable { old.reset(); });
        _isLoading = false;
        _applyFiltersAndSort();
        emit loadFinished();
      })
      .onFailed([this, seq](const std::exception& e) {
        if (seq != loadSeq_) return;
        _isLoading = false;
        redraw();
        MessageBar::show(this, QStringLiteral("Error al cargar las facturas: ") + errorText(e), MessageBar::Failure);
        emit loadFinished();
      });
}

void FacturacionListView::_applyFiltersAndSort() {
  QList<int> shown;
  if (_allFacturas) {
    const facturas::Criteria criteria{_searchText, _startDate, _endDate};
    shown = facturas::filterAndSort(*_allFacturas, criteria, _sortColumnIndex, _sortAscending);
  }
  model_->setRows(_allFacturas, std::move(shown));
  redraw();
}

void FacturacionListView::_onSort(int column, bool ascending) {
  _sortColumnIndex = column;
  _sortAscending = ascending;
  QHeaderView* header = table_->horizontalHeader();
  header->setSortIndicatorShown(true);
  header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  _applyFiltersAndSort();
}

void FacturacionListView::setDate(bool start, const std::optional<QDate>& day) {
  (start ? _startDate : _endDate) = day;
  FormTextField* field = start ? _startDateController : _endDateController;
  field->setText(day ? formatDate(*day) : QString());
  (start ? clearStart_ : clearEnd_)->setVisible(day.has_value());
  _applyFiltersAndSort();
}

QList<FacturaRow> FacturacionListView::shownRows() const {
  QList<FacturaRow> out;
  for (int r = 0; r < model_->rowCount(); ++r) out << model_->row(r);
  return out;
}

QWidget* FacturacionListView::bodyViewport() const {
  return body_->currentWidget() == cards_ ? cards_->viewport() : table_->viewport();
}

QRect FacturacionListView::buttonRect(int shownRow, const QString& id) const {
  if (body_->currentWidget() == cards_) {
    const QRect item = cards_->visualRect(model_->index(shownRow, 0));
    if (id == QLatin1String("estado")) return cardDelegate_->estadoRect(item, model_->row(shownRow));
    return cardDelegate_->buttonRect(item, id);
  }
  if (id == QLatin1String("estado")) return table_->visualRect(model_->index(shownRow, facturas::kEstado));
  return options_->buttonRect(table_->visualRect(model_->index(shownRow, facturas::kOpciones)), id);
}

// ---------------------------------------------------------------- row actions

void FacturacionListView::activated(int sourceRow, const QString& id) {
  if (busy_ || !_allFacturas || sourceRow < 0 || sourceRow >= _allFacturas->size()) return;
  const FacturaRow row = _allFacturas->at(sourceRow);
  if (id == QLatin1String("edit")) {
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
  QPointer<FacturacionListView> self(this);
  auto* dialog = new FacturacionFormDialog(this, factura, [self] {
    if (!self) return;
    self->_loadAllFacturas();
    CountProvider::instance().loadCounts();
  });
  dialog->open();
}

void FacturacionListView::_printFactura(const FacturaRow& row) {
  FacturaPdfGenerator::generateAndPrintFactura(this, row.toMap());
}

void FacturacionListView::_togglePagoStatus(const FacturaRow& row) {
  if (row.isPaid()) {
    revertPago(row);
  } else {
    registerPago(row);
  }
}

void FacturacionListView::registerPago(const FacturaRow& row) {
  const qint64 id = row.facturaid;
  auto* dialog = new FacturaPagoDialog(this, id);
  connect(dialog, &QDialog::finished, this, [this, dialog, id](int result) {
    if (result != QDialog::Accepted) return;
    const FacturaPagoDialog::Pago pago = dialog->pago();
    setBusy(true);
    const QVariantMap values{{"facturaid", id},
                             {"fechapag", pago.fecha},
                             {"metodopago", pago.metodo},
                             {"nrocomprobante", pago.comprobante}};
    ui::on(this, DatabaseHelper::instance().updateFacturacionCab(values))
        .then([this, id, pago](int changed) {
          setBusy(false);
          if (changed == 0) {
            MessageBar::show(this, QStringLiteral("Error al registrar pago: la factura ya no existe"),
                             MessageBar::Failure);
            return;
          }
          MessageBar::show(this, QStringLiteral("Pago registrado para la Factura #%1 (%2)").arg(id).arg(pago.metodo),
                           MessageBar::Success);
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
  auto* dialog = new FacturaPendienteDialog(this, id, row.fechapag.trimmed(), row.metodopago.trimmed(),
                                            row.nrocomprobante.trimmed());
  connect(dialog, &QDialog::finished, this, [this, id](int result) {
    if (result != QDialog::Accepted) return;
    setBusy(true);
    const QVariantMap values{{"facturaid", id}, {"fechapag", QVariant()}, {"metodopago", QVariant()},
                             {"nrocomprobante", QVariant()}};
    ui::on(this, DatabaseHelper::instance().updateFacturacionCab(values))
        .then([this, id](int changed) {
          setBusy(false);
          if (changed == 0) {
            MessageBar::show(this, QStringLiteral("Error al revertir el pago: la factura ya no existe"),
                             MessageBar::Failure);
            return;
          }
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
  const AppLocalizations& l = AppLocalizations::of(this);
  const ConfirmDeleteDialog::Texts texts{l.pick("Confirmar Eliminación", "Confirm Deletion", "Confirmar Exclusão"),
                                         l.pick("Cancelar", "Cancel", "Cancelar"), l.pick("Eliminar", "Delete", "Deletar")};
  const QString question = l.pick("¿Estás seguro de que deseas eliminar este registro?",
                                  "Are you sure you want to delete this record?",
                                  "Você tem certeza que quer deletar este registro?");
  QPointer<FacturacionListView> self(this);
  ConfirmDeleteDialog::ask(
      this, question,
      [self, facturaid](bool confirmed) {
        if (!self || !confirmed) return;
        self->setBusy(true);
        ui::on(self.data(), DatabaseHelper::instance().deleteFactura(facturaid))
            .then([self] {
              self->setBusy(false);
              self->_loadAllFacturas();
              CountProvider::instance().loadCounts();
            })
            .onFailed([self](const std::exception& e) {
              self->setBusy(false);
              MessageBar::show(self.data(), QStringLiteral("Error al eliminar la factura: ") + errorText(e),
                               MessageBar::Failure);
            });
      },
      texts);
}
