/*
 * Runs a list screen from load to display, with search, sorting, row actions and the report
 * working on the same rows. The model holds the loaded rows and the proxy orders them; table,
 * cards and report take their order from that proxy and so agree. refresh() marks the screen as
 * loading and calls startLoad(), whose answer comes back through applyRows() or loadFailed(); both
 * end in redraw() and loadFinished(). redraw() picks the visible page from the flags, the row
 * count and the window's width. Row numbers are either shown or loaded ones, and sourceRowOf()
 * leads from the first to the second.
 */
#include "widgets/reference_list/reference_list_base.h"

#include "services/platform_services.h"
#include "widgets/reference_list/reference_list_model.h"
#include "widgets/reference_list/list_views.h"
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
#include "widgets/painted_table/table_delegates.h"
#include "widgets/painted_table/table_views.h"
#include "widgets/responsive_layout.h"
#include "utils/ui_future.h"

#include <QAction>
#include <QEvent>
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

const QString kGone = QStringLiteral("Error al eliminar: el registro ya no existe");
const QString kLoadFailed = QStringLiteral("No se pudieron cargar los registros: ");

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

QFrame* card(QWidget* parent, const QString& name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  AppTheme::makeCard(frame);
  return frame;
}

// A card in a holder that leaves its shadow the room it needs.
QWidget* withShadowRoom(QWidget* card, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* l = new QVBoxLayout(holder);
  l->setContentsMargins(AppTheme::cardShadowRoom());
  l->setSpacing(0);
  // The card may arrive without a parent, as the table's does; from here on the holder owns it.
  card->setParent(holder);
  l->addWidget(card);
  return holder;
}

// The empty-list text, centred on its page, bare or on a card: as wide as
// the text on one line but never wider than the page, and as high as the
// text needs when it wraps at that width.
class EmptyPage : public QWidget {
 public:
  EmptyPage(const QString& text, bool onCard, QWidget* parent) : QWidget(parent) {
    label_ = new QLabel(text, this);
    label_->setObjectName(QStringLiteral("emptyText"));
    label_->setProperty("role", "emptyText");
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    if (onCard) {
      card_ = card(this, QStringLiteral("emptyCard"));
      auto* l = new QVBoxLayout(card_);
      l->setContentsMargins(32, 32, 32, 32);
      l->addWidget(label_);
    }
  }

 protected:
  bool event(QEvent* e) override {
    // The base class handles the event first, so that place() measures with the new size, style or
    // font.
    const bool result = QWidget::event(e);
    switch (e->type()) {
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::StyleChange:
      case QEvent::FontChange:
      case QEvent::Polish:
        place();
        break;
      default:
        break;
    }
    return result;
  }

 private:
  // Places the label, or the card around it, by hand, since the page itself has no layout. With an
  // area 400 wide, a text of 250 and card padding of 32 on each side, the box is 250 + 2 + 64 =
  // 316 wide and starts 42 from the area's left edge. A text of 600 is cut to the full 400 and
  // wraps.
  void place() {
    // The font can come from the style, so the label must be polished before its text is measured.
    label_->ensurePolished();
    QWidget* box = card_ ? static_cast<QWidget*>(card_) : label_;
    const QRect area = card_ ? rect().marginsRemoved(AppTheme::cardShadowRoom()) : rect();
    const QMargins pad = card_ ? card_->layout()->contentsMargins() : QMargins();
    const int oneLine =
        label_->fontMetrics().horizontalAdvance(label_->text()) + 2 + pad.left() + pad.right();
    const int w = std::max(0, std::min(oneLine, area.width()));
    // heightForWidth() answers -1 when the height does not depend on the width; the size hint then
    // stands in.
    int h = box->heightForWidth(w);
    if (h < 0) h = box->sizeHint().height();
    // A box higher than the area starts at its top edge rather than above it, so the beginning of
    // the text stays in view.
    box->setGeometry(area.left() + (area.width() - w) / 2, area.top() + std::max(0, (area.height() - h) / 2),
                     w, h);
  }

