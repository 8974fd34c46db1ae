#include "operaciones/operaciones_list_view.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

#include "count_provider.h"
#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "operaciones/operacion_cuotas_dialog.h"
#include "operaciones/operacion_form_dialog.h"
#include "operaciones/operacion_pdf_generator.h"
#include "operaciones/operacion_row.h"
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

const AppLocalizations::KeyedTexts kTexts = {
    {"es",
     {{"title", "Lista de Operaciones de Inmuebles"},
      {"search", "Buscar Operación"},
      {"opVal", "Valor Operación"},
      {"plan", "Plan / Cuotas"}}},
    {"en",
     {{"title", "Property Operations List"},
      {"search", "Search Operation"},
      {"opVal", "Operation Value"},
      {"plan", "Plan / Installments"}}},
    {"pt",
     {{"title", "Lista de Operações de Imóveis"},
      {"search", "Buscar Operação"},
      {"opVal", "Valor da Operação"},
      {"plan", "Plano / Parcelas"}}},
};

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

OperacionesListView::OperacionesListView(QWidget* parent)
    : QWidget(parent), _allOperaciones(std::make_shared<db::Rows>()) {
  filter_ = std::make_unique<OperacionesFilter>(_allOperaciones.get());
  buildUi();
  auto* watcher = new ResponsiveWatcher(this);
  connect(watcher, &ResponsiveWatcher::resized, this, [this] { redraw(); });
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &OperacionesListView::retranslate);
  retranslate();
  _loadAllOperaciones();
}

OperacionesListView::~OperacionesListView() {
  // Freeing many rows takes a while: not on this thread.
  model_->setRows(nullptr);
  filter_.reset();
  if (_allOperaciones.use_count() == 1 && _allOperaciones->size() > 1000) {
    std::shared_ptr<const db::Rows> rows = std::move(_allOperaciones);
    QThreadPool::globalInstance()->start([rows]() mutable { rows.reset(); });
  }
}

QString OperacionesListView::_tr(const QString& key) const {
  return AppLocalizations::of(this).lookup(kTexts, key);
}

void OperacionesListView::buildUi() {
  setObjectName(QStringLiteral("operacionesList"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(QMargins(16, 16, 16, 16) - AppTheme::cardShadowRoom());
  frame_ = new ptable::DatedListFrame(
      this, QStringLiteral("operacionesCard"), QStringLiteral("real_estate_agent"),
      {ptable::Text3("Buscar Operación", "Search Operation", "Buscar Operação"),
       QStringLiteral("Nro, cliente, doc o tipo"), ptable::Text3("Filtrar", "Filter", "Filtrar"),
       ptable::Text3("Nueva Operación", "New Operation", "Nova Operação"), QStringLiteral("Limpiar"),
       QStringLiteral("Limpiar")},
      QStringLiteral("newOperacionButton"), 155,
      QStringLiteral("No hay operaciones registradas o no se encontraron resultados."));
  root->addWidget(frame_);
  ptable::DatedFilterBar* bar = frame_->filterBar();
  connect(bar, &ptable::DatedFilterBar::changed, this, [this, bar] {
    _query.searchText = bar->searchText();
    _query.startDate = bar->startDate();
    _query.endDate = bar->endDate();
    _applyFiltersAndSort();
  });
  connect(bar, &ptable::DatedFilterBar::filterClicked, this, [this] { _applyFiltersAndSort(); });
  connect(bar, &ptable::DatedFilterBar::newClicked, this, [this] { _showOperacionFormDialog(); });

  model_ = opstable::makeModel(this);
  table_ = ptable::makeTable(this, QStringLiteral("operacionesTable"), model_, 52);
  cells_ = ptable::cellsOf(table_);
  cells_->setActivated([this](int row, const QString& id, const QPoint&) { activated(row, id); });
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &OperacionesListView::onHeaderClicked);
  cards_ = ptable::makeCards(this, QStringLiteral("operacionesCards"), opstable::cardLook());
  cardDelegate_ = ptable::cardsOf(cards_);
  cardDelegate_->setActivated([this](int row, const QString& id, const QPoint&) { activated(row, id); });
  frame_->setViews(table_, cards_);
}

void OperacionesListView::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  frame_->title()->setText(_tr(QStringLiteral("title")));
  frame_->filterBar()->retranslate();
  model_->retranslate();
  const QList<reflist::IconButton> buttons{
      {QStringLiteral("edit"), QStringLiteral("edit"), AppTheme::editAction(),
       l.pick("Modificar", "Edit", "Alterar")},
      {QStringLiteral("print"), QStringLiteral("print"), AppTheme::printAction(),
       QStringLiteral("Imprimir Comprobante")},
      {QStringLiteral("cuotas"), QStringLiteral("payments"), AppTheme::teal(), QStringLiteral("Cuotas")},
      {QStringLiteral("delete"), QStringLiteral("delete"), AppTheme::deleteAction(),
       l.pick("Eliminar", "Delete", "Deletar")},
  };
  cells_->setButtons(buttons);
  cardDelegate_->setButtons(buttons);
  redraw();
}

void OperacionesListView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  redraw();
}

// ---------------------------------------------------------------- state

void OperacionesListView::redraw() { frame_->showRows(_isLoading, loadFailed_, model_); }

QList<QVariantMap> OperacionesListView::filteredOperaciones() const {
  QList<QVariantMap> out;
  for (int r = 0; r < model_->rowCount(); ++r) out << model_->rowAt(r);
  return out;
}

