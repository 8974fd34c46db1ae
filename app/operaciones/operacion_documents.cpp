/*
 * Builds page parts as node trees for a document that is laid out elsewhere. Each function returns
 * a Node made of nested rows, columns and boxes, with no state between calls. Text styles go
 * through st, which adds defaults to style.
 */
#include "operaciones/operacion_documents.h"

#include "utils/money_format.h"
#include "utils/numero_a_letras.h"
#include "utils/pdf_document_frame.h"
#include "utils/text_sanitizer.h"

using namespace zpdf;
namespace DF = DocumentFrame;

namespace OperacionDocuments {

TextStyle style(float size, Face face, Color color) { return {.size = size, .face = face, .color = color}; }

namespace {

// Shorthand for this file: only the size is required, and the colour falls back to the frame's
// ink.
TextStyle st(float size, Face face = Face::Regular, Color color = DF::kInk) {
  return style(size, face, color);
}

}  // namespace

Node sectionTitle(const QString& title) { return text(title, st(7.5f, Face::Bold, DF::kSlate)); }

Node amountBox(const QString& wordsLabel, const QString& totalLabel, const QString& currency, double amount) {
  const QString money = formatMoney(amount, currency);
  // The words and the figure both come from the same amount, so they agree only if it was rounded
  // beforehand. The left column flexes while the slate box keeps its natural width.
  return box(row({flex(column({text(wordsLabel, st(7.5f, Face::Bold, DF::kGrey)),
                               text(san(NumeroALetras::convertir(currency, amount)), st(9, Face::Bold))},
                              3),
                       6),
                  natural(box(column({text(totalLabel, st(8, Face::Bold, kWhite), Align::Right),
                                      text(money, st(14, Face::Bold, kWhite), Align::Right)},
                                     2, Cross::End),
                              {.padding = Insets::symmetric(12, 8), .fill = DF::kSlate, .radius = 6}))},
                 12, Cross::Center),
             {.padding = Insets::all(10), .fill = DF::kPanel, .border = DF::kLine, .radius = 6});
}

Node signatures(const QString& leftCaption, const QString& leftName, const QString& rightCaption,
                const QString& rightName) {
  auto block = [](const QString& caption, const QString& name) {
    // The outer column only centres the fixed-width box within its flexible half.
    return column(
        {box(column({rule(0.8f, DF::kDark), spacer(4), text(caption, st(8, Face::Bold), Align::Center),
                     text(name, st(7.5f, Face::Regular, DF::kGrey), Align::Center)}),
             {.width = 180})},
        0, Cross::Center);
  };
  return row({flex(block(leftCaption, leftName)), flex(block(rightCaption, rightName))}, 40);
}

}  // namespace OperacionDocuments
