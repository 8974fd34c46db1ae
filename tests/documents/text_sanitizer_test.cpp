/*
 * Runs san() over tables of inputs with exact expected outputs, first for strings and then for
 * values wrapped in a QVariant. The string cases fix which characters stay, which are spelled out
 * in plainer ones and which turn into a blank.
 */
#include "utils/text_sanitizer.h"

#include <gtest/gtest.h>

namespace {

TEST(Sanitizer, ReplacesTypographyAndBlanksWhatLatin1CannotShow) {
  struct Case {
    QString in;
    QString out;
  } const cases[] = {
      {QString::fromUtf8("ñandú ÁÉÍÓÚ Ñ ü ç ß ÿ"), QString::fromUtf8("ñandú ÁÉÍÓÚ Ñ ü ç ß ÿ")},
      {QString::fromUtf8("N° 5"), "Nro 5"},
      {QString::fromUtf8("1.234,50\u00A0USD "), "1.234,50 USD "},
      {QString::fromUtf8("a\u202Fb"), "a b"},
      {QString::fromUtf8("‘uno’ “dos”"), "'uno' \"dos\""},
      {QString::fromUtf8("1–2—3"), "1-2-3"},
      {QString::fromUtf8("fin…"), "fin..."},
      {QString::fromUtf8("100 €"), "100  "},
      {QString::fromUtf8("ok 😀!"), "ok  !"},  // a surrogate pair is one code point
      {QString::fromUtf8("日本"), "  "},
      {QString(QChar(0xD800)) + "x", " x"},  // a lone surrogate
      {QString(QChar(0xDC00)), " "},
      {QString::fromUtf8("Nro: N°\u00A0😀…—x"), "Nro: Nro  ...-x"},  // several kinds side by side
      {QString::fromUtf8("°"), "ro"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    const QString got = san(c.in);
    EXPECT_EQ(got, c.out);
    // Checked on top of the exact match: a UTF-16 unit above 0xFF, such as a surrogate half left
    // behind, fails here too.
    for (QChar ch : got) EXPECT_LE(ch.unicode(), 0xFF);
  }
}

TEST(Sanitizer, TakesTheTextFormOfAnyValue) {
  EXPECT_EQ(san(QVariant(42)), "42");
  EXPECT_EQ(san(QVariant(qint64(1234567890123))), "1234567890123");
  // Doubles must come out in plain decimals: QString::number with its default format would write
  // 1e15 as "1e+15" and 0.00001 as "1e-05".
  struct Case {
    double value;
    const char* text;
  } const numbers[] = {
      {1.5, "1.5"},
      {1500000.0, "1500000"},
      {2500000000.0, "2500000000"},
      {1e15, "1000000000000000"},
      {0.00001, "0.00001"},
      {-12345678901.5, "-12345678901.5"},
  };
  for (const Case& c : numbers) EXPECT_EQ(san(QVariant(c.value)), c.text) << c.value;
  EXPECT_EQ(san(QVariant()), "");
  EXPECT_EQ(san(QVariant(QString::fromUtf8("Dpto N°3"))), "Dpto Nro3");
  EXPECT_EQ(san("literal"), "literal");
}

}  // namespace
