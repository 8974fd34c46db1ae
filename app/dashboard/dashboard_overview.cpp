/*
 * Shows the dashboard screen and keeps it in step with the database. A load reads the unpaid
 * instalments, then the operations summary, then the invoices summary, and the screen takes over
 * the results only when all three have arrived. From there data flows one way: _applyLoad stores
 * it, _recomputeProjection derives the upcoming figures, and _render picks the visible page and
 * fills cards, tabs and tables. Loads may overlap, so counters of running loads, not a single
 * flag, decide when the progress page goes. Search text and projection horizon are kept outside
 * the loaded data and are applied again after every load.
 */
#include "dashboard/dashboard_overview.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include "count_provider.h"
#include "dashboard/cuotas_table.h"
#include "dashboard/dashboard_widgets.h"
#include "dashboard/projection_dialog.h"
#include "dashboard/summary_page.h"
#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "operaciones/operacion_cuotas_dialog.h"
#include "utils/ui_future.h"
#include "view_registry.h"
#include "widgets/app_theme.h"
#include "widgets/circular_progress.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/painted_table/table_delegates.h"
#include "widgets/painted_table/table_views.h"
#include "widgets/pull_to_refresh.h"
#include "widgets/responsive_layout.h"

using namespace dashboard;

namespace {

// Milliseconds between two looks at the date: 60 * 1000 is one minute, so a visible dashboard
// notices a new day about a minute after midnight at the latest, unless a load is running at that
// moment.
constexpr int kDayCheckMs = 60 * 1000;

// One entry of the table below. The id is both the key that listTab searches for and the name
// handed to createView, so the two have to agree.
struct ListTab {
  const char* id;
  const char* title;
  const char* appBarTitle;
  const char* icon;
};

// The list tabs the dashboard opens, with their Spanish labels in every language.
const ListTab kListTabs[] = {
    {"operaciones", "Operaciones", "Listado de Operaciones", "real_estate_agent"},
    {"facturas", "Facturas", "Facturas de Clientes", "receipt_long"},
    {"clientes", "Clientes", "Listado de Clientes", "groups"},
    {"inmuebles", "Inmuebles", "Listado de Inmuebles", "maps_home_work"},
    {"propietarios", "Propietarios", "Listado de Propietarios", "person_pin_circle"},
};

// Returns a pointer into the static table, which stays valid for the whole run, or null for an id
// that is not listed. _openList checks for null; the quick bar does not, so its ids must be
// present in kListTabs.
const ListTab* listTab(const QString& id) {
  for (const ListTab& t : kListTabs)
    if (id == QLatin1String(t.id)) return &t;
  return nullptr;
}

// Indexed by tab number. The names end the object names of each instalment page, such as
// "searchVencidas" or "tablePorVencer", so renaming one changes what style sheets or lookups by
// object name would find.
const char* const kPageNames[2] = {"Vencidas", "PorVencer"};

}  // namespace

// The clock is set before _build because the header built there reads the date through it.
// _relayout and _retranslate come after _build since they use the widgets it creates; the labels
// of cards, tabs and badges are empty until _retranslate runs.
DashboardOverview::DashboardOverview(OpenTabFn onOpenTab, QWidget* parent)
    : QWidget(parent), _onOpenTab(std::move(onOpenTab)), _clock([] { return QDateTime::currentDateTime(); }) {
  setObjectName("dashboardOverview");
  setProperty("screen", true);
  setAttribute(Qt::WA_StyledBackground);
  _build();

  watcher_ = new ResponsiveWatcher(this);
  connect(watcher_, &ResponsiveWatcher::resized, this, [this] { _relayout(); });
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, [this] { _retranslate(); });
  // New counters touch the figures alone. The rows are not rebuilt, so a table keeps its scroll
  // position when a counter changes.
  connect(&CountProvider::instance(), &CountProvider::changed, this, [this] { _renderFigures(); });

  dayTimer_ = new QTimer(this);
  dayTimer_->setObjectName("dayTimer");
  dayTimer_->setInterval(kDayCheckMs);
  connect(dayTimer_, &QTimer::timeout, this, &DashboardOverview::reloadIfDayChanged);
  dayTimer_->start();

  _relayout();
  _retranslate();
  // The first load starts once the caller had the chance to set a clock.
  QTimer::singleShot(0, this, [this] { _loadDashboardData(); });
}

DashboardOverview::~DashboardOverview() = default;

// The header asks _clock on each reading, so it needs no new callback, just a refresh to show the
// new date. Rows already loaded stay split on their old day until the next load or day check.
void DashboardOverview::setClock(std::function<QDateTime()> clock) {
  _clock = std::move(clock);
  header_->refreshDate();
}

// --- building ---