void OperacionesListView::_loadAllOperaciones() {
  const quint64 serial = ++loadSerial_;
  _isLoading = true;
  redraw();
  ui::on(this, DatabaseHelper::instance().getOperaciones())
      .then([this, serial](const db::Rows& rows) {
        if (serial != loadSerial_) return;  // a newer load is under way
        auto all = std::make_shared<db::Rows>(rows);
        auto filter = std::make_unique<OperacionesFilter>(all.get());
        std::shared_ptr<const db::Rows> old = std::move(_allOperaciones);
        _allOperaciones = std::move(all);
        filter_ = std::move(filter);
        _isLoading = false;
        loadFailed_ = false;
        _applyFiltersAndSort();  // the model lets go of the old rows here
        if (old && old.use_count() == 1 && old->size() > 1000)
          QThreadPool::globalInstance()->start([old]() mutable { old.reset(); });
        emit loadFinished();
      })
      .onFailed([this, serial](const std::exception& e) {
        if (serial != loadSerial_) return;
        _isLoading = false;
        loadFailed_ = true;
        const QString text = QStringLiteral("Error al cargar operaciones: ") + errorText(e);
        frame_->setError(text);
        redraw();
        MessageBar::show(this, text, MessageBar::Failure);
        emit loadFinished();
      });
}

void OperacionesListView::_applyFiltersAndSort() {
  model_->setRows(_allOperaciones, filter_->apply(_query));
  redraw();
}

void OperacionesListView::_onSort(int column, bool ascending) {
  _query.sortColumn = column;
  _query.ascending = ascending;
  model_->setSort(column, ascending);
  _applyFiltersAndSort();
}

void OperacionesListView::onHeaderClicked(int section) {
  if (section < 0 || section >= opstable::Opciones) return;
  const bool ascending = !(_query.sortColumn == section && _query.ascending);
  _onSort(section, ascending);
}

void OperacionesListView::setStartDate(const std::optional<QDate>& date) {
  frame_->filterBar()->setStartDate(date);
}

void OperacionesListView::setEndDate(const std::optional<QDate>& date) {
  frame_->filterBar()->setEndDate(date);
}

// ---------------------------------------------------------------- rows

QWidget* OperacionesListView::bodyViewport() const { return frame_->bodyViewport(); }

QRect OperacionesListView::buttonRect(int shownRow, const QString& id) const {
  return ptable::rowButtonRect(frame_->shownView(), shownRow, id, opstable::Opciones);
}

void OperacionesListView::activated(int sourceRow, const QString& id) {
  if (sourceRow < 0 || sourceRow >= int(_allOperaciones->size())) return;
  const QVariantMap row = _allOperaciones->at(sourceRow);
  if (id == QLatin1String("edit")) {
    _showOperacionFormDialog(OperacionCab::fromMap(row));
  } else if (id == QLatin1String("print")) {
    _printOperacion(row);
  } else if (id == QLatin1String("cuotas")) {
    _openCuotasDialog(row);
  } else if (id == QLatin1String("delete")) {
    _deleteOperacion(oprow::integer(row, {"CodigoCon"}, 0));
  }
}

void OperacionesListView::_showOperacionFormDialog(const std::optional<OperacionCab>& operacion) {
  QPointer<OperacionesListView> self(this);
  auto* dialog = new OperacionFormDialog(this, operacion, [self] {
    if (!self) return;
    self->_loadAllOperaciones();
    CountProvider::instance().loadCounts();
  });
  dialog->open();
}

void OperacionesListView::_openCuotasDialog(const QVariantMap& row) {
  QPointer<OperacionesListView> self(this);
  auto* dialog = new OperacionCuotasDialog(this, row, [self] {
    if (self) self->_loadAllOperaciones();
  });
  dialog->open();
}

void OperacionesListView::_printOperacion(const QVariantMap& row) {
  OperacionPdfGenerator::generateAndPrintOperacion(this, row);
}

void OperacionesListView::_deleteOperacion(qint64 codigoCon) {
  const AppLocalizations& l = AppLocalizations::of(this);
  const ConfirmDeleteDialog::Texts texts{
      l.pick("Confirmar Eliminación", "Confirm Deletion", "Confirmar Exclusão"),
      l.pick("Cancelar", "Cancel", "Cancelar"), l.pick("Eliminar", "Delete", "Deletar")};
  const QString number = QString::number(codigoCon);
  auto* dialog = new ConfirmDeleteDialog(this,
                                         QStringLiteral("¿Está seguro de que desea eliminar la operación #") +
                                             number + QStringLiteral(" y sus inmuebles asociados?"),
                                         texts, ModalDialog::ClosesOnOutsideClick);
  QPushButton* confirm = dialog->confirmButton();
  QPushButton* cancel = dialog->cancelButton();
  confirm->disconnect(dialog);  // the delete closes the dialog when it has run
  QPointer<ConfirmDeleteDialog> guard(dialog);
  connect(confirm, &QPushButton::clicked, this, [this, guard, confirm, cancel, codigoCon, number] {
    confirm->setEnabled(false);
    cancel->setEnabled(false);
    auto close = [guard] {
      if (guard) guard->accept();
    };
    ui::on(this, DatabaseHelper::instance().deleteOperacionCab(codigoCon))
        .then([this, close, number](int deleted) {
          close();
          _loadAllOperaciones();
          CountProvider::instance().loadCounts();
          if (deleted > 0) {
            MessageBar::show(this, QStringLiteral("Operación #") + number + QStringLiteral(" eliminada"));
          } else {
            MessageBar::show(this,
                             QStringLiteral("Error al eliminar la operación: la operación ya no existe"),
                             MessageBar::Failure);
          }
          emit deleteFinished();
        })
        .onFailed([this, close](const std::exception& e) {
          close();
          MessageBar::show(this, QStringLiteral("Error al eliminar la operación: ") + errorText(e),
                           MessageBar::Failure);
          emit deleteFinished();
        });
  });
  dialog->open();
}
