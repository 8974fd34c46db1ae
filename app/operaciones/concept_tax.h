// How a concept's tax rate is read from what the user typed and how it is
// written back: in the list (table, cards, report) and in the form's field.
#pragma once

#include <QString>

#include <optional>

namespace concept_tax {

// Reads a typed tax: every comma becomes a point, blanks around the number
// are ignored, then an optional sign, digits with at most one decimal point
// (digits on at least one side of it) and an optional exponent. Gives the
// rate only when it is a finite number of 0 or more; a thousands separator,
// a negative number, NaN, infinity or anything else gives none.
std::optional<double> parse(const QString& text);

// The tax as the lists show it: a whole value as its integer digits, any
// other with exactly two decimals after a point, then "%" (21%, 0%, 10.50%).
// No grouping and no locale; a huge value is written out in full.
QString displayText(double rate);

// The tax as the form's field starts: a whole value as its integer digits,
// any other in its shortest decimal form with a point (10.5).
QString fieldText(double rate);

}  // namespace concept_tax
