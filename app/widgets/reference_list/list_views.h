// Pieces that the list screens share (the reference lists and the invoice
// list): the coloured action buttons of the search bar, the loading page,
// and the settings of the painted table and card list.
//
//   auto* add = reflist::actionButton(this, "newButton", "add", "success");   // a button variant of the
//   theme body->addWidget(reflist::loadingPage(body));          // "loadingIndicator" inside
//   reflist::setUpTable(table);  reflist::setUpCardList(cards);
//
// User-interface thread only.
#pragma once

#include <QString>

class QListView;
class QStyleOptionViewItem;
class QPushButton;
class QTableView;
class QWidget;

namespace reflist {

// A filled button of a variant of the theme ("success", "warning", "raised")
// with a white icon, 40 high.
QPushButton* actionButton(QWidget* parent, const QString& name, const QString& icon, const char* variant);
// A page with a busy indicator (object name "loadingIndicator") in its middle.
QWidget* loadingPage(QWidget* parent);
// A table of painted rows: no editing, selection, focus or grid; per-pixel
// scrolling; no row heading; fixed row heights; clickable headings.
void setUpTable(QTableView* table, int rowHeight);
// A list of painted cards: no frame, editing, selection or focus; per-pixel scrolling.
void setUpCardList(QListView* cards);
// The width a card of a painted card list takes: its view's viewport's, else
// the option's (360 when it has none).
int cardWidth(const QStyleOptionViewItem& option);

}  // namespace reflist
