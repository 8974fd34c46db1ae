/*
 * Converts a concept from a database row and back to a record under the same three keys; a missing
 * id is written as null.
 */
#include "operaciones/concept_model.h"

using namespace fields;

Concept Concept::fromMap(const RowView& row) {
  return {intOrNone(row, "id"), requiredText(row, "descripcionCon"), numberToReal(row, "impuesto", 0.0)};
}

RecordMap Concept::toMap() const {
  return {{"id", orNull(id)}, {"descripcionCon", descripcionCon}, {"impuesto", impuesto}};
}

QString Concept::toString() const {
  return QStringLiteral("Concept{id: %1, descripcionCon: %2, impuesto: %3}")
      .arg(optionalText(id), descripcionCon, realText(impuesto));
}
