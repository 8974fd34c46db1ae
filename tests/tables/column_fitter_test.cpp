// The one width rule of every table, on its own: what each column gets for
// the room there is.
#include "widgets/painted_table/column_fitter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <numeric>

namespace {

using ptable::ColumnNeed;
using ptable::kMaxText;
using ptable::kReadable;
using ptable::Width;

// Checks how a fixed width is divided among table columns, first as bare numbers and then on a
// live table. The first tests pass ColumnNeed lists straight to fitWidths, with no widget
// involved: one against a table of worked cases, one over a sweep of widths. The last test
// attaches keepFitted to a QTableWidget, refits it by hand once the buttons are in, then resizes
// it and reads the column widths back.
constexpr Width T = Width::Gives;
// In the cases a K column comes out at the larger of its heading and contents while a text column
// is there to take the slack.
constexpr Width K = Width::Keeps;

// Builds one column's need. A least above zero is a floor for a text column: need(T, 95, 220,
// false, 100) still gets 100 when the room runs short.
ColumnNeed need(Width width, int heading, int contents, bool buttons = false, int least = 0) {
  ColumnNeed c;
  c.width = width;
  c.heading = heading;
  c.contents = contents;
  c.buttons = buttons;
  c.least = least;
  return c;
}

// One row of the rule: widths holds the expected result in the order of columns, so both lists
// need the same length.
struct Case {
  const char* what;
  QList<ColumnNeed> columns;
  int available;
  QList<int> widths;
};

// Each Case runs as a test of its own, so one wrong row does not hide the others.
class FitWidths : public testing::TestWithParam<Case> {};

TEST_P(FitWidths, GivesEachColumnItsShare) {
  const Case& c = GetParam();
  EXPECT_EQ(ptable::fitWidths(c.columns, c.available), c.widths) << c.what;
}

// In the first case the fixed columns take 40 + 90 + 144 = 274 and the texts want 150 + 100 = 250.
// Of 600 that leaves 76, so each text gains 38: 188 and 138. In the second, 3 pixels are left for
// two texts, and the odd one goes to the first.
const Case kCases[] = {
    {"room over goes to the text columns, in equal shares",
     {need(K, 40, 30), need(T, 60, 150), need(K, 50, 90), need(T, 60, 100), need(K, 20, 144, true)},
     600,
     {40, 188, 90, 138, 144}},
    {"the share that does not divide goes to the first text columns",
     {need(T, 40, 100), need(T, 40, 100), need(K, 30, 50)},
     253,
     {102, 101, 50}},
    {"a table without text columns shares the room among all but the buttons",
     {need(K, 40, 60), need(K, 40, 80), need(K, 30, 104, true)},
     300,
     {88, 108, 104}},
    {"the widest text gives way first; a short one stays whole",
     {need(K, 40, 50), need(T, 60, 300), need(T, 50, 90), need(K, 30, 100)},
     440,
     {50, 200, 90, 100}},
    {"two long texts come down to the same width",
     {need(T, 60, 300), need(T, 60, 200), need(K, 30, 100)},
     400,
     {150, 150, 100}},
    {"texts stop at the readable minimum, their headings cut with them; the table then scrolls",
     {need(T, 120, 300), need(T, 60, 200), need(K, 90, 100), need(K, 30, 104, true)},
     300,
     {kReadable, kReadable, 100, 104}},
    {"figures, dates, tags and buttons keep their width and their whole heading",
     {need(K, 110, 60), need(K, 40, 95), need(K, 30, 104, true)},
     200,
     {110, 95, 104}},
    {"a text narrower than the readable minimum is never cut",
     {need(T, 30, 50), need(T, 40, 400), need(K, 30, 100)},
     200,
     {50, kReadable, 100}},
    {"a text column that keeps its first line keeps it and its heading",
     {need(T, 95, 220, false, 100), need(T, 40, 400), need(K, 30, 100)},
     250,
     {100, kReadable, 100}},
    {"a text wants at most kMaxText before the room over is shared",
     {need(T, 40, 2000), need(K, 40, 100)},
     kMaxText + 100,
     {kMaxText, 100}},
    {"an exact fit", {need(T, 40, 120), need(K, 40, 80)}, 200, {120, 80}},
    {"no columns", {}, 500, {}},
};

// The generated test names end in the case's index, so a row inserted in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Rule, FitWidths, testing::ValuesIn(kCases));

TEST(FitWidthsTotal, FillsTheViewWhenTheMinimumsFitAndExceedsItOnlyWhenTheyDoNot) {
  const QList<ColumnNeed> columns{need(K, 36, 30),       need(T, 100, 380), need(K, 110, 111),
                                  need(T, 85, 366),      need(T, 66, 159),  need(K, 99, 116),
                                  need(K, 30, 144, true)};
  // The narrowest total the columns can come to: 36 + 111 + 116 + 144 = 407 for the fixed ones,
  // plus kReadable for each of the three texts.
  int least = 0;
  for (const ColumnNeed& c : columns)
    least +=
        c.width == K ? std::max(c.heading, c.contents) : std::max(std::min(c.heading, kReadable), kReadable);
  // A step of 7 leaves a different remainder over three text columns each time, so a pixel lost in
  // the division would show in the sum.
  for (int available = 200; available <= 1600; available += 7) {
    const QList<int> w = ptable::fitWidths(columns, available);
    const int sum = std::accumulate(w.begin(), w.end(), 0);
    EXPECT_EQ(sum, std::max(available, least)) << available;
    for (int c = 0; c < columns.size(); ++c) {
      // Fixed columns hold the same width at both ends of the sweep; the text columns absorb every
      // change.
      if (columns[c].width == K) {
        EXPECT_EQ(w[c], std::max(columns[c].heading, columns[c].contents)) << available;
      }
    }
  }
}

}  // namespace

