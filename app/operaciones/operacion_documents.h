// Pieces the operation's two documents (the instalment receipt and the
// contract) share: the section title, the amount box with the amount in
// words and the two signature lines. Built on the document frame.
// Pure functions; usable from any thread.
#pragma once

#include <QString>

#include "zpdf/zpdf.h"

namespace OperacionDocuments {

// A text style of the documents: ink unless told.
zpdf::TextStyle style(float size, zpdf::Face face = zpdf::Face::Regular,
                      zpdf::Color color = zpdf::Color(0x0F172A));
// 7.5 point bold slate.
zpdf::Node sectionTitle(const QString& title);
// The panel with `wordsLabel` over the amount in words on the left, and the
// slate box with `totalLabel` over the amount on the right; `amount` is
// already rounded to its currency (roundToCurrency).
zpdf::Node amountBox(const QString& wordsLabel, const QString& totalLabel, const QString& currency,
                     double amount);
// Two signature lines of equal width, 40 points apart: a rule 180 points
// wide, a bold 8 point caption and a 7.5 point grey name under each.
zpdf::Node signatures(const QString& leftCaption, const QString& leftName, const QString& rightCaption,
                      const QString& rightName);

}  // namespace OperacionDocuments
