// Database files as earlier releases wrote them, rebuilt from SQL: each
// version's script adds what that release changed, so the schema of version N
// is every script up to N. Rows go in with the rows of the same version.
#pragma once

#include <QString>

namespace oldschema {

// The SQL that makes a file of the given version (8 to 22) with a few rows
// (clients, properties, invoices, users), ending with PRAGMA user_version.
QString scriptFor(int version);

// Writes a new file at path from the script; throws on failure.
void build(const QString& path, const QString& script);

}  // namespace oldschema
