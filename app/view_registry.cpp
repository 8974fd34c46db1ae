/*
 * Maps view ids to screens through one constant table that both public functions walk. viewIds()
 * reports the ids in row order, while createView() scans for the matching row and calls its
 * factory. Small adapter functions give differently shaped constructors the single signature the
 * table stores, so a new screen needs its header and a row here.
 */
#include "view_registry.h"

#include "ciudades/city_list_view.h"
#include "clientes/client_list_view.h"
#include "clientes/facturacion_list_view.h"
#include "configuraciones/moneda_list_view.h"
#include "configuraciones/otras_configuraciones_view.h"
#include "configuraciones/user_list_view.h"
#include "dashboard/dashboard_overview.h"
#include "herramientas/about_view.h"
#include "herramientas/backup_view.h"
#include "inmuebles/property_catalogue_list_view.h"
#include "inmuebles/property_list_view.h"
#include "operaciones/concept_list_view.h"
#include "operaciones/operaciones_list_view.h"
#include "inmuebles/owner_list_view.h"

#include <QWidget>

#include <functional>

namespace {

struct ViewEntry {
  const char* id;
  std::function<QWidget*(const QString& id, const OpenTabFn& onOpenTab)> make;
};

template <typename View>
QWidget* make(const QString&, const OpenTabFn&) {
  return new View;
}

// The only factory that hands the tab opener on; the other adapters ignore both arguments.
QWidget* dashboardView(const QString&, const OpenTabFn& onOpenTab) { return new DashboardOverview(onOpenTab); }

// The kind is a template argument, so each instantiation is a plain function that fits the table:
// the "estados" and "tipos" rows build the same class with a different kind.
template <PropertyCatalogue::Kind kind>
QWidget* catalogue(const QString&, const OpenTabFn&) {
  return new PropertyCatalogueListView(kind);
}

// One line per view id: the view's constructor, with the id as its identity.
const ViewEntry kViews[] = {
    {"dashboard", dashboardView},
    {"clientes", make<ClientListView>},
    {"facturas", make<FacturacionListView>},
    {"inmuebles", make<PropertyListView>},
    {"propietarios", make<OwnerListView>},
    {"estados", catalogue<PropertyCatalogue::Kind::Statuses>},
    {"caracteristicas", catalogue<PropertyCatalogue::Kind::Features>},
    {"tipos", catalogue<PropertyCatalogue::Kind::Types>},
    {"ciudades", make<CityListView>},
    {"operaciones", make<OperacionesListView>},
    {"conceptos", make<ConceptListView>},
    {"monedas", make<MonedaListView>},
    {"usuarios", make<UserListView>},
    {"otras_configs", make<OtrasConfiguracionesView>},
    {"backup", make<BackupView>},
    {"acerca_de", make<AboutView>},
};

}  // namespace

const QStringList& viewIds() {
  // Filled once, on the first call; later calls return the same list, so the reference stays
  // valid.
  static const QStringList ids = [] {
    QStringList out;
    for (const ViewEntry& e : kViews) out << QLatin1String(e.id);
    return out;
  }();
  return ids;
}

QWidget* createView(const QString& id, const OpenTabFn& onOpenTab) {
  for (const ViewEntry& e : kViews) {
    // Exact, case-sensitive match: "Clientes" finds no row and ends in the null return.
    if (id == QLatin1String(e.id)) {
      QWidget* view = e.make(id, onOpenTab);
      // The class alone can't identify a view, since three ids share PropertyCatalogueListView;
      // the property records which id made it.
      if (view) view->setProperty("viewId", id);
      return view;
    }
  }
  return nullptr;
}
