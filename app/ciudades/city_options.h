// How the client and property forms offer the city: the cities of the table
// without blanks and repeats, and the choice settled after every load of
// them. Pure value code: usable from any thread.
#pragma once

#include "ciudades/city_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace city_options {

// The cities in their order, skipping those whose trimmed description is
// empty and those whose trimmed description equals (exactly, case counts) that
// of an earlier city kept. Kept cities are unchanged.
QList<City> distinct(const QList<City>& cities);

// The text of an entry: the description, then " (code)" when the code is not empty.
QString entryText(const City& city);

struct Choice {
  QList<City> entries;           // what the form offers, in order
  std::optional<QString> chosen;  // the chosen description, or none
};

// The entries and the choice after a load of `cities` (already in description
// order), for a record whose stored city is `storedCity` (empty for a new
// record) and a choice the user may have made before.
// - A stored city (trimmed, not empty) picks the first entry whose trimmed
//   description, or else whose trimmed code, equals it ignoring case; the
//   choice is that entry's description as stored. With no such entry, an entry
//   with the stored city as description and no code is put first and chosen.
// - Without a stored city, the earlier choice stays when an entry's
//   description equals it exactly, and is none otherwise.
// With `earlierFirst` (a reload after a city was added), an earlier choice
// that an entry's description equals exactly stays whatever the stored city;
// the rules above apply only when it does not.
Choice settle(const QList<City>& cities, const QString& storedCity, const std::optional<QString>& earlier,
              bool earlierFirst = false);

}  // namespace city_options
