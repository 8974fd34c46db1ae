#include "clientes/facturacion_lineas.h"

#include "utils/number_format.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMoneyDecimals = 2;

double money(double value) { return roundHalfAway(value, kMoneyDecimals); }

QString idText(const Concept& c) { return c.id ? QString::number(*c.id) : QString(); }

// The search text lower-cased and trimmed, and again without "#".
std::pair<QString, QString> queries(const QString& text) {
  const QString q = text.toLower().trimmed();
  QString q2 = q;
  q2.remove(QLatin1Char('#'));
  return {q, q2.trimmed()};
}

}  // namespace

double FacturacionLineas::total() const {
  double sum = 0;
  for (const FacturacionDet& l : lines_) sum += l.subtotal + l.imp;
  return money(sum);
}

double FacturacionLineas::totalImp() const {
  double sum = 0;
  for (const FacturacionDet& l : lines_) sum += l.imp;
  return money(sum);
}

void FacturacionLineas::setLoaded(const QList<QVariantMap>& rows) {
  lines_.clear();
  for (const QVariantMap& row : rows) {
    FacturacionDet d = FacturacionDet::fromMap(row);
    d.subtotal = money(d.subtotal);
    const QVariant rate = row.value(QStringLiteral("conceptoImpuesto"));
    if (d.imp == 0.0 && !rate.isNull() && rate.toDouble() > 0) d.imp = d.subtotal * rate.toDouble() / 100.0;
    d.imp = money(d.imp);
    lines_ << d;
  }
}

QList<Concept> FacturacionLineas::matching(const QString& text, const QList<Concept>& concepts) {
  QList<Concept> out;
  if (text.isEmpty()) return out;
  const auto [q, q2] = queries(text);
  for (const Concept& c : concepts) {
    const QString id = idText(c);
    if (id.contains(q) || id.contains(q2) || c.descripcionCon.toLower().contains(q)) out << c;
  }
  return out;
}

std::optional<Concept> FacturacionLineas::exactMatch(const QString& text, const QList<Concept>& concepts) {
  const auto [q, q2] = queries(text);
  if (q.isEmpty()) return std::nullopt;
  for (const Concept& c : concepts) {
    const QString id = idText(c);
    if (c.descripcionCon.toLower() == q || (!id.isEmpty() && (id == q || id == q2))) return c;
  }
  return std::nullopt;
}

double FacturacionLineas::readNumber(const QString& text) {
  double value = 0;
  return parsePlainNumber(text, &value) ? value : 0.0;
}

FacturacionLineas::AddError FacturacionLineas::add(const Entry& entry, const QList<Concept>& concepts) {
  std::optional<Concept> chosen = entry.chosen;
  if (!chosen && !entry.conceptText.trimmed().isEmpty()) chosen = exactMatch(entry.conceptText, concepts);
  if (!chosen) return AddError::NoConcept;
  if (entry.quantity.isEmpty() || entry.price.isEmpty()) return AddError::MissingQuantityOrPrice;
  const double quantity = readNumber(entry.quantity);
  const double price = readNumber(entry.price);
  if (!(quantity > 0) || !(price > 0)) return AddError::NotPositive;
  const double product = quantity * price;
  const double tax = chosen->impuesto / 100.0 * product;
  double sum = product + tax;
  for (const FacturacionDet& l : lines_) sum += l.subtotal + l.imp;
  if (!std::isfinite(product) || !std::isfinite(tax) || !std::isfinite(sum)) return AddError::TooLarge;

  FacturacionDet d;
  d.facturaid = facturaid_;
  d.codigocon = chosen->descripcionCon;
  d.cantidad = quantity;
  d.preciouni = price;
  d.subtotal = money(quantity * price);
  d.imp = money(chosen->impuesto / 100.0 * d.subtotal);
  d.nota = entry.nota.trimmed();
  d.imprimir = entry.imprimir;
  lines_ << d;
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
  if (index >= 0 && index < lines_.size()) lines_.removeAt(index);
}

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
  std::stable_sort(lines_.begin(), lines_.end(), [&](const FacturacionDet& a, const FacturacionDet& b) {
    int c = 0;
    if (column == ConceptColumn) {
      c = a.codigocon.toLower().compare(b.codigocon.toLower());
    } else {
      const double ka = key(a), kb = key(b);
      c = ka < kb ? -1 : (kb < ka ? 1 : 0);
    }
    return ascending ? c < 0 : c > 0;
  });
}

QList<QVariantMap> FacturacionLineas::toMaps() const {
  QList<QVariantMap> out;
  for (const FacturacionDet& l : lines_) {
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
  if (std::isfinite(value) && !t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e'))) t += QStringLiteral(".0");
  return t;
}

QString FacturacionLineas::conceptTitle(const Concept& c) {
  return QLatin1Char('#') + idText(c) + QStringLiteral(" - ") + c.descripcionCon;
}

QString FacturacionLineas::conceptFieldText(const Concept& c) {
  QString t = conceptTitle(c);
  if (c.impuesto > 0) {
    const bool whole = std::floor(c.impuesto) == c.impuesto && std::fabs(c.impuesto) < 1e15;
    const QString rate = whole ? QString::number(qint64(c.impuesto)) : formatPlain(c.impuesto, 1);
    t += QStringLiteral(" (") + rate + QStringLiteral("%)");
  }
  return t;
}

QString FacturacionLineas::amountText(double value) { return formatNumberEs(value, kMoneyDecimals); }

QString FacturacionLineas::quantityText(double value) {
  QString t = formatNumberEs(value, 3);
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
