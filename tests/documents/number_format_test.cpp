/*
 * Checks the writing, rounding and reading of amounts and dates. Writers and rounding must agree:
 * a value is rounded half away from zero by the decimal digits it shows, not by its binary
 * expansion. Tables fix the known edge cases, and a seeded random run compares the rounding with
 * integer arithmetic. The readers turn input they can't understand into 0 or an invalid date.
 */
#include "utils/number_format.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Besides separators, the table covers values with no ordinary figure: NaN and infinity are
// written as zero with the decimals asked for. 1e20 lies beyond a 64-bit integer and must still be
// grouped in full.
TEST(NumberFormat, WritesTheSpanishStyle) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  } const cases[] = {
      {0, 2, "0,00"},
      {1500, 0, "1.500"},  // four digits are grouped too
      {999, 0, "999"},
      {1234.5, 2, "1.234,50"},
      {1500000, 2, "1.500.000,00"},
      {83.333, 2, "83,33"},
      {-15, 2, "-15,00"},
      {-1234567.891, 2, "-1.234.567,89"},
      {0.125, 2, "0,13"},  // halves away from zero
      {1.005, 2, "1,01"},  // 1.00499999999999989... in binary: rounded as its digits read
      {2.675, 2, "2,68"},
      {-0.285, 2, "-0,29"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {-0.001, 2, "0,00"},  // no minus sign on a zero
      {999.996, 2, "1.000,00"},
      {12345678901234.0, 0, "12.345.678.901.234"},
      {1e20, 0, "100.000.000.000.000.000.000"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "0,00"},
      {std::numeric_limits<double>::infinity(), 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(formatNumberEs(c.value, c.decimals), QString::fromUtf8(c.expected));
  }
  EXPECT_EQ(formatAmount(1500000), "1.500.000,00");
}

TEST(NumberFormat, PlainDigitsRoundAsTheSpanishStyleDoes) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  } const cases[] = {
      {120, 2, "120.00"},         {85.5, 2, "85.50"},   {1.005, 2, "1.01"},
      {0.285, 2, "0.29"},         {-0.285, 2, "-0.29"}, {-0.001, 2, "0.00"},  // no minus sign on a zero
      {12345.675, 2, "12345.68"}, {10.25, 1, "10.3"},   {std::numeric_limits<double>::infinity(), 2, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(formatPlain(c.value, c.decimals), QString::fromUtf8(c.expected));
    // A copy that the next line changes in place. The points must go before the comma becomes one:
    // "12.345,68" turns into "12345,68" and then "12345.68". The other order would delete the
    // decimal point as well.
    QString es = formatNumberEs(c.value, c.decimals);
    EXPECT_EQ(formatPlain(c.value, c.decimals), es.remove('.').replace(',', '.'));
  }
}

