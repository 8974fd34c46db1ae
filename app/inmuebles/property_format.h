// How the property screens write a property's numbers and colour its type
// and status. Pure functions, usable from any thread.
#pragma once

#include <QColor>
#include <QString>

namespace property_format {

// The list's number pattern "#,##0.##" in the Spanish style: "." between
// groups of three digits, "," before at most two decimals, none when they are
// zero: 1500000 -> "1.500.000", 12.5 -> "12,5", 12.25 -> "12,25", 0 -> "0".
QString number(double value);

// A surface with exactly `decimals` decimals, a point as decimal mark and no
// grouping: area(120, 2) == "120.00", area(120, 1) == "120.0".
QString area(double value, int decimals);

// A sale value with its currency code, as the overview and the data sheet
// write it: the amount in the Spanish style with 2 decimals when the code in
// upper case contains "USD" or "U$D" and none otherwise, then a no-break
// space and the code followed by one blank: money(1500, "USD") is
// "1.500,00\u00A0USD ", money(1500, "PYG") "1.500\u00A0PYG "; without a code,
// the amount alone.
QString money(double amount, const QString& currencyCode);

// The colours of a coloured mark: background, 1-pixel border, text.
struct MarkColors {
  QColor background;
  QColor border;  // invalid: no border
  QColor text;
  bool operator==(const MarkColors& o) const {
    return background == o.background && border == o.border && text == o.text;
  }
};

// The table's mark of a property type: the first listed word that the
// lower-cased type contains chooses it (terreno/lote amber, casa/chalet blue,
// loft/depto/departamento/apartamento indigo, local/oficina/comercial teal,
// blue grey otherwise).
MarkColors typeMark(const QString& tipoIn);
// The table's mark of a status (venta green, alquiler purple,
// reparac/manten orange, grey otherwise).
MarkColors statusMark(const QString& estadoIn);
// The card's status chip: green when the status contains "venta" or
// "alquiler", grey otherwise; no border.
MarkColors cardStatusChip(const QString& estadoIn);

}  // namespace property_format
