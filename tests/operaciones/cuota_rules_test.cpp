// The instalment rules without widgets: the two date rules of a plan, the
// numbering, the status on a fixed day, the totals and the amount fields.
#include "operaciones/cuota_rules.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using CuotaRules::Status;

// Reads the day-first form used in the tables of this file; text in another form gives an invalid
// date.
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), "dd/MM/yyyy"); }

// The first due date is the same day one month on, and days the month lacks run over into the
// next. 31/01/2025 would be 31 February; February has 28 days, so three are left over, giving
// 03/03/2025. In leap year 2024 two are left, giving 02/03.
TEST(CuotaRules, FirstDueDateCarriesAMissingDayOver) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"31/01/2025", "03/03/2025"}, {"31/01/2024", "02/03/2024"}, {"30/01/2023", "02/03/2023"},
      {"29/02/2024", "29/03/2024"}, {"15/12/2025", "15/01/2026"}, {"31/03/2025", "01/05/2025"},
      {"05/03/2024", "05/04/2024"},
  };
  for (const auto& [base, first] : cases) EXPECT_EQ(CuotaRules::firstDueDate(d(base)), d(first)) << base;
}

// Later dates are cut back to the month's last day instead of running over. Months are counted
// from the first date and not from the previous one, so 31/01 gives 28/02 and then 31/03 again;
// step by step it would stay at 28.
TEST(CuotaRules, SeriesClampsToTheMonthsLastDay) {
  struct Case {
    const char* first;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"31/01/2025", {"31/01/2025", "28/02/2025", "31/03/2025", "30/04/2025"}},
      {"31/01/2024", {"31/01/2024", "29/02/2024", "31/03/2024"}},
      {"15/11/2025", {"15/11/2025", "15/12/2025", "15/01/2026"}},
      {"31/12/2025", {"31/12/2025", "31/01/2026", "28/02/2026"}},
      {"03/03/2025", {"03/03/2025", "03/04/2025"}},
  };
  for (const Case& c : cases) {
    QStringList got;
    // Index 0 is the first due date itself.
    for (int i = 0; i < c.expected.size(); ++i)
      got << CuotaRules::dueDate(d(c.first), i).toString("dd/MM/yyyy");
    EXPECT_EQ(got, c.expected) << c.first;
  }
  // Years on, the day still holds, leap years included.
  EXPECT_EQ(CuotaRules::dueDate(d("31/01/2025"), 11 * 12 + 1), d("29/02/2036"));
  // 145 months from January 2025 lead to February 2037, which has 28 days; the 133 months above
  // end in leap year 2036.
  EXPECT_EQ(CuotaRules::dueDate(d("31/01/2025"), 12 * 12 + 1), d("28/02/2037"));
}

// Builds an unpaid instalment due far in the future unless told otherwise. An invalid number
// leaves the key out altogether, as a row without a number would look.
QVariantMap cuota(const QVariant& nro, const QVariant& fechaVen = "01/01/2030",
                  const QVariant& fechaPay = QVariant(), double monto = 100) {
  QVariantMap m{{"FechaVen", fechaVen}, {"FechaPay", fechaPay}, {"MontoCuo", monto}};
  if (nro.isValid()) m.insert("NroCuota", nro);
  return m;
}

// Both figures rest on the highest number, not on how many rows there are. With 1, 2 and 5 stored,
// the next is 6; counting rows would give 4 and clash with later numbers. No rows, or rows without
// a number, start at 1.
TEST(CuotaRules, NumberingAndTheShownCount) {
  QList<QVariantMap> twelve;
  for (int n = 1; n <= 12; ++n) twelve << cuota(n);
  EXPECT_EQ(CuotaRules::nextNumber(twelve), 13);
  EXPECT_EQ(CuotaRules::shownCount(twelve), 12);
  const QList<QVariantMap> gaps = {cuota(1), cuota(2), cuota(5)};
  EXPECT_EQ(CuotaRules::nextNumber(gaps), 6);
  EXPECT_EQ(CuotaRules::shownCount(gaps), 5);  // "5 / 5", never "5 / 3"
  EXPECT_EQ(CuotaRules::nextNumber({}), 1);
  EXPECT_EQ(CuotaRules::nextNumber({cuota(QVariant())}), 1);

  // For operation 7 and client 3: three instalments of 25.75, dated 01/02/2025, first due
  // 31/01/2025, numbered from 13. The second is due on 28/02 by the clamping rule. The rows are
  // not stored yet, so they carry no CuotaID.
  const QList<QVariantMap> plan = CuotaRules::buildPlan(7, 3, 3, 25.75, d("01/02/2025"), d("31/01/2025"), 13);
  ASSERT_EQ(plan.size(), 3);
  EXPECT_EQ(plan[0].value("NroCuota").toLongLong(), 13);
  EXPECT_EQ(plan[2].value("NroCuota").toLongLong(), 15);
  EXPECT_EQ(plan[1].value("FechaVen"), "28/02/2025");
  EXPECT_EQ(plan[2].value("FechaCuo"), "01/02/2025");
  EXPECT_EQ(plan[0].value("codigoCon").toLongLong(), 7);
  EXPECT_EQ(plan[0].value("codigocli").toLongLong(), 3);
  EXPECT_DOUBLE_EQ(plan[0].value("MontoCuo").toDouble(), 25.75);
  EXPECT_FALSE(plan[0].contains("CuotaID"));
  EXPECT_TRUE(plan[0].value("FechaPay").isNull());
}

