// The list pattern over rows made in the test: the model, the sort and the
// two bodies, without a database.
#include "support/test_support.h"
#include "widgets/reference_list/reference_list_view.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QTableView>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

namespace {

struct Row {
  qint64 id;
  QString name;
};

reflist::ListSpec<Row> spec(QList<Row> rows) {
  reflist::ListSpec<Row> s;
  s.name = "rowList";
  s.title = "Filas";
  s.headerIcon = "groups";
  s.searchHint = "Nombre";
  s.load = [rows](const QString& q) {
    // The worker thread gets its own copies of the rows and the query, so it does not depend on
    // the lifetime of the spec or the caller.
    return QtConcurrent::run([rows, q] {
      QList<Row> out;
      for (const Row& r : rows)
        if (q.isEmpty() || r.name.contains(q, Qt::CaseInsensitive)) out << r;
      return out;
    });
  };
  s.newLabel = "Nueva";
  // The ID column supplies a number to sort by beside its text; the name column has just its text
  // and takes the default sort key.
  s.columns = {
      {"ID", [](const Row& r) { return QString::number(r.id); }, reflist::SortKey::Numeric,
       [](const Row& r) { return QVariant(r.id); }},
      {"Nombre", [](const Row& r) { return r.name; }},
  };
  s.card.chip = [](const Row& r) { return "#" + QString::number(r.id); };
  s.card.title = [](const Row& r) { return r.name; };
  s.emptyText = "Nada";
  s.remove = [](const Row&) { return QtConcurrent::run([] { return 1; }); };
  return s;
}

QStringList names(const reflist::ReferenceListView<Row>& v) {
  QStringList out;
  for (const Row& r : v.shownRecords()) out << r.name;
  return out;
}

TEST(PatternModel, SortsLikeTheMembersComparisonAndPassesTheModelTester) {
  reflist::ReferenceListView<Row> view(spec({{10, "b"}, {9, "Á"}, {2, "a"}, {100, "B"}}));
  // Attached before the view is shown and alive through the sorts below. In Fatal mode a broken
  // model rule aborts the test program instead of failing one check.
  QAbstractItemModelTester tester(view.shownRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  view.resize(1200, 700);
  view.show();
  ASSERT_TRUE(zptest::waitUntil([&] { return !view.isLoading(); }));
  view.onSort(0, Qt::AscendingOrder);
  // By number the ids run 2, 9, 10, 100; as text they would run 10, 100, 2, 9 and give b, B, a, Á.
  EXPECT_EQ(names(view), (QStringList{"a", "Á", "b", "B"}));
  view.onSort(1, Qt::AscendingOrder);
  EXPECT_EQ(names(view), (QStringList{"a", "b", "B", "Á"}));  // stable, case ignored, accents after z
  view.onSort(1, Qt::DescendingOrder);
  // Descending is not the ascending list reversed: "b" and "B" are equal when case is ignored, so
  // they keep their order, where a plain reversal would put "B" first.
  EXPECT_EQ(names(view), (QStringList{"Á", "b", "B", "a"}));
}

}  // namespace

namespace {

QList<Row> manyRows(int n) {
  QList<Row> rows;
  rows.reserve(n);
  for (int i = 1; i <= n; ++i) rows << Row{i, QString("Fila %1").arg(i)};
  return rows;
}

TEST(PatternModel, HundredThousandRowsNeedNoWidgetPerRowAndScrollToTheEnd) {
  for (int width : {1200, 500}) {  // the table, then the cards
    // Both windows get the same size so that both lists show the same kind of body; otherwise
    // their widget counts could not be compared.
    QWidget few, many;
    few.resize(width, 700);
    many.resize(width, 700);
    auto* small = new reflist::ReferenceListView<Row>(spec(manyRows(3)), &few);
    auto* big = new reflist::ReferenceListView<Row>(spec(manyRows(100000)), &many);
    small->setGeometry(0, 0, width, 700);
    big->setGeometry(0, 0, width, 700);
    few.show();
    many.show();
    ASSERT_TRUE(zptest::waitUntil([&] { return !small->isLoading() && !big->isLoading(); }));
    EXPECT_EQ(big->shownRows()->rowCount(), 100000);
    // Three rows and 100000 rows must give the same number of descendant widgets, which fails if a
    // row creates even one.
    EXPECT_EQ(big->findChildren<QWidget*>().size(), small->findChildren<QWidget*>().size()) << width;
    big->onSort(0, Qt::DescendingOrder);
    EXPECT_EQ(big->shownRecords().first().id, 100000);
    // The viewport is a child of its item view, so its parent gives the table or the card list
    // without the test asking which one is shown.
    auto* list = qobject_cast<QAbstractItemView*>(big->bodyViewport()->parentWidget());
    ASSERT_NE(list, nullptr);
    // The scroll is repeated on each poll because the bottom moves as more cards are laid out; a
    // single call could stop short of row 99999, the last one counting from zero.
    ASSERT_TRUE(zptest::waitUntil([&] {
      list->scrollToBottom();  // the cards are laid out in batches
      const QModelIndex last = big->shownRows()->index(99999, 0);
      return list->viewport()->rect().intersects(list->visualRect(last));
    }));
  }
}

}  // namespace
