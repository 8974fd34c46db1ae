#include "view_registry.h"

#include "ciudades/city_list_view.h"
#include "clientes/client_list_view.h"
#include "inmuebles/owner_list_view.h"
#include "widgets/placeholder_view.h"

#include <QWidget>

#include <functional>

namespace {

struct ViewEntry {
  const char* id;
  std::function<QWidget*(const QString& id, const OpenTabFn& onOpenTab)> make;
};

QWidget* placeholder(const QString& id, const OpenTabFn&) { return new PlaceholderView(id); }

template <typename View>
QWidget* make(const QString&, const OpenTabFn&) {
  return new View;
}

// One line per view id: the view's constructor, with the id as its identity.
const ViewEntry kViews[] = {
    {"dashboard", placeholder},        // DashboardOverview(onOpenTab)
    {"clientes", make<ClientListView>},
    {"facturas", placeholder},         // FacturacionListView
    {"inmuebles", placeholder},        // PropertyListView
    {"propietarios", make<OwnerListView>},
    {"estados", placeholder},          // PropertyStatusListView
    {"caracteristicas", placeholder},  // PropertyFeatureListView
    {"tipos", placeholder},            // PropertyTypeListView
    {"ciudades", make<CityListView>},
    {"operaciones", placeholder},      // OperacionesListView
    {"conceptos", placeholder},        // ConceptListView
    {"monedas", placeholder},          // MonedaListView
    {"usuarios", placeholder},         // UserListView
    {"otras_configs", placeholder},    // OtrasConfiguracionesView
    {"backup", placeholder},           // BackupView
    {"acerca_de", placeholder},        // AboutView
};

}  // namespace

const QStringList& viewIds() {
  static const QStringList ids = [] {
    QStringList out;
    for (const ViewEntry& e : kViews) out << QLatin1String(e.id);
    return out;
  }();
  return ids;
}

QWidget* createView(const QString& id, const OpenTabFn& onOpenTab) {
  for (const ViewEntry& e : kViews) {
    if (id == QLatin1String(e.id)) {
      QWidget* view = e.make(id, onOpenTab);
      if (view) view->setProperty("viewId", id);
      return view;
    }
  }
  return nullptr;
}
