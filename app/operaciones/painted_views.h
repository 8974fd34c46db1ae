// The item views of the operation screens, set up once: a table whose cells
// and buttons are painted (no widget per row), a card list, and the page
// with the busy indicator ("loadingIndicator"). User-interface thread only.
#pragma once

class QAbstractItemModel;
class QListView;
class QTableView;
class QWidget;

namespace PaintedViews {

// A table over `model` with fixed rows of `rowHeight`, no selection, no grid,
// the operation screens' heading and row look.
QTableView* table(QWidget* parent, const char* objectName, QAbstractItemModel* model, int rowHeight);
// A list of uniform cards on a transparent background.
QListView* cards(QWidget* parent, const char* objectName);
// A page holding only the centred busy indicator.
QWidget* busyPage(QWidget* parent);

}  // namespace PaintedViews
