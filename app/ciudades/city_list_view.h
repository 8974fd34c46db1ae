// The city list (tab "ciudades"): the reference list pattern over the cities
// table, without a print button and without reloading the record counters.
// User-interface thread only.
#pragma once

#include "ciudades/city_model.h"
#include "widgets/reference_list/reference_list_view.h"

class CityListView : public reflist::ReferenceListView<City> {
 public:
  explicit CityListView(QWidget* parent = nullptr);

 private:
  static reflist::ListSpec<City> _spec();
};
