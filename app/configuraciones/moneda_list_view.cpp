/*
 * Describes the currency list to the generic ReferenceListView, which does the work: this code
 * supplies texts, columns and callbacks and keeps no state of its own. The callbacks reach the
 * database only when the list calls them, not while the description is built.
 */
#include "configuraciones/moneda_list_view.h"

#include "configuraciones/moneda_form_dialog.h"
#include "database_helper.h"

namespace {

// These two accessors serve the table columns, the card and the report alike, so a change here
// shows in all three.
QString code(const Moneda& m) { return m.codigoMon; }
QString description(const Moneda& m) { return m.descripcionMon; }

}  // namespace

MonedaListView::MonedaListView(QWidget* parent) : ReferenceListView(makeSpec(), parent) {}

// Static because it runs while the base class is being constructed, before the view itself exists.
reflist::ListSpec<Moneda> MonedaListView::makeSpec() {
  reflist::ListSpec<Moneda> s;
  s.name = QStringLiteral("monedaList");
  s.title = {"Lista de Monedas", "Currency List", "Lista de Moedas"};
  s.headerIcon = QStringLiteral("monetization_on");
  s.searchLabel = {"Buscar Moneda", "Search Currency", "Buscar Moeda"};
  s.searchHint = QStringLiteral("Descripción de la moneda");
  s.load = [](const QString& search) { return DatabaseHelper::instance().getMonedas(search); };

  s.newLabel = {"Nueva Moneda", "New Currency", "Nova Moeda"};
  // A null currency opens the form for a new one. Otherwise the form gets its own copy and does
  // not depend on the list's row while it is open.
  s.openForm = [](QWidget* parent, const Moneda* moneda, std::function<void()>) -> QDialog* {
    return new MonedaFormDialog(parent, moneda ? std::optional<Moneda>(*moneda) : std::nullopt);
  };

  // Codes compare as stored (upper case before lower case); descriptions ignore case.
  s.columns = {
      {{"Código", "Code", "Código"}, code, reflist::SortKey::CaseSensitive},
      {{"Descripción", "Description", "Descrição"}, description, reflist::SortKey::Text},
  };
  s.card.chip = code;
  s.card.title = description;

  s.emptyText = QStringLiteral("No hay monedas registradas o no se encontraron resultados.");
  s.remove = [](const Moneda& m) { return DatabaseHelper::instance().deleteMoneda(m.codigoMon); };
  s.deletedMessage = QStringLiteral("Moneda eliminada correctamente");

  s.reportTitle = QStringLiteral("Reporte de Monedas");
  s.reportColumns = {{QStringLiteral("Código"), code}, {QStringLiteral("Descripción"), description}};
  s.emptyReportMessage = QStringLiteral("No hay monedas para generar el reporte.");
  s.reloadCounters = true;
  return s;
}
