/*
 * Converts between a database row and the compact FacturaRow. fromMap reads each column leniently
 * and derives the date from the invoice date text; toMap writes the columns back under the same
 * keys. A null QString stands for an absent value in both directions.
 */
#include "clientes/factura_row.h"

#include "utils/number_format.h"

using namespace fields;

namespace {

// Tries the row's direct text first, and converts through QVariant when there is none. A null
// value becomes a null QString.
QString textOrNull(const RowView& row, const char* key) {
  if (std::optional<QString> t = row.text(key)) return *t;
  const QVariant v = row.value(key);
  return v.isNull() ? QString() : textForm(v);
}

// Tests isNull, not isEmpty, so an empty text stays an empty text and does not turn into an absent
// value.
QVariant orNullText(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }

// "dd/MM/yyyy" read by hand (the common case, once per row of a long list),
// else the general reader.
QDate readFecha(const QString& t) {
  // "05/03/2024" fills v with 0,5,0,3,2,0,2,4 and gives year 2024, month 3, day 5. A non-digit
  // hands the text to parseDate, but a well-shaped impossible date such as "31/02/2024" returns an
  // invalid QDate from here.
  if (t.size() == 10 && t.at(2) == QLatin1Char('/') && t.at(5) == QLatin1Char('/')) {
    int v[8];
    int k = 0;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
      const char16_t c = t.at(i).unicode();
      if (c < u'0' || c > u'9') return parseDate(t);
      v[k++] = c - u'0';
    }
    return QDate(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], v[2] * 10 + v[3], v[0] * 10 + v[1]);
  }
  return parseDate(t);
}

}  // namespace

FacturaRow FacturaRow::fromMap(const RowView& row) {
  FacturaRow r;
  r.facturaid = numberToIntOr(row, "facturaid", 0);
  r.fechafac = textOrNull(row, "fechafac");
  r.tipofac = textOrNull(row, "tipofac");
  r.clienteid = numberToIntOrNone(row, "clienteid");
  r.moneda = textOrNull(row, "moneda");
  r.totalfac = numberToRealOrNoneLenient(row, "totalfac");
  r.fechaven = textOrNull(row, "fechaven");
  r.fechapag = textOrNull(row, "fechapag");
  r.diasc = numberToIntOrNone(row, "diasc");
  r.metodopago = textOrNull(row, "metodopago");
  r.nrocomprobante = textOrNull(row, "nrocomprobante");
  r.clientName = textOrNull(row, "clientName");
  r.clientDoc = textOrNull(row, "clientDoc");
  // Needs fechafac, so it comes after that read. toMap leaves fecha out because it is derived.
  if (!r.fechafac.isNull()) r.fecha = readFecha(r.fechafac);
  return r;
}

QVariantMap FacturaRow::toMap() const {
  return {{"facturaid", facturaid},
          {"fechafac", orNullText(fechafac)},
          {"tipofac", orNullText(tipofac)},
          {"clienteid", orNull(clienteid)},
          {"moneda", orNullText(moneda)},
          {"totalfac", orNull(totalfac)},
          {"fechaven", orNullText(fechaven)},
          {"fechapag", orNullText(fechapag)},
          {"diasc", orNull(diasc)},
          {"metodopago", orNullText(metodopago)},
          {"nrocomprobante", orNullText(nrocomprobante)},
          {"clientName", orNullText(clientName)},
          {"clientDoc", orNullText(clientDoc)}};
}
