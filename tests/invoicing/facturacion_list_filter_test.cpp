// What the invoice list keeps of its rows and in which order it shows them.
#include "clientes/facturacion_list_filter.h"

#include <gtest/gtest.h>

namespace {

// A null QString or an unset `clienteid` becomes a null QVariant, while "" stays an empty text.
// The tests need both, since a missing date and an empty date are different rows to sort.
FacturaRow row(qint64 id, const QString& fecha, const QString& client = {}, std::optional<qint64> clienteid = {},
               const QString& doc = {}) {
  // Going through `fromMap` instead of filling the fields gives these rows the same conversion
  // that the last test checks.
  FacturaRow r = FacturaRow::fromMap(QVariantMap{{"facturaid", id},
                                                 {"fechafac", fecha.isNull() ? QVariant() : QVariant(fecha)},
                                                 {"clienteid", clienteid ? QVariant(*clienteid) : QVariant()},
                                                 {"clientName", client.isNull() ? QVariant() : QVariant(client)},
                                                 {"clientDoc", doc.isNull() ? QVariant() : QVariant(doc)},
                                                 {"tipofac", "Contado"},
                                                 {"moneda", "PYG"}});
  return r;
}

// `shown` holds positions in `rows`, not invoice numbers. Mapping them to `facturaid` lets the
// expected lists name invoices: with the rows of the first test, positions {0, 3} read as {12, 8}.
QList<qint64> ids(const QList<FacturaRow>& rows, const QList<int>& shown) {
  QList<qint64> out;
  for (int i : shown) out << rows.at(i).facturaid;
  return out;
}

// Each row is there for one way to match or to miss. "12" finds 12 and 120 by number, 7 by client
// number 12, 8 by client number 112 and 9 by document 9912. Rows 9, 10 and 11 have an empty, an
// unreadable and a null date: they show while no date is set and drop out as soon as either bound
// is.
TEST(FacturacionListFilter, KeepsRowsByTextInNumbersAndClientsAndByCalendarDays) {
  const QList<FacturaRow> rows = {
      row(12, "01/03/2024", "Ana María", 3, "1.234.567"), row(120, "29/02/2024", "Pedro", 4, "555"),
      row(7, "2024-03-15", "SUSANA", 12, "777"),          row(8, "31/03/2024", {}, 112, {}),
      row(9, "", "Luis", 5, "9912"),                      row(10, "no es fecha", "Eva", 6, "1"),
      row(11, {}, "Zoe", 7, "2"),
  };
  struct Case {
    const char* name;
    facturas::Criteria criteria;
    QList<qint64> expected;
  } const cases[] = {
      {"nothing set", {"", {}, {}}, {12, 120, 7, 8, 9, 10, 11}},
      {"ana with blanks, any case", {"  ana ", {}, {}}, {12, 7}},
      {"12 in number, client number, name or document", {"12", {}, {}}, {12, 120, 7, 8, 9}},
      {"document digits", {"234", {}, {}}, {12}},
      {"the currency is not searched", {"PYG", {}, {}}, {}},
      {"start alone keeps that day and later", {"", QDate(2024, 3, 1), {}}, {12, 7, 8}},
      {"end alone keeps that day and before", {"", {}, QDate(2024, 3, 1)}, {12, 120}},
      {"a range", {"", QDate(2024, 3, 2), QDate(2024, 3, 30)}, {7}},
      {"start after end empties the list", {"", QDate(2024, 4, 1), QDate(2024, 3, 1)}, {}},
      {"text and dates together", {"a", QDate(2024, 3, 1), {}}, {12, 7}},
  };
  for (const Case& c : cases) {
    // No sort column is passed, so the expected lists follow the input order, and a difference
    // here comes from the filter alone.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ids(rows, facturas::filterAndSort(rows, c.criteria, std::nullopt, true)), c.expected);
  }
}

// Reversing the direction does not reverse the list. Rows 1 and 4 both total 100 and come as 1, 4
// in either direction, so a descending sort has to swap the comparison, not the result. Dates show
// that null and empty differ: ascending gives 3 (null), then 6 (empty), and descending gives 6,
// then 3.
TEST(FacturacionListFilter, SortsInOneStableOrderWithAbsentValuesFirst) {
  QList<FacturaRow> rows = {
      row(1, "05/12/2025", "ana"),  row(2, "20/01/2025", "Zeta"), row(3, {}, {}),
      row(4, "texto", "Beto"),      row(5, "2025-06-01", "ana"),  row(6, "", "Ángel"),
  };
  rows[0].totalfac = 100;
  rows[1].totalfac = 20.5;
  rows[3].totalfac = 100;
  rows[4].totalfac = -3;
  rows[1].fechapag = "01/02/2025";
  rows[4].fechapag = "  ";  // blanks: pending
  rows[5].fechapag = "03/03/2025";
  // A null type sorts before "Contado", and "Credito" comes last, so 3 leads and 4 closes the
  // `kTipo` case while the four others keep their order.
  rows[2].tipofac = QString();
  rows[3].tipofac = "Credito";
  struct Case {
    int column;
    bool ascending;
    QList<qint64> expected;
  } const cases[] = {
      // Dates as dates (20/01 before 05/12), after the texts that are no dates; absent first.
      {facturas::kFecha, true, {3, 6, 4, 2, 5, 1}},
      {facturas::kFecha, false, {1, 5, 2, 4, 6, 3}},
      // By character code: upper case before lower case, accents after z; absent first.
      {facturas::kCliente, true, {3, 4, 2, 1, 5, 6}},
      {facturas::kTotal, true, {3, 6, 5, 2, 1, 4}},  // equal totals keep their order
      {facturas::kTotal, false, {1, 4, 2, 5, 3, 6}},
      {facturas::kEstado, true, {1, 3, 4, 5, 2, 6}},  // pending first, stable
      {facturas::kEstado, false, {2, 6, 1, 3, 4, 5}},
      {facturas::kTipo, true, {3, 1, 2, 5, 6, 4}},
      {facturas::kId, false, {6, 5, 4, 3, 2, 1}},
      {99, true, {1, 2, 3, 4, 5, 6}},  // any other index sorts by number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << (c.ascending ? " asc" : " desc"));
    EXPECT_EQ(ids(rows, facturas::filterAndSort(rows, {}, c.column, c.ascending)), c.expected);
  }
}

// Values of an unexpected type must not stop a row from loading. A number turns into its text, a
// text that is no number leaves the total unset instead of 0, and keys missing from the map read
// as absent.
TEST(FacturacionListFilter, ReadsRowsOfAnyStoredTypeWithoutFailing) {
  const FacturaRow r = FacturaRow::fromMap(QVariantMap{{"facturaid", 7},
                                                       {"fechafac", 20250305},  // a number where a text belongs
                                                       {"totalfac", "mucho"},
                                                       {"clienteid", QVariant()},
                                                       {"fechapag", " "}});
  EXPECT_EQ(r.fechafac, "20250305");
  EXPECT_FALSE(r.totalfac.has_value());
  EXPECT_FALSE(r.clienteid.has_value());
  EXPECT_FALSE(r.isPaid());
  EXPECT_FALSE(r.isCredito());
  EXPECT_TRUE(r.clientName.isNull());
  // The way back keeps absence too: a null name must return as null and not as an empty text.
  const QVariantMap back = r.toMap();
  EXPECT_TRUE(back.value("clientName").isNull());
  EXPECT_EQ(back.value("facturaid").toLongLong(), 7);
}

}  // namespace
