/*
 * Describes the client list to the generic reference list as one ListSpec: how to load, show,
 * edit, delete and report clients. The view adds no behaviour of its own; it hands the finished
 * spec to its base class, which works through the callbacks stored in it. The table, the cards and
 * the report each have their own field selection, so a new client field has to be added to each
 * one that should show it.
 */
#include "clientes/client_list_view.h"

#include "clientes/client_cuenta_corriente_dialog.h"
#include "clientes/client_form_dialog.h"
#include "database_helper.h"
#include "widgets/app_theme.h"

using namespace reflist;

namespace {

QString idText(const Client& c) { return keyText(c.id); }

}  // namespace

// The spec is built while the base class is still being constructed, which works because _spec()
// is static and touches no member of the view.
ClientListView::ClientListView(QWidget* parent) : ReferenceListView(_spec(), parent) {}

ListSpec<Client> ClientListView::_spec() {
  ListSpec<Client> s;
  s.name = QStringLiteral("clientList");
  s.title = Text3("Listado de Clientes", "Client List", "Lista de Clientes");
  s.headerIcon = QStringLiteral("groups");
  s.searchLabel = Text3("Buscar Cliente", "Search Client", "Buscar Cliente");
  s.searchHint = QStringLiteral("Nombre, documento, dirección, ciudad o email");
  s.load = [](const QString& search) { return DatabaseHelper::instance().getClients(search); };
  s.loadRows = [](const QString& search) { return DatabaseHelper::instance().getClientRows(search); };
  s.newLabel = Text3("Nuevo Cliente", "New Client", "Novo Cliente");
  // The third argument the list passes is ignored, and the form keeps its default of closing on an
  // outside click.
  s.openForm = [](QWidget* parent, const Client* client, auto) { return new ClientFormDialog(parent, client); };
  // The ID column shows idText but sorts by keyValue as a number, so 10 comes after 9 and not
  // before it as text would.
  s.columns = {
      Column<Client>("ID", idText, SortKey::Numeric,
                     [](const Client& c) { return keyValue(c.id); }),
      Column<Client>(Text3("Nombre y Apellido", "Full Name", "Nome Completo"), [](const Client& c) { return c.nombreap; }),
      Column<Client>(Text3("Nro Documento", "Document No.", "Nro Documento"),
                     [](const Client& c) { return c.nrodocumento; }),
      Column<Client>(Text3("Dirección", "Address", "Endereço"), [](const Client& c) { return c.direccion; }),
      Column<Client>(Text3("Ciudad", "City", "Cidade"), [](const Client& c) { return c.ciudad; }),
      Column<Client>(Text3("Email", "Email", "E-mail"), [](const Client& c) { return c.email; }),
  };
  s.card.chip = [](const Client& c) { return "#" + idText(c); };
  s.card.title = [](const Client& c) { return c.nombreap; };
  // A client without a document gets an empty subtitle and not a bare "Doc: ".
  s.card.subtitle = [](const Client& c) { return c.nrodocumento.isEmpty() ? QString() : "Doc: " + c.nrodocumento; };
  s.card.lines = {
      CardLine<Client>(QStringLiteral("location_on"), [](const Client& c) { return joinNonEmpty({c.direccion, c.ciudad}); }, 2),
      CardLine<Client>(QStringLiteral("email"), [](const Client& c) { return c.email; }),
  };

  // The action must be complete before it goes into s.actions, because the list stores a copy and
  // later changes to this variable would not reach it.
  RowAction<Client> statement;
  statement.id = QStringLiteral("cuentaCorriente");
  statement.icon = QStringLiteral("account_balance_wallet");
  statement.color = AppTheme::accountAction();
  statement.tooltip = Text3("Cuenta Corriente", "Current Account", "Conta Corrente");
  statement.tableSlot = Slot::AfterDelete;
  statement.cardSlot = Slot::BeforeDelete;
  statement.trigger = [](QWidget* screen, const Client& c, const QPoint&) {
    (new ClientCuentaCorrienteDialog(screen, c))->open();
  };
  s.actions = {statement};

  s.emptyText = QStringLiteral("No hay clientes registrados o no se encontraron resultados.");
  s.emptyOnCard = true;
  // The id is optional, so a client without one is passed on as 0.
  s.remove = [](const Client& c) { return DatabaseHelper::instance().deleteClient(c.id.value_or(0)); };
  s.confirmBody = Text3("¿Estás seguro de que quieres eliminar este cliente?",
                        "Are you sure you want to delete this client?",
                        "Tem certeza de que deseja excluir este cliente?");
  s.deletedMessage = QStringLiteral("Cliente eliminado correctamente");
  s.reportTitle = QStringLiteral("Reporte de Clientes");
  // The report has no document number column, unlike the table above.
  s.reportColumns = {
      {QStringLiteral("ID"), idText},
      {QStringLiteral("Nombre y Apellido"), [](const Client& c) { return c.nombreap; }},
      {QStringLiteral("Dirección"), [](const Client& c) { return c.direccion; }},
      {QStringLiteral("Ciudad"), [](const Client& c) { return c.ciudad; }},
      {QStringLiteral("Email"), [](const Client& c) { return c.email; }},
  };
  s.emptyReportMessage = QStringLiteral("No hay clientes para generar el reporte.");
  return s;
}
