// Results of many rows: read in blocks and turned into records on several
// threads, they must come out whole, in order, with every kind of value, and
// a bad row anywhere must fail the whole list.
#include "database_helper_patterns.h"
#include "queries_fixture.h"
#include "utils/packed_rows.h"

namespace {

class LargeResults : public QueriesTest {
 protected:
  // Clients `from` to `to`: "Cliente <i>", e-mail c<i>@x.py, city Asunción or Luque.
  static void fillClients(int from, int to) {
    if (from > to) return;
    exec(QString(
             "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
             "INSERT INTO clients (id, nombreap, nrodocumento, direccion, ciudad, telefono, email) "
             "SELECT i, 'Cliente ' || i, CASE WHEN i % 7 = 0 THEN '' ELSE 'CI ' || i END, 'Calle ' || i, "
             "CASE i % 2 WHEN 0 THEN 'Asunción' ELSE 'Luque' END, '0981 ' || i, 'c' || i || '@x.py' FROM n")
             .arg(from)
             .arg(to));
  }
};

TEST_F(LargeResults, ClientsOfEveryBlockComeInOrderWithTheirValues) {
  // Around the block size: one row short of a block, exactly one, one over,
  // and several blocks with a part block at the end.
  const int block = PackedRows::kBlockRows;
  int filled = 0;
  for (const int count : {0, 1, block - 1, block, block + 1, 3 * block + 17}) {
    SCOPED_TRACE(count);
    fillClients(filled + 1, count);
    filled = count;
    const QList<Client> clients = await(helper().getClients());
    ASSERT_EQ(clients.size(), count);
    for (int i = 0; i < count; i += std::max(1, count / 97)) {
      const Client& c = clients.at(i);
      const int n = i + 1;
      ASSERT_EQ(c.id, n);
      EXPECT_EQ(c.nombreap, QString("Cliente %1").arg(n));
      EXPECT_EQ(c.nrodocumento, n % 7 == 0 ? QString() : QString("CI %1").arg(n));
      EXPECT_EQ(c.ciudad, n % 2 == 0 ? QString::fromUtf8("Asunción") : QString("Luque"));
      EXPECT_EQ(c.email, QString("c%1@x.py").arg(n));
    }
    if (count > 0) {
      EXPECT_EQ(clients.last().nombreap, QString("Cliente %1").arg(count));
    }
  }
}

TEST_F(LargeResults, ABadRowInAnyBlockFailsTheList) {
  fillClients(1, 3 * PackedRows::kBlockRows);
  const QList<Client> before = await(helper().getClients());
  for (const qint64 id :
       {qint64(1), qint64(PackedRows::kBlockRows + 5), qint64(3 * PackedRows::kBlockRows)}) {
    SCOPED_TRACE(id);
    exec("UPDATE clients SET nombreap = x'41' WHERE id = ?", {id});
    EXPECT_THROW(await(helper().getClients()), RecordTypeError);
    exec("UPDATE clients SET nombreap = ? WHERE id = ?", {QString("Cliente %1").arg(id), id});
  }
  EXPECT_EQ(await(helper().getClients()).size(), before.size());
}

TEST_F(LargeResults, PackedRowsKeepEveryKindOfValue) {
  const QByteArray blob("\0\1\2", 3);
  const auto packed = await(helper().run([blob](db::Executor& ex) {
    ex.execute("CREATE TABLE kinds (i INTEGER, r REAL, t TEXT, b BLOB, n)");
    ex.execute("INSERT INTO kinds VALUES (?, ?, ?, ?, NULL)",
               {qint64(-9007199254740993), 2.5, QString::fromUtf8("Ñandú €"), blob});
    ex.execute("INSERT INTO kinds VALUES (0, 0.0, '', x'', NULL)");
    return std::make_shared<PackedRows>(dbpatterns::readPacked(ex, "SELECT * FROM kinds"));
  }));
  ASSERT_EQ(packed->rowCount(), 2);
  EXPECT_EQ(packed->column("t"), 2);
  EXPECT_EQ(packed->column("missing"), -1);
  EXPECT_EQ(packed->value(0, 0), QVariant(qint64(-9007199254740993)));
  EXPECT_EQ(packed->value(0, 1), QVariant(2.5));
  EXPECT_EQ(packed->value(0, 2), QVariant(QString::fromUtf8("Ñandú €")));
  EXPECT_EQ(packed->value(0, 3), QVariant(blob));
  EXPECT_TRUE(packed->value(0, 4).isNull());
  EXPECT_EQ(packed->value(1, 2), QVariant(QString()));
  EXPECT_EQ(packed->type(1, 3), PackedRows::Type::Blob);
  EXPECT_EQ(packed->textBytes(), QByteArray("Ñandú €").size());
  // A record reads a packed row as it reads a map.
  const RowView row = packed->row(0);
  EXPECT_EQ(row.text("t"), QString::fromUtf8("Ñandú €"));
  EXPECT_EQ(row.text("i"), std::nullopt);
  EXPECT_EQ(row.value("r"), QVariant(2.5));
}

TEST_F(LargeResults, MapsMadeOnOtherThreadsAreTheRowsOfTheQueryItself) {
  // The same rows as the executor's own query, map for map, around the block
  // and slice sizes, with every kind of value and a name that comes twice
  // (the later column wins, as in the executor's maps).
  const int block = PackedRows::kBlockRows;
  const QString sql =
      "SELECT c.*, c.id * 1.5 AS half, x'00ff' AS b, NULL AS n, c.nombreap AS email FROM clients c ORDER BY c.id";
  int filled = 0;
  for (const int count : {0, 1, 1023, 1025, block, block + 1, 2 * block + 3000}) {
    SCOPED_TRACE(count);
    fillClients(filled + 1, count);
    filled = count;
    const auto both = await(helper().run([sql](db::Executor& ex) {
      return std::make_pair(ex.rawQuery(sql), dbpatterns::readMaps(ex, sql));
    }));
    const db::Rows& expected = both.first;
    const db::Rows& made = both.second;
    ASSERT_EQ(made.size(), count);
    ASSERT_EQ(expected.size(), count);
    for (int i = 0; i < count; ++i) {
      if (made.at(i) != expected.at(i)) {
        ADD_FAILURE() << "row " << i << " differs";
        break;
      }
    }
    if (count > 0) {
      EXPECT_EQ(made.last().value("email"), QVariant(QString("Cliente %1").arg(count)));
      EXPECT_EQ(made.first().value("b"), QVariant(QByteArray("\x00\xff", 2)));
      EXPECT_TRUE(made.first().contains("n") && made.first().value("n").isNull());
      EXPECT_EQ(made.first().value("half").typeId(), QMetaType::Double);
      EXPECT_EQ(made.first().value("id").typeId(), QMetaType::LongLong);
    }
  }
}

TEST_F(LargeResults, AFailingStatementFailsTheMaps) {
  EXPECT_THROW(await(helper().run([](db::Executor& ex) { return dbpatterns::readMaps(ex, "SELECT * FROM nowhere"); })),
               db::DatabaseError);
}

}  // namespace