// Holds cases on both sides of the line: digits that read as a tie round up, while values that
// merely print as a tie at 15 digits must not.
TEST(NumberFormat, RoundsHalvesAwayFromZeroAsTheDecimalDigitsRead) {
  struct Case {
    double value;
    int decimals;
    double expected;
  } const cases[] = {
      {1.005, 2, 1.01},  // 1.00499999999999989... in binary
      {0.285, 2, 0.29},
      {-0.285, 2, -0.29},
      {1815.5, 0, 1816},
      {-2.5, 0, -3},
      {2.4999, 0, 2},
      {165.0000000001, 2, 165},
      {-0.001, 2, 0},
      {1e17, 2, 1e17},                               // too large for a fraction
      {10666620566600.05066, 2, 10666620566600.05},  // 15 digits of its cents would cut the fraction
      {-12345678901234.46, 1, -12345678901234.5},
      {12345678901234.44, 0, 12345678901234},
      {10050606000.72497, 2, 10050606000.72},  // its 15-digit text, ...000.725, is not what was typed
      {std::numeric_limits<double>::quiet_NaN(), 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_DOUBLE_EQ(roundHalfAway(c.value, c.decimals), c.expected);
  }
  // The table can't see this, because -0.0 compares equal to 0.0; the sign bit has to be read
  // directly.
  EXPECT_FALSE(std::signbit(roundHalfAway(-0.001, 2)));
}

TEST(NumberFormat, RoundsEveryAmountOfUpToFifteenDigitsAsItsDigitsRead) {
  // Amounts written with up to 15 significant digits, of every size whose
  // scaled product stays below 10^13, both signs, a third of them ending in
  // a 5 just past the places kept: each rounds as its decimal digits do.
  QRandomGenerator random(11);
  // Counted over the whole run although few are reported. The generator has a fixed seed, so a
  // failure repeats with the same amounts.
  int mismatches = 0;
  for (int i = 0; i < 200000; ++i) {
    const int decimals = int(random.bounded(4));
    const int digits = 1 + int(random.bounded(15));
    qint64 n = 0;
    // The first digit is 1 to 9, so the number really has the length drawn.
    for (int k = 0; k < digits; ++k) n = n * 10 + (k == 0 ? 1 + random.bounded(9) : random.bounded(10));
    // fraction digits: the product keeps at most 13 whole digits
    const int least = std::max(0, digits + decimals - 13);
    // With 15 digits and 3 decimals, least is 5: ten whole digits remain, and scaling by 1000
    // makes them 13.
    int fraction = least + int(random.bounded(digits - least + 1));
    // A tie needs one digit past those kept, and it is forced only where that many fraction digits
    // lie in the permitted range. For 1234 and 1 decimal the number becomes 1235 with 2 fraction
    // digits, written "12.35".
    if (i % 3 == 0 && decimals + 1 >= least && decimals + 1 <= digits) {  // a tie
      fraction = decimals + 1;
      n = n - n % 10 + 5;
    }
    const bool negative = random.bounded(2) == 1;
    // Writes an integer as decimal text without passing through a double. The padding leaves a
    // digit before the point: 5 units with 2 places become "005" and then "0.05".
    auto written = [negative](qint64 units, int places) {
      QString text = QString::number(units).rightJustified(places + 1, QLatin1Char('0'));
      if (places > 0) text.insert(text.size() - places, QLatin1Char('.'));
      return (negative ? QStringLiteral("-") : QString()) + text;
    };
    const QString typed = written(n, fraction);
    qint64 kept = n;
    // The reference rounding in integers. "12.35" to 1 decimal has step 10, quotient 123 and
    // remainder 5; twice 5 reaches 10, so 124 is kept, which is "12.4". With no surplus digits the
    // number stands as typed.
    if (fraction > decimals) {
      qint64 step = 1;
      for (int k = decimals; k < fraction; ++k) step *= 10;
      kept = n / step + (2 * (n % step) >= step ? 1 : 0);
    }
    const double expected = written(kept, std::min(fraction, decimals)).toDouble();
    const double got = roundHalfAway(typed.toDouble(), decimals);
    // The count rises at each mismatch, because the increment runs whenever the values differ; the
    // limit of five only holds back the messages.
    if (got != (expected == 0.0 ? 0.0 : expected) && ++mismatches <= 5)
      ADD_FAILURE() << qPrintable(typed) << " to " << decimals << " decimals: " << got << ", not "
                    << expected;
  }
  EXPECT_EQ(mismatches, 0);
}

// A lone point is a thousands mark when exactly three digits follow it: "1.500" is 1500 and
// "0.500" is 500, but "1.50" and "1.5000" are both 1.5. A lone comma is a decimal mark, so "1,500"
// is 1.5. With both marks present the last one is the decimal mark.
TEST(NumberFormat, ReadsAmountsInEitherNotation) {
  struct Case {
    const char* typed;
    double expected;
  } const cases[] = {
      {"", 0},
      {"   ", 0},
      {"1.500", 1500},
      {"12.345", 12345},
      {"1.50", 1.5},
      {"1.5000", 1.5},
      {"0.500", 500},
      {"1.500.000", 1500000},
      {"1.500.000,00", 1500000},
      {"1,500,000.00", 1500000},
      {"150,5", 150.5},
      {"1,500", 1.5},
      {"1,500,000", 0},
      {"-0.500", -500},
      {"abc", 0},
      {" 25,75 ", 25.75},
      {"1e3", 1000},
      {"12abc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_DOUBLE_EQ(parseAmount(QString::fromUtf8(c.typed)), c.expected);
  }
}

// Here points are dropped and the comma is the decimal mark, so "1,500.00" becomes 1,50000, which
// is 1.5.
TEST(NumberFormat, ReadsTheSpanishNotationOnly) {
  struct Case {
    const char* typed;
    double expected;
  } const cases[] = {
      {"25.000,75", 25000.75},
      {"1.500", 1500},
      {"25,75", 25.75},
      {"1,500.00", 1.5},  // read as Spanish: the point goes
      {"", 0},
      {"x", 0},
      {" 10 ", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_DOUBLE_EQ(parseAmountEs(QString::fromUtf8(c.typed)), c.expected);
  }
}

// A time after the date is ignored in both notations. An impossible day gives an invalid QDate
// instead of rolling over into the next month.
TEST(NumberFormat, ReadsDatesDayFirstWithAnIsoFallback) {
  struct Case {
    const char* text;
    QDate expected;
  } const cases[] = {
      {"05/03/2024", QDate(2024, 3, 5)},
      {"5/3/2024", QDate(2024, 3, 5)},
      {" 31/12/2023 ", QDate(2023, 12, 31)},
      {"05/03/2024 14:30", QDate(2024, 3, 5)},
      {"2024-03-05", QDate(2024, 3, 5)},
      {"2024-03-05T10:20:30", QDate(2024, 3, 5)},
      {"2024-03-05 10:20:30.000", QDate(2024, 3, 5)},
      {"31/02/2024", QDate()},  // no such day
      {"2024/03/05", QDate()},
      {"", QDate()},
      {"mañana", QDate()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseDate(QString::fromUtf8(c.text)), c.expected);
  }
  EXPECT_EQ(formatDate(QDate(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(formatDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 7))), "05/03/2024 09:07");
  EXPECT_EQ(parseDate(formatDate(QDate(1999, 1, 2))), QDate(1999, 1, 2));
}

}  // namespace
