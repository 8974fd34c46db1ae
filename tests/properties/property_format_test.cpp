// The property screens' number formats and colour marks, as tables of cases.
#include "inmuebles/property_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Shown as text in failure messages (found by the test framework in QString's namespace).
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace pf = property_format;

// Points group the thousands and a comma starts the decimals, the reverse of the area texts
// further down. The expected text is held as UTF-8.
struct NumberCase {
  double value;
  const char* text;
};

TEST(PropertyFormat, NumberPatternGroupsByPointsAndShowsAtMostTwoDecimals) {
  const NumberCase cases[] = {
      {1500000, "1.500.000"},
      {12.5, "12,5"},
      {12.25, "12,25"},
      {0, "0"},
      {1500, "1.500"},
      {999.999, "1.000"},
      {0.004, "0"},
      {0.1, "0,1"},
      {-2500.5, "-2.500,5"},
      {150000.10, "150.000,1"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  // Rounding to two decimals comes before the grouping: 999.999 becomes 1000 and so gets a point,
  // "1.000". 0.004 rounds to a plain "0", and a value that is not a number reads "0" too.
  for (const NumberCase& c : cases) EXPECT_EQ(pf::number(c.value), QString::fromUtf8(c.text)) << c.value;
}

// A value that rounds to zero must lose its sign, so -0.001 with two decimals reads "0.00" and not
// "-0.00".
TEST(PropertyFormat, AreasHaveFixedDecimalsWithAPointAndNoGrouping) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {120, 2, "120.00"},         {85, 2, "85.00"}, {85, 1, "85.0"},     {120.5, 2, "120.50"},
      {1500000, 2, "1500000.00"}, {0, 1, "0.0"},    {-0.001, 2, "0.00"}, {std::nan(""), 2, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(pf::area(c.value, c.decimals), QString(c.text)) << c.value;
}

// Colours are written as plain RRGGBB; QColor::fromRgb ignores the alpha byte and makes them
// opaque. A border of 0 stands for no border, so a black border cannot be expected here.
struct MarkCase {
  const char* text;
  QRgb background;
  QRgb border;
  QRgb textColor;
};

void expectMark(const pf::MarkColors& got, const MarkCase& c) {
  EXPECT_EQ(got.background, QColor::fromRgb(c.background)) << c.text;
  if (c.border)
    EXPECT_EQ(got.border, QColor::fromRgb(c.border)) << c.text;
  else
    EXPECT_FALSE(got.border.isValid()) << c.text;
  EXPECT_EQ(got.text, QColor::fromRgb(c.textColor)) << c.text;
}

// "Lote comercial" takes the colours of "Terreno", not those of "Salón Comercial", and "Casa
// local" those of "CHALET": the order of the word checks matters. Text without a known word gets
// the grey of "Galpón".
TEST(PropertyFormat, TypeMarkTakesTheFirstWordThatHolds) {
  const MarkCase cases[] = {
      {"Terreno", 0xFFF8E1, 0xFFD54F, 0xFF6F00},
      {"Lote comercial", 0xFFF8E1, 0xFFD54F, 0xFF6F00},
      {"Casa local", 0xE3F2FD, 0x64B5F6, 0x1565C0},
      {"CHALET", 0xE3F2FD, 0x64B5F6, 0x1565C0},
      {"Loft", 0xE8EAF6, 0x7986CB, 0x283593},
      {"Depto. 2 dorm.", 0xE8EAF6, 0x7986CB, 0x283593},
      {"Apartamento", 0xE8EAF6, 0x7986CB, 0x283593},
      {"Oficina", 0xE0F2F1, 0x4DB6AC, 0x00695C},
      {"Salón Comercial", 0xE0F2F1, 0x4DB6AC, 0x00695C},
      {"Galpón", 0xECEFF1, 0x90A4AE, 0x37474F},
      {"", 0xECEFF1, 0x90A4AE, 0x37474F},
  };
  for (const MarkCase& c : cases) expectMark(pf::typeMark(QString::fromUtf8(c.text)), c);
}

TEST(PropertyFormat, StatusMarksOnTheTableAndTheCard) {
  const struct {
    const char* status;
    MarkCase table;
    MarkCase card;
  } cases[] = {
      {"En venta o alquiler", {"", 0xE8F5E9, 0x81C784, 0x2E7D32}, {"", 0xC8E6C9, 0, 0x2E7D32}},
      {"Alquiler", {"", 0xF3E5F5, 0xBA68C8, 0x6A1B9A}, {"", 0xC8E6C9, 0, 0x2E7D32}},
      {"Alquilada", {"", 0xF5F5F5, 0xBDBDBD, 0x424242}, {"", 0xEEEEEE, 0, 0x424242}},
      {"En reparación", {"", 0xFFF3E0, 0xFFB74D, 0xEF6C00}, {"", 0xEEEEEE, 0, 0x424242}},
      {"MANTENIMIENTO", {"", 0xFFF3E0, 0xFFB74D, 0xEF6C00}, {"", 0xEEEEEE, 0, 0x424242}},
      {"Vendido", {"", 0xF5F5F5, 0xBDBDBD, 0x424242}, {"", 0xEEEEEE, 0, 0x424242}},
  };
  for (const auto& c : cases) {
    // The rows leave the label empty and are const, so copies take the status as their label and a
    // failure names it.
    MarkCase table = c.table, card = c.card;
    table.text = card.text = c.status;
    expectMark(pf::statusMark(QString::fromUtf8(c.status)), table);
    expectMark(pf::cardStatusChip(QString::fromUtf8(c.status)), card);
  }
}

}  // namespace