void DashboardOverview::_build() {
  // Three pages share the screen: progress, error and the scrolling content. _render chooses among
  // them once a load has ended, and _startLoad brings up the first one itself.
  stack_ = new QStackedLayout(this);

  progress_ = new QWidget(this);
  progress_->setObjectName("dashboardProgress");
  auto* pl = new QVBoxLayout(progress_);
  pl->addStretch(1);
  pl->addWidget(new CircularProgress(progress_), 0, Qt::AlignCenter);
  pl->addStretch(1);
  stack_->addWidget(progress_);

  errorPage_ = _buildErrorPage();
  stack_->addWidget(errorPage_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("dashboardScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With the bar permanently shown, the width left for the column does not change when its content
  // grows or shrinks, which avoids a second layout of the cards.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  column_ = new QWidget;
  column_->setObjectName("dashboardColumn");
  column_->setProperty("screen", true);
  column_->setAttribute(Qt::WA_StyledBackground);
  // A pull during a load is ignored. The refresh and retry buttons have no such guard and may
  // start an overlapping load, which the counter in _startLoad allows for.
  connect(new PullToRefresh(scroll_, column_), &PullToRefresh::pulled, this, [this] {
    if (!_isLoading) _pullRefresh();
  });
  auto* cl = new QVBoxLayout(column_);
  cl->setContentsMargins(16, 16, 16, 24);
  cl->setSpacing(16);

  loadErrorBanner_ = new QLabel(column_);
  loadErrorBanner_->setObjectName("dashboardLoadError");
  loadErrorBanner_->setWordWrap(true);
  loadErrorBanner_->hide();
  cl->addWidget(loadErrorBanner_);

  cl->addWidget(_buildDashboardHeader());
  cl->addWidget(_buildExecutiveKpiCards());
  cl->addWidget(_buildResourceQuickBar());
  cl->addWidget(_buildMainTabbedSection());
  cl->addStretch(1);
  // The scroll area takes ownership of column_, which was created without a parent.
  scroll_->setWidget(column_);
  stack_->addWidget(scroll_);
  // The progress page stays up from construction until the first load ends, since nothing calls
  // _render before that.
  stack_->setCurrentWidget(progress_);
}

QWidget* DashboardOverview::_buildErrorPage() {
  auto* page = new QWidget(this);
  page->setObjectName("dashboardError");
  auto* l = new QVBoxLayout(page);
  l->setSpacing(12);
  l->addStretch(1);
  auto* icon = new QLabel(page);
  icon->setPixmap(Icons::pixmap("error_outline", AppTheme::danger(), 56));
  l->addWidget(icon, 0, Qt::AlignCenter);
  errorTitle_ = new QLabel(page);
  errorTitle_->setProperty("role", "sectionTitle");
  l->addWidget(errorTitle_, 0, Qt::AlignCenter);
  errorText_ = new QLabel(page);
  errorText_->setObjectName("dashboardErrorText");
  errorText_->setWordWrap(true);
  errorText_->setAlignment(Qt::AlignCenter);
  // Lets the user select and copy the error message, for instance to report it.
  errorText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  errorText_->setProperty("role", "errorText");
  errorText_->setMaximumWidth(640);
  // As wide as the page allows (640 at most), centred, and as high as its
  // wrapped lines need: aligned in the column it would keep its one-line width.
  errorText_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* textRow = new QHBoxLayout;
  textRow->addStretch(1);
  // The weights 1, 100 and 1 give the text nearly the whole row until its maximum stops it.
  // Leaving spacing aside, a row of 1000 gives the text 640 and 180 to each side, while a row of
  // 510 gives it 500 and 5 to each side.
  textRow->addWidget(errorText_, 100);
  textRow->addStretch(1);
  l->addLayout(textRow);
  retry_ = new QPushButton(page);
  retry_->setObjectName("dashboardRetry");
  retry_->setProperty("variant", "raised");
  retry_->setIcon(Icons::icon("refresh", Qt::white));
  retry_->setCursor(Qt::PointingHandCursor);
  // Reloads the counters as well, because the cards fall back on them while a summary has no count
  // of its own.
  connect(retry_, &QPushButton::clicked, this, [this] {
    CountProvider::instance().loadCounts();
    _loadDashboardData();
  });
  l->addWidget(retry_, 0, Qt::AlignCenter);
  l->addStretch(1);
  return page;
}

QWidget* DashboardOverview::_buildDashboardHeader() {
  // The lambda looks up _clock at the time of each call instead of keeping a date, so it follows
  // setClock and the passing of midnight.
  header_ = new DashboardHeader([this] { return _clock().date(); }, column_);
  connect(header_, &DashboardHeader::refreshClicked, this, [this] {
    CountProvider::instance().loadCounts();
    _loadDashboardData();
  });
  return header_;
}

// The position in cards_ is the card's identity: _renderFigures fills the cards by the same
// numbers. The first two cards open a list outside the dashboard, the last two switch to a tab
// inside it, and the badge of the last one opens the projection dialog.
QWidget* DashboardOverview::_buildExecutiveKpiCards() {
  auto* grid = new KpiGrid(column_);
  const char* names[4] = {"cardOperaciones", "cardFacturacion", "cardVencidas", "cardPorVencer"};
  for (int i = 0; i < 4; ++i) {
    cards_[i] = new MetricCard(QLatin1String(names[i]));
    grid->addCard(cards_[i]);
  }
  connect(cards_[0], &MetricCard::clicked, this, [this] { _openList("operaciones"); });
  connect(cards_[1], &MetricCard::clicked, this, [this] { _openList("facturas"); });
  connect(cards_[2], &MetricCard::clicked, this, [this] { selectTab(TabVencidas); });
  connect(cards_[3], &MetricCard::clicked, this, [this] { selectTab(TabPorVencer); });
  connect(cards_[3], &MetricCard::badgeClicked, this, &DashboardOverview::_showProjectionModal);
  return grid;
}

QWidget* DashboardOverview::_buildResourceQuickBar() {
  quickBar_ = new QFrame(column_);
  quickBar_->setObjectName("quickBar");
  AppTheme::makeCard(quickBar_);
  auto* row = new QHBoxLayout(quickBar_);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(14);

  quickLabel_ = new QWidget(quickBar_);
  auto* ll = new QHBoxLayout(quickLabel_);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->setSpacing(6);
  auto* folder = new QLabel(quickLabel_);
  folder->setPixmap(Icons::pixmap("folder_open", AppTheme::primary(), 20));
  ll->addWidget(folder);
  quickLabelText_ = new QLabel(quickLabel_);
  quickLabelText_->setObjectName("quickLabelText");
  ll->addWidget(quickLabelText_);
  row->addWidget(quickLabel_);

  auto* scroller = new QScrollArea(quickBar_);
  scroller->setObjectName("quickScroll");
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroller->setProperty("role", "thinRow");
  auto* badges = new QWidget;
  quickRow_ = new QHBoxLayout(badges);
  quickRow_->setContentsMargins(0, 0, 0, 0);
  quickRow_->setSpacing(10);
  // Each badge shows the icon of the tab it opens.
  struct Badge {
    const char* name;
    QColor accent;
    const char* id;
  };
  // The order matters: _renderFigures writes the labels and counts of quick_[0], quick_[1] and
  // quick_[2] as clients, properties and owners.
  const Badge defs[3] = {{"quickClientes", AppTheme::teal(), "clientes"},
                         {"quickInmuebles", AppTheme::darkTeal(), "inmuebles"},
                         {"quickPropietarios", AppTheme::primary(), "propietarios"}};
  for (int i = 0; i < 3; ++i) {
    // Kept as a QString of its own so that the click handler can capture it by value; defs is gone
    // once this method returns.
    const QString id = QLatin1String(defs[i].id);
    quick_[i] = new MiniKpiBadge(QLatin1String(defs[i].name), defs[i].accent,
                                 QLatin1String(listTab(id)->icon), badges);
    connect(quick_[i], &MiniKpiBadge::clicked, this, [this, id] { _openList(id); });
    quickRow_->addWidget(quick_[i]);
  }
  // This stretch is item 3 of the row, after the three badges. _relayout addresses it by that
  // number, so another badge or item placed before it means changing the number there too.
  quickRow_->addStretch(1);
  scroller->setWidget(badges);
  // Measured here one time, once the badges are in the row. A badge added later or growing taller
  // would not raise the height of the strip.
  scroller->setFixedHeight(badges->sizeHint().height() + 14);
  row->addWidget(scroller, 1);
  return quickBar_;
}

QWidget* DashboardOverview::_buildMainTabbedSection() {
  // A card of the theme; the column's margins leave its shadow the room it needs.
  auto* card = new QFrame(column_);
  card->setObjectName("tabbedSection");
  AppTheme::makeCard(card);
  auto* body = new QVBoxLayout(card);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);

  setAside_ = new QFrame(card);
  setAside_->setObjectName("setAsideStrip");
  auto* sl = new QVBoxLayout(setAside_);
  sl->setContentsMargins(14, 8, 14, 8);
  auto* sr = new QHBoxLayout;
  auto* warn = new QLabel(setAside_);
  warn->setPixmap(Icons::pixmap("report_problem", AppTheme::warning(), 20));
  sr->addWidget(warn);
  setAsideText_ = new QLabel(setAside_);
  setAsideText_->setObjectName("setAsideText");
  setAsideText_->setWordWrap(true);
  sr->addWidget(setAsideText_, 1);
  setAsideToggle_ = new QPushButton(setAside_);
  setAsideToggle_->setObjectName("setAsideToggle");
  setAsideToggle_->setProperty("variant", "text");
  setAsideToggle_->setCursor(Qt::PointingHandCursor);
  // The open state lives in _setAsideOpen, not in the widget, so the details stay open or closed
  // across later loads and language changes.
  connect(setAsideToggle_, &QPushButton::clicked, this, [this] {
    _setAsideOpen = !_setAsideOpen;
    _renderSetAside();
  });
  sr->addWidget(setAsideToggle_);
  sl->addLayout(sr);
  setAsideDetails_ = new QLabel(setAside_);
  setAsideDetails_->setObjectName("setAsideDetails");
  setAsideDetails_->setWordWrap(true);
  setAsideDetails_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setAsideDetails_->hide();
  sl->addWidget(setAsideDetails_);
  setAside_->hide();
  body->addWidget(setAside_);

  // The member tabRow_ is the scroll area, while the local tabRow is the widget inside it.
  // selectTab scrolls through the member, so it has to be set before the call at the end of this
  // method.
  auto* tabScroll = tabRow_ = new QScrollArea(card);
  tabScroll->setObjectName("dashTabRow");
  tabScroll->setFrameShape(QFrame::NoFrame);
  tabScroll->setWidgetResizable(true);
  tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tabScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  tabScroll->setProperty("role", "thinRow");
  auto* tabRow = new QWidget;
  auto* tr = new QHBoxLayout(tabRow);
  tr->setContentsMargins(6, 0, 6, 0);
  tr->setSpacing(0);
  // In tab order: overdue, upcoming, operations summary, invoices summary. The same order holds
  // for the labels in _renderFigures and for the pages added below.
  const std::pair<const char*, QColor> icons[4] = {{"warning", AppTheme::danger()},
                                                   {"schedule", AppTheme::amber()},
                                                   {"real_estate_agent", AppTheme::teal()},
                                                   {"receipt_long", AppTheme::darkTeal()}};
  for (int i = 0; i < 4; ++i) {
    tabs_[i] = new SectionTab(QStringLiteral("dashTab%1").arg(i), QLatin1String(icons[i].first),
                              icons[i].second, tabRow);
    connect(tabs_[i], &SectionTab::clicked, this, [this, i] { selectTab(i); });
    tr->addWidget(tabs_[i]);
  }
  tr->addStretch(1);
  // The badge of the upcoming tab opens the same dialog as the badge of the fourth card, so both
  // places lead to the horizon choice.
  tabs_[TabPorVencer]->setBadgeAction(QStringLiteral("Clic para proyectar a 20, 30, 60 d\u00EDas..."),
                                      [this] { _showProjectionModal(); });
  tabScroll->setWidget(tabRow);
  tabScroll->setFixedHeight(tabRow->sizeHint().height() + 12);
  body->addWidget(tabScroll);
  auto* rule = new QFrame(card);
  rule->setFrameShape(QFrame::HLine);
  rule->setProperty("role", "hairline");
  body->addWidget(rule);

  pages_ = new QStackedWidget(card);
  pages_->setObjectName("dashboardPages");
  // The order of addWidget defines the page index, and selectTab passes the tab number straight to
  // setCurrentIndex. The two instalment pages must therefore come first, as 0 and 1, and the
  // summaries as 2 and 3.
  pages_->addWidget(_buildCuotasTab(TabVencidas));
  pages_->addWidget(_buildCuotasTab(TabPorVencer));
  for (int i = 0; i < 2; ++i) {
    summaries_[i] = new SummaryPage(i == 0 ? SummaryPage::Operaciones : SummaryPage::Facturas);
    connect(summaries_[i], &SummaryPage::openListClicked, this,
            [this, i] { _openList(i == 0 ? "operaciones" : "facturas"); });
    auto* holder = new QScrollArea;
    holder->setFrameShape(QFrame::NoFrame);
    holder->setWidgetResizable(true);
    holder->setWidget(summaries_[i]);
    pages_->addWidget(holder);
  }
  body->addWidget(pages_);
  // Gives pages and tabs a matching first state. It uses pages_, tabs_ and tabRow_, so it cannot
  // move further up.
  selectTab(TabVencidas);
  return card;
}

// Builds either instalment page; the tab number selects the entry of cuotaPages_, the wording, the
// tone and the kind of model. The rows come later from _renderRows, which finds everything it
// needs in that entry.
QWidget* DashboardOverview::_buildCuotasTab(int tab) {
  CuotaPage& page = cuotaPages_[tab];
  const QString suffix = QLatin1String(kPageNames[tab]);
  auto* w = new QWidget;
  w->setObjectName("page" + suffix);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(14, 12, 14, 12);
  l->setSpacing(10);

  page.top = new QBoxLayout(QBoxLayout::LeftToRight);
  page.top->setSpacing(10);
  page.search = new QLineEdit(w);
  page.search->setObjectName("search" + suffix);
  page.search->addAction(Icons::icon("search", AppTheme::mutedText()), QLineEdit::LeadingPosition);
  page.clear =
      page.search->addAction(Icons::icon("clear", AppTheme::mutedText()), QLineEdit::TrailingPosition);
  page.clear->setObjectName("clear" + suffix);
  page.clear->setVisible(false);
  // An empty text goes through the same path as typing, because emptying the field by code would
  // not emit textEdited. That way both fields, the query and the rows are reset together.
  connect(page.clear, &QAction::triggered, this, [this] { _onSearchEdited(QString()); });
  // textEdited is emitted for the user's edits and not for setText. _onSearchEdited copies the
  // text into the other page's field, and with textChanged that copy would call it again.
  connect(page.search, &QLineEdit::textEdited, this, &DashboardOverview::_onSearchEdited);
  page.top->addWidget(page.search, 1);
  page.total = new QLabel(w);
  page.total->setObjectName("total" + suffix);
  page.total->setProperty("role", "totalBanner");
  page.total->setProperty("tone", tab == TabVencidas ? "overdue" : "upcoming");
  page.top->addWidget(page.total);
  l->addLayout(page.top);

  page.body = new QStackedWidget(w);
  const CuotaKind kind = tab == TabVencidas ? Vencidas : PorVencer;
  page.model = makeCuotasModel(kind, w);
  page.table = ptable::makeTable(page.body, "table" + suffix, page.model, 48);
  // The scroll bar's value now counts pixels instead of rows, so the position saved and restored
  // by _renderRows can lie in the middle of a row.
  page.table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  AppTheme::setHeadingTone(page.table, tab == TabVencidas ? "overdue" : "upcoming");
  // The row number is a position in the rows shown at that moment, after search and horizon, and
  // not an index into the loaded split.
  ptable::cellsOf(page.table)->setActivated([this, tab](int row, const QString&, const QPoint&) {
    _openCuotasDialogForCuota(tab, row);
  });
  page.body->addWidget(page.table);

  page.empty = new QWidget(page.body);
  page.empty->setObjectName("empty" + suffix);
  auto* el = new QVBoxLayout(page.empty);
  el->addStretch(1);
  auto* icon = new QLabel(page.empty);
  icon->setPixmap(tab == TabVencidas ? Icons::pixmap("check_circle", AppTheme::success(), 56)
                                     : Icons::pixmap("event_busy", AppTheme::secondary(), 56));
  el->addWidget(icon, 0, Qt::AlignCenter);
  // The overdue page has a title and a second line, the upcoming page a title alone.
  // emptyTexts_[TabPorVencer][1] is therefore not set here, and _retranslate must not write to it.
  for (int i = 0; i < (tab == TabVencidas ? 2 : 1); ++i) {
    auto* t = new QLabel(page.empty);
    t->setObjectName(QStringLiteral("empty%1Line%2").arg(suffix).arg(i));
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignCenter);
    t->setProperty("role", i == 0 ? "emptyTitle" : "emptyText");
    if (i == 0 && tab == TabVencidas) t->setProperty("tone", "success");
    emptyTexts_[tab][i] = t;
    el->addWidget(t);
  }
  el->addStretch(1);
  page.body->addWidget(page.empty);
  l->addWidget(page.body, 1);
  return w;
}

