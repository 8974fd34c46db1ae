// The dashboard, the home page's first tab: a header, four key-figure
// cards, a quick bar of catalogue counts and a tabbed section with the
// overdue and the upcoming instalments and the summaries of operations and
// invoices. It loads the unpaid instalments and both summaries, splits the
// instalments on today's date and reloads after every change made through
// it, when the local date changes while it is shown, on request, and when
// told of changes made elsewhere (followChanges: the home page, when the
// dashboard is shown again and when the counters notify).
// "Gestionar" on an instalment opens its operation's instalments dialog
// (one at a time); the dashboard reloads after each change made there and
// once more when it closes.
//
// Usage (the home page, through the view registry):
//   auto* dash = new DashboardOverview(openTab);   // opens list tabs through openTab
//
// Object names: "dashboardProgress", "dashboardError" (a failed first load,
// with "dashboardErrorText" and "dashboardRetry"), "dashboardScroll",
// "dashboardLoadError" (a later load failed; the earlier figures stay),
// "dashboardHeader" with "dashboardDate" and "dashboardRefresh"; the cards
// "cardOperaciones", "cardFacturacion", "cardVencidas", "cardPorVencer"
// (each with "<card>Badge", "<card>Value", "<card>Subtitle"); the quick bar
// "quickClientes", "quickInmuebles", "quickPropietarios" (with "<name>Count");
// the tabs "dashTab0" ... "dashTab3" (badges "dashTab0Badge", "dashTab1Badge")
// over "dashboardPages"; in the instalment tabs "searchVencidas" /
// "searchPorVencer", "totalVencidas" / "totalPorVencer", "tableVencidas" /
// "tablePorVencer", "emptyVencidas" / "emptyPorVencer"; the rows that could
// not be read: "setAsideStrip", "setAsideToggle", "setAsideDetails"; the
// summary pages as summary_page.h says.
//
// User-interface thread only.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "app_tab_item.h"
#include "dashboard/cuotas_table.h"
#include "dashboard/dashboard_data.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QStackedWidget;
class QTableView;
class QTimer;
class QBoxLayout;
class QHBoxLayout;
class ResponsiveWatcher;

namespace dashboard {
class DashboardHeader;
class MetricCard;
class MiniKpiBadge;
class SectionTab;
class SummaryPage;
}  // namespace dashboard

class DashboardOverview : public QWidget {
  Q_OBJECT

 public:
  enum Tab { TabVencidas, TabPorVencer, TabOperaciones, TabFacturas };

  explicit DashboardOverview(OpenTabFn onOpenTab, QWidget* parent = nullptr);
  ~DashboardOverview() override;

  // Where "now" comes from (the local clock by default). The next load and
  // the header use it.
  void setClock(std::function<QDateTime()> clock);

  // Reloads the instalments and both summaries, the progress indicator in
  // place of the screen meanwhile; the future completes when the load has
  // been applied or has failed.
  QFuture<void> _loadDashboardData();
  // Reads everything anew for changes made before `since`, the former
  // figures staying on screen until the new ones are there: nothing when a
  // load started at or after `since` runs or ran already; one load after the
  // running ones when they started before it; else one load now.
  void followChanges(std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now());
  bool isLoading() const { return _isLoading; }
  // Reloads when the local date is no longer the one of the last load and
  // the screen is shown (the day timer calls it every minute).
  void reloadIfDayChanged();

  void _showProjectionModal();
  std::optional<int> projectionDays() const { return _projectionDays; }
  int currentTab() const;
  void selectTab(int index);

  // The rows of the last load, the upcoming ones within the horizon.
  const dashboard::CuotaSplit* split() const { return _split.get(); }
  int projectedCount() const { return _projectedCount; }
  QString lastError() const { return _loadError; }

 signals:
  // After every load, applied or failed.
  void loadFinished();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct CuotaPage {
    QLineEdit* search = nullptr;
    QAction* clear = nullptr;
    QLabel* total = nullptr;
    QBoxLayout* top = nullptr;
    QStackedWidget* body = nullptr;
    QTableView* table = nullptr;
    dashboard::CuotasModel* model = nullptr;
    QWidget* empty = nullptr;
  };

  void _build();
  QWidget* _buildDashboardHeader();
  QWidget* _buildExecutiveKpiCards();
  QWidget* _buildResourceQuickBar();
  QWidget* _buildMainTabbedSection();
  QWidget* _buildCuotasTab(int tab);
  QWidget* _buildErrorPage();

  QFuture<void> _startLoad(bool showProgress);
  void _endLoad(bool showedProgress);
  void _followPending();
  void _applyLoad(std::shared_ptr<const dashboard::CuotaSplit> split, QVariantMap ops, QVariantMap facs,
                  bool showedProgress);
  void _failLoad(const QString& error, bool showedProgress);
  void _recomputeProjection();
  // keepScroll: the instalment tables stay where they were scrolled to.
  void _render(bool keepScroll = false);
  void _renderFigures();
  void _renderRows(bool keepScroll = false);
  void _renderSetAside();
  void _retranslate();
  void _relayout();
  void _onSearchEdited(const QString& text);
  // `row`: the instalment's place in the tab's list of the last load.
  void _openCuotasDialogForCuota(int tab, int row);
  void _openList(const QString& id);
  void _pullRefresh();

  OpenTabFn _onOpenTab;
  std::function<QDateTime()> _clock;

  // State
  bool _isLoading = true;
  int _running = 0;        // loads under way
  int _progressLoads = 0;  // of them, those shown with the progress indicator
  std::chrono::steady_clock::time_point _latestLoadStart;
  std::optional<std::chrono::steady_clock::time_point> _followSince;  // changes a load is owed
  bool _hasLoaded = false;
  QString _loadError;
  std::shared_ptr<const dashboard::CuotaSplit> _split;
  std::optional<int> _projectionDays;
  int _projectedCount = 0;
  dashboard::CurrencyTotals _projectedTotals;
  QVariantMap _operacionesSummary;
  QVariantMap _facturasSummary;
  dashboard::CurrencyTotals _totalOperacionesPorMoneda;
  dashboard::CurrencyTotals _totalFacturasPorMoneda;
  QString _searchQuery;
  bool _managePending = false;
  bool _setAsideOpen = false;

  // Widgets
  QStackedLayout* stack_ = nullptr;
  QWidget* progress_ = nullptr;
  QWidget* errorPage_ = nullptr;
  QLabel* errorText_ = nullptr;
  QLabel* errorTitle_ = nullptr;
  QPushButton* retry_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* column_ = nullptr;
  QLabel* loadErrorBanner_ = nullptr;
  dashboard::DashboardHeader* header_ = nullptr;
  dashboard::MetricCard* cards_[4] = {};
  QWidget* quickBar_ = nullptr;
  QWidget* quickLabel_ = nullptr;
  QLabel* quickLabelText_ = nullptr;
  QHBoxLayout* quickRow_ = nullptr;
  dashboard::MiniKpiBadge* quick_[3] = {};
  QWidget* setAside_ = nullptr;
  QLabel* setAsideText_ = nullptr;
  QPushButton* setAsideToggle_ = nullptr;
  QLabel* setAsideDetails_ = nullptr;
  QScrollArea* tabRow_ = nullptr;
  dashboard::SectionTab* tabs_[4] = {};
  QStackedWidget* pages_ = nullptr;
  CuotaPage cuotaPages_[2];
  QLabel* emptyTexts_[2][2] = {};
  dashboard::SummaryPage* summaries_[2] = {};
  ResponsiveWatcher* watcher_ = nullptr;
  QTimer* dayTimer_ = nullptr;
};
