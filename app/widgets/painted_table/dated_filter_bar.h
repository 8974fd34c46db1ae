// The filter bar of the dated lists (operations, invoices): a search field,
// a start and an end date, "Filtrar" and the list's green "new" button. On a
// mobile-class window three lines (the search; the two dates side by side;
// the two buttons side by side), otherwise one line with the search twice as
// wide as a date.
//
// Every change of the search text, and every date picked or cleared, emits
// changed(); the date fields are read-only and open the date picker (its
// range and its start at the field's date or today are the picker's); a
// clear button shows at the end of a field while it holds something.
//
//   auto* bar = new ptable::DatedFilterBar(card, texts, "newOperacionButton");
//   connect(bar, &ptable::DatedFilterBar::changed, this, &View::_applyFiltersAndSort);
//
// Object names: "searchField", "clearSearch" (its button "clearSearchButton"),
// "startDateField", "clearStartDate", "endDateField", "clearEndDate",
// "filterButton" and the new button's. User-interface thread only.
#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

#include "widgets/reference_list/reference_list_spec.h"

class FormTextField;
class QAction;
class QGridLayout;
class QPushButton;

namespace ptable {

class DatedFilterBar : public QWidget {
  Q_OBJECT
 public:
  struct Texts {
    reflist::Text3 search;  // the search field's label
    QString searchHint;
    reflist::Text3 filter;
    reflist::Text3 add;            // the new button
    QString clearStart, clearEnd;  // the date fields' clear tooltips
  };
  // `newWidth`: the new button's width on wider windows (0: its text's).
  DatedFilterBar(QWidget* parent, Texts texts, const QString& newName, int newWidth = 0);

  FormTextField* searchField() const { return search_; }
  FormTextField* startField() const { return start_; }
  FormTextField* endField() const { return end_; }
  QPushButton* filterButton() const { return filter_; }
  QPushButton* newButton() const { return new_; }

  QString searchText() const;
  const std::optional<QDate>& startDate() const { return startDate_; }
  const std::optional<QDate>& endDate() const { return endDate_; }
  // Sets a bound (none clears it): the field shows it as dd/MM/yyyy; emits changed().
  void setStartDate(const std::optional<QDate>& day);
  void setEndDate(const std::optional<QDate>& day);

  // The texts in the language in force.
  void retranslate();

 signals:
  void changed();
  void filterClicked();
  void newClicked();

 private:
  void relayout();
  void setDate(bool start, const std::optional<QDate>& day);

  Texts texts_;
  int newWidth_;
  FormTextField* search_;
  FormTextField* start_;
  FormTextField* end_;
  QAction* clearSearch_;
  QAction* clearStart_;
  QAction* clearEnd_;
  QPushButton* filter_;
  QPushButton* new_;
  QGridLayout* grid_;
  std::optional<bool> mobile_;
  std::optional<QDate> startDate_;
  std::optional<QDate> endDate_;
};

// Tells every ancestor of `widget` that its size needs have changed. A
// hidden screen's layouts learn of a change only when it shows again; until
// then the window would keep the minimum of the screen's former look.
void geometryChanged(QWidget* widget);

}  // namespace ptable
