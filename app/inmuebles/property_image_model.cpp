/*
 * Converts photograph records to and from database rows: fromMap fills a record field by field,
 * toMap writes one out, and copyWith derives a changed copy while the original stays as it was.
 */
#include "inmuebles/property_image_model.h"

using namespace fields;

PropertyImage PropertyImage::fromMap(const RowView& row) {
  PropertyImage p;
  p.id = intOrNone(row, "id");
  p.propertyId = requiredNumberToInt(row, "propertyId");
  p.imagePath = textFormOr(row, "imagePath", "");
  p.caption = textFormOr(row, "caption", "");
  p.createdAt = textFormOr(row, "createdAt", "");
  p.isCover = numberToIntOrThrow(row, "isCover", 0);
  return p;
}

RecordMap PropertyImage::toMap() const {
  RecordMap m{{"propertyId", propertyId},
              {"imagePath", imagePath},
              {"caption", caption},
              {"createdAt", createdAt},
              {"isCover", isCover}};
  if (id) m.insert("id", *id);
  return m;
}

PropertyImage PropertyImage::copyWith(std::optional<qint64> newId, std::optional<qint64> newIsCover) const {
  PropertyImage copy = *this;
  // An empty optional means "keep", so this cannot clear an id: a record with id 7 still has it
  // after copyWith().
  if (newId) copy.id = newId;
  if (newIsCover) copy.isCover = *newIsCover;
  return copy;
}