// --- loading ---

QFuture<void> DashboardOverview::_loadDashboardData() { return _startLoad(true); }

// Asks for a quiet load covering changes made up to `since`. Example: a load started at 10:00:00
// is running and a change is reported for 10:00:02; the time is remembered and one more load
// follows. Further reports during that load move the time forward instead of queuing a load each.
void DashboardOverview::followChanges(std::chrono::steady_clock::time_point since) {
  if (_latestLoadStart >= since) return;  // a load asked for after the changes runs or ran
  if (_running > 0) {
    // The running load may have read before the changes: one more after it.
    _followSince = _followSince ? std::max(*_followSince, since) : since;
    return;
  }
  _startLoad(false);
}

// Starts one load and returns a future that finishes once its result or its error is on the
// screen. Every start must be matched by one _endLoad, reached through _applyLoad or _failLoad, or
// the progress page would never go away.
QFuture<void> DashboardOverview::_startLoad(bool showProgress) {
  ++_running;
  if (showProgress) ++_progressLoads;
  _isLoading = true;
  // Taken before the query is queued, so the recorded start is never later than the reading
  // itself. followChanges relies on this: a change after this instant counts as possibly missed.
  _latestLoadStart = std::chrono::steady_clock::now();
  if (showProgress) stack_->setCurrentWidget(progress_);
  // The day is fixed here and passed by value, so the database thread does not touch _clock and
  // all rows of one load are split on the same date, even when midnight passes during the query.
  const QDate today = _clock().date();
  DatabaseHelper& db = DatabaseHelper::instance();
  auto pending = db.run([today](db::Executor& ex) {
    PendingReader reader;
    DatabaseHelper::forEachCuotaPendiente(ex, [&reader](const RowView& row) { reader.add(row); });
    return std::make_shared<const CuotaSplit>(splitCuotas(reader.take(), today));
  });
  // Each step of the chain receives just the result of the step before it. These two holders carry
  // the earlier results to the last step; until then no member is changed, so a failure in the
  // second or third query leaves the former figures complete.
  auto split = std::make_shared<std::shared_ptr<const CuotaSplit>>();
  auto ops = std::make_shared<QVariantMap>();
  return ui::on(this, pending)
      .then([split](std::shared_ptr<const CuotaSplit> s) {
        *split = std::move(s);
        return DatabaseHelper::instance().getOperacionesDashboardSummary();
      })
      .unwrap()
      .then([ops](QVariantMap o) {
        *ops = std::move(o);
        return DatabaseHelper::instance().getFacturasDashboardSummary();
      })
      .unwrap()
      .then([this, split, ops, showProgress](QVariantMap facs) {
        _applyLoad(*split, *ops, std::move(facs), showProgress);
      })
      .onFailed([this, showProgress](const db::DatabaseError& e) { _failLoad(e.message(), showProgress); })
      .onFailed([this, showProgress](const std::exception& e) {
        _failLoad(QString::fromUtf8(e.what()), showProgress);
      })
      .future();
}

