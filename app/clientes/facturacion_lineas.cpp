/*
 * Keeps the invoice lines in two parallel lists: lines_ with the rounded amounts that are shown
 * and stored, and basis_ with what those amounts are rounded from. setLoaded() and add() append to
 * both, roundLine() derives the one from the other, and setCurrency() runs it again for each line,
 * so changing currency back and forth loses no precision. Whatever removes or reorders lines must
 * do the same to both lists. The static functions turn typed text into concepts and numbers, and
 * values into display text.
 */
#include "clientes/facturacion_lineas.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

#include "utils/money_format.h"
#include "utils/number_format.h"

namespace {

constexpr int kShownDecimals = 2;  // the form writes every amount with two decimals

// Empty for a concept without an id, which exactMatch() has to allow for.
QString idText(const Concept& c) { return c.id ? QString::number(*c.id) : QString(); }

// The search text lower-cased and trimmed, and again without "#".
std::pair<QString, QString> queries(const QString& text) {
  const QString q = text.toLower().trimmed();
  QString q2 = q;
  q2.remove(QLatin1Char('#'));
  // Trimmed again because blanks may follow the sign: "# 5" becomes " 5" and then "5".
  return {q, q2.trimmed()};
}

}  // namespace

// The amounts added are already rounded. Rounding the sum removes what binary fractions leave
// behind, as in 0.1 + 0.2 = 0.30000000000000004.
double FacturacionLineas::total() const {
  double sum = 0;
  for (const FacturacionDet& l : lines_) sum += l.subtotal + l.imp;
  return roundHalfAway(sum, decimals_);
}

double FacturacionLineas::totalImp() const {
  double sum = 0;
  for (const FacturacionDet& l : lines_) sum += l.imp;
  return roundHalfAway(sum, decimals_);
}

// The tax is taken from the rounded subtotal, so the order of the two lines matters. 2.5 x 333 at
// 10% is 832.5: in whole units the subtotal is 833 and the tax 83 (from 83.3), with two decimals
// 832.50 and 83.25. Without a rate the stored tax is rounded instead.
void FacturacionLineas::roundLine(FacturacionDet& line, const Basis& basis) const {
  line.subtotal = roundHalfAway(basis.product, decimals_);
  line.imp = roundHalfAway(basis.rate ? *basis.rate / 100.0 * line.subtotal : basis.storedImp, decimals_);
}

void FacturacionLineas::setCurrency(const QString& currencyCode) {
  decimals_ = currencyDecimals(currencyCode);
  for (qsizetype i = 0; i < lines_.size(); ++i) roundLine(lines_[i], basis_.at(i));
}

void FacturacionLineas::setLoaded(const QList<QVariantMap>& rows) {
  lines_.clear();
  basis_.clear();
  for (const QVariantMap& row : rows) {
    FacturacionDet d = FacturacionDet::fromMap(row);
    // For a loaded line the basis is the stored subtotal, not quantity times price, and the stored
    // tax is kept as it is.
    Basis b{d.subtotal, std::nullopt, d.imp};
    const QVariant rate = row.value(QStringLiteral("conceptoImpuesto"));
    // With tax 0 and a rate of 10, a stored subtotal of 1000 gets a tax of 100, which from then on
    // follows the subtotal.
    if (d.imp == 0.0 && !rate.isNull() && rate.toDouble() > 0) b.rate = rate.toDouble();
    roundLine(d, b);
    lines_ << d;
    basis_ << b;
  }
}

QList<Concept> FacturacionLineas::matching(const QString& text, const QList<Concept>& concepts) {
  QList<Concept> out;
  if (text.isEmpty()) return out;
  const auto [q, q2] = queries(text);
  for (const Concept& c : concepts) {
    const QString id = idText(c);
    // Every text contains the empty one, so blanks alone list all concepts, and so does a lone
    // "#", whose second query is empty.
    if (id.contains(q) || id.contains(q2) || c.descripcionCon.toLower().contains(q)) out << c;
  }
  return out;
}

