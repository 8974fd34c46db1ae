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
#include "operaciones/operaciones_table_model.h"
#include "operaciones/painted_views.h"
#include "utils/number_format.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/responsive_layout.h"
#include "widgets/reference_list/list_views.h"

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

QPushButton* barButton(QWidget* parent, const QString& name, const QString& icon, const char* variant) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setIcon(Icons::icon(icon, AppTheme::onPrimary()));
  b->setCursor(Qt::PointingHandCursor);
  b->setFixedHeight(40);
  b->setProperty("variant", variant);
  return b;
}

QAction* addClear(FormTextField* field, const QString& name) {
  QAction* a = field->edit()->addAction(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()),
                                        QLineEdit::TrailingPosition);
  a->setObjectName(name);
  for (QObject* o : a->associatedObjects())
    if (auto* w = qobject_cast<QWidget*>(o); w && w != field->edit())
      w->setObjectName(name + QStringLiteral("Button"));
  a->setVisible(false);
  return a;
}

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

OperacionesListView::OperacionesListView(QWidget* parent)
    : QWidget(parent), _allOperaciones(std::make_shared<db::Rows>()) {
  filter_ = std::make_unique<OperacionesFilter>(_allOperaciones.get());
  buildUi();
  auto* watcher = new ResponsiveWatcher(this);
  connect(watcher, &ResponsiveWatcher::resized, this, [this] {
    relayoutFilterBar();
    redraw();
  });
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &OperacionesListView::retranslate);
  retranslate();
  relayoutFilterBar();
  _loadAllOperaciones();
}

OperacionesListView::~OperacionesListView() {
  // Freeing many rows takes a while: not on this thread.
  model_->setRows(nullptr, {});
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
  root->setContentsMargins(16, 16, 16, 16);
  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("operacionesCard"));
  AppTheme::makeCard(card);
  root->addWidget(card);
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(16, 16, 16, 16);
  cardStack_ = new QStackedWidget(card);
  cardLayout->addWidget(cardStack_);

  cardStack_->addWidget(reflist::loadingPage(cardStack_));

  contentPage_ = new QWidget(cardStack_);
  auto* content = new QVBoxLayout(contentPage_);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(14);
  cardStack_->addWidget(contentPage_);

  auto* header = new QHBoxLayout;
  titleIcon_ = new QLabel(contentPage_);
  titleIcon_->setPixmap(Icons::pixmap(QStringLiteral("real_estate_agent"), AppTheme::primary(), 28));
  title_ = new QLabel(contentPage_);
  title_->setObjectName(QStringLiteral("listTitle"));
  title_->setProperty("role", "pageTitle");
  header->addWidget(titleIcon_);
  header->addWidget(title_, 1);
  content->addLayout(header);

  _searchController = new FormTextField(QStringLiteral("searchField"), contentPage_);
  _searchController->setHint(QStringLiteral("Nro, cliente, doc o tipo"));
  _searchController->setPrefixIcon(QStringLiteral("search"));
  clearSearch_ = addClear(_searchController, QStringLiteral("clearSearch"));
  clearSearch_->setToolTip(QStringLiteral("Limpiar búsqueda"));
  connect(_searchController->edit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    _query.searchText = text;
    clearSearch_->setVisible(!text.isEmpty());
    _applyFiltersAndSort();
  });
  connect(clearSearch_, &QAction::triggered, this, [this] { _searchController->edit()->clear(); });

  auto dateField = [this](const QString& name, const QString& clearName, QAction** clear, bool start) {
    auto* f = new FormTextField(name, contentPage_);
    f->setPrefixIcon(QStringLiteral("calendar_today"));
    *clear = addClear(f, clearName);
    (*clear)->setToolTip(QStringLiteral("Limpiar"));
    DatePickerDialog::attach(
        f->edit(),
        [this, start] { return (start ? _query.startDate : _query.endDate).value_or(QDate::currentDate()); },
        [this, start](const QDate& d) { start ? setStartDate(d) : setEndDate(d); });
    connect(*clear, &QAction::triggered, this, [this, start] { start ? setStartDate({}) : setEndDate({}); });
    return f;
  };
  _startDateController =
      dateField(QStringLiteral("startDateField"), QStringLiteral("clearStartDate"), &clearStart_, true);
  _endDateController =
      dateField(QStringLiteral("endDateField"), QStringLiteral("clearEndDate"), &clearEnd_, false);

  filterButton_ =
      barButton(contentPage_, QStringLiteral("filterButton"), QStringLiteral("filter_list"), "raised");
  connect(filterButton_, &QPushButton::clicked, this, [this] { _applyFiltersAndSort(); });
  newButton_ =
      barButton(contentPage_, QStringLiteral("newOperacionButton"), QStringLiteral("add"), "success");
  newButton_->setFixedWidth(155);
  connect(newButton_, &QPushButton::clicked, this, [this] { _showOperacionFormDialog(); });

  filterGrid_ = new QGridLayout;
  filterGrid_->setHorizontalSpacing(12);
  filterGrid_->setVerticalSpacing(10);
  content->addLayout(filterGrid_);

  body_ = new QStackedWidget(contentPage_);
  body_->setObjectName(QStringLiteral("listBody"));
  empty_ =
      new QLabel(QStringLiteral("No hay operaciones registradas o no se encontraron resultados."), body_);
  empty_->setObjectName(QStringLiteral("emptyText"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  empty_->setProperty("role", "emptyText");
  body_->addWidget(empty_);
  // A failed load: the rows are not known, so the empty text would mislead.
  loadError_ = new QLabel(body_);
  loadError_->setObjectName(QStringLiteral("loadErrorText"));
  loadError_->setTextFormat(Qt::PlainText);
  loadError_->setAlignment(Qt::AlignCenter);
  loadError_->setWordWrap(true);
  loadError_->setProperty("role", "errorText");
  body_->addWidget(loadError_);

  model_ = new OperacionesTableModel(this);
  table_ = PaintedViews::table(body_, "operacionesTable", model_, 52);
  table_->horizontalHeader()->setSectionsClickable(true);
  table_->setItemDelegate(new OperacionCellDelegate(table_));
  options_ = new reflist::OptionsDelegate(table_);
  options_->setActivated([this](int row, const QString& id, const QPoint&) { activated(row, id); });
  table_->setItemDelegateForColumn(OperacionesTableModel::Opciones, options_);
  PaintedViews::onViewportResized(table_, [this] {
    if (body_->currentWidget() == table_) fitColumns();
  });
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &OperacionesListView::onHeaderClicked);
  body_->addWidget(table_);

  cards_ = PaintedViews::cards(body_, "operacionesCards");
  cardDelegate_ = new OperacionCardDelegate(model_, cards_);
  cardDelegate_->setActivated([this](int row, const QString& id, const QPoint&) { activated(row, id); });
  cards_->setItemDelegate(cardDelegate_);
  body_->addWidget(cards_);
  content->addWidget(body_, 1);
}