// Runs before anything else in _applyLoad and _failLoad, because _render decides on the page from
// these counters. The lower bound of 0 covers an exception thrown while a result is being applied:
// the chain then reaches _failLoad, which ends the same load a second time.
void DashboardOverview::_endLoad(bool showedProgress) {
  _running = std::max(0, _running - 1);
  if (showedProgress) _progressLoads = std::max(0, _progressLoads - 1);
  _isLoading = _running > 0;
}

// Starts the remembered follow-up once no load is running. If the user refreshed in the meantime,
// that newer load started after `since`, so the request is dropped without reading again.
void DashboardOverview::_followPending() {
  if (_running > 0 || !_followSince) return;
  const auto since = *_followSince;
  _followSince.reset();
  if (_latestLoadStart < since) _startLoad(false);
}

void DashboardOverview::_applyLoad(std::shared_ptr<const CuotaSplit> split, QVariantMap ops, QVariantMap facs,
                                   bool showedProgress) {
  _endLoad(showedProgress);
  // The old split is held until after _render, because the table models may still point to it
  // until showCuotas gives them the new one.
  std::shared_ptr<const CuotaSplit> former = std::exchange(_split, std::move(split));
  _operacionesSummary = std::move(ops);
  _facturasSummary = std::move(facs);
  _totalOperacionesPorMoneda = breakdownTotals(_operacionesSummary, QStringLiteral("Moneda"));
  _totalFacturasPorMoneda = breakdownTotals(_facturasSummary, QStringLiteral("moneda"));
  _hasLoaded = true;
  _loadError.clear();
  // Must come before _render: the count and totals still describe the former split, and both the
  // figures and the upcoming table use them.
  _recomputeProjection();
  // A load nobody asked to see keeps the tables where the user left them.
  _render(!showedProgress);
  // The former rows, no longer shown, are let go on a worker: freeing a
  // million of them held the interface thread for some 50 ms.
  if (former && former.use_count() == 1)
    QThreadPool::globalInstance()->start([former = std::move(former)]() mutable { former.reset(); });
  // Emitted before the follow-up check. If a receiver starts a load of its own, _followPending
  // sees it running and leaves the decision to the end of that load.
  emit loadFinished();
  _followPending();
}

