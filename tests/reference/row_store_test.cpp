// The rows behind every list screen, kept either as the member's records or
// as the data store's packed rows: both must sort, show and search alike, and
// a reload must replace what a scrolled table shows.
#include <QScrollBar>
#include <QTableView>

#include "clientes/client_list_view.h"

#include <QDialog>
#include "reference_fixture.h"
#include "utils/packed_rows.h"
#include "widgets/reference_list/reference_list_rows.h"

namespace {

using reftest::search;

struct Row {
  qint64 id;
  QString name;
};

// A spec over clients with a numeric, a lower-cased and a case-sensitive column.
reflist::ListSpec<Client> spec() {
  reflist::ListSpec<Client> s;
  s.columns = {
      reflist::Column<Client>(
          "ID", [](const Client& c) { return reflist::keyText(c.id); }, reflist::SortKey::Numeric,
          [](const Client& c) { return reflist::keyValue(c.id); }),
      reflist::Column<Client>("Nombre", [](const Client& c) { return c.nombreap; }),
      reflist::Column<Client>(
          "Doc", [](const Client& c) { return c.nrodocumento; }, reflist::SortKey::CaseSensitive),
      reflist::Column<Client>(
          "Ciudad", [](const Client& c) { return c.ciudad; }, reflist::SortKey::None),
  };
  return s;
}

// The same rows as records and as packed rows.
std::vector<std::shared_ptr<const reflist::RowStore>> stores(const reflist::ListSpec<Client>* s,
                                                             const std::vector<Row>& rows) {
  QList<Client> records;
  auto packed = std::make_shared<PackedRows>(
      QByteArrayList{"id", "nombreap", "nrodocumento", "direccion", "ciudad", "telefono", "email"});
  for (const Row& r : rows) {
    Client c{r.id, r.name, r.name, "d", "c", "t", "e"};
    records << c;
    packed->appendRow({c.id ? QVariant(*c.id) : QVariant(), c.nombreap, c.nrodocumento, c.direccion, c.ciudad,
                       c.telefono, c.email});
  }
  return {std::make_shared<reflist::RowStoreOf<Client>>(s, records),
          std::make_shared<reflist::RowStoreOf<Client>>(s, std::shared_ptr<const PackedRows>(packed))};
}

// The names in the order shown after sorting by a column.
QStringList sortedNames(std::shared_ptr<const reflist::RowStore> store, int column, Qt::SortOrder order) {
  reflist::ReferenceListModel model;
  model.setHeadings({"ID", "Nombre", "Doc", "Ciudad", "Opciones"});
  model.setRows(store);
  reflist::ReferenceSortProxy proxy;
  proxy.setSourceModel(&model);
  proxy.sort(column, order);
  QStringList out;
  for (int r = 0; r < proxy.rowCount(); ++r) out << proxy.index(r, 1).data().toString();
  return out;
}

TEST(RowStore, RecordsAndPackedRowsSortAlike) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    int column;
    Qt::SortOrder order;
    QStringList expected;
  };
  const Case cases[] = {
      {"ids as numbers, not as texts",
       {{10, "diez"}, {9, "nueve"}, {100, "cien"}, {-1, "menos"}, {2, "dos"}},
       0,
       Qt::AscendingOrder,
       {"menos", "dos", "nueve", "diez", "cien"}},
      {"ids descending",
       {{10, "diez"}, {9, "nueve"}, {100, "cien"}},
       0,
       Qt::DescendingOrder,
       {"cien", "diez", "nueve"}},
      {"case ignored, equal keys in load order, accents after z",
       {{1, "beto"}, {2, "Ana"}, {3, "Zoe"}, {4, "BETO"}, {5, "ana"}, {6, "Ángel"}, {7, "zoe"}},
       1,
       Qt::AscendingOrder,
       {"Ana", "ana", "beto", "BETO", "Zoe", "zoe", "Ángel"}},
      {"descending keeps equal keys together",
       {{1, "beto"}, {2, "Ana"}, {3, "BETO"}, {4, "ñandú"}, {5, "Ñandú"}},
       1,
       Qt::DescendingOrder,
       {"ñandú", "Ñandú", "beto", "BETO", "Ana"}},
      {"case-sensitive: capitals before small letters",
       {{1, "beto"}, {2, "Ana"}, {3, "BETO"}, {4, "ana"}, {5, "Ébano"}},
       2,
       Qt::AscendingOrder,
       {"Ana", "BETO", "ana", "beto", "Ébano"}},
      {"a column without a key keeps the load order",
       {{1, "b"}, {2, "a"}, {3, "c"}},
       3,
       Qt::AscendingOrder,
       {"b", "a", "c"}},
      {"no rows", {}, 1, Qt::AscendingOrder, {}},
  };
  const reflist::ListSpec<Client> s = spec();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& store : stores(&s, c.rows)) EXPECT_EQ(sortedNames(store, c.column, c.order), c.expected);
  }
}

