// The list screen of one property catalogue: types ("tipos"), statuses
// ("estados") or features ("caracteristicas"), the same screen with the
// catalogue's values. User-interface thread only.
#pragma once

#include "inmuebles/property_catalogue.h"
#include "widgets/reference_list/reference_list_view.h"

class PropertyCatalogueListView : public reflist::ReferenceListView<CatalogueEntry> {
  Q_OBJECT

 public:
  explicit PropertyCatalogueListView(PropertyCatalogue::Kind kind, QWidget* parent = nullptr);

  const PropertyCatalogue& catalogue() const { return catalogue_; }

 private:
  static reflist::ListSpec<CatalogueEntry> makeSpec(const PropertyCatalogue& catalogue);

  const PropertyCatalogue& catalogue_;
};
