// The property list (tab "inmuebles"): the reference list pattern over the
// properties table, with formatted areas and amounts, coloured marks for the
// type and the status, and two more row actions: the data sheet and a menu
// of the property's features, owners and overview.
//
// Object names beside the pattern's: the row actions "ficha" and "opciones";
// the options menu "propertyOptionsMenu" with the entries "caracteristicas",
// "propietarios" and "vision_general". User-interface thread only.
#pragma once

#include "inmuebles/property_model.h"
#include "widgets/reference_list/reference_list_view.h"

class QMenu;

class PropertyListView : public reflist::ReferenceListView<Property> {
 public:
  explicit PropertyListView(QWidget* parent = nullptr);

  // The options menu of a row, built and shown at `globalPos`.
  static QMenu* showOptionsMenu(QWidget* screen, const Property& property, const QPoint& globalPos);

 private:
  static reflist::ListSpec<Property> _spec();
};
