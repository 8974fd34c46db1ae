// What the dated lists (operations, invoices) are drawn in: one card that
// holds a progress indicator while the list loads, otherwise the title row
// (an icon and the title, smaller on windows narrower than desktop), the
// filter bar (dated_filter_bar.h) and the body: the empty-list text, the
// text of a failed load, the table or, on mobile-class windows, the cards.
// The cards' faces line up with the filter bar's edges; their shadows reach
// past them. The frame leaves its card's shadow the room it needs
// (AppTheme::cardShadowRoom()) on every side.
//
//   auto* frame = new ptable::DatedListFrame(this, "operacionesCard", "real_estate_agent", texts,
//                                            "newOperacionButton", 155, emptyText);
//   frame->setViews(table, cards);
//   frame->showRows(loading, failed, model);   // on every redraw
//
// Object names: the card's, "loadingIndicator", "listTitle", "listBody" (its
// pages: "emptyText", "loadErrorText", the table in a page of its own, the
// cards) and the filter bar's. User-interface thread only.
#pragma once

#include <QWidget>

#include "widgets/painted_table/dated_filter_bar.h"

class QAbstractItemModel;
class QLabel;
class QListView;
class QStackedWidget;
class QTableView;

namespace ptable {

class DatedListFrame : public QWidget {
  Q_OBJECT
 public:
  DatedListFrame(QWidget* parent, const QString& cardName, const QString& titleIcon,
                 DatedFilterBar::Texts texts, const QString& newName, int newWidth, const QString& emptyText);

  QLabel* title() const { return title_; }
  DatedFilterBar* filterBar() const { return filterBar_; }
  QStackedWidget* body() const { return body_; }
  QTableView* table() const { return table_; }
  QListView* cards() const { return cards_; }
  // The table and the cards of the rows, made by the screen.
  void setViews(QTableView* table, QListView* cards);
  void setError(const QString& text);

  // Shows the progress indicator while `loading`; else the error text when
  // the last load `failed`, the empty text when `model` has no rows, or the
  // rows as a table or (mobile-class windows) as cards. The card list holds
  // the model only while it is shown: a hidden list would still lay out
  // every card.
  void showRows(bool loading, bool failed, QAbstractItemModel* model);
  // The viewport of the table or the cards, whichever is shown.
  QWidget* bodyViewport() const;
  // The table or the cards when shown; none while a text stands in their place.
  QWidget* shownView() const;

 private:
  QStackedWidget* stack_;
  QWidget* content_;
  QLabel* title_;
  DatedFilterBar* filterBar_;
  QStackedWidget* body_;
  QLabel* empty_;
  QLabel* error_;
  QWidget* tablePage_ = nullptr;
  QTableView* table_ = nullptr;
  QListView* cards_ = nullptr;
};

}  // namespace ptable