void DashboardOverview::_failLoad(const QString& error, bool showedProgress) {
  _endLoad(showedProgress);
  // An empty message is replaced, because an empty _loadError means "no error" to _renderFigures
  // and the banner would stay hidden.
  _loadError = error.isEmpty() ? QStringLiteral("Error") : error;
  _render(!showedProgress);
  emit loadFinished();
  _followPending();
}

// Does nothing while hidden, while a load runs or before a first successful load. The day compared
// is the one the rows were split on, so overdue and upcoming move on together; a clock set back to
// an earlier day reloads as well.
void DashboardOverview::reloadIfDayChanged() {
  if (!isVisible() || _isLoading || !_split) return;
  if (_clock().date() != _split->today) {
    // The counters first: the data read after them covers what they tell of.
    CountProvider::instance().loadCounts();
    _loadDashboardData();
  }
}

void DashboardOverview::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The timer's check is skipped while the screen is hidden, so a dashboard opened again the next
  // morning is checked here. The delay of 0 lets the show event finish first.
  QTimer::singleShot(0, this, &DashboardOverview::reloadIfDayChanged);
}

// --- state to screen ---

void DashboardOverview::_recomputeProjection() {
  if (!_split) {
    _projectedCount = 0;
    _projectedTotals = {};
    return;
  }
  _projectedCount = dashboard::projectedCount(_split->porVencer, _projectionDays);
  _projectedTotals = _projectionDays ? totalsOf(*_split->cuotas, _split->porVencer, _projectedCount)
                                     : _split->totalPorVencer;
}

