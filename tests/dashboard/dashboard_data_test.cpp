// The dashboard's arithmetic alone: dates, totals, the split on a fixed
// "today", the horizon, the search, the texts and the layout figures.
#include "dashboard/dashboard_data.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include "dashboard/projection_dialog.h"

using namespace dashboard;

namespace {

// Checks the dashboard's calculations on values alone, with no database and no window. Most tests
// run a table of cases through one function and name the failing case in the message. The row
// tests share one path: cuota() builds a row as the store would give it, read() passes it through
// PendingReader, and splitCuotas() sorts the result into overdue and upcoming. The day is handed
// in as an argument, so no result depends on the date of the run.
const QDate kToday(2026, 3, 10);

// Day-first text is read leniently: parts out of range roll over and text after the date is
// ignored. ISO text is the second form, and there a time that cannot be read makes the whole value
// unreadable.
TEST(DashboardDates, ReadsDayFirstLenientlyThenIso) {
  struct Case {
    const char* text;
    QDate expected;  // invalid: none
    // Tells the two ways of having no date apart: blank text is simply no date, while text that
    // makes no sense is reported.
    bool unreadable;
  };
  // Rolling over, worked through: in 32/13/2026 month 13 is January 2027, and its day 32 is 1
  // February 2027. 2026-02-30 becomes 2 March because that February has 28 days.
  const Case cases[] = {
      {"15/03/2026", QDate(2026, 3, 15), false},
      {"5/3/2026", QDate(2026, 3, 5), false},
      {"  15/03/2026  ", QDate(2026, 3, 15), false},
      {"31/02/2026", QDate(2026, 3, 3), false},   // the day rolls over
      {"32/13/2026", QDate(2027, 2, 1), false},   // day and month roll over
      {"00/03/2026", QDate(2026, 2, 28), false},  // day 0: the last day before
      {"15/03/2026 10:30", QDate(2026, 3, 15), false},
      {"15/03/2026xyz", QDate(2026, 3, 15), false},
      {"2026-03-15", QDate(2026, 3, 15), false},
      {"2026-03-15T23:10:00", QDate(2026, 3, 15), false},
      {"2026-03-15 08:00", QDate(2026, 3, 15), false},
      {"2026-02-30", QDate(2026, 3, 2), false},
      {"", QDate(), false},
      {"   ", QDate(), false},
      {"abc", QDate(), true},
      {"2026/03/15", QDate(), true},
      {"15-03-2026", QDate(), true},
      {"00/00/0000", QDate(), true},
      {"01/00/0001", QDate(), true},  // would roll back before year 1
      {"01/01/0001", QDate(1, 1, 1), false},
      {"2026-03-15Tnoon", QDate(), true},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected flag, so the case passes only if parseDay writes the
    // flag, whether the answer is true or false.
    bool unreadable = !c.unreadable;
    const auto day = parseDay(QString::fromUtf8(c.text), &unreadable);
    EXPECT_EQ(day.value_or(QDate()), c.expected) << c.text;
    EXPECT_EQ(unreadable, c.unreadable) << c.text;
  }
}

TEST(DashboardDates, AnIsoDateTimeKeepsItsTimeAndADayIsMidnight) {
  EXPECT_EQ(parseDate(QVariant("2026-03-15T10:45:00"))->time(), QTime(10, 45));
  EXPECT_EQ(parseDate(QVariant("15/03/2026"))->time(), QTime(0, 0));
  EXPECT_FALSE(parseDate(QVariant()).has_value());
}

// A null value shows as a dash but an empty text stays empty. Text that cannot be read comes back
// as it was stored, so the user still sees it; readable dates are padded and rolled over first.
TEST(DashboardDates, Formatting) {
  const std::pair<QVariant, QString> cases[] = {
      {QVariant(), "-"},
      {QVariant("15/3/2026"), "15/03/2026"},
      {QVariant("2026-03-15"), "15/03/2026"},
      {QVariant("31/02/2026"), "03/03/2026"},
      {QVariant("sin fecha"), "sin fecha"},
      {QVariant(""), ""},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(formatDate(value), text) << value.toString().toStdString();
}

// The cases cover all seven weekdays, with the accented names among them, and a day below 10 is
// written without a leading zero.
TEST(DashboardDates, TheLongSpanishDate) {
  const std::pair<QDate, const char*> cases[] = {
      {QDate(2026, 12, 25), "Viernes, 25 de diciembre de 2026"},
      {QDate(2026, 5, 1), "Viernes, 1 de mayo de 2026"},
      {QDate(2026, 3, 9), "Lunes, 9 de marzo de 2026"},
      {QDate(2026, 3, 10), "Martes, 10 de marzo de 2026"},
      {QDate(2026, 3, 11), "Miércoles, 11 de marzo de 2026"},
      {QDate(2026, 3, 12), "Jueves, 12 de marzo de 2026"},
      {QDate(2026, 3, 14), "Sábado, 14 de marzo de 2026"},
      {QDate(2026, 3, 15), "Domingo, 15 de marzo de 2026"},
      {QDate(2027, 1, 31), "Domingo, 31 de enero de 2027"},
      {QDate(2026, 9, 2), "Miércoles, 2 de septiembre de 2026"},
  };
  for (const auto& [date, text] : cases) EXPECT_EQ(spanishLongDate(date), QString::fromUtf8(text));
}

// The order of the currencies is the order in which add() first met them, not alphabetical and not
// by size. Without any amount the text is a bare zero with no currency.
TEST(DashboardTotals, PerCurrencyInTheOrderFirstSeen) {
  CurrencyTotals none;
  EXPECT_EQ(formatTotals(none), "0,00");
  CurrencyTotals t;
  t.add("PYG", 1000000);
  t.add("USD", 200.5);
  t.add("PYG", 500000);
  t.add("USD", 49.5);
  EXPECT_EQ(formatTotals(t), "PYG 1.500.000,00 | USD 250,00");
  CurrencyTotals one;
  one.add("USD", -12.5);
  EXPECT_EQ(formatTotals(one), "USD -12,50");
  CurrencyTotals shown;  // three rows shown as 1,01: their total is 3,03, not 3,015 rounded
  // Each amount has to be rounded to cents as it is added. The double nearest to 1.005 lies
  // slightly below it, so rounding its exact binary value would give 1.00 and a total of 3,00
  // instead of 3,03.
  for (int i = 0; i < 3; ++i) shown.add("USD", 1.005);
  EXPECT_EQ(formatTotals(shown), "USD 3,03");
}

// Terms are found whatever their case, and Credito with or without its accent. A term with no
// translation, such as Permuta, comes back unchanged, as does the empty one.
TEST(DashboardTerms, TranslatedByLanguageCode) {
  struct Case {
    const char* term;
    const char* pt;
    const char* en;
  };
  const Case cases[] = {
      {"Alquiler", "Aluguel", "Rental"},      {"VENTA", "Venda", "Sale"},
      {"Cuotas", "Parcelas", "Installments"}, {"contado", "À vista", "Cash"},
      {"Credito", "Crédito", "Credit"},       {"Crédito", "Crédito", "Credit"},
      {"Permuta", "Permuta", "Permuta"},      {"", "", ""},
  };
  for (const Case& c : cases) {
    const QString term = QString::fromUtf8(c.term);
    EXPECT_EQ(translateDbTerm("pt", term), QString::fromUtf8(c.pt)) << c.term;
    EXPECT_EQ(translateDbTerm("en", term), QString::fromUtf8(c.en)) << c.term;
    // For Spanish the stored spelling is kept as it is, so VENTA stays in capitals.
    EXPECT_EQ(translateDbTerm("es", term), term) << c.term;
  }
}

// --- rows ---

QVariantMap cuota(qint64 id, qint64 op, qint64 client, const QVariant& fechaVen, const QVariant& monto,
                  const QVariant& moneda = "USD", const QString& name = "Cliente") {
  // The id doubles as the instalment number, which the search test relies on. The client and
  // operation columns sit in the same row, as a joined query would deliver them.
  return {{"CuotaID", id},         {"codigoCon", op},    {"codigocli", client}, {"FechaVen", fechaVen},
          {"NroCuota", id},        {"MontoCuo", monto},  {"clientName", name},  {"clientDoc", "4.512.300"},
          {"clientPhone", "0981"}, {"TipoOpe", "Venta"}, {"Moneda", moneda},    {"CantidadC", 12}};
}

// Runs the rows through the reader in the given order. Rows that cannot be read end up in the
// result's aside list, so rows may be shorter than the input.
Cuotas read(const QList<QVariantMap>& rows) {
  PendingReader reader;
  for (const QVariantMap& row : rows) reader.add(row);
  return reader.take();
}

QString day(int offset) { return kToday.addDays(offset).toString("dd/MM/yyyy"); }

// An instalment due today is upcoming with 0 days, and so is one with no due date. The day count
// is never negative in these cases: the list a row is in tells the direction.
TEST(DashboardSplit, OverdueBeforeTodayUpcomingFromTodayByCalendarDays) {
  struct Case {
    QVariant fechaVen;
    bool overdue;
    int days;
  };
  const Case cases[] = {
      {day(0), false, 0},
      {day(-1), true, 1},
      {day(1), false, 1},
      {day(-45), true, 45},
      {day(400), false, 400},
      {"", false, 0},
      {QVariant(), false, 0},
      {"2026-03-10T23:59:00", false, 0},  // later today
      {"2026-03-09T23:59:00", true, 1},   // late yesterday: a whole calendar day
  };
  for (const Case& c : cases) {
    const CuotaSplit s = splitCuotas(read({cuota(1, 1, 1, c.fechaVen, 100)}), kToday);
    // The row must be in exactly one list; the next check then makes sure it is the right one
    // before its first element is read.
    ASSERT_EQ(s.vencidas.size() + s.porVencer.size(), 1u);
    const auto& row = c.overdue ? s.vencidas : s.porVencer;
    ASSERT_EQ(row.size(), 1u) << c.fechaVen.toString().toStdString();
    EXPECT_EQ(row[0].dias, c.days) << c.fechaVen.toString().toStdString();
  }
}

// In a zone where the clocks go forward on 29 March, 28 to 30 March lasts 47 hours, and dividing
// that by 24 would give one day instead of two.
TEST(DashboardSplit, SummerTimeChangesDoNotMoveADay) {
  // Around the European and American changes of 2026 (29 March, 25 October,
  // 8 March, 1 November): always the calendar difference.
  const std::tuple<QDate, QDate, int> cases[] = {
      {QDate(2026, 3, 30), QDate(2026, 3, 28), 2},   {QDate(2026, 3, 28), QDate(2026, 3, 30), -2},
      {QDate(2026, 10, 26), QDate(2026, 10, 24), 2}, {QDate(2026, 3, 9), QDate(2026, 3, 7), 2},
      {QDate(2026, 11, 2), QDate(2026, 10, 31), 2},
  };
  // A negative figure marks a due date still ahead: -2 means upcoming with dias 2.
  for (const auto& [today, due, overdueDays] : cases) {
    const CuotaSplit s = splitCuotas(read({cuota(1, 1, 1, due.toString("dd/MM/yyyy"), 1)}), today);
    if (overdueDays > 0) {
      ASSERT_EQ(s.vencidas.size(), 1u);
      EXPECT_EQ(s.vencidas[0].dias, overdueDays);
    } else {
      ASSERT_EQ(s.porVencer.size(), 1u);
      EXPECT_EQ(s.porVencer[0].dias, -overdueDays);
    }
  }
}

TEST(DashboardSplit, OrderAndTotals) {
  // In the store's order (due-date text, then id).
  const CuotaSplit s = splitCuotas(read({
                                       cuota(1, 1, 1, day(-3), 100, "USD"),
                                       cuota(2, 2, 2, day(5), 1000, "PYG"),
                                       cuota(3, 1, 1, day(-30), 100, "USD"),
                                       cuota(4, 2, 2, day(-3), 2000, "PYG"),
                                       cuota(5, 1, 1, day(0), 50, "USD"),
                                       cuota(6, 3, 3, day(5), 10, "USD"),
                                       cuota(7, 5, 3, "", 7, QVariant()),
                                   }),
                                   kToday);
  auto ids = [](const std::vector<DashboardCuota>& rows) {
    std::vector<qint64> out;
    for (const auto& r : rows) out.push_back(r.cuotaId);
    return out;
  };
  EXPECT_EQ(ids(s.vencidas), (std::vector<qint64>{3, 1, 4}));  // most days first; ties keep the order
  // Nearest first: 5 is due today, 7 has no date and counts as 0 days, and 2 and 6 both have 5.
  // Equal days keep the order of the input.
  EXPECT_EQ(ids(s.porVencer), (std::vector<qint64>{5, 7, 2, 6}));
  EXPECT_EQ(formatTotals(s.totalVencido), "USD 200,00 | PYG 2.000,00");
  // PYG comes first although the sorted list starts with a USD row: the totals are gathered in the
  // order of the input, where row 2 is the first upcoming one. The USD figure is 50 + 10 + 7.
  EXPECT_EQ(formatTotals(s.totalPorVencer), "PYG 1.000,00 | USD 67,00");  // a missing currency is USD
}

TEST(DashboardSplit, NoRowsGiveZeroTotals) {
  const CuotaSplit s = splitCuotas(read({}), kToday);
  EXPECT_TRUE(s.vencidas.empty());
  EXPECT_TRUE(s.porVencer.empty());
  EXPECT_EQ(formatTotals(s.totalVencido), "0,00");
  EXPECT_EQ(formatTotals(s.totalPorVencer), "0,00");
}

// One bad value must not cost the user the other rows. A missing amount counts as 0 and the row is
// kept, while a word or raw bytes in its place set the row aside. A plain number is not accepted
// as a date.
TEST(DashboardRows, UnreadableDatesAndAmountsAreSetAsideTheRestStays) {
  struct Case {
    QVariant fechaVen;
    QVariant monto;
    const char* asideField;  // null: kept
    double amount;
  };
  const Case cases[] = {
      {day(1), 150.5, nullptr, 150.5},       {day(1), QVariant(), nullptr, 0},
      {day(1), "2500.75", nullptr, 2500.75},  // a number stored as text
      {day(1), "mil", "MontoCuo", 0},        {day(1), QByteArray("\x01\x02"), "MontoCuo", 0},
      {"31-31-31", 10, "FechaVen", 0},       {20260315, 10, "FechaVen", 0},
  };
  for (const Case& c : cases) {
    QVariantMap bad = cuota(9, 4, 4, c.fechaVen, c.monto);
    // The row under test stands between two good ones, so a kept row is rows[1] and a rejected one
    // must leave both neighbours.
    const Cuotas all = read({cuota(1, 1, 1, day(-2), 10), bad, cuota(2, 1, 1, day(3), 20)});
    const std::string label = c.fechaVen.toString().toStdString() + " / " + c.monto.toString().toStdString();
    if (c.asideField) {
      ASSERT_EQ(all.rows.size(), 2u) << label;
      ASSERT_EQ(all.aside.size(), 1);
      EXPECT_EQ(all.aside[0].field, c.asideField) << label;
      EXPECT_EQ(all.aside[0].cuotaId, 9);
      EXPECT_EQ(all.aside[0].codigoCon, "4");
    } else {
      ASSERT_EQ(all.rows.size(), 3u) << label;
      EXPECT_TRUE(all.aside.isEmpty());
      EXPECT_DOUBLE_EQ(all.rows[1].monto, c.amount) << label;
    }
  }
}

// The orphan has only the instalment's own columns, as when its client and operation are not
// found. Currency and instalment count get usable defaults, while the name and the type stay null
// so that they can be told from stored text.
TEST(DashboardRows, MissingJoinsTakeTheirFallbacksAndClientsAreShared) {
  QVariantMap orphan = {{"CuotaID", 5},       {"codigoCon", 77}, {"codigocli", 8},
                        {"FechaVen", day(2)}, {"NroCuota", 3},   {"MontoCuo", 10}};
  const Cuotas all =
      read({cuota(1, 1, 1, day(1), 1), cuota(2, 1, 1, day(2), 1), cuota(3, 2, 2, day(3), 1), orphan});
  // Clients 1, 2 and 8, and operations 1, 2 and 77: rows with the same code share one entry.
  EXPECT_EQ(all.clients.size(), 3u);
  EXPECT_EQ(all.operations.size(), 3u);
  EXPECT_EQ(all.rows[0].client, all.rows[1].client);
  const DashboardCuota& o = all.rows[3];
  EXPECT_TRUE(all.clientOf(o).name.isNull());
  EXPECT_EQ(all.operationOf(o).moneda, "USD");
  EXPECT_EQ(all.operationOf(o).cantidadC, "1");
  EXPECT_TRUE(all.operationOf(o).tipoOpe.isNull());
  EXPECT_EQ(all.operationOf(o).codigoCon, 77);
  EXPECT_EQ(o.nroCuota, "3");
}

// The limit is inclusive: a horizon of 30 takes the row due in 30 days but not the one in 31. No
// horizon takes all rows, and an undated row counts as due today, so even a horizon of 0 includes
// it.
TEST(DashboardHorizon, IncludesTheLastDayAndSumsOnlyWhatItIncludes) {
  const CuotaSplit s = splitCuotas(read({cuota(1, 1, 1, day(0), 1, "USD"), cuota(2, 2, 2, day(15), 10, "PYG"),
                                         cuota(3, 1, 1, day(30), 100, "USD"),
                                         cuota(4, 2, 2, day(31), 1000, "PYG"), cuota(5, 1, 1, "", 5, "USD")}),
                                   kToday);
  struct Case {
    std::optional<int> horizon;
    int count;
    const char* totals;
  };
  // For 15 days the rows are those of day 0 (1 USD), no date (5 USD) and day 15 (10 PYG), hence
  // USD 6,00 and PYG 10,00.
  const Case cases[] = {
      {std::nullopt, 5, "USD 106,00 | PYG 1.010,00"},
      {30, 4, "USD 106,00 | PYG 10,00"},
      {15, 3, "USD 6,00 | PYG 10,00"},
      {14, 2, "USD 6,00"},
      {0, 2, "USD 6,00"},
  };
  for (const Case& c : cases) {
    // The count is the length of a leading run of porVencer, which works because that list is
    // sorted by days; totalsOf() then sums that many rows from the front.
    const int n = projectedCount(s.porVencer, c.horizon);
    EXPECT_EQ(n, c.count) << c.horizon.value_or(-1);
    EXPECT_EQ(formatTotals(totalsOf(*s.cuotas, s.porVencer, n)), c.totals) << c.horizon.value_or(-1);
  }
}

TEST(DashboardSearch, ClientDocumentOperationOrInstalmentNumber) {
  QVariantMap luis = cuota(14, 7, 2, day(1), 1, "USD", "Luis");
  // With the default document both rows would match queries such as 3 and 12, and the cases could
  // not tell the rows apart.
  luis["clientDoc"] = "880";
  const Cuotas all = read({cuota(3, 12, 1, day(1), 1, "USD", "Ana Benítez"), luis});
  // Parts of a value are enough: 4 finds the first row by its document and the second by
  // instalment number 14. Lower-case queries find capitalised names, and an empty query lets each
  // row pass.
  const struct {
    const char* query;
    bool first;
    bool second;
  } cases[] = {
      {"", true, true},     {"ana", true, false},  {"benítez", true, false}, {"4.512", true, false},
      {"12", true, false},  {"7", false, true},    {"3", true, false},       {"4", true, true},
      {"zz", false, false}, {"luis", false, true},
  };
  for (const auto& c : cases) {
    const QString q = QString::fromUtf8(c.query);
    EXPECT_EQ(passesSearch(all, all.rows[0], q), c.first) << c.query;
    EXPECT_EQ(passesSearch(all, all.rows[1], q), c.second) << c.query;
  }
}

// A breakdown line without a currency counts as USD, so 5 + 2.5 gives 7,50, and a missing total
// adds nothing. An empty summary gives the bare zero.
TEST(DashboardSummary, BreakdownTotalsPerCurrency) {
  const QVariantMap summary = {
      {"totalCount", 4},
      {"breakdown", QVariantList{QVariantMap{{"Moneda", "PYG"}, {"totalMonto", 1000}},
                                 QVariantMap{{"Moneda", QVariant()}, {"totalMonto", 5}},
                                 QVariantMap{{"Moneda", "PYG"}, {"totalMonto", QVariant()}},
                                 QVariantMap{{"Moneda", "USD"}, {"totalMonto", 2.5}}}}};
  EXPECT_EQ(formatTotals(breakdownTotals(summary, "Moneda")), "PYG 1.000,00 | USD 7,50");
  EXPECT_EQ(formatTotals(breakdownTotals({}, "moneda")), "0,00");
}

TEST(DashboardLayout, PageHeightsAndCardGrid) {
  // The wide cases fit the window height less 330, held between 560 and 950: 900 gives 570, 800 is
  // raised to 560 and 1400 is cut to 950. From a width of 767 down the page is 520 whatever the
  // height.
  const std::tuple<int, int, int> heights[] = {
      {1280, 900, 570}, {1280, 800, 560}, {1280, 1400, 950}, {1000, 700, 560},
      {768, 1000, 670}, {767, 1400, 520}, {420, 500, 520},
  };
  for (const auto& [w, h, page] : heights) EXPECT_EQ(tabPageHeight(w, h), page) << w << "x" << h;
  // The cards share what the gaps leave: (1000 - 3 * 12) / 4 = 241 and (549 - 8) / 2 = 270.5. The
  // pairs 900 and 899, 550 and 549 pin the widths where the grid changes.
  const std::tuple<int, int, int, double> grids[] = {
      {1000, 4, 12, 241}, {900, 4, 12, 216},  {899, 2, 12, 443.5}, {800, 2, 12, 394},
      {550, 2, 12, 269},  {549, 2, 8, 270.5}, {500, 2, 8, 246},
  };
  for (const auto& [w, perRow, gap, width] : grids) {
    const CardGrid g = cardGrid(w);
    EXPECT_EQ(g.perRow, perRow) << w;
    EXPECT_EQ(g.gap, gap) << w;
    EXPECT_DOUBLE_EQ(g.cardWidth, width) << w;
  }
}

// Only a whole number of days above zero is a term; spaces around it are ignored. Zero, a negative
// number, a fraction or other text gives no value rather than a corrected one.
TEST(DashboardHorizon, CustomTermsAboveZeroOnly) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"45", 45},           {" 45 ", 45},          {"1", 1},           {"0", std::nullopt},
      {"-3", std::nullopt}, {"4.5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
  };
  for (const auto& [text, days] : cases) EXPECT_EQ(ProjectionDialog::parseCustomTerm(text), days) << text;
}

}  // namespace
