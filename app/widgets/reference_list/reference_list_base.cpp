#include "widgets/reference_list/reference_list_base.h"

#include "services/platform_services.h"
#include "widgets/reference_list/reference_list_model.h"
#include "widgets/reference_list/reference_list_report.h"
#include "count_provider.h"
#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "widgets/app_fonts.h"
#include "widgets/app_theme.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/responsive_layout.h"
#include "utils/ui_future.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace reflist {

namespace {

const Text3 kPrint("Imprimir", "Print", "Imprimir");
const Text3 kOptions("Opciones", "Options", "Opções");

const Text3 kConfirmTitle("Confirmar Eliminación", "Confirm Deletion", "Confirmar Exclusão");
const Text3 kCancel("Cancelar", "Cancel", "Cancelar");
const Text3 kDelete("Eliminar", "Delete", "Deletar");

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

QFrame* card(QWidget* parent, const QString& name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setProperty("card", true);
  frame->setAttribute(Qt::WA_StyledBackground);
  return frame;
}

QPushButton* actionButton(QWidget* parent, const QString& name, const QString& icon, const QString& bg) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setIcon(Icons::icon(icon, Qt::white));
  b->setCursor(Qt::PointingHandCursor);
  b->setMinimumHeight(40);
  b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                                  " padding: 8px 16px; font-weight: 600; }"
                                  "QPushButton:hover { background: %1; border: 1px solid rgba(0,0,0,60); }")
                       .arg(bg));
  return b;
}

}  // namespace

ReferenceListBase::ReferenceListBase(ScreenLook look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {
  model_ = new ReferenceListModel(this);
  proxy_ = new ReferenceSortProxy(this);
  proxy_->setSourceModel(model_);
  buildUi();
  auto* watcher = new ResponsiveWatcher(this);
  connect(watcher, &ResponsiveWatcher::resized, this, [this] { redraw(); });
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &ReferenceListBase::retranslate);
  retranslate();
  redraw();
}

ReferenceListBase::~ReferenceListBase() = default;