// A table of plain items kept fitted, with its grid: a figure shows whole
// (the grid line takes a pixel of its cell). Its last cell gets a widget of
// buttons after its items, and so after the last change the fitter saw:
// fitted again then, the buttons' column keeps their width through every
// later resize, and the text column still gives way by the table's own rule.
TEST(KeepFitted, PlainItemsWithAGridAndCellWidgetsSetAfterThem) {
  QTableWidget table(0, 3);
  ASSERT_TRUE(table.showGrid());
  table.setHorizontalHeaderLabels({"Descripción", "Total", "Op"});
  table.resize(600, 200);
  table.show();
  ptable::keepFitted(&table, [](int c) { return c == 0 ? Width::Gives : Width::Keeps; });
  table.setRowCount(1);
  table.setItem(0, 0, new QTableWidgetItem("Casa quinta con piscina y quincho en barrio cerrado"));
  table.setItem(0, 1, new QTableWidgetItem("PYG 1.815.000,00"));
  auto* buttons = new QPushButton("Editar · Ver ficha · Eliminar");
  // Measured before the table takes the button over and sets its geometry.
  const int needed = buttons->sizeHint().width();
  table.setCellWidget(0, 2, buttons);
  ptable::fitColumns(&table);
  for (int width : {600, 400, 700}) {
    table.resize(width, 200);
    // Delivers posted events first, so that a refit or layout queued by the resize is done before
    // the widths are read.
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    // QTableView makes sizeHintForColumn protected; through the base class it is public, and the
    // virtual call still reaches the table's version.
    EXPECT_GE(table.columnWidth(1), static_cast<QAbstractItemView&>(table).sizeHintForColumn(1)) << width;
    EXPECT_GE(table.columnWidth(2), needed) << width;
    EXPECT_EQ(table.columnWidth(0) + table.columnWidth(1) + table.columnWidth(2), table.viewport()->width())
        << width;
  }
}
