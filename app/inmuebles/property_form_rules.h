// The rules of the property form that need no widget: how stored numbers are
// shown, which typed numbers are accepted, which catalogue entry is chosen
// when the lists arrive, and the record a save writes. Pure functions,
// usable from any thread; the form binds its fields to them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "inmuebles/property_model.h"

namespace property_form {

// A stored number as its field shows it: exactly two decimals and a point
// (120 -> "120.00") when it is above 0, else empty text.
QString fieldText(double stored);

// A typed number: the trimmed text read whole as a plain decimal number with
// a point ("150.50"; no grouping, so "1.500,50" is refused), finite and not
// negative ("nan", "inf", "1e999", "-5" and "12abc" are refused).
std::optional<double> parseNumber(const QString& text);
// The value a save stores: the typed number, 0 when the text is empty or refused.
double valueOf(const QString& text);

// The messages under the fields (empty when the text passes).
QString descriptionError(const QString& text);
QString addressError(const QString& text);
QString totalAreaError(const QString& text);
// The built area and the two values: empty passes, otherwise a number.
QString optionalNumberError(const QString& text);

// Which entry of a loaded list is chosen. `texts` are the entries' stored
// texts (type and status descriptions, currency codes) in the list's order;
// `stored` is the record's text in edit mode (none for a new record).
// - A stored text that is not empty picks the first entry equal to it exactly
//   (case and blanks count); when none is, the stored text becomes an entry
//   of its own, put first and chosen, so that saving keeps it unchanged.
// - Otherwise the first entry is chosen; none in an empty list.
struct Pick {
  bool storedFirst = false;  // an entry for the stored text goes first
  int index = -1;            // in the list after that entry was put first; -1: none
  bool operator==(const Pick& o) const { return storedFirst == o.storedFirst && index == o.index; }
};
Pick pick(const QStringList& texts, const std::optional<QString>& stored);

// What the user has entered, as the save reads it.
struct Entries {
  QString descripcion;
  QString direccion;
  QString tipo;    // the chosen type's description
  QString estado;  // the chosen status's description
  QString ciudad;  // the chosen city's description
  QString moneda;  // the chosen currency code
  QString superficiet;
  QString superficiec;
  QString valortasa;
  QString valorven;
};
// The record a save writes: texts trimmed (the type and status as chosen),
// numbers through valueOf, the key of the edited record (none for a new one).
Property build(const Entries& entries, const std::optional<qint64>& idIn);

}  // namespace property_form