std::optional<Concept> FacturacionLineas::exactMatch(const QString& text, const QList<Concept>& concepts) {
  const auto [q, q2] = queries(text);
  if (q.isEmpty()) return std::nullopt;
  for (const Concept& c : concepts) {
    const QString id = idText(c);
    // The check for an empty id keeps a lone "#", which leaves an empty second query, from
    // matching a concept that has no id.
    if (c.descripcionCon.toLower() == q || (!id.isEmpty() && (id == q || id == q2))) return c;
  }
  return std::nullopt;
}

double FacturacionLineas::readNumber(const QString& text) {
  double value = 0;
  return parsePlainNumber(text, &value) ? value : 0.0;
}

// Runs its checks in a fixed order and reports the first that fails. The lists are not touched
// until all have passed.
FacturacionLineas::AddError FacturacionLineas::add(const Entry& entry, const QList<Concept>& concepts) {
  std::optional<Concept> chosen = entry.chosen;
  if (!chosen && !entry.conceptText.trimmed().isEmpty()) chosen = exactMatch(entry.conceptText, concepts);
  if (!chosen) return AddError::NoConcept;
  if (entry.quantity.isEmpty() || entry.price.isEmpty()) return AddError::MissingQuantityOrPrice;
  const double quantity = readNumber(entry.quantity);
  const double price = readNumber(entry.price);
  // Written as a negation so that a value that is not a number is refused too. Text that cannot be
  // read counts as 0 and ends here.
  if (!(quantity > 0) || !(price > 0)) return AddError::NotPositive;
  const double product = quantity * price;
  const double tax = chosen->impuesto / 100.0 * product;
  double sum = product + tax;
  // Two lines can each be finite and still overflow together, so the new line is tested along with
  // those already there.
  for (const FacturacionDet& l : lines_) sum += l.subtotal + l.imp;
  if (!std::isfinite(product) || !std::isfinite(tax) || !std::isfinite(sum)) return AddError::TooLarge;

  FacturacionDet d;
  d.facturaid = facturaid_;
  d.codigocon = chosen->descripcionCon;
  d.cantidad = quantity;
  d.preciouni = price;
  // The rate is kept even when it is 0, so the tax of an added line is always computed and
  // storedImp stays unused.
  const Basis b{product, chosen->impuesto, 0};
  roundLine(d, b);
  d.nota = entry.nota.trimmed();
  d.imprimir = entry.imprimir;
  lines_ << d;
  basis_ << b;
  return AddError::None;
}

QString FacturacionLineas::messageFor(AddError error) {
  switch (error) {
    case AddError::None:
      return {};
    case AddError::NoConcept:
      return QStringLiteral("Seleccione un concepto para agregar el detalle");
    case AddError::MissingQuantityOrPrice:
      return QStringLiteral("Ingrese cantidad y precio unitario");
    case AddError::NotPositive:
      return QStringLiteral("Cantidad y precio unitario deben ser mayores a 0");
    case AddError::TooLarge:
      return QStringLiteral("El importe de la línea es demasiado grande");
  }
  return {};
}

// A line holds the description of its concept and no id, so the concept is found by that exact
// text, and the first of several equal ones wins. The idfacdet of the line is not part of the
// result.
std::optional<FacturacionLineas::TakenBack> FacturacionLineas::takeBack(int index, const QList<Concept>& concepts) {
  if (concepts.isEmpty() || index < 0 || index >= lines_.size()) return std::nullopt;
  const FacturacionDet line = lines_.at(index);
  auto it = std::find_if(concepts.begin(), concepts.end(),
                         [&](const Concept& c) { return c.descripcionCon == line.codigocon; });
  TakenBack back;
  back.chosen = it != concepts.end() ? *it : concepts.first();
  back.conceptText = conceptTitle(back.chosen);
  back.quantity = realText(line.cantidad);
  back.price = realText(line.preciouni);
  back.nota = line.nota;
  back.imprimir = line.imprimir;
  remove(index);
  return back;
}

void FacturacionLineas::remove(int index) {
  if (index < 0 || index >= lines_.size()) return;
  lines_.removeAt(index);
  basis_.removeAt(index);
}

