// A summary page of the dashboard's tabbed section: the breakdown of the
// operations (or invoices) by kind and currency in small tiles, a link to
// the full list and a table of the five newest records.
//
// Object names (prefix "ops" or "facs"): "<p>Heading", "<p>Link", "<p>Tiles",
// "<p>Tile<N>", "<p>RecentHeading", "<p>Empty", "<p>Recent" (the table).
// User-interface thread only.
#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QBoxLayout;

namespace dashboard {

class SummaryPage : public QWidget {
  Q_OBJECT

 public:
  enum Kind { Operaciones, Facturas };
  SummaryPage(Kind kind, QWidget* parent = nullptr);

  // Draws the page from a summary (totalCount, breakdown, recent) in the
  // language in force.
  void setSummary(const QVariantMap& summary);
  QTableWidget* recentTable() const { return table_; }

 signals:
  void openListClicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fillTiles(const QVariantList& breakdown);
  void fillRecent(const QVariantList& recent);
  void placeLink();

  Kind kind_;
  QString prefix_;
  QBoxLayout* headRow_;
  QLabel* heading_;
  QPushButton* link_;
  QWidget* tiles_;
  QLabel* recentHeading_;
  QLabel* empty_;
  QTableWidget* table_;
};

}  // namespace dashboard