  QLabel* label_ = nullptr;
  QFrame* card_ = nullptr;
};

}  // namespace

ptable::TagLook markLook() { return {24, 6, 12, QFont::DemiBold, 9}; }

ptable::ColumnLook columnLook(ptable::Width width, bool tagged) {
  ptable::ColumnLook look;
  look.kind = tagged ? ptable::Kind::Tag : ptable::Kind::Text;
  look.width = tagged ? ptable::Width::Keeps : width;  // a mark shows whole
  look.pixelSize = 0;                                  // the table's font
  look.tag = markLook();
  return look;
}

// Model and proxy come first because buildUi() hands them to the views, and retranslate() and
// redraw() need the widgets it creates. No load starts here: startLoad() is pure virtual and
// cannot be called while the base is under construction. loading_ starts true, so the loading page
// shows until refresh() has brought an answer.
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
  // Cards cast their shadow into the room around them: the screen's margins
  // are what is left of 16 once that room is taken.
  const QMargins room = AppTheme::cardShadowRoom();
  auto* root = new QVBoxLayout(this);
  // With a shadow room of 6 the side margin is 10, and the card's visible edge still lies 16 from
  // the window. The top keeps its full 16 because the header, which casts no shadow, comes first.
  root->setContentsMargins(16 - room.left(), 16, 16 - room.right(), std::max(0, 16 - room.bottom()));
  root->setSpacing(0);

  // Header.
  auto* header = new QHBoxLayout;
  // The header takes the shadow room back as an inset, which lines it up with the visible edges of
  // the cards below.
  header->setContentsMargins(room.left(), 0, room.right(), 0);
  header->setSpacing(10);
  headerIcon_ = new QLabel(this);
  headerIcon_->setPixmap(Icons::pixmap(look_.headerIcon, look_.headerIconColor, 28));
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("listTitle"));
  title_->setProperty("role", "listTitle");
  title_->setWordWrap(true);  // a long title takes two lines on a narrow window
  header->addWidget(headerIcon_);
  header->addWidget(title_, 1);
  root->addLayout(header);
  root->addSpacing(std::max(0, 14 - room.top()));

  // Search card.
  searchField_ = new FormTextField(QStringLiteral("searchField"), this);
  searchField_->setHint(look_.searchHint);
  searchField_->setPrefixIcon(QStringLiteral("search"));
  search_ = searchField_->edit();
  if (look_.searchFilled) AppTheme::setStyleClass(search_, "variant", "filled");
  clearAction_ = search_->addAction(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()),
                                    QLineEdit::TrailingPosition);
  clearAction_->setObjectName(QStringLiteral("clearSearch"));
  // The line edit makes a tool button of its own for the action. It is found among the action's
  // associated objects as the widget that is not the line edit itself.
  for (QObject* o : clearAction_->associatedObjects())
    if (auto* w = qobject_cast<QWidget*>(o); w && w != search_) w->setObjectName(QStringLiteral("clearSearchButton"));
  connect(clearAction_, &QAction::triggered, this, &ReferenceListBase::clearSearch);
  if (look_.searchOnChange) {
    // textChanged also fires when code changes the text, which is why clearSearch() blocks the
    // signals.
    connect(search_, &QLineEdit::textChanged, this, [this] { submitSearch(); });
  } else {
    connect(search_, &QLineEdit::returnPressed, this, &ReferenceListBase::submitSearch);
  }
  QList<QWidget*> actions;
  new_ = actionButton(this, QStringLiteral("newButton"), look_.newIcon, "success");
  connect(new_, &QPushButton::clicked, this, [this] { showForm(-1); });
  actions << new_;
  // Without a report print_ stays null, so code that touches it must check first.
  if (look_.hasReport) {
    print_ = actionButton(this, QStringLiteral("printButton"), QStringLiteral("print"), "warning");
    connect(print_, &QPushButton::clicked, this, &ReferenceListBase::printReport);
    actions << print_;
  }
  root->addWidget(withShadowRoom(new ResponsiveSearchCard(searchField_, actions, this), this));

  // Body.
  body_ = new QStackedWidget(this);
  body_->setObjectName(QStringLiteral("listBody"));
  loadingPage_ = loadingPage(body_);
  body_->addWidget(loadingPage_);

  emptyPage_ = new EmptyPage(look_.emptyText, look_.emptyOnCard, body_);
  body_->addWidget(emptyPage_);

  // A failed load: the rows are not known, so the empty-list text would mislead.
  errorPage_ = new QLabel(body_);
  errorPage_->setObjectName(QStringLiteral("loadErrorText"));
  errorPage_->setProperty("role", "errorText");
  errorPage_->setTextFormat(Qt::PlainText);
  errorPage_->setAlignment(Qt::AlignCenter);
  errorPage_->setWordWrap(true);
  errorPage_->setContentsMargins(24, 24, 24, 24);
  body_->addWidget(errorPage_);

  // Created without a parent, because withShadowRoom() puts it into its holder below.
  QFrame* tableCard = card(nullptr, QStringLiteral("tableCard"));
  auto* tl = new QVBoxLayout(tableCard);
  // Inset so far that the table's square corners stay inside the card's round ones.
  tl->setContentsMargins(3, 3, 3, 3);
  model_->setLooks(look_.looks);
  table_ = ptable::makeTable(tableCard, QStringLiteral("listTable"), proxy_, 44);
  cells_ = ptable::cellsOf(table_);
  cells_->setActivated([this](int row, const QString& id, const QPoint& pos) { activated(row, id, pos); });
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ReferenceListBase::onHeaderClicked);
  tl->addWidget(table_);
  tablePage_ = withShadowRoom(tableCard, body_);
  body_->addWidget(tablePage_);

  cards_ = new QListView(body_);
  cards_->setObjectName(QStringLiteral("cardList"));
  setUpCardList(cards_);
  cards_->setResizeMode(QListView::Adjust);
  // Items are laid out 200 at a time, with events handled in between, so a long list does not
  // freeze the window.
  cards_->setLayoutMode(QListView::Batched);
  cards_->setBatchSize(200);
  // The delegate asks for the rows through a function because setRows() replaces the store at each
  // load; a pointer taken here would go stale.
  cardDelegate_ = new CardDelegate([this] { return model_->rows(); }, cards_);
  cardDelegate_->setBody(look_.cardHasBody, look_.cardBodyDivider);
  cardDelegate_->setTitleWeight(look_.cardTitleSemiBold ? QFont::DemiBold : QFont::Bold);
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
  // The options heading goes last, after the data columns, which matches onSort() treating
  // optionsColumn() as the end of the sortable ones.
  QStringList headings;
  for (const Text3& h : look_.headings) headings << h.in(lang);
  headings << kOptions.in(lang);
  model_->setHeadings(headings);
  // Tooltips are part of the buttons, so both sets are rebuilt for the new language. The viewports
  // are then repainted, as the buttons are drawn and not widgets with texts of their own.
  cells_->setButtons(buttons(false));
  cardDelegate_->setButtons(buttons(true));
  table_->viewport()->update();
  cards_->viewport()->update();
}

