/*
 * Describes the city list to the generic ReferenceListView, which does the work: the spec supplies
 * the texts, columns and card, and the functions that load, edit and delete cities.
 */
#include "ciudades/city_list_view.h"

#include "ciudades/city_form_dialog.h"
#include "database_helper.h"

using namespace reflist;

// _spec runs before the base class is constructed, so it must not use any state of the view.
CityListView::CityListView(QWidget* parent) : ReferenceListView(_spec(), parent) {}

ListSpec<City> CityListView::_spec() {
  ListSpec<City> s;
  s.name = QStringLiteral("cityList");
  s.title = Text3("Lista de Ciudades", "City List", "Lista de Cidades");
  s.headerIcon = QStringLiteral("location_city");
  s.searchLabel = Text3("Buscar Ciudad", "Search City", "Buscar Cidade");
  s.searchHint = QStringLiteral("Código o descripción");
  s.load = [](const QString& search) { return DatabaseHelper::instance().getCities(search); };
  s.newLabel = Text3("Nueva Ciudad", "New City", "Nova Cidade");
  // A null city opens the form for a new one. The third argument is not needed here.
  s.openForm = [](QWidget* parent, const City* city, auto) { return new CityFormDialog(parent, city); };
  s.columns = {
      Column<City>(Text3("Código", "Code", "Código"), [](const City& c) { return c.codigociu; }),
      Column<City>(Text3("Descripción", "Description", "Descrição"), [](const City& c) { return c.descripcionciu; }),
  };
  s.card.chip = [](const City& c) { return c.codigociu; };
  s.card.title = [](const City& c) { return c.descripcionciu; };
  s.emptyText = QStringLiteral("No hay ciudades registradas o no se encontraron resultados.");
  // Deletes by code, the same key that CityFormDialog keeps fixed during an edit.
  s.remove = [](const City& c) { return DatabaseHelper::instance().deleteCity(c.codigociu); };
  s.deletedMessage = QStringLiteral("Ciudad eliminada correctamente");
  s.reloadCounters = false;
  return s;
}
