#include "inmuebles/owner_list_view.h"

#include "database_helper.h"
#include "inmuebles/owner_form_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/message_bar.h"

using namespace reflist;

namespace {

QString idText(const Owner& o) { return keyText(o.id); }

}  // namespace

OwnerListView::OwnerListView(QWidget* parent) : ReferenceListView(_spec(), parent) {}

ListSpec<Owner> OwnerListView::_spec() {
  ListSpec<Owner> s;
  s.name = QStringLiteral("ownerList");
  s.title = Text3("Listado de Propietarios", "Owner List", "Lista de Proprietários");
  s.headerIcon = QStringLiteral("person_pin_circle");
  s.searchLabel = Text3("Buscar Propietario", "Search Owner", "Buscar Proprietário");
  s.searchHint = QStringLiteral("Nombre, documento, dirección, ciudad, teléfono o email");
  s.load = [](const QString& search) { return DatabaseHelper::instance().getOwners(search); };
  s.loadRows = [](const QString& search) { return DatabaseHelper::instance().getOwnerRows(search); };
  s.newLabel = Text3("Nuevo Propietario", "New Owner", "Novo Proprietário");
  s.openForm = [](QWidget* parent, const Owner* owner, auto) { return new OwnerFormDialog(parent, owner); };
  auto text = [](QString Owner::*field) { return [field](const Owner& o) { return o.*field; }; };
  s.columns = {
      Column<Owner>("ID", idText, SortKey::Numeric,
                    [](const Owner& o) { return keyValue(o.id); }),
      Column<Owner>(Text3("Nombre y Apellido", "Full Name", "Nome Completo"), text(&Owner::nombreapellidoPro)),
      Column<Owner>(Text3("Nro Documento", "Document No.", "Nro Documento"), text(&Owner::nrodocumentoPro)),
      Column<Owner>(Text3("Dirección", "Address", "Endereço"), text(&Owner::direccionPro)),
      Column<Owner>(Text3("Ciudad", "City", "Cidade"), text(&Owner::ciudadPro)),
      Column<Owner>(Text3("Teléfono", "Phone", "Telefone"), text(&Owner::telefonoPro)),
      Column<Owner>(Text3("Email", "Email", "E-mail"), text(&Owner::emailPro)),
  };
  s.card.chip = [](const Owner& o) { return "#" + idText(o); };
  s.card.title = text(&Owner::nombreapellidoPro);
  s.card.subtitle = [](const Owner& o) {
    return o.nrodocumentoPro.isEmpty() ? QString() : "Doc: " + o.nrodocumentoPro;
  };
  s.card.lines = {
      CardLine<Owner>(QStringLiteral("location_on"), [](const Owner& o) { return joinNonEmpty({o.direccionPro, o.ciudadPro}); }, 2),
      CardLine<Owner>(QStringLiteral("phone"), text(&Owner::telefonoPro)),
      CardLine<Owner>(QStringLiteral("email"), text(&Owner::emailPro)),
  };

  RowAction<Owner> more;
  more.id = QStringLiteral("otrasOpciones");
  more.icon = QStringLiteral("more_horiz");
  more.color = AppTheme::neutralAction();
  more.tooltip = Text3("Otras opciones");
  more.tableSlot = Slot::AfterDelete;
  more.cardSlot = Slot::Hidden;
  more.trigger = [](QWidget* screen, const Owner& o, const QPoint&) {
    MessageBar::show(screen, QStringLiteral("Otras opciones para ") + o.nombreapellidoPro);
  };
  s.actions = {more};

  s.emptyText = QStringLiteral("No hay propietarios registrados o no se encontraron resultados.");
  s.remove = [](const Owner& o) { return DatabaseHelper::instance().deleteOwner(o.id.value_or(0)); };
  s.deletedMessage = QStringLiteral("Propietario eliminado correctamente");
  s.reportTitle = QStringLiteral("Reporte de Propietarios");
  s.reportColumns = {
      {QStringLiteral("ID"), idText},
      {QStringLiteral("Nombre y Apellido"), text(&Owner::nombreapellidoPro)},
      {QStringLiteral("Documento"), text(&Owner::nrodocumentoPro)},
      {QStringLiteral("Dirección"), text(&Owner::direccionPro)},
      {QStringLiteral("Ciudad"), text(&Owner::ciudadPro)},
      {QStringLiteral("Teléfono"), text(&Owner::telefonoPro)},
      {QStringLiteral("Email"), text(&Owner::emailPro)},
  };
  s.emptyReportMessage = QStringLiteral("No hay propietarios para generar el reporte.");
  return s;
}