// Puts the actions in a fixed order whatever their order in look_.actions: edit, those before
// delete, delete, those after it. Actions listed as delete, "copy" (BeforeDelete) and edit come
// out as edit, "copy", delete. An action whose slot is neither of the two is left out of that
// view, so one can appear in the table and not on the cards. Both edit and delete must be listed,
// since their places are filled in any case.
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
  // The order of the tests matters: a running load hides an earlier failure, and a failure hides
  // the empty text, which would otherwise show because no rows are left.
  if (loading_) {
    page = loadingPage_;
  } else if (loadFailed_) {
    page = errorPage_;
  } else if (proxy_->rowCount() == 0) {
    page = emptyPage_;
  } else {
    page = mobile ? static_cast<QWidget*>(cards_) : tablePage_;
  }
  // The card list holds the rows only while it is shown: a hidden list would
  // still lay out every card.
  QAbstractItemModel* cardModel = page == cards_ ? proxy_ : nullptr;
  // redraw() runs on every resize, and setting a model resets the view, so the model is set only
  // when it really changes.
  if (cards_->model() != cardModel) cards_->setModel(cardModel);
  if (body_->currentWidget() != page) body_->setCurrentWidget(page);
}

void ReferenceListBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new size can cross the limit between mobile and wide layout, which swaps cards and table.
  redraw();
}

void ReferenceListBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  redraw();
}

// ---------------------------------------------------------------- load and search

void ReferenceListBase::refresh() {
  // Set before startLoad(), so that a load that answers at once still leaves the flag false.
  loading_ = true;
  redraw();
  // The last submitted text is used, not what stands in the field: text typed but not yet
  // submitted has no effect on a reload.
  startLoad(searchText_);
}

void ReferenceListBase::applyRows(std::shared_ptr<const RowStore> rows) {
  // The rows go in before redraw(), which reads their count to choose between the empty page and
  // the list. The signal comes last, when listeners find the screen in its final state.
  model_->setRows(std::move(rows));
  loading_ = false;
  loadFailed_ = false;
  redraw();
  emit loadFinished();
}

void ReferenceListBase::loadFailed(std::shared_ptr<const RowStore> rows, const QString& error) {
  // The rows handed over replace the former ones here too, so results of an earlier load do not
  // linger behind the error.
  model_->setRows(std::move(rows));
  loading_ = false;
  loadFailed_ = true;
  const QString text = kLoadFailed + error;
  errorPage_->setText(text);
  redraw();
  MessageBar::show(this, text, MessageBar::Failure);
  emit loadFinished();
}

void ReferenceListBase::submitSearch() {
  searchText_ = search_->text();
  refresh();
}

void ReferenceListBase::clearSearch() {
  {
    // On a screen that searches on change, clearing the field would start a load through
    // submitSearch(), and refresh() below would start a second one.
    const QSignalBlocker block(search_);
    search_->clear();
  }
  searchText_.clear();
  refresh();
}

// ---------------------------------------------------------------- sort

void ReferenceListBase::onHeaderClicked(int section) {
  // A click on the column already sorted ascending turns it round; any other click sorts
  // ascending. Clicks on columns 2, 2, 2, 3 give ascending, descending, ascending, ascending.
  const Qt::SortOrder order = section == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                        : Qt::AscendingOrder;
  onSort(section, order);
}

void ReferenceListBase::onSort(int column, Qt::SortOrder order) {
  // Returning here leaves the former sort column, order and indicator as they were.
  if (column < 0 || column >= model_->optionsColumn()) return;
  sortColumn_ = column;
  sortOrder_ = order;
  QHeaderView* header = table_->horizontalHeader();
  header->setSortIndicatorShown(true);
  header->setSortIndicator(column, order);
  // Only the proxy is sorted. Loaded rows keep their numbers, so a source row stays valid across a
  // sort, though not across a reload.
  proxy_->sort(column, order);
  redraw();
}

// ---------------------------------------------------------------- rows

QAbstractItemModel* ReferenceListBase::shownRows() const { return proxy_; }

int ReferenceListBase::sourceRowOf(int shownRow) const {
  // A shown row out of range gives an invalid index and so the answer -1.
  return proxy_->mapToSource(proxy_->index(shownRow, 0)).row();
}

QWidget* ReferenceListBase::bodyViewport() const {
  if (body_->currentWidget() == cards_) return cards_->viewport();
  // The table's viewport is also the answer while the loading, empty or error page is up.
  return table_->viewport();
}