// A payment date settles the status whatever the due date says. Otherwise an instalment is overdue
// from the day after it falls due. Blanks are no payment date, and a method without a date is no
// payment.
TEST(CuotaRules, StatusOnAFixedDay) {
  const QDate today = d("15/06/2025");
  struct Case {
    const char* name;
    QVariantMap row;
    Status expected;
  };
  const std::vector<Case> cases = {
      {"due today", cuota(1, "15/06/2025"), Status::Pendiente},
      {"due yesterday", cuota(1, "14/06/2025"), Status::Vencido},
      {"paid long after", cuota(1, "01/01/2020", "02/03/2020"), Status::Pagado},
      {"blank payment date", cuota(1, "14/06/2025", "   "), Status::Vencido},
      {"ISO due date", cuota(1, "2024-12-31"), Status::Vencido},
      {"unreadable due date", cuota(1, "mañana"), Status::Pendiente},
      {"no due date", cuota(1, ""), Status::Pendiente},
      {"method without date", QVariantMap{{"FechaVen", "01/01/2020"}, {"MetodoPago", "Efectivo"}},
       Status::Vencido},
  };
  for (const Case& c : cases) EXPECT_EQ(CuotaRules::statusOf(c.row, today), c.expected) << c.name;
  // Text that does not read gives the fallback. With today as the fallback, an unreadable due date
  // counts as due today and so stays pending.
  EXPECT_EQ(CuotaRules::_parseDate("no", today), today);
  EXPECT_EQ(CuotaRules::_parseDate("2024-03-05T10:00:00", today), d("05/03/2024"));
}

TEST(CuotaRules, TotalsAndAmountFields) {
  const CuotaRules::Totals t =
      CuotaRules::totals({cuota(1, "01/01/2025", "01/01/2025", 100), cuota(2, "01/02/2025", QVariant(), 50)});
  EXPECT_DOUBLE_EQ(t.total, 150);
  EXPECT_DOUBLE_EQ(t.pagado, 100);
  EXPECT_DOUBLE_EQ(t.pendiente, 50);
  // Counting depends on the payment date alone; the unreadable due date "x" does not matter.
  EXPECT_EQ(CuotaRules::paidCount({cuota(1, "x", "01/01/2025"), cuota(2), cuota(3, "x", "02/02/2025")}), 2);

  // In these fields every point separates thousands, so "25.75" is 2575. The operation form's
  // _parseNumber differs: there a lone point followed by two digits marks decimals.
  const std::vector<std::pair<const char*, double>> amounts = {
      {"25,75", 25.75}, {"25.75", 2575}, {"", 0}, {"25.000,75", 25000.75}, {"abc", 0}, {" 1.500 ", 1500}};
  for (const auto& [text, value] : amounts)
    EXPECT_DOUBLE_EQ(CuotaRules::readAmountField(text), value) << text;
  EXPECT_EQ(CuotaRules::formatAmountField(25000.75), "25.000,75");
  // Text that is no whole number, or too large for 64 bits, gives 0, so one check for "greater
  // than 0" refuses it along with zero. Negative numbers come through as they are.
  const std::vector<std::pair<const char*, qint64>> counts = {
      {"12", 12}, {" 12 ", 12}, {"12.0", 0}, {"abc", 0}, {"0", 0}, {"-3", -3}, {"99999999999999999999", 0}};
  for (const auto& [text, value] : counts) EXPECT_EQ(CuotaRules::readWholeNumber(text), value) << text;
}

}  // namespace
