/*
 * Checks Spanish number words, first for whole numbers and then for amounts introduced by their
 * currency. Amounts are rounded to cents before the words are chosen, so words and printed figures
 * agree. Dollars name the cents as a fraction of 100, guaraníes leave them out.
 */
#include "utils/numero_a_letras.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The wording is irregular on purpose: a final one is "un" in 1, 31 and 101, but 21 is
// "veintiuno", also before "mil". The scale is the long one, where 10^9 is "mil millones" and
// 10^12 "un billón". The smallest qint64 is included because its magnitude doesn't fit in a
// qint64, so simply negating it would overflow.
TEST(NumeroALetras, WholeNumbers) {
  struct Case {
    qint64 n;
    const char* words;
  } const cases[] = {
      {0, "cero"},
      {1, "un"},
      {15, "quince"},
      {16, "dieciséis"},
      {22, "veintidós"},
      {100, "cien"},
      {101, "ciento un"},
      {115, "ciento quince"},
      {200, "doscientos"},
      {21, "veintiuno"},
      {31, "treinta y un"},
      {99, "noventa y nueve"},
      {1001, "mil un"},
      {1000, "mil"},
      {2000, "dos mil"},
      {100000, "cien mil"},
      {21000, "veintiuno mil"},
      {1000000, "un millón"},
      {2000001, "dos millones un"},
      {999999999,
       "novecientos noventa y nueve millones novecientos noventa y nueve mil novecientos noventa y nueve"},
      {-5, "menos cinco"},
      {1000000000, "mil millones"},
      {2500000000, "dos mil quinientos millones"},
      {21000000000, "veintiuno mil millones"},
      {1000000000000, "un billón"},
      {2000001000001, "dos billones un millón un"},
      {std::numeric_limits<qint64>::max(),
       "nueve millones doscientos veintitrés mil trescientos setenta y dos billones treinta y seis mil "
       "ochocientos cincuenta y cuatro millones setecientos setenta y cinco mil ochocientos siete"},
      {std::numeric_limits<qint64>::min(),
       "menos nueve millones doscientos veintitrés mil trescientos setenta y dos billones treinta y seis mil "
       "ochocientos cincuenta y cuatro millones setecientos setenta y cinco mil ochocientos ocho"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(NumeroALetras::convertirEntero(c.n), QString::fromUtf8(c.words));
  }
}

// For guaraníes 2.995 first rounds to 3.00 and gives "TRES", while 1500000.75 keeps its cents
// after rounding and then loses them. The minus sign follows what is left: -0.5 guaraníes is plain
// "CERO", but -0.5 dollars still shows 50 cents and reads "MENOS CERO". NaN and infinity read as
// zero, and an amount too large for a qint64, such as 1e20, is given in figures. EUR falls to the
// dollar wording.
TEST(NumeroALetras, AmountsWithTheirCurrency) {
  struct Case {
    const char* code;
    double amount;
    const char* text;
  } const cases[] = {
      {"PYG", 1500000, "GUARANÍES UN MILLÓN QUINIENTOS MIL"},
      {"Gs.", 1500000.75, "GUARANÍES UN MILLÓN QUINIENTOS MIL"},
      {"guaranies", 21000, "GUARANÍES VEINTIUNO MIL"},
      {"USD", 345.5, "DÓLARES AMERICANOS TRESCIENTOS CUARENTA Y CINCO CON 50/100"},
      {"USD", 0, "DÓLARES AMERICANOS CERO CON 00/100"},
      {"USD", 12.999, "DÓLARES AMERICANOS TRECE CON 00/100"},
      {"EUR", 10, "DÓLARES AMERICANOS DIEZ CON 00/100"},
      {"USD", 0.07, "DÓLARES AMERICANOS CERO CON 07/100"},
      {"USD", 1.005, "DÓLARES AMERICANOS UN CON 01/100"},  // rounded as its digits read, as the figures are
      {"USD", 0.285, "DÓLARES AMERICANOS CERO CON 29/100"},
      {"USD", 2.675, "DÓLARES AMERICANOS DOS CON 68/100"},
      {"USD", 99.995, "DÓLARES AMERICANOS CIEN CON 00/100"},
      {"PYG", 2.995, "GUARANÍES TRES"},  // cents that round to 100 make a whole
      {"PYG", 2500000000, "GUARANÍES DOS MIL QUINIENTOS MILLONES"},
      {"PYG", 1e12, "GUARANÍES UN BILLÓN"},
      {"USD", -5.25, "DÓLARES AMERICANOS MENOS CINCO CON 25/100"},
      {"USD", -0.5, "DÓLARES AMERICANOS MENOS CERO CON 50/100"},
      {"PYG", -0.5, "GUARANÍES CERO"},
      {"PYG", -1500.4, "GUARANÍES MENOS MIL QUINIENTOS"},
      {"PYG", std::numeric_limits<double>::quiet_NaN(), "GUARANÍES CERO"},
      {"USD", std::numeric_limits<double>::infinity(), "DÓLARES AMERICANOS CERO CON 00/100"},
      {"PYG", 1e20, "GUARANÍES 100.000.000.000.000.000.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumeroALetras::convertir(QString::fromUtf8(c.code), c.amount), QString::fromUtf8(c.text));
  }
}

}  // namespace
