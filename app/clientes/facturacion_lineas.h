// The lines and totals of the invoice form, without widgets: loading the
// stored lines, choosing a concept from what was typed, adding a line from
// the entry fields, taking one back for editing, removing and sorting lines,
// the totals, and the texts of lines and amounts.
//
//   FacturacionLineas lines(facturaid);          // 0 for a new invoice
//   lines.setCurrency("PYG");                    // whole units; "USD": cents
//   lines.setLoaded(rowsOfGetFacturacionDetByFacturaId);
//   FacturacionLineas::Entry e{concept, "#5", "3", "550", "nota", 1};
//   if (auto err = lines.add(e, concepts); err != FacturacionLineas::AddError::None) show(messageFor(err));
//   lines.total();   // sum of subtotal + tax over the lines
//
// Money: each line's subtotal (quantity x unit price) and tax (rate % of the
// subtotal) are rounded (roundHalfAway) to the decimals the invoice's
// currency shows (currencyDecimals: 2 for dollars, whole units otherwise; 2
// while no currency is chosen) when the line is made or loaded, and again
// from their unrounded amounts when the currency changes; the totals are the
// sums of those rounded amounts, so the form, the stored total, the list, the
// document and the statement add up alike.
// Plain value type; any thread.
#pragma once

#include "clientes/facturacion_det_model.h"
#include "operaciones/concept_model.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class FacturacionLineas {
 public:
  // TooLarge: the line's amount, or the invoice total with it, is beyond
  // what a number holds (it would be stored as 0).
  enum class AddError { None, NoConcept, MissingQuantityOrPrice, NotPositive, TooLarge };
  enum Column { ConceptColumn, QuantityColumn, PriceColumn, SubtotalColumn, TaxColumn, TotalColumn };

  // What the entry fields of the next line hold.
  struct Entry {
    std::optional<Concept> chosen;  // the chosen concept, if any
    QString conceptText;             // the concept field's text
    QString quantity;
    QString price;
    QString nota;
    qint64 imprimir = 1;
  };
  // What a line taken back for editing puts into the entry fields.
  struct TakenBack {
    Concept chosen;
    QString conceptText;
    QString quantity;
    QString price;
    QString nota;
    qint64 imprimir = 1;
  };

  explicit FacturacionLineas(qint64 facturaid = 0) : facturaid_(facturaid) {}

  // The currency of the invoice: the lines are rounded again to its decimals.
  void setCurrency(const QString& currencyCode);

  const QList<FacturacionDet>& lines() const { return lines_; }
  int size() const { return int(lines_.size()); }
  double total() const;
  double totalImp() const;

  // The stored lines of the invoice (rows with conceptoImpuesto), in the
  // order given. A line stored with tax 0 whose concept now has a rate takes
  // that rate's tax.
  void setLoaded(const QList<QVariantMap>& rows);

  // Concepts whose id (in decimal) contains the text lower-cased and trimmed
  // (also without "#"), or whose lower-cased description contains it; in the
  // order given. None for an empty text, all for a text of blanks.
  static QList<Concept> matching(const QString& text, const QList<Concept>& concepts);
  // The first concept whose lower-cased description equals the trimmed,
  // lower-cased text, or whose id equals it (with or without "#").
  static std::optional<Concept> exactMatch(const QString& text, const QList<Concept>& concepts);
  // A quantity or price as typed: a plain decimal number with a point,
  // blanks around it ignored ("1.500" is 1.5); anything else reads as 0.
  static double readNumber(const QString& text);

  // Appends the line of the entry when it is valid; the reason otherwise.
  AddError add(const Entry& entry, const QList<Concept>& concepts);
  static QString messageFor(AddError error);
  // Removes the line at `index` and gives back its entry: the concept of
  // its description (else the first concept). None, and nothing removed,
  // when there are no concepts or no such line.
  std::optional<TakenBack> takeBack(int index, const QList<Concept>& concepts);
  void remove(int index);
  // A stable sort by a column of the line table.
  void sort(int column, bool ascending);

  // The lines as the data store writes them (nine columns each).
  QList<QVariantMap> toMaps() const;

  // Texts.
  static double lineTotal(const FacturacionDet& line) { return line.subtotal + line.imp; }
  // A real with at least one decimal: 10 is "10.0", 10.5 "10.5".
  static QString realText(double value);
  static QString conceptTitle(const Concept& c);      // "#5 - Alquiler"
  static QString conceptFieldText(const Concept& c);  // "#5 - Alquiler (10%)", no rate when 0
  static QString amountText(double value);            // "1.650,00"
  static QString quantityText(double value);          // up to 3 decimals: "2,5"
  // "Nota: x (Imprimir: Sí)", or "Sin nota".
  static QString noteTooltip(const FacturacionDet& line);

 private:
  // What a line's amounts are rounded from: the unrounded subtotal, and the
  // tax rate when the tax follows the subtotal, else the tax as stored.
  struct Basis {
    double product = 0;
    std::optional<double> rate;
    double storedImp = 0;
  };
  void roundLine(FacturacionDet& line, const Basis& basis) const;

  qint64 facturaid_;
  int decimals_ = 2;
  QList<FacturacionDet> lines_;
  QList<Basis> basis_;  // one per line, in the same order
};
