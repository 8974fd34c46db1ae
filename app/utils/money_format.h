// Money and document numbers as the documents print them.
//
// A currency code is in dollars when its upper-case form contains "USD" or
// "U$D"; those amounts show two decimals and the currency text "USD ". Every
// other code shows no decimals and the currency text "PYG ". The amount is
// written in the Spanish number style (formatNumberEs), then a no-break space
// (U+00A0), then the currency text: 1234.5 in "usd" is "1.234,50\u00A0USD ".
//
// Pure functions, usable from any thread.
#pragma once

#include <QString>

bool isDollarCurrency(const QString& currencyCode);
// "USD " or "PYG " (each with its trailing space).
QString currencyText(const QString& currencyCode);
// 2 for dollars, 0 otherwise.
int currencyDecimals(const QString& currencyCode);
// The amount rounded (roundHalfAway) to the decimals its currency shows: the
// one value a document's figure, words and QR text are all made from.
double roundToCurrency(double amount, const QString& currencyCode);
// The amount with its currency, as above.
QString formatMoney(double amount, const QString& currencyCode);

// `number` in decimal, padded on the left with "0" to `width` digits; a longer
// number is shown whole. A negative number keeps its sign in front.
QString padNumber(qint64 number, int width);