void OperacionesListView::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  title_->setText(_tr(QStringLiteral("title")));
  _searchController->setLabel(_tr(QStringLiteral("search")));
  _startDateController->setLabel(l.pick("Fecha Inicio", "Start Date", "Data Início"));
  _endDateController->setLabel(l.pick("Fecha Fin", "End Date", "Data Fim"));
  filterButton_->setText(l.pick("Filtrar", "Filter", "Filtrar"));
  newButton_->setText(l.pick("Nueva Operación", "New Operation", "Nova Operação"));
  model_->setLanguage(l.localeName());
  const QList<reflist::IconButton> buttons{
      {QStringLiteral("edit"), QStringLiteral("edit"), AppTheme::editAction(),
       l.pick("Modificar", "Edit", "Alterar")},
      {QStringLiteral("print"), QStringLiteral("print"), AppTheme::printAction(),
       QStringLiteral("Imprimir Comprobante")},
      {QStringLiteral("cuotas"), QStringLiteral("payments"), AppTheme::teal(), QStringLiteral("Cuotas")},
      {QStringLiteral("delete"), QStringLiteral("delete"), AppTheme::deleteAction(),
       l.pick("Eliminar", "Delete", "Deletar")},
  };
  options_->setButtons(buttons);
  cardDelegate_->setButtons(buttons);
  cardDelegate_->setLabels(_tr(QStringLiteral("opVal")), _tr(QStringLiteral("plan")));
  redraw();
}