// Sorts a list of positions and then rebuilds both lists from it, which keeps each basis with its
// line.
void FacturacionLineas::sort(int column, bool ascending) {
  auto key = [column](const FacturacionDet& l) -> double {
    switch (column) {
      case QuantityColumn:
        return l.cantidad;
      case PriceColumn:
        return l.preciouni;
      case SubtotalColumn:
        return l.subtotal;
      case TaxColumn:
        return l.imp;
      default:
        return lineTotal(l);
    }
  };
  std::vector<qsizetype> order(size_t(lines_.size()));
  for (size_t i = 0; i < order.size(); ++i) order[i] = qsizetype(i);
  std::stable_sort(order.begin(), order.end(), [&](qsizetype i, qsizetype j) {
    const FacturacionDet& a = lines_.at(i);
    const FacturacionDet& b = lines_.at(j);
    int c = 0;
    if (column == ConceptColumn) {
      c = a.codigocon.toLower().compare(b.codigocon.toLower());
    } else {
      const double ka = key(a), kb = key(b);
      c = ka < kb ? -1 : (kb < ka ? 1 : 0);
    }
    // Descending turns the comparison round instead of reversing the result, so equal lines keep
    // their order in both directions.
    return ascending ? c < 0 : c > 0;
  });
  QList<FacturacionDet> lines;
  QList<Basis> basis;
  for (qsizetype i : order) {
    lines << lines_.at(i);
    basis << basis_.at(i);
  }
  lines_ = std::move(lines);
  basis_ = std::move(basis);
}

QList<QVariantMap> FacturacionLineas::toMaps() const {
  QList<QVariantMap> out;
  for (const FacturacionDet& l : lines_) {
    // A line without an idfacdet gets a null value under that key.
    out << QVariantMap{{"idfacdet", l.idfacdet ? QVariant(*l.idfacdet) : QVariant()},
                       {"facturaid", l.facturaid},
                       {"codigocon", l.codigocon},
                       {"cantidad", l.cantidad},
                       {"preciouni", l.preciouni},
                       {"subtotal", l.subtotal},
                       {"imp", l.imp},
                       {"nota", l.nota},
                       {"imprimir", l.imprimir}};
  }
  return out;
}

QString FacturacionLineas::realText(double value) {
  QString t = QString::number(value, 'g', QLocale::FloatingPointShortest);
  // Exponent forms, infinity and not-a-number are left as they are, since ".0" would spoil them.
  if (std::isfinite(value) && !t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e'))) t += QStringLiteral(".0");
  return t;
}

QString FacturacionLineas::conceptTitle(const Concept& c) {
  return QLatin1Char('#') + idText(c) + QStringLiteral(" - ") + c.descripcionCon;
}

QString FacturacionLineas::conceptFieldText(const Concept& c) {
  QString t = conceptTitle(c);
  if (c.impuesto > 0) {
    // The limit keeps the conversion to qint64 within range. A rate of 10 is written "10", one of
    // 10.5 "10.5".
    const bool whole = std::floor(c.impuesto) == c.impuesto && std::fabs(c.impuesto) < 1e15;
    const QString rate = whole ? QString::number(qint64(c.impuesto)) : formatPlain(c.impuesto, 1);
    t += QStringLiteral(" (") + rate + QStringLiteral("%)");
  }
  return t;
}

QString FacturacionLineas::amountText(double value) { return formatNumberEs(value, kShownDecimals); }

QString FacturacionLineas::quantityText(double value) {
  QString t = formatNumberEs(value, 3);
  // Zeros are cut just behind a decimal comma: "2,500" becomes "2,5", and "1.000,000" becomes
  // "1.000," and then "1.000".
  if (t.contains(QLatin1Char(','))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
  }
  return t;
}

QString FacturacionLineas::noteTooltip(const FacturacionDet& line) {
  if (line.nota.isEmpty()) return QStringLiteral("Sin nota");
  return QStringLiteral("Nota: ") + line.nota + QStringLiteral(" (Imprimir: ") + (line.imprimir == 1 ? QStringLiteral("Sí") : QStringLiteral("No")) +
         QLatin1Char(')');
}
