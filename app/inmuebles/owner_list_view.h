// The owner list (tab "propietarios"): the reference list pattern over the
// owners table, with "Otras opciones" as an extra action of the table rows.
// User-interface thread only.
#pragma once

#include "inmuebles/owner_model.h"
#include "widgets/reference_list/reference_list_view.h"

class OwnerListView : public reflist::ReferenceListView<Owner> {
 public:
  explicit OwnerListView(QWidget* parent = nullptr);

 private:
  static reflist::ListSpec<Owner> _spec();
};
