// Numbers, amounts and dates as the screens and documents write and read them.
//
// Written numbers follow the Spanish style: "." between groups of three digits
// (also in four-digit numbers: 1.500), "," before the decimals. QLocale's
// Spanish format leaves four-digit numbers ungrouped, so the grouping is done
// here. Dates travel as text "dd/MM/yyyy"; readers accept an ISO date as well.
//
// Pure functions, usable from any thread.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// `value` rounded to `decimals` places (halves away from zero) in the Spanish
// style: formatNumberEs(1234.5, 2) == "1.234,50", formatNumberEs(1500, 0) ==
// "1.500", formatNumberEs(-15, 2) == "-15,00". A value that rounds to zero
// never shows a minus sign. NaN and infinities are written as zero, so that a
// document carrying one is still produced.
QString formatNumberEs(double value, int decimals);

// `value` rounded to `decimals` places, halves away from zero, as its decimal
// digits read (so 1.005 gives 1.01 and 0.285 gives 0.29, although their
// binary forms lie just below the half). NaN and infinities give 0. Amounts
// that are stored, summed and printed are rounded once with this.
double roundHalfAway(double value, int decimals);

// The amount as the amount fields show it: formatNumberEs(value, 2).
QString formatAmount(double value);

// `value` rounded by roundHalfAway to `decimals` places, written with a point
// before them and no grouping: formatPlain(1.005, 2) == "1.01",
// formatPlain(120, 2) == "120.00". NaN and infinities are written as zero.
QString formatPlain(double value, int decimals);

// An amount typed in either notation, "1.500.000,00" or "1,500,000.00":
// - both marks present: the one that occurs last is the decimal mark;
// - only ",": every "," is a decimal comma ("150,5" is 150.5, "1,500" is 1.5);
// - only ".": the points separate thousands when there are several of them, or
//   one followed by exactly three digits ("1.500" is 1500, "1.50" is 1.5).
// Surrounding blanks are ignored. Empty or unreadable text gives 0.
double parseAmount(const QString& text);

// An amount in the Spanish notation only: every "." is removed and "," is the
// decimal mark ("25.000,75" is 25000.75). Unreadable text gives 0.
double parseAmountEs(const QString& text);

// A plain decimal number (sign, digits, optional point and exponent), or
// nothing when the whole trimmed text is not one.
bool parsePlainNumber(const QString& text, double* out);

// "dd/MM/yyyy".
QString formatDate(const QDate& date);
// "dd/MM/yyyy HH:mm".
QString formatDateTime(const QDateTime& dateTime);

// A date written "dd/MM/yyyy" (also "d/M/yyyy"), else an ISO date
// ("yyyy-MM-dd", optionally followed by a time). An invalid QDate otherwise.
QDate parseDate(const QString& text);