void DashboardOverview::_render(bool keepScroll) {
  // Progress wins while any load started with it is running, even if a quiet one has just ended.
  // The error page is for a screen that has never had data; once something was loaded, a later
  // failure keeps the content and shows the banner instead.
  if (_progressLoads > 0 || (!_hasLoaded && _running > 0)) {
    stack_->setCurrentWidget(progress_);
  } else if (!_hasLoaded) {
    errorText_->setText(_loadError);
    stack_->setCurrentWidget(errorPage_);
  } else {
    stack_->setCurrentWidget(scroll_);
  }
  _renderFigures();
  _renderRows(keepScroll);
}

// Fills every text and number outside the tables from the stored state, without reading the
// database. It also runs before the first load, so each use of _split allows for null and then
// shows zero figures.
void DashboardOverview::_renderFigures() {
  const AppLocalizations& l = AppLocalizations::of(this);
  header_->refreshDate();
  const CountProvider& counts = CountProvider::instance();
  const bool failedAfterLoad = _hasLoaded && !_loadError.isEmpty();
  loadErrorBanner_->setVisible(failedAfterLoad);
  if (failedAfterLoad)
    loadErrorBanner_->setText(
        l.pick("No se pudieron actualizar los datos; se muestran los de la \u00FAltima carga: ",
               "The data could not be refreshed; the last loaded figures are shown: ",
               "N\u00E3o foi poss\u00EDvel atualizar os dados; s\u00E3o mostrados os da "
               "\u00FAltima carga: ") +
        _loadError);

  const int vencidas = _split ? int(_split->vencidas.size()) : 0;
  const QVariant opsCount = _operacionesSummary.value("totalCount");
  const QVariant facsCount = _facturasSummary.value("totalCount");
  // The count from the summary is preferred because it belongs to the same load as the totals
  // beside it. A missing key gives a null QVariant and the counter is used; a stored 0 is not null
  // and is shown as 0.
  const qint64 operaciones = opsCount.isNull() ? counts.operacionCount() : opsCount.toLongLong();
  const qint64 facturas = facsCount.isNull() ? counts.facturaCount() : facsCount.toLongLong();
  const QString horizon = _projectionDays ? QString::number(*_projectionDays) : QString();

  MetricCard::Content ops;
  ops.accent = AppTheme::teal();
  ops.icon = "real_estate_agent";
  ops.title = l.pick("Operaciones", "Operations", "Opera\u00E7\u00F5es");
  ops.badge = QString::number(operaciones) + QStringLiteral(" Contratos");
  ops.value = formatTotals(_totalOperacionesPorMoneda);
  ops.subtitle = l.pick("Alquileres y Ventas", "Rentals & Sales", "Alugu\u00E9is e Vendas");
  cards_[0]->setContent(ops);

  MetricCard::Content facs;
  facs.accent = AppTheme::darkTeal();
  facs.icon = "receipt_long";
  facs.title = l.pick("FACTURACI\u00D3N", "INVOICING", "FATURAMENTO");
  facs.badge = QString::number(facturas) + QLatin1Char(' ') + l.pick("Facturas", "Invoices", "Faturas");
  facs.value = formatTotals(_totalFacturasPorMoneda);
  facs.subtitle = l.pick("Contado y Cr\u00E9dito", "Cash & Credit", "\u00C0 vista e Cr\u00E9dito");
  cards_[1]->setContent(facs);

  MetricCard::Content over;
  over.accent = vencidas > 0 ? AppTheme::danger() : AppTheme::success();
  over.icon = vencidas > 0 ? "warning" : "verified";
  over.title = l.pick("Cuotas Vencidas", "Overdue Installments", "Parcelas Vencidas");
  over.badge =
      vencidas == 0 ? QStringLiteral("Sin Atrasos") : QString::number(vencidas) + QStringLiteral(" Vencidas");
  over.value = formatTotals(_split ? _split->totalVencido : CurrencyTotals());
  over.subtitle = vencidas == 0
                      ? l.pick("Al d\u00EDa en cuotas", "Up to date on installments", "Em dia nas parcelas")
                      : QStringLiteral("Cobros atrasados pendientes");
  over.isAlert = vencidas > 0;
  cards_[2]->setContent(over);

  MetricCard::Content up;
  up.accent = AppTheme::amber();
  up.icon = "schedule";
  up.title = l.pick("Cuotas por Vencer", "Upcoming Installments", "Parcelas a Vencer");
  // With 12 projected rows and a horizon of 30 days this reads "12 (30d)"; without a horizon it
  // reads "12 Próximas".
  up.badge = _projectionDays ? QStringLiteral("%1 (%2d)").arg(_projectedCount).arg(horizon)
                             : QString::number(_projectedCount) + QStringLiteral(" Pr\u00F3ximas");
  up.value = formatTotals(_projectedTotals);
  up.subtitle = _projectionDays
                    ? QStringLiteral("Proyecci\u00F3n a ") + horizon + QStringLiteral(" d\u00EDas")
                    : l.pick("Pr\u00F3ximos cobros a vencer", "Upcoming collections due",
                             "Pr\u00F3ximas cobran\u00E7as a vencer");
  up.hasBadgeTap = true;
  cards_[3]->setContent(up);

  quickLabelText_->setText(l.pick("CAT\u00C1LOGO", "CATALOG", "CAT\u00C1LOGO"));
  quick_[0]->setLabel(l.pick("Clientes", "Clients", "Clientes"));
  quick_[0]->setCount(QString::number(counts.clientCount()));
  quick_[1]->setLabel(l.pick("Inmuebles", "Properties", "Im\u00F3veis"));
  quick_[1]->setCount(QString::number(counts.propertyCount()));
  quick_[2]->setLabel(l.pick("Propietarios", "Owners", "Propriet\u00E1rios"));
  quick_[2]->setCount(QString::number(counts.ownerCount()));

  tabs_[0]->setLabel(l.pick("Cuotas Vencidas", "Overdue Installments", "Parcelas Vencidas"));
  tabs_[0]->setBadge(QString::number(vencidas), vencidas > 0 ? AppTheme::danger() : AppTheme::secondary());
  tabs_[1]->setLabel(l.pick("Cuotas por Vencer", "Upcoming Installments", "Parcelas a Vencer"));
  tabs_[1]->setBadge(_projectionDays ? QStringLiteral("%1 (%2d)").arg(_projectedCount).arg(horizon)
                                     : QString::number(_projectedCount),
                     AppTheme::amber());
  tabs_[2]->setLabel(l.pick("Resumen Operaciones", "Operations Summary", "Resumo Opera\u00E7\u00F5es"));
  tabs_[3]->setLabel(l.pick("Resumen Facturas", "Invoices Summary", "Resumo Faturas"));

  cuotaPages_[0].total->setText(QStringLiteral("Total en Mora: ") +
                                formatTotals(_split ? _split->totalVencido : CurrencyTotals()));
  cuotaPages_[1].total->setText(QStringLiteral("Total a Vencer: ") + formatTotals(_projectedTotals));

  summaries_[0]->setSummary(_operacionesSummary);
  summaries_[1]->setSummary(_facturasSummary);
  _renderSetAside();
}