void OperacionesListView::relayoutFilterBar() {
  const bool mobile = ResponsiveContext::of(this).isMobile();
  if (filterPlaced_ && mobile == filterMobile_) return;
  filterPlaced_ = true;
  filterMobile_ = mobile;
  for (QWidget* w : {static_cast<QWidget*>(_searchController), static_cast<QWidget*>(_startDateController),
                     static_cast<QWidget*>(_endDateController), static_cast<QWidget*>(filterButton_),
                     static_cast<QWidget*>(newButton_)})
    filterGrid_->removeWidget(w);
  for (int c = 0; c < 6; ++c) filterGrid_->setColumnStretch(c, 0);
  if (mobile) {
    filterGrid_->addWidget(_searchController, 0, 0, 1, 2);
    filterGrid_->addWidget(_startDateController, 1, 0);
    filterGrid_->addWidget(_endDateController, 1, 1);
    filterGrid_->addWidget(filterButton_, 2, 0);
    filterGrid_->addWidget(newButton_, 2, 1);
    filterGrid_->setColumnStretch(0, 1);
    filterGrid_->setColumnStretch(1, 1);
    newButton_->setMinimumWidth(0);
    newButton_->setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    filterGrid_->addWidget(_searchController, 0, 0, Qt::AlignBottom);
    filterGrid_->addWidget(_startDateController, 0, 1, Qt::AlignBottom);
    filterGrid_->addWidget(_endDateController, 0, 2, Qt::AlignBottom);
    filterGrid_->addWidget(filterButton_, 0, 3, Qt::AlignBottom);
    filterGrid_->addWidget(newButton_, 0, 4, Qt::AlignBottom);
    filterGrid_->setColumnStretch(0, 2);
    filterGrid_->setColumnStretch(1, 1);
    filterGrid_->setColumnStretch(2, 1);
    newButton_->setFixedWidth(155);
  }
}

void OperacionesListView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  redraw();
}

// ---------------------------------------------------------------- state

void OperacionesListView::redraw() {
  const bool compact = !ResponsiveContext::of(this).isDesktop();
  if (title_->property("compact").toBool() != compact) AppTheme::setStyleClass(title_, "compact", compact);
  cardStack_->setCurrentIndex(_isLoading ? 0 : 1);
  const bool mobile = ResponsiveContext::of(this).isMobile();
  QWidget* page = loadFailed_               ? static_cast<QWidget*>(loadError_)
                  : model_->rowCount() == 0 ? static_cast<QWidget*>(empty_)
                  : mobile                  ? static_cast<QWidget*>(cards_)
                                            : static_cast<QWidget*>(table_);
  // The card list holds the rows only while it is shown.
  QAbstractItemModel* cardModel = page == cards_ ? model_ : nullptr;
  if (cards_->model() != cardModel) {
    cards_->setModel(cardModel);
    if (cardModel) cards_->setItemDelegate(cardDelegate_);
  }
  if (body_->currentWidget() != page) body_->setCurrentWidget(page);
  if (page == table_) fitColumns();
}

void OperacionesListView::fitColumns() {
  PaintedViews::fitColumns(table_, {{OperacionesTableModel::Opciones, options_->preferredWidth()}}, true);
}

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
        loadError_->setText(text);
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
  if (section < 0 || section >= OperacionesTableModel::Opciones) return;
  const bool ascending = !(_query.sortColumn == section && _query.ascending);
  _onSort(section, ascending);
}

void OperacionesListView::setStartDate(const std::optional<QDate>& date) {
  _query.startDate = date;
  _startDateController->setText(date ? formatDate(*date) : QString());
  clearStart_->setVisible(date.has_value());
  _applyFiltersAndSort();
}

void OperacionesListView::setEndDate(const std::optional<QDate>& date) {
  _query.endDate = date;
  _endDateController->setText(date ? formatDate(*date) : QString());
  clearEnd_->setVisible(date.has_value());
  _applyFiltersAndSort();
}

// ---------------------------------------------------------------- rows

QWidget* OperacionesListView::bodyViewport() const {
  return body_->currentWidget() == cards_ ? cards_->viewport() : table_->viewport();
}

QRect OperacionesListView::buttonRect(int shownRow, const QString& id) const {
  if (body_->currentWidget() == cards_)
    return cardDelegate_->buttonRect(cards_->visualRect(model_->index(shownRow, 0)), id);
  return options_->buttonRect(table_->visualRect(model_->index(shownRow, OperacionesTableModel::Opciones)),
                              id);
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
