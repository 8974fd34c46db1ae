/*
 * Prepares the cities a form offers and decides which one is chosen. settle first thins the list
 * with distinct and then compares the earlier choice and the stored city with the cities kept, so
 * a chosen description belongs to an entry of the result.
 */
#include "ciudades/city_options.h"

#include <QSet>

namespace city_options {

QList<City> distinct(const QList<City>& cities) {
  QList<City> kept;
  QSet<QString> seen;
  for (const City& c : cities) {
    const QString key = c.descripcionciu.trimmed();
    // After "Lima", "Lima " is dropped but "LIMA" stays: the key is trimmed and keeps its case.
    if (key.isEmpty() || seen.contains(key)) continue;
    seen.insert(key);
    kept << c;
  }
  return kept;
}

QString entryText(const City& city) {
  return city.codigociu.isEmpty() ? city.descripcionciu : city.descripcionciu + " (" + city.codigociu + ")";
}

Choice settle(const QList<City>& cities, const QString& storedCity, const std::optional<QString>& earlier,
              bool earlierFirst) {
  Choice out{distinct(cities), std::nullopt};
  if (earlierFirst && earlier) {
    for (const City& c : out.entries)
      if (c.descripcionciu == *earlier) {
        out.chosen = *earlier;
        return out;
      }
  }
  const QString stored = storedCity.trimmed();
  if (!stored.isEmpty()) {
    const QString wanted = stored.toLower();
    // The pointer returned points into out.entries, so it must not be used after the list changes;
    // the prepend below runs just when there is none.
    auto find = [&](auto field) -> const City* {
      for (const City& c : out.entries)
        if (field(c).trimmed().toLower() == wanted) return &c;
      return nullptr;
    };
    const City* match = find([](const City& c) { return c.descripcionciu; });
    // Codes are tried after every description has failed, so a description further down wins over
    // an earlier matching code.
    if (!match) match = find([](const City& c) { return c.codigociu; });
    if (match) {
      out.chosen = match->descripcionciu;
    } else {
      out.entries.prepend(City{QString(), stored});
      out.chosen = stored;
    }
    return out;
  }
  if (earlier) {
    for (const City& c : out.entries)
      if (c.descripcionciu == *earlier) out.chosen = *earlier;
  }
  return out;
}

}  // namespace city_options