// Shows the strip for rows whose date or amount could not be read, and hides it when there are
// none. Called from _renderFigures and directly by the toggle button, which has no need to refresh
// the rest.
void DashboardOverview::_renderSetAside() {
  const AppLocalizations& l = AppLocalizations::of(this);
  const QList<SetAsideCuota> aside = _split ? _split->cuotas->aside : QList<SetAsideCuota>();
  setAside_->setVisible(!aside.isEmpty());
  if (aside.isEmpty()) return;
  const int n = int(aside.size());
  setAsideText_->setText(
      n == 1 ? l.pick("1 cuota con datos ilegibles qued\u00F3 fuera de las listas y los totales.",
                      "1 installment with unreadable data is left out of the lists and totals.",
                      "1 parcela com dados ileg\u00EDveis ficou fora das listas e dos totais.")
             : l.pick("%1 cuotas con datos ilegibles quedaron fuera de las listas y los totales.",
                      "%1 installments with unreadable data are left out of the lists and totals.",
                      "%1 parcelas com dados ileg\u00EDveis ficaram fora das listas e dos totais.")
                   .arg(n));
  setAsideToggle_->setText(_setAsideOpen ? l.pick("Ocultar", "Hide", "Ocultar")
                                         : l.pick("Ver detalle", "Show details", "Ver detalhes"));
  setAsideDetails_->setVisible(_setAsideOpen);
  // The details are not built while closed. Opening them calls this method again, so they then
  // reflect the current rows and language.
  if (!_setAsideOpen) return;
  // Limits the label to 50 lines. With 53 rows set aside, 50 are listed and the last line says
  // that 3 more exist.
  constexpr int kShown = 50;
  QStringList lines;
  for (int i = 0; i < n && i < kShown; ++i) {
    const SetAsideCuota& c = aside[i];
    const QString field = c.field == QLatin1String("FechaVen")
                              ? l.pick("vencimiento", "due date", "vencimento")
                              : l.pick("monto", "amount", "valor");
    // All five texts go into a single arg call, which replaces the markers in one pass. With
    // chained calls, a stored value containing something like "%4" would itself be filled in by
    // the next one. A result looks like: #120 · Cuota 3 · monto: “abc”.
    lines << QStringLiteral("#%1 \u00B7 %2 %3 \u00B7 %4: \u201C%5\u201D")
                 .arg(c.codigoCon, l.pick("Cuota", "Installment", "Parcela"), c.nroCuota, field, c.value);
  }
  if (n > kShown) lines << l.pick("... y %1 m\u00E1s", "... and %1 more", "... e mais %1").arg(n - kShown);
  setAsideDetails_->setText(lines.join(QLatin1Char('\n')));
}

void DashboardOverview::_renderRows(bool keepScroll) {
  for (int tab = 0; tab < 2; ++tab) {
    CuotaPage& page = cuotaPages_[tab];
    // The overdue tab offers all its rows, the upcoming tab its first _projectedCount rows. That
    // is enough because the list is sorted soonest first, so a horizon cuts off the end.
    const int count = !_split ? 0 : tab == 0 ? int(_split->vencidas.size()) : _projectedCount;
    // Read before showCuotas changes the model, which may move the bar. setValue keeps the value
    // within the bar's range, so a list that became shorter ends at its last position.
    const int scrolled = page.table->verticalScrollBar()->value();
    showCuotas(page.model, tab == 0 ? Vencidas : PorVencer, _split, count, _searchQuery);
    if (keepScroll) page.table->verticalScrollBar()->setValue(scrolled);
    page.body->setCurrentWidget(page.model->rowCount() > 0 ? static_cast<QWidget*>(page.table) : page.empty);
    page.clear->setVisible(!_searchQuery.isEmpty());
  }
}

// Sets the texts that depend on the language alone, then calls _renderFigures for those that mix
// language and numbers. Some labels are Spanish in every language and are written without pick.
void DashboardOverview::_retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  header_->retranslate();
  errorTitle_->setText(l.pick("No se pudieron cargar los datos del panel",
                              "The dashboard data could not be loaded",
                              "N\u00E3o foi poss\u00EDvel carregar os dados do painel"));
  retry_->setText(l.pick("Reintentar", "Retry", "Tentar novamente"));
  for (CuotaPage& page : cuotaPages_) {
    page.search->setPlaceholderText(l.pick("Buscar por cliente, documento u operaci\u00F3n...",
                                           "Search by client, document or operation...",
                                           "Buscar por cliente, documento ou opera\u00E7\u00E3o..."));
    page.model->retranslate();
  }
  emptyTexts_[0][0]->setText(l.pick("\u00A1Excelente! No hay cuotas vencidas pendientes.",
                                    "Great! There are no pending overdue installments.",
                                    "Excelente! N\u00E3o h\u00E1 parcelas vencidas pendentes."));
  emptyTexts_[0][1]->setText(l.pick("Todos los cobros de las operaciones se encuentran al d\u00EDa.",
                                    "All operation collections are up to date.",
                                    "Todas as cobran\u00E7as das opera\u00E7\u00F5es est\u00E3o em dia."));
  emptyTexts_[1][0]->setText(QStringLiteral("No hay cuotas programadas pendientes por vencer."));
  _renderFigures();
  // The cells are painted, not made of widgets, so the visible part has to be asked to draw itself
  // again.
  for (CuotaPage& page : cuotaPages_) page.table->viewport()->update();
}