void ReferenceListBase::buildUi() {
  setObjectName(look_.name);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(16, 16, 16, 16);
  root->setSpacing(14);

  // Header.
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  headerIcon_ = new QLabel(this);
  headerIcon_->setPixmap(Icons::pixmap(look_.headerIcon, look_.headerIconColor, 28));
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("listTitle"));
  QFont tf = title_->font();
  tf.setPixelSize(24);
  tf.setBold(true);
  title_->setFont(tf);
  header->addWidget(headerIcon_);
  header->addWidget(title_, 1);
  root->addLayout(header);

  // Search card.
  searchField_ = new FormTextField(QStringLiteral("searchField"), this);
  searchField_->setHint(look_.searchHint);
  searchField_->setPrefixIcon(QStringLiteral("search"));
  search_ = searchField_->edit();
  clearAction_ = search_->addAction(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()),
                                    QLineEdit::TrailingPosition);
  clearAction_->setObjectName(QStringLiteral("clearSearch"));
  for (QObject* o : clearAction_->associatedObjects())
    if (auto* w = qobject_cast<QWidget*>(o); w && w != search_) w->setObjectName(QStringLiteral("clearSearchButton"));
  connect(clearAction_, &QAction::triggered, this, &ReferenceListBase::clearSearch);
  if (look_.searchOnChange) {
    connect(search_, &QLineEdit::textChanged, this, [this] { submitSearch(); });
  } else {
    connect(search_, &QLineEdit::returnPressed, this, &ReferenceListBase::submitSearch);
  }
  QList<QWidget*> actions;
  new_ = actionButton(this, QStringLiteral("newButton"), look_.newIcon, QStringLiteral("#43A047"));
  connect(new_, &QPushButton::clicked, this, [this] { showForm(-1); });
  actions << new_;
  if (look_.hasReport) {
    print_ = actionButton(this, QStringLiteral("printButton"), QStringLiteral("print"), QStringLiteral("#FB8C00"));
    connect(print_, &QPushButton::clicked, this, &ReferenceListBase::printReport);
    actions << print_;
  }
  root->addWidget(new ResponsiveSearchCard(searchField_, actions, this));

  // Body.
  body_ = new QStackedWidget(this);
  body_->setObjectName(QStringLiteral("listBody"));
  loadingPage_ = new QWidget(body_);
  auto* ll = new QVBoxLayout(loadingPage_);
  auto* spinner = new QProgressBar(loadingPage_);
  spinner->setObjectName(QStringLiteral("loadingIndicator"));
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setMaximumWidth(160);
  ll->addWidget(spinner, 0, Qt::AlignCenter);
  body_->addWidget(loadingPage_);

  emptyPage_ = new QWidget(body_);
  auto* el = new QVBoxLayout(emptyPage_);
  auto* emptyLabel = new QLabel(look_.emptyText);
  emptyLabel->setObjectName(QStringLiteral("emptyText"));
  emptyLabel->setWordWrap(true);
  emptyLabel->setAlignment(Qt::AlignCenter);
  emptyLabel->setStyleSheet(QStringLiteral("color: #757575; font-size: 15px; border: none;"));
  if (look_.emptyOnCard) {
    auto* emptyCard = card(emptyPage_, QStringLiteral("emptyCard"));
    auto* ecl = new QVBoxLayout(emptyCard);
    ecl->setContentsMargins(32, 32, 32, 32);
    ecl->addWidget(emptyLabel);
    el->addWidget(emptyCard, 0, Qt::AlignHCenter | Qt::AlignTop);
    el->addStretch(1);
  } else {
    emptyLabel->setParent(emptyPage_);
    el->addWidget(emptyLabel, 0, Qt::AlignCenter);
  }
  body_->addWidget(emptyPage_);

  tablePage_ = card(body_, QStringLiteral("tableCard"));
  auto* tl = new QVBoxLayout(tablePage_);
  tl->setContentsMargins(1, 1, 1, 1);
  table_ = new QTableView(tablePage_);
  table_->setObjectName(QStringLiteral("listTable"));
  table_->setModel(proxy_);
  table_->setFrameShape(QFrame::NoFrame);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setMouseTracking(true);
  table_->setShowGrid(false);
  table_->setWordWrap(false);
  table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(44);
  table_->horizontalHeader()->setSectionsClickable(true);
  table_->horizontalHeader()->setSortIndicatorShown(false);
  table_->horizontalHeader()->setHighlightSections(false);
  table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table_->horizontalHeader()->setMinimumSectionSize(60);
  table_->setStyleSheet(QStringLiteral(
      "QTableView { background: white; border: none; border-radius: 10px; }"
      "QTableView::item { border-bottom: 1px solid #EEEEEE; padding-left: 8px; }"
      "QHeaderView::section { background: #ECEFF1; color: #37474F; font-weight: bold; border: none;"
      " border-bottom: 1px solid #CFD8DC; padding: 8px; }"));
  auto* cells = new CellDelegate(table_);
  cells->rows = [this] { return model_->rows(); };
  table_->setItemDelegate(cells);
  options_ = new OptionsDelegate(table_);
  options_->setActivated([this](int row, const QString& id, const QPoint& pos) { activated(row, id, pos); });
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ReferenceListBase::onHeaderClicked);
  tl->addWidget(table_);
  body_->addWidget(tablePage_);

  cards_ = new QListView(body_);
  cards_->setObjectName(QStringLiteral("cardList"));
  cards_->setFrameShape(QFrame::NoFrame);
  cards_->setSelectionMode(QAbstractItemView::NoSelection);
  cards_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cards_->setFocusPolicy(Qt::NoFocus);
  cards_->setMouseTracking(true);
  cards_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  cards_->setResizeMode(QListView::Adjust);
  cards_->setLayoutMode(QListView::Batched);
  cards_->setBatchSize(200);
  cards_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  cardDelegate_ = new CardDelegate([this] { return model_->rows(); }, cards_);
  cardDelegate_->setBody(look_.cardBodyHeight, look_.cardBodyDivider);
  cardDelegate_->setActivated([this](int row, const QString& id, const QPoint& pos) { activated(row, id, pos); });
  cards_->setItemDelegate(cardDelegate_);
  body_->addWidget(cards_);

  root->addWidget(body_, 1);
}

