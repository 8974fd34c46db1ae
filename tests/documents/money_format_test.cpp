/*
 * Pins how amounts are written with their currency and how document numbers are padded. The
 * decimals follow from the currency code, then the figure is joined to a currency text that ends
 * in a space.
 */
#include "utils/money_format.h"

#include <gtest/gtest.h>

namespace {

TEST(MoneyFormat, PicksThePresentationByCurrencyCode) {
  // This separates figure and currency, so a plain space in an expected text would fail. Codes
  // other than the dollar's take the guaraní form: EUR 1234.5 has no decimals and rounds to
  // "1.235".
  const QString nbsp(QChar(0x00A0));
  struct Case {
    const char* code;
    double amount;
    QString expected;
  } const cases[] = {
      {"USD", 1234.5, "1.234,50" + nbsp + "USD "},
      {"usd", 1234.5, "1.234,50" + nbsp + "USD "},
      {"U$D", 0.005, "0,01" + nbsp + "USD "},
      {"u$d", 10, "10,00" + nbsp + "USD "},
      {"PYG", 1500000, "1.500.000" + nbsp + "PYG "},
      {"EUR", 1234.5, "1.235" + nbsp + "PYG "},
      {"", 999, "999" + nbsp + "PYG "},
      {"Gs.", 1000, "1.000" + nbsp + "PYG "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(formatMoney(c.amount, QString::fromUtf8(c.code)), c.expected);
  }
  EXPECT_EQ(currencyDecimals("usd"), 2);
  EXPECT_EQ(currencyDecimals("EUR"), 0);
  EXPECT_EQ(currencyText("U$D"), "USD ");
  EXPECT_EQ(currencyText("PYG"), "PYG ");
}

// The width is a minimum and leaves out the sign: -3 at width 4 gives "-0003".
TEST(MoneyFormat, PadsDocumentNumbers) {
  struct Case {
    qint64 number;
    int width;
    const char* expected;
  } const cases[] = {
      {12, 7, "0000012"}, {0, 7, "0000000"}, {0, 6, "000000"}, {12345678, 7, "12345678"},
      {1234567, 7, "1234567"}, {5, 0, "5"}, {-3, 4, "-0003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(padNumber(c.number, c.width), c.expected);
  }
}

}  // namespace
