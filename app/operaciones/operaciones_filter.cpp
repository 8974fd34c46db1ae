#include "operaciones/operaciones_filter.h"

#include <QMetaType>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "operaciones/operacion_row.h"
#include "utils/number_format.h"

namespace {

// Between the searched fields: a query never matches across two of them.
constexpr QChar kApart(0x1F);

const char* const kSearched[] = {"CodigoCon", "CodigoCli", "clientName", "clientDoc",
                                 "TipoOpe",   "TipoVen",   "Moneda"};
const char* const kSortKeys[] = {"CodigoCon",  "Fecha",  "TipoOpe",  "TipoVen",
                                 "clientName", "Moneda", "ValorOpe", "CantidadC"};

bool isMissing(const QVariant& v) { return !v.isValid() || v.isNull(); }

}  // namespace

OperacionesFilter::OperacionesFilter(const db::Rows* rows) : rows_(rows) {}

const std::vector<QString>& OperacionesFilter::haystack() const {
  if (haveHaystack_) return haystack_;
  haystack_.reserve(rows_->size());
  for (const QVariantMap& row : *rows_) {
    QString hay;
    for (const char* key : kSearched) {
      hay += oprow::textForm(row.value(QLatin1String(key))).toLower();
      hay += kApart;
    }
    haystack_.push_back(std::move(hay));
  }
  haveHaystack_ = true;
  return haystack_;
}

const std::vector<std::optional<QDate>>& OperacionesFilter::fechas() const {
  if (haveFechas_) return fechas_;
  fechas_.reserve(rows_->size());
  for (const QVariantMap& row : *rows_) fechas_.push_back(readFecha(row.value(QStringLiteral("Fecha"))));
  haveFechas_ = true;
  return fechas_;
}

std::optional<QDate> OperacionesFilter::readFecha(const QVariant& value) {
  if (isMissing(value)) return std::nullopt;
  const QDate d = parseDate(value.toString());
  if (!d.isValid()) return std::nullopt;
  return d;
}

QString OperacionesFilter::sortKeyOf(int column) {
  if (column < 0 || column >= int(std::size(kSortKeys))) return QStringLiteral("CodigoCon");
  return QLatin1String(kSortKeys[column]);
}

OperacionesFilter::Key OperacionesFilter::keyOf(const QVariant& value, bool dates) {
  Key k;
  if (isMissing(value)) return k;
  if (dates) {
    if (const auto d = readFecha(value)) {
      k.rank = 1;
      k.number = double(d->toJulianDay());
      return k;
    }
  } else if (oprow::isNumber(value)) {
    const double n = value.toDouble();
    if (!std::isnan(n)) {
      k.rank = 1;
      k.number = n;
      return k;
    }
  }
  k.rank = 2;
  k.text = oprow::textForm(value);
  return k;
}

int OperacionesFilter::compareKeys(const Key& a, const Key& b) {
  if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
  if (a.rank == 1) return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
  if (a.rank == 2) return a.text.compare(b.text);  // by UTF-16 code unit
  return 0;
}

int OperacionesFilter::compareValues(const QVariant& a, const QVariant& b, bool dates) {
  return compareKeys(keyOf(a, dates), keyOf(b, dates));
}

std::vector<int> OperacionesFilter::apply(const OperacionesQuery& query) const {
  const QString q = query.searchText.trimmed().toLower();
  const bool dated = query.startDate || query.endDate;
  std::vector<int> out;
  out.reserve(rows_->size());
  const std::vector<QString>* hay = q.isEmpty() ? nullptr : &haystack();
  const std::vector<std::optional<QDate>>* dates = dated ? &this->fechas() : nullptr;
  for (int i = 0; i < int(rows_->size()); ++i) {
    if (hay && !(*hay)[i].contains(q)) continue;
    if (dates) {
      const std::optional<QDate>& d = (*dates)[i];
      if (!d) continue;
      if (query.startDate && *d < *query.startDate) continue;
      if (query.endDate && *d > *query.endDate) continue;
    }
    out.push_back(i);
  }
  if (query.sortColumn) {
    const QString key = sortKeyOf(*query.sortColumn);
    const bool dates = key == QLatin1String("Fecha");
    std::vector<Key> keys(rows_->size());
    for (int i : out) keys[i] = keyOf(rows_->at(i).value(key), dates);
    if (query.ascending) {
      std::stable_sort(out.begin(), out.end(),
                       [&](int a, int b) { return compareKeys(keys[a], keys[b]) < 0; });
    } else {
      std::stable_sort(out.begin(), out.end(),
                       [&](int a, int b) { return compareKeys(keys[b], keys[a]) < 0; });
    }
  }
  return out;
}
