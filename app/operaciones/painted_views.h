// The item views of the operation screens, set up once: a table whose cells
// and buttons are painted (no widget per row) and a card list (the busy page
// is the lists' reflist::loadingPage). User-interface thread only.
#pragma once

#include <QHash>
#include <functional>

class QAbstractItemModel;
class QListView;
class QTableView;
class QWidget;

namespace PaintedViews {

// A table over `model` with fixed rows of `rowHeight`, no selection, no grid,
// the operation screens' heading and row look.
QTableView* table(QWidget* parent, const char* objectName, QAbstractItemModel* model, int rowHeight);
// Sizes the columns of `table` from their headings (bold, with room for the
// sort arrow of a sortable table) and the first 60 rows (never every row),
// each at most `maxWidth`; the columns of `fixed` take the width given there.
// Room left over is shared by the other columns; when the view is too
// narrow the contents give way first, never a heading (the rest scrolls).
void fitColumns(QTableView* table, const QHash<int, int>& fixed, bool sortArrow, int maxWidth = 320);
// Runs `onResized` each time the table's viewport changes size (a window's
// layout settles after the window's own resize event).
void onViewportResized(QTableView* table, std::function<void()> onResized);
// A list of uniform cards on a transparent background.
QListView* cards(QWidget* parent, const char* objectName);

}  // namespace PaintedViews