void ReferenceListBase::retranslate() {
  const QString lang = AppLocalizations::of(this).localeName();
  title_->setText(look_.title.in(lang));
  searchField_->setLabel(look_.searchLabel.in(lang));
  new_->setText(look_.newLabel.in(lang));
  if (print_) print_->setText(kPrint.in(lang));
  QStringList headings;
  for (const Text3& h : look_.headings) headings << h.in(lang);
  headings << kOptions.in(lang);
  model_->setHeadings(headings);
  table_->setItemDelegateForColumn(model_->optionsColumn(), options_);
  options_->setButtons(buttons(false));
  cardDelegate_->setButtons(buttons(true));
  table_->viewport()->update();
  cards_->viewport()->update();
}

QList<IconButton> ReferenceListBase::buttons(bool cards) const {
  const QString lang = AppLocalizations::of(this).localeName();
  QList<IconButton> before, after;
  IconButton edit, del;
  for (const ScreenLook::Action& a : look_.actions) {
    IconButton b{a.id, a.icon, a.color, (cards ? a.cardTooltip : a.tooltip).in(lang)};
    if (a.id == QLatin1String("edit")) {
      edit = b;
      if (cards) edit.icon = QStringLiteral("mode_edit_outline");  // the cards' icons are outlined
    } else if (a.id == QLatin1String("delete")) {
      del = b;
      if (cards) del.icon = QStringLiteral("delete_outline");
    } else {
      const Slot slot = cards ? a.cardSlot : a.tableSlot;
      if (slot == Slot::BeforeDelete) before << b;
      if (slot == Slot::AfterDelete) after << b;
    }
  }
  return QList<IconButton>{edit} + before + QList<IconButton>{del} + after;
}

// ---------------------------------------------------------------- state and redraw

void ReferenceListBase::redraw() {
  clearAction_->setVisible(!search_->text().isEmpty());
  QWidget* page = nullptr;
  const bool mobile = ResponsiveContext::of(this).isMobile();
  if (loading_) {
    page = loadingPage_;
  } else if (proxy_->rowCount() == 0) {
    page = emptyPage_;
  } else {
    page = mobile ? static_cast<QWidget*>(cards_) : tablePage_;
  }
  // The card list holds the rows only while it is shown: a hidden list would
  // still lay out every card.
  QAbstractItemModel* cardModel = page == cards_ ? proxy_ : nullptr;
  if (cards_->model() != cardModel) cards_->setModel(cardModel);
  if (body_->currentWidget() != page) body_->setCurrentWidget(page);
  if (page == tablePage_) fitColumns();
}

void ReferenceListBase::fitColumns() {
  QHeaderView* header = table_->horizontalHeader();
  const int n = model_->columnCount();
  if (n == 0) return;
  const int optionsCol = model_->optionsColumn();
  // Sized to their contents (Qt looks at the first 1000 rows at most).
  table_->resizeColumnsToContents();
  int total = 0;
  QList<int> widths;
  for (int c = 0; c < n; ++c) {
    int w = header->sectionSize(c);
    w = c == optionsCol ? std::max(w, options_->preferredWidth()) : std::min(w + 16, 420);
    widths << w;
    total += w;
  }
  // At least as wide as the space available: the data columns share the rest.
  const int avail = table_->viewport()->width();
  if (total < avail && optionsCol > 0) {
    const int extra = (avail - total) / optionsCol;
    for (int c = 0; c < optionsCol; ++c) widths[c] += extra;
  }
  for (int c = 0; c < n; ++c) header->resizeSection(c, widths[c]);
}

void ReferenceListBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  redraw();
}

void ReferenceListBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  redraw();
}

// ---------------------------------------------------------------- load and search

void ReferenceListBase::refresh() {
  loading_ = true;
  redraw();
  startLoad(searchText_);
}

void ReferenceListBase::applyRows(std::shared_ptr<const RowStore> rows) {
  model_->setRows(std::move(rows));
  loading_ = false;
  redraw();
  emit loadFinished();
}

void ReferenceListBase::loadFailed(const QString& error) {
  loading_ = false;
  redraw();
  MessageBar::show(this, error, MessageBar::Failure);
  emit loadFinished();
}

void ReferenceListBase::submitSearch() {
  searchText_ = search_->text();
  refresh();
}

void ReferenceListBase::clearSearch() {
  {
    const QSignalBlocker block(search_);
    search_->clear();
  }
  searchText_.clear();
  refresh();
}

// ---------------------------------------------------------------- sort

void ReferenceListBase::onHeaderClicked(int section) {
  const Qt::SortOrder order = section == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                        : Qt::AscendingOrder;
  onSort(section, order);
}