void DashboardOverview::_relayout() {
  const ResponsiveContext rc = ResponsiveContext::of(this);
  const bool mobile = rc.isMobile();
  header_->setMobile(mobile);
  // The pages lie in a column that scrolls by itself and would otherwise have no natural limit. A
  // fixed height gives each table its own scrolling area inside that column.
  pages_->setFixedHeight(tabPageHeight(rc.screenWidth(), rc.screenHeight()));
  for (CuotaPage& page : cuotaPages_)
    page.top->setDirection(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  // Mobile: the three badges share the width; otherwise the label, then the
  // badges at their own width.
  quickLabel_->setVisible(!mobile);
  for (int i = 0; i < 3; ++i) {
    // On mobile each badge has weight 1 and the end stretch 0, so the three share the width.
    // Otherwise the weights are swapped and the stretch takes the space left over.
    quickRow_->setStretch(i, mobile ? 1 : 0);
    quick_[i]->setMinimumWidth(mobile ? 0 : 150);
  }
  quickRow_->setStretch(3, mobile ? 0 : 1);
}

// --- actions ---

int DashboardOverview::currentTab() const { return pages_->currentIndex(); }

void DashboardOverview::selectTab(int index) {
  // An index outside 0 to 3 is ignored and the current tab stays selected.
  if (index < 0 || index > 3) return;
  pages_->setCurrentIndex(index);
  for (int i = 0; i < 4; ++i) tabs_[i]->setSelected(i == index);
  // On a narrow window the tab row scrolls sideways, and a tab chosen from a card may be out of
  // view. The 24 is the margin kept beside it.
  tabRow_->ensureWidgetVisible(tabs_[index], 24, 0);
}

// One search serves both pages, so the text is copied to the other field. The comparison before
// setText leaves the field being typed in untouched, which keeps its cursor in place.
void DashboardOverview::_onSearchEdited(const QString& text) {
  for (CuotaPage& page : cuotaPages_)
    if (page.search->text() != text) page.search->setText(text);
  // passesSearch expects the query in this form. " Ana " becomes "ana", and a text of spaces
  // becomes empty, which shows all rows and hides the clear icon.
  const QString query = text.trimmed().toLower();
  if (query == _searchQuery) {
    _renderRows();
    return;
  }
  _searchQuery = query;
  _renderRows();
}

void DashboardOverview::_showProjectionModal() {
  auto* dialog = new ProjectionDialog(_projectionDays, this);
  connect(dialog, &ProjectionDialog::chosen, this, [this](int days) {
    // The dialog's value for "all" becomes an empty optional, which the rest of the class reads as
    // no horizon. The choice is a member, so later loads are projected with it too.
    _projectionDays = days == ProjectionDialog::kAll ? std::nullopt : std::optional<int>(days);
    // The figures and rows below read the count computed here, so this call has to come first.
    _recomputeProjection();
    _renderFigures();
    _renderRows();
    selectTab(TabPorVencer);
  });
  dialog->open();
}

void DashboardOverview::_openList(const QString& id) {
  const ListTab* t = listTab(id);
  if (!_onOpenTab || !t) return;
  // Passes a description of the tab with a function that creates the view, so the view is made
  // when the receiver calls that function. The id is captured by value because the caller's string
  // may be gone by then.
  _onOpenTab({QString::fromUtf8(t->id), QString::fromUtf8(t->title), QString::fromUtf8(t->appBarTitle),
              QString::fromUtf8(t->icon), [id] { return createView(id); }});
}

void DashboardOverview::_openCuotasDialogForCuota(int tab, int row) {
  const CuotaRows* rows = cuotaPages_[tab].model->rows();
  if (!rows || row < 0 || row >= rows->size()) return;
  // Row numbers refer to the model's current rows, checked just above. An operation number of 0
  // means absent or not a number, and there is then no operation to look up.
  const qint64 codigoCon = (*rows)[row].operation.codigoCon;
  if (codigoCon <= 0 || _managePending) return;
  // Blocks a second activation, such as a double click, from the start of the lookup until the
  // dialog closes. Each way out has to clear it, which is done for an operation not found, for a
  // failed lookup and for the closed dialog; a new early return needs the same.
  _managePending = true;
  ui::on(this, DatabaseHelper::instance().getOperacionByCodigoCon(codigoCon))
      .then([this, codigoCon](std::optional<QVariantMap> operacion) {
        if (!operacion) {
          _managePending = false;
          MessageBar::show(this, QStringLiteral("No se encontr\u00F3 la operaci\u00F3n #%1").arg(codigoCon));
          return;
        }
        auto* dialog = new OperacionCuotasDialog(this, *operacion, [this] {
          CountProvider::instance().loadCounts();
          _loadDashboardData();
        });
        // finished is emitted however the dialog is closed, so the flag is cleared and the data
        // read again after a cancel too.
        connect(dialog, &QDialog::finished, this, [this] {
          _managePending = false;
          _loadDashboardData();
        });
        dialog->open();
      })
      .onFailed([this] { _managePending = false; });
}

// --- pull-down refresh ---

void DashboardOverview::_pullRefresh() {
  // The counters are read after the load has ended. This also happens after a failed load, since
  // _startLoad handles the error itself and its future finishes normally.
  ui::on(this, _loadDashboardData()).then([] { CountProvider::instance().loadCounts(); });
}
