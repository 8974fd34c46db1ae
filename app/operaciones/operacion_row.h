// Reading the operation and instalment rows that travel between the screens
// (maps of column name and join alias to value, as the data store's queries
// give them), each value with the default its reader names.
// Pure functions; usable from any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>

namespace oprow {

// The first key of `keys` that the row holds with a value (not null), or an
// invalid QVariant.
QVariant first(const QVariantMap& row, std::initializer_list<const char*> keys);
// The value's text form (5 -> "5", 2.5 -> "2.5", a whole real without ".0");
// empty for none.
QString textForm(const QVariant& value);
// The text form of the first key present, else `fallback`.
QString text(const QVariantMap& row, std::initializer_list<const char*> keys, const QString& fallback = {});
// A number (integer or real) of the first key present, else `fallback`.
double number(const QVariantMap& row, std::initializer_list<const char*> keys, double fallback = 0);
// As number, cut towards zero.
qint64 integer(const QVariantMap& row, std::initializer_list<const char*> keys, qint64 fallback = 0);
// True for integer and real values.
bool isNumber(const QVariant& value);

// An instalment is paid when its FechaPay is not empty after trimming.
bool isPaid(const QVariantMap& cuota);

}  // namespace oprow
