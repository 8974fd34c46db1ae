// The one rule by which every table of the program sizes its columns.
//
// Each column has a heading and contents measured on a sample of the rows
// (never on every row). A column that keeps its width (figures, dates, tags,
// buttons) is always as wide as its heading and contents; a text column
// (names, addresses, notes) wants the same, at most kMaxText. When the table
// is too narrow the text columns give way, the widest first, down to a
// readable minimum, their texts and headings cut with "…". Room left over
// goes to the text columns (or, in a table without any, to every column but
// the buttons), so the table is never narrower than its view. Only when even
// the minimums do not fit does the table scroll sideways; then every column
// has its minimum.
//
//   QList<int> w = ptable::fitWidths({{Width::Keeps, 60, 48}, {Width::Gives, 90, 400}}, 300);
//   ptable::keepFitted(table);   // each column's rule from its model's LookRole (table_model.h)
//
// fitWidths is plain code; the rest, user-interface thread only.
#pragma once

#include <QList>
#include <functional>

#include "widgets/painted_table/table_cell.h"

class QTableView;

namespace ptable {

// A text column is cut down to this at the least (or to its whole contents
// when narrower)...
constexpr int kReadable = 72;
// ... and stretches to its contents up to this before the extra room is shared.
constexpr int kMaxText = 360;
// Rows measured for a column's contents.
constexpr int kSampleRows = 100;

struct ColumnNeed {
  Width width = Width::Keeps;
  int heading = 0;       // the whole heading, with its padding
  int contents = 0;      // the widest cell of the sample, with its padding
  int least = 0;         // what no cell of the sample gives up (a text column's date line)
  bool buttons = false;  // a column of row buttons: no share of the extra room
};

// The width of each column for `available` pixels (see the rule above).
QList<int> fitWidths(const QList<ColumnNeed>& columns, int available);

// A column's rule where the model tells none (a table of plain items).
using WidthOf = std::function<Width(int column)>;
// The rule of a table of plain items whose one text column gives way.
WidthOf textColumn(int column);

// Measures the table's columns (headings, and the delegates' size hints on
// the first kSampleRows rows, or a cell widget's size hint) and sizes them by
// the rule for its viewport. A column's rule is its look's (the LookRole of
// its heading), else `widthOf`'s, else Keeps. A table kept fitted is
// measured with the rule given to keepFitted (`widthOf` unused), and keeps
// these needs for its later resizes: call it after setting cell widgets,
// which the model does not tell of.
void fitColumns(QTableView* table, const WidthOf& widthOf = {});
// Fits the columns now and again whenever the viewport's size, the rows or
// the headings change.
void keepFitted(QTableView* table, WidthOf widthOf = {});

}  // namespace ptable
