// The list of currencies (tab "monedas"). User-interface thread only.
#pragma once

#include "configuraciones/moneda_model.h"
#include "widgets/reference_list/reference_list_view.h"

class MonedaListView : public reflist::ReferenceListView<Moneda> {
  Q_OBJECT

 public:
  explicit MonedaListView(QWidget* parent = nullptr);

 private:
  static reflist::ListSpec<Moneda> makeSpec();
};
