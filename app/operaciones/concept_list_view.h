// The list of billing concepts (tab "conceptos"): a reference list that
// searches on every change of its search text and reloads the record
// counters after every load. Its form reloads the list itself after a save.
// User-interface thread only.
#pragma once

#include "operaciones/concept_model.h"
#include "widgets/reference_list/reference_list_view.h"

class ConceptListView : public reflist::ReferenceListView<Concept> {
  Q_OBJECT

 public:
  explicit ConceptListView(QWidget* parent = nullptr);

 private:
  static reflist::ListSpec<Concept> makeSpec();
};