void ReferenceListBase::onSort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= model_->optionsColumn()) return;
  sortColumn_ = column;
  sortOrder_ = order;
  QHeaderView* header = table_->horizontalHeader();
  header->setSortIndicatorShown(true);
  header->setSortIndicator(column, order);
  proxy_->sort(column, order);
  redraw();
}

// ---------------------------------------------------------------- rows

QAbstractItemModel* ReferenceListBase::shownRows() const { return proxy_; }

int ReferenceListBase::sourceRowOf(int shownRow) const {
  return proxy_->mapToSource(proxy_->index(shownRow, 0)).row();
}

QWidget* ReferenceListBase::bodyViewport() const {
  if (body_->currentWidget() == cards_) return cards_->viewport();
  return table_->viewport();
}

QRect ReferenceListBase::buttonRect(int shownRow, const QString& id) const {
  if (body_->currentWidget() == cards_) {
    const QRect item = cards_->visualRect(proxy_->index(shownRow, 0));
    return id == QLatin1String("open") ? QRect(item.center(), QSize(1, 1)) : cardDelegate_->buttonRect(item, id);
  }
  const QRect cell = table_->visualRect(proxy_->index(shownRow, model_->optionsColumn()));
  return options_->buttonRect(cell, id);
}

void ReferenceListBase::activated(int sourceRow, const QString& id, const QPoint& globalPos) {
  if (id == QLatin1String("edit") || id == QLatin1String("open")) {
    showForm(sourceRow);
  } else if (id == QLatin1String("delete")) {
    deleteRow(sourceRow);
  } else {
    runAction(sourceRow, id, globalPos);
  }
}

void ReferenceListBase::showForm(int sourceRow) {
  QDialog* dialog = makeForm(sourceRow);
  if (!dialog) return;
  connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
    dialog->deleteLater();
    if (result != QDialog::Accepted) return;
    refresh();
    if (reloadsCounters()) CountProvider::instance().loadCounts();
  });
  dialog->open();
}

void ReferenceListBase::deleteRow(int sourceRow) {
  std::function<QFuture<void>()> remove = remover(sourceRow);
  if (!remove) return;
  QPointer<ReferenceListBase> self(this);
  const ConfirmDeleteDialog::Texts texts{kConfirmTitle.now(), kCancel.now(), kDelete.now()};
  ConfirmDeleteDialog::ask(this, deleteBody(), [self, this, remove](bool confirmed) {
    if (!confirmed || !self) return;
    ui::on(this, remove())
        .then([this] {
          refresh();
          MessageBar::show(this, deletedMessage());
          if (reloadsCounters()) CountProvider::instance().loadCounts();
        })
        .onFailed([this](const std::exception& e) { MessageBar::show(this, errorText(e), MessageBar::Failure); })
        .onFailed([this] { MessageBar::show(this, QStringLiteral("Error"), MessageBar::Failure); });
  }, texts);
}

// ---------------------------------------------------------------- report

void ReferenceListBase::printReport() {
  if (!print_) return;  // a list without a report
  if (proxy_->rowCount() == 0) {
    MessageBar::show(this, emptyReportMessage());
    emit printFinished();
    return;
  }
  // One print at a time: the button waits for the dialog to close.
  print_->setEnabled(false);
  connect(this, &ReferenceListBase::printFinished, print_, [this] { print_->setEnabled(true); },
          Qt::SingleShotConnection);
  const RowStore* store = model_->rows();
  QList<QStringList> rows;
  rows.reserve(proxy_->rowCount());
  for (int r = 0; r < proxy_->rowCount(); ++r) rows << store->reportRow(sourceRowOf(r));
  ui::on(this, buildListReport(reportTitle(), reportHeadings(), rows))
      .then([](const QByteArray& pdf) { return platform::printPdf(pdf, QStringLiteral("Document")); })
      .unwrap()
      .then([this](bool) { emit printFinished(); })
      .onFailed([this](const std::exception& e) {
        MessageBar::show(this, errorText(e), MessageBar::Failure);
        emit printFinished();
      })
      .onFailed([this] {
        MessageBar::show(this, QStringLiteral("Error"), MessageBar::Failure);
        emit printFinished();
      });
}

}  // namespace reflist
