// The item views of the painted tables, set up once: a table whose cells and
// buttons are painted by the kit's cell delegate and whose columns follow the
// width rule (column_fitter.h), and a list of cards for narrow windows.
//
//   QTableView* table = ptable::makeTable(body, "operacionesTable", model, 52);
//   ptable::cellsOf(table)->setButtons({...});
//   QListView* cards = ptable::makeCards(body, "operacionesCards", cardLook);
//
// User-interface thread only.
#pragma once

#include "widgets/painted_table/table_card.h"

class QAbstractItemModel;
class QListView;
class QTableView;
class QWidget;

namespace ptable {

class CardDelegate;
class CellDelegate;

// A table over `model`: fixed rows of `rowHeight`, no selection, focus or
// grid, clickable headings, the kit's cell delegate, its columns kept fitted.
QTableView* makeTable(QWidget* parent, const QString& name, QAbstractItemModel* model, int rowHeight);
CellDelegate* cellsOf(const QTableView* table);
// Gives a table a heading row whose headings are cut with "…" where their
// sections are too narrow (makeTable's tables have one).
void elideHeadings(QTableView* table);

// A list of uniform cards of `look` on a transparent ground, never scrolled
// sideways; its model is set by the screen while the list is shown.
QListView* makeCards(QWidget* parent, const QString& name, const CardLook& look);
CardDelegate* cardsOf(const QListView* cards);

// Where a row's painted button lies in the viewport of `shown`, the view a
// screen shows (a list of makeCards or a table of makeTable; anything else
// has none): the button `id` of the row's card or of its cell in
// `buttonsColumn`; for `clickId`, the card's clickable tag or the cell in
// `clickColumn`. Empty where there is no such button.
QRect rowButtonRect(const QWidget* shown, int shownRow, const QString& id, int buttonsColumn,
                    const QString& clickId = {}, int clickColumn = -1);

}  // namespace ptable