TEST(RowStore, PackedRowsShowTheSameCellsAndRecords) {
  const reflist::ListSpec<Client> s = spec();
  std::vector<Row> rows;
  for (int i = 0; i < 300; ++i) rows.push_back({i + 1, QString::fromUtf8("Cliente Ñ%1").arg(i)});
  const auto both = stores(&s, rows);
  auto* records = static_cast<const reflist::RowStoreOf<Client>*>(both[0].get());
  auto* packed = static_cast<const reflist::RowStoreOf<Client>*>(both[1].get());
  ASSERT_EQ(packed->size(), 300);
  // Rows far apart and back again: a record made earlier is never shown for another row.
  for (const int r : {0, 299, 64, 128, 0, 191, 63}) {
    SCOPED_TRACE(r);
    for (int col = 0; col < 4; ++col) EXPECT_EQ(packed->cell(r, col), records->cell(r, col));
    EXPECT_EQ(packed->record(r).id, qint64(r + 1));
  }
  EXPECT_EQ(packed->records().size(), 300);
  EXPECT_EQ(packed->records().at(150).nombreap, QString::fromUtf8("Cliente Ñ150"));
}

class RowStoreScreen : public reftest::DatabaseTest {
 protected:
  void addClients(int from, int to, const QString& city) {
    execute(
        QString("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                "INSERT INTO clients (nombreap, nrodocumento, direccion, ciudad, telefono, email) "
                "SELECT 'Cliente ' || i, 'D' || i, 'Calle ' || i, '%3', '0981', 'c' || i || '@x.py' FROM n")
            .arg(from)
            .arg(to)
            .arg(city));
  }
  QTableView* table(reflist::ReferenceListBase* view) { return view->findChild<QTableView*>("listTable"); }
};

TEST_F(RowStoreScreen, SearchesNonAsciiTextAsStored) {
  addClients(1, 3, QString::fromUtf8("Asunción"));
  addClients(4, 5, QString::fromUtf8("Ñemby"));
  addClients(6, 6, QString::fromUtf8("Caacupé"));
  auto* view = openInWindow<ClientListView>();
  struct Case {
    const char* text;
    int rows;
  };
  // SQLite's LIKE folds the case of ASCII letters only: "ñ" and "Ñ" differ.
  for (const Case& c : {Case{"Asunción", 3}, Case{"ción", 3}, Case{"ASUNCIÓN", 0}, Case{"Ñemby", 2},
                        Case{"ñemby", 0}, Case{"é", 1}, Case{"Cliente", 6}}) {
    SCOPED_TRACE(c.text);
    search(view, QString::fromUtf8(c.text));
    EXPECT_EQ(view->shownRows()->rowCount(), c.rows);
    for (const Client& client : view->shownRecords())
      EXPECT_TRUE(client.ciudad.contains(QString::fromUtf8(c.text)) ||
                  client.nombreap.contains(QString::fromUtf8(c.text)));
  }
  search(view, QString::fromUtf8("ción"));
  EXPECT_EQ(table(view)->model()->index(0, 4).data().toString(), QString::fromUtf8("Asunción"));
}

TEST_F(RowStoreScreen, AReloadReplacesTheRowsOfAScrolledTable) {
  addClients(1, 3 * PackedRows::kBlockRows, "Luque");
  auto* view = openInWindow<ClientListView>();
  QTableView* t = table(view);
  ASSERT_EQ(t->model()->rowCount(), 3 * PackedRows::kBlockRows);
  t->scrollTo(t->model()->index(2 * PackedRows::kBlockRows + 10, 1), QAbstractItemView::PositionAtTop);
  QCoreApplication::processEvents();
  const int top = t->rowAt(0);
  ASSERT_GT(top, PackedRows::kBlockRows);
  EXPECT_EQ(t->model()->index(top, 1).data().toString(), QString("Cliente %1").arg(top + 1));

  // The same rows changed underneath, then fewer of them: what is shown is
  // read from the new rows, never from the ones before.
  execute("UPDATE clients SET nombreap = 'Nuevo ' || id");
  reftest::reloadAfter(view, [&] { view->refresh(); });
  const int topAfter = t->rowAt(0);
  ASSERT_GE(topAfter, 0);
  EXPECT_EQ(t->model()->index(topAfter, 1).data().toString(), QString("Nuevo %1").arg(topAfter + 1));
  EXPECT_EQ(t->grab().isNull(), false);  // paints the new rows

  execute("DELETE FROM clients WHERE id > 100");
  reftest::reloadAfter(view, [&] { view->refresh(); });
  ASSERT_EQ(t->model()->rowCount(), 100);
  const int last = t->rowAt(t->viewport()->height() - 1);
  EXPECT_LT(std::max(t->rowAt(0), last), 100);
  EXPECT_EQ(t->model()->index(99, 1).data().toString(), "Nuevo 100");
  EXPECT_EQ(view->shownRecords().size(), 100);
}

}  // namespace
