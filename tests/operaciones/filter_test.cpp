// The operations list's search, date range and sort over rows in memory.
#include <gtest/gtest.h>

#include <QStringList>

#include "operaciones/operaciones_filter.h"

namespace {

// Builds one row under the column names the filter reads, with defaults for what a case does not
// care about. Currency, instalment count and instalment amount are the same in every row, so "usd"
// matches all of them.
QVariantMap op(qint64 codigo, const QVariant& fecha, const QVariant& client, const char* tipoOpe = "Venta",
               const char* tipoVen = "Contado", const QVariant& valor = 1000, qint64 codigoCli = 1) {
  QVariantMap m{{"CodigoCon", codigo}, {"CodigoCli", codigoCli}, {"TipoOpe", tipoOpe}, {"TipoVen", tipoVen},
                {"Moneda", "USD"},     {"ValorOpe", valor},      {"CantidadC", 1},     {"MontoCuota", 0}};
  // An invalid QVariant leaves the key out, while "" is valid and is stored as an empty text. The
  // rows below so hold both a missing date (3) and an empty one (12).
  if (fecha.isValid()) m.insert("Fecha", fecha);
  m.insert("clientName", client);
  // A row without a name gets no document either, which is why "4.567" finds every row but 112.
  m.insert("clientDoc", client.isNull() ? QVariant() : QVariant("4.567.890"));
  return m;
}

// The filter answers with indexes into rows, in display order. Turning them into operation numbers
// lets the expected lists be read without counting rows.
QList<qint64> numbers(const db::Rows& rows, const std::vector<int>& shown) {
  QList<qint64> out;
  for (int i : shown) out << rows.at(i).value("CodigoCon").toLongLong();
  return out;
}

class Filter : public ::testing::Test {
 protected:
  // Newest first, as the store gives them.
  db::Rows rows = {
      op(120, "01/04/2024", "Ana López", "Alquiler", "Cuotas", 1500, 7),
      op(112, "05/03/2024", QVariant(), "Venta", "Cuotas", 900, 3),
      op(50, "2024-03-05", "beatriz Ruiz", "Venta", "Contado", 120000.5, 12),
      op(12, "", "Zulma Díaz", "Alquiler", "Contado", 300, 9),
      op(7, "no es fecha", "Carlos", "Venta", "Contado", 1500, 4),
      op(3, QVariant(), "Álvaro", "Venta", "Contado", QVariant(), 2),
  };
  // Keeps a pointer to rows, so it must stay declared after them: members are built in order and
  // destroyed in reverse.
  OperacionesFilter filter{&rows};
  QList<qint64> apply(const OperacionesQuery& q) { return numbers(rows, filter.apply(q)); }
};

TEST_F(Filter, TextMatchesNumbersNamesTypesAndCurrencyAsSubstrings) {
  struct Case {
    const char* query;
    QList<qint64> expected;
  };
  // The text is trimmed and its case ignored, as "  VENTA  " shows. Matches come in the order of a
  // default query, which for these rows is both the stored order and the number descending.
  const std::vector<Case> cases = {
      {"", {120, 112, 50, 12, 7, 3}},
      {"  VENTA  ", {112, 50, 7, 3}},
      {"12", {120, 112, 50, 12}},  // 120, 112, 12 and the client 12 of operation 50
      {"beatriz", {50}},
      {"4.567", {120, 50, 12, 7, 3}},
      {"usd", {120, 112, 50, 12, 7, 3}},
      {"cuotas", {120, 112}},
      {"ventausd", {}},  // never across two fields
  };
  for (const Case& c : cases) {
    OperacionesQuery q;
    q.searchText = c.query;
    EXPECT_EQ(apply(q), c.expected) << c.query;
  }
}

TEST_F(Filter, DateRangeNeedsAReadableDateWithinInclusiveBounds) {
  OperacionesQuery q;
  // With one bound set, 120 (1 April) falls outside, and 12, 7 and 3 drop out because no date can
  // be read from them.
  q.endDate = QDate(2024, 3, 31);
  EXPECT_EQ(apply(q), (QList<qint64>{112, 50}));  // 2024-03-05 reads as 5 March
  q.endDate = QDate(2024, 4, 1);
  EXPECT_EQ(apply(q), (QList<qint64>{120, 112, 50}));
  // Both bounds are now 1 April, so keeping 120 shows that each end belongs to the range.
  q.startDate = QDate(2024, 4, 1);
  EXPECT_EQ(apply(q), (QList<qint64>{120}));
  q.startDate = QDate(2024, 4, 2);
  EXPECT_EQ(apply(q), QList<qint64>{});  // start after end
  q.startDate.reset();
  q.endDate.reset();
  EXPECT_EQ(apply(q).size(), 6);  // unreadable and missing dates come back
  EXPECT_EQ(OperacionesFilter::readFecha("2024-03-05T10:30:00"), QDate(2024, 3, 5));
  // Well formed but not a day of the calendar: it gives no date instead of rolling over into
  // March.
  EXPECT_EQ(OperacionesFilter::readFecha("31/02/2024"), std::nullopt);
}

TEST_F(Filter, SortRanksKindsThenComparesAndReverses) {
  struct Case {
    int column;
    bool ascending;
    QList<qint64> expected;
  };
  // Descending is not the ascending list read backwards. 112 and 50 share 5 March and stay in
  // stored order both ways, so column 1 gives 120, 112, 50 and not 120, 50, 112.
  const std::vector<Case> cases = {
      // Fecha: missing first, then dates in order (05/03 before 01/04), then texts.
      {1, true, {3, 112, 50, 120, 12, 7}},
      {1, false, {7, 12, 120, 112, 50, 3}},
      // ValorOpe as numbers: 300, 900, 1500, 1500 (stable), 120000.5; missing first.
      {6, true, {3, 12, 112, 120, 7, 50}},
      // The client: missing first, then by character code (upper case and accents apart).
      {4, true, {112, 120, 7, 12, 50, 3}},
      {4, false, {3, 50, 12, 7, 120, 112}},
      {0, true, {3, 7, 12, 50, 112, 120}},
      {99, true, {3, 7, 12, 50, 112, 120}},  // any other index: the number
  };
  for (const Case& c : cases) {
    OperacionesQuery q;
    q.sortColumn = c.column;
    q.ascending = c.ascending;
    EXPECT_EQ(apply(q), c.expected) << c.column << (c.ascending ? " asc" : " desc");
  }
}

TEST(FilterValues, MixedKindsCompareConsistently) {
  // Every pair is ordered one way only, so sorting never breaks on mixed values.
  const QList<QVariant> values = {QVariant(),   QVariant(5),    QVariant(2.5),          QVariant("abc"),
                                  QVariant(""), QVariant("10"), QVariant("01/02/2024"), QVariant(QString())};
  // Both settings of the flag are run, since each has to give a valid order by itself.
  for (bool dates : {false, true}) {
    for (const QVariant& a : values) {
      EXPECT_EQ(OperacionesFilter::compareValues(a, a, dates), 0);
      for (const QVariant& b : values) {
        const int ab = OperacionesFilter::compareValues(a, b, dates);
        const int ba = OperacionesFilter::compareValues(b, a, dates);
        // Swapping the arguments must swap the sign. The loops also visit the pair the other way
        // round, so this covers a greater result too.
        EXPECT_EQ(ab<0, ba> 0) << a.toString().toStdString() << " / " << b.toString().toStdString();
        for (const QVariant& c : values) {
          // If a comes before b and b before c, a must come before c. A standard sort has
          // undefined behaviour with a comparison that breaks this.
          if (ab < 0 && OperacionesFilter::compareValues(b, c, dates) < 0) {
            EXPECT_LT(OperacionesFilter::compareValues(a, c, dates), 0);
          }
        }
      }
    }
  }
}

}  // namespace
