// The screen of the reference list pattern without its record type: header,
// search card, body (loading, empty, table or cards), sorting, search,
// delete flow and list report. ReferenceListView<Record>
// (reference_list_view.h) fills it from a ListSpec; members use that, not
// this class. User-interface thread only.
#pragma once

#include "widgets/reference_list/reference_list_delegates.h"
#include "widgets/reference_list/reference_list_spec.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableView;
class QAction;
class FormTextField;

namespace ptable {
class CellDelegate;
}

namespace reflist {

class ReferenceListModel;
class ReferenceSortProxy;
class RowStore;

// The lists' coloured marks: semi-bold 12-pixel text in a box of radius 6, 24 high.
ptable::TagLook markLook();
// The look of a data column: text in the table's font, or in a mark (which
// keeps its width).
ptable::ColumnLook columnLook(ptable::Width width, bool tagged);

// The texts and looks of a screen, independent of its record type.
struct ScreenLook {
  QString name;
  Text3 title;
  QString headerIcon;
  QColor headerIconColor;
  Text3 searchLabel;
  QString searchHint;
  bool searchOnChange = false;
  bool searchFilled = false;
  Text3 newLabel;
  QString newIcon;
  bool hasReport = true;
  QList<Text3> headings;  // data columns; "Opciones" is added
  QList<ptable::ColumnLook> looks;  // of the data columns
  QString emptyText;
  bool emptyOnCard = false;
  struct Action {
    QString id;
    QString icon;
    QColor color;
    Text3 tooltip;
    Text3 cardTooltip;
    Slot tableSlot;
    Slot cardSlot;
  };
  QList<Action> actions;  // edit and delete included
  bool cardHasBody = false;  // the member paints a body of its own
  bool cardBodyDivider = true;
  bool cardTitleSemiBold = false;  // bold otherwise
};

class ReferenceListBase : public QWidget {
  Q_OBJECT
 public:
  ~ReferenceListBase() override;

  // Starts a load for the current search text (the pattern's _refresh…List).
  void refresh();
  // Sorts by a column (the pattern's _onSort); the "Opciones" column is ignored.
  void onSort(int column, Qt::SortOrder order);
  // Opens the form for a row of the loaded rows, or for a new record with -1.
  void showForm(int sourceRow);
  // Asks for confirmation and deletes a row of the loaded rows.
  void deleteRow(int sourceRow);
  // Builds the list report of the rows shown and hands it to the print dialog.
  void printReport();

  bool isLoading() const { return loading_; }
  QString searchText() const { return searchText_; }
  int sortColumn() const { return sortColumn_; }
  Qt::SortOrder sortOrder() const { return sortOrder_; }
  // The rows in the order shown (table and cards alike).
  QAbstractItemModel* shownRows() const;
  // The loaded row behind a shown row.
  int sourceRowOf(int shownRow) const;
  // Where a row's button ("edit", "delete", an action id) lies on the body
  // that is shown, in its viewport's coordinates, and that viewport.
  QRect buttonRect(int shownRow, const QString& id) const;
  QWidget* bodyViewport() const;

  // Redraws in the language in force.
  void retranslate();

 signals:
  // A load's rows have been applied (or its failure shown).
  void loadFinished();
  // The print dialog has closed, or printing failed.
  void printFinished();

 protected:
  ReferenceListBase(ScreenLook look, QWidget* parent);

  // Filled by ReferenceListView<Record>.
  virtual void startLoad(const QString& search) = 0;
  virtual QDialog* makeForm(int sourceRow) = 0;
  // The deletion of a row, bound to its record now; empty for no such row.
  // It answers the number of rows deleted.
  virtual std::function<QFuture<int>()> remover(int sourceRow) = 0;
  virtual void runAction(int sourceRow, const QString& id, const QPoint& globalPos) = 0;
  virtual QString deleteBody() const = 0;
  virtual QString deletedMessage() const = 0;
  virtual bool reloadsCounters() const = 0;
  virtual QString reportTitle() const = 0;
  virtual QStringList reportHeadings() const = 0;
  virtual QString emptyReportMessage() const = 0;

  // The template hands over each load's rows, or its failure with the rows left (none).
  void applyRows(std::shared_ptr<const RowStore> rows);
  void loadFailed(std::shared_ptr<const RowStore> rows, const QString& error);

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildUi();
  void redraw();
  void onHeaderClicked(int section);
  void submitSearch();
  void clearSearch();
  void activated(int sourceRow, const QString& id, const QPoint& globalPos);
  QList<IconButton> buttons(bool cards) const;

  ScreenLook look_;
  ReferenceListModel* model_ = nullptr;
  ReferenceSortProxy* proxy_ = nullptr;
  ptable::CellDelegate* cells_ = nullptr;
  CardDelegate* cardDelegate_ = nullptr;
  QLabel* headerIcon_ = nullptr;
  QLabel* title_ = nullptr;
  FormTextField* searchField_ = nullptr;
  QLineEdit* search_ = nullptr;
  QAction* clearAction_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* print_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* loadingPage_ = nullptr;
  QWidget* emptyPage_ = nullptr;
  QLabel* errorPage_ = nullptr;
  QWidget* tablePage_ = nullptr;
  QTableView* table_ = nullptr;
  QListView* cards_ = nullptr;

  bool loading_ = true;
  bool loadFailed_ = false;  // the last load failed: its error stands where the rows go
  QString searchText_;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace reflist
