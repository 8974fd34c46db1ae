// The text sanitiser of the documents. The documents are drawn with the
// standard Helvetica faces, which show Latin-1 characters only; every text
// that comes from data passes through san() before it is drawn.
//
// san() takes the text form of any value (a number becomes its decimal text,
// no value the empty text), replaces the common typographic characters by
// their plain forms (no-break spaces by a space, "°" by "ro" so that "N°"
// reads "Nro", curly quotes by straight ones, dashes by "-", "…" by "..."),
// and then writes one space for every code point above U+00FF (a surrogate
// pair counts as one code point, a lone surrogate as one of its own).
// The result holds Latin-1 characters only.
//
// Pure function, usable from any thread.
#pragma once

#include <QString>
#include <QVariant>

QString san(const QVariant& value);
QString san(const QString& value);
inline QString san(const char* value) { return san(QString::fromUtf8(value)); }