QRect ReferenceListBase::buttonRect(int shownRow, const QString& id) const {
  if (body_->currentWidget() == cards_) {
    const QRect item = cards_->visualRect(proxy_->index(shownRow, 0));
    // "open" has no button of its own on a card; a single pixel at the card's centre stands for
    // it.
    return id == QLatin1String("open") ? QRect(item.center(), QSize(1, 1)) : cardDelegate_->buttonRect(item, id);
  }
  const QRect cell = table_->visualRect(proxy_->index(shownRow, model_->optionsColumn()));
  return cells_->buttonRect(cell, id);
}

// Both delegates report here with the number of a loaded row, which is passed on without mapping
// through the proxy. Ids other than the three known ones go to the subclass.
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
  // The subclass may decline by returning null; nothing is opened or reloaded then.
  if (!dialog) return;
  connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
    // finished is emitted from within the dialog, so it is deleted only once control is back in
    // the event loop.
    dialog->deleteLater();
    if (result != QDialog::Accepted) return;
    refresh();
    if (reloadsCounters()) CountProvider::instance().loadCounts();
  });
  // open() returns at once, unlike exec(); the result arrives through the connection above, which
  // therefore has to exist first.
  dialog->open();
}

void ReferenceListBase::deleteRow(int sourceRow) {
  // The deletion is bound to its record before the question is asked. A reload while the question
  // is open may give the row number to another record, and the confirmed deletion must still hit
  // the one the user chose.
  std::function<QFuture<int>()> remove = remover(sourceRow);
  if (!remove) return;
  // The screen can be destroyed while the question is open; self turns null then and the answer is
  // dropped.
  QPointer<ReferenceListBase> self(this);
  const ConfirmDeleteDialog::Texts texts{kConfirmTitle.now(), kCancel.now(), kDelete.now()};
  ConfirmDeleteDialog::ask(this, deleteBody(), [self, this, remove](bool confirmed) {
    if (!confirmed || !self) return;
    // The deletion starts only now, after the confirmation. If it fails, the error is shown and
    // the list is not reloaded; the second failure handler takes exceptions that do not derive
    // from std::exception.
    ui::on(this, remove())
        .then([this](int deleted) {
          // No row deleted: another window deleted it meanwhile. The reload
          // shows it gone.
          refresh();
          if (deleted > 0)
            MessageBar::show(this, deletedMessage());
          else
            MessageBar::show(this, kGone, MessageBar::Failure);
          if (reloadsCounters()) CountProvider::instance().loadCounts();
        })
        .onFailed(
            [this](const std::exception& e) { MessageBar::show(this, errorText(e), MessageBar::Failure); })
        .onFailed([this] { MessageBar::show(this, QStringLiteral("Error"), MessageBar::Failure); });
  }, texts);
}

// ---------------------------------------------------------------- report

void ReferenceListBase::printReport() {
  if (!print_) return;  // a list without a report
  if (proxy_->rowCount() == 0) {
    MessageBar::show(this, emptyReportMessage());
    // Emitted although nothing was printed, so that whoever waits for the end of a print is not
    // left waiting.
    emit printFinished();
    return;
  }
  // One print at a time: the button waits for the dialog to close.
  print_->setEnabled(false);
  // Connected before the work starts, so that an end of any kind frees the button. Single-shot,
  // because each print makes a new connection and they would otherwise pile up.
  connect(this, &ReferenceListBase::printFinished, print_, [this] { print_->setEnabled(true); },
          Qt::SingleShotConnection);
  // The cells are copied out now, in the order shown: if the proxy shows loaded rows 2, 0, 1, the
  // report lists them that way. Sorting or reloading while the report is being built does not
  // change it.
  const RowStore* store = model_->rows();
  QList<QStringList> rows;
  rows.reserve(proxy_->rowCount());
  for (int r = 0; r < proxy_->rowCount(); ++r) rows << store->reportRow(sourceRowOf(r));
  // printPdf() returns a future of its own. unwrap() flattens the two, so the next step waits for
  // the print itself and its failure reaches the handlers below.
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
        // Each way out of the chain has to emit this signal, or the print button would stay
        // disabled.
        emit printFinished();
      });
}

}  // namespace reflist
