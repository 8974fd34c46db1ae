/*
 * Describes the concept list as data for the generic ReferenceListView: how to load, search, show,
 * sort, edit, delete and report concepts. The constructor only passes makeSpec() to the base
 * class, which runs the stored callbacks later. Reads and deletes go through DatabaseHelper, and
 * the form opened from here does its own writing and then calls back to reload the list.
 */
#include "operaciones/concept_list_view.h"

#include "count_provider.h"
#include "database_helper.h"
#include "operaciones/concept_form_dialog.h"
#include "operaciones/concept_tax.h"

#include <QPointer>

#include <memory>

namespace {

QString idText(const Concept& c) { return c.id ? QString::number(*c.id) : QString(); }

}  // namespace

ConceptListView::ConceptListView(QWidget* parent) : ReferenceListView(makeSpec(), parent) {}

// Static because its result is an argument of the base constructor, when no member of this object
// can be used yet.
reflist::ListSpec<Concept> ConceptListView::makeSpec() {
  const reflist::Text3 tax("Impuesto (%)", "Tax (%)", "Imposto (%)");
  reflist::ListSpec<Concept> s;
  s.name = QStringLiteral("conceptList");
  s.title = {"Lista de Conceptos de Operaciones", "Operation Concepts List", "Lista de Conceitos de Operações"};
  s.headerIcon = QStringLiteral("assignment");
  s.searchHint = QStringLiteral("Buscar concepto...");
  s.searchOnChange = true;
  s.searchFilled = true;
  s.load = [](const QString& search) { return DatabaseHelper::instance().getConcepts(search); };

  s.newLabel = {"Nuevo Concepto", "New Concept", "Novo Conceito"};
  // The form runs this callback after a save: the list reloads (and with it
  // the counters) and the form closes without a result.
  s.openForm = [](QWidget* parent, const Concept* record, std::function<void()> reload) -> QDialog* {
    // The callback needs the dialog, which does not exist until its constructor returns. So an
    // empty shared QPointer is made first, captured, and filled by the assignment. It does not own
    // the dialog, and it turns null if the dialog is destroyed, which is why it is tested again
    // after reload().
    auto dialog = std::make_shared<QPointer<ConceptFormDialog>>();
    *dialog = new ConceptFormDialog(parent, record ? std::optional<Concept>(*record) : std::nullopt,
                                    [dialog, reload] {
                                      if (reload) reload();
                                      if (*dialog) (*dialog)->done(ModalDialog::Dismissed);
                                    });
    return *dialog;
  };

  // The numeric columns carry a sort value apart from the shown text: 9 comes before 10.5, though
  // as text "10.50%" would come before "9%". A concept without an id shows a blank and sorts as 0.
  s.columns = {
      {"ID", idText, reflist::SortKey::Numeric, [](const Concept& c) { return QVariant(double(c.id.value_or(0))); }},
      {{"Descripción", "Description", "Descrição"}, [](const Concept& c) { return c.descripcionCon; },
       reflist::SortKey::CaseSensitive},
      {tax, [](const Concept& c) { return concept_tax::displayText(c.impuesto); }, reflist::SortKey::Numeric,
       [](const Concept& c) { return QVariant(c.impuesto); }},
  };
  s.editTooltip = reflist::Text3("Editar");

  s.card.chip = [](const Concept& c) { return QStringLiteral("#") + idText(c); };
  s.card.title = [](const Concept& c) { return c.descripcionCon; };
  s.card.titleSemiBold = true;
  s.card.badge = [](const Concept& c) { return QStringLiteral("Impuesto: ") + concept_tax::displayText(c.impuesto); };

  s.emptyText = QStringLiteral("No hay conceptos registrados o no se encontraron resultados.");

  s.remove = [](const Concept& c) { return DatabaseHelper::instance().deleteConcept(c.id.value_or(0)); };
  s.deletedMessage = QStringLiteral("Concepto eliminado correctamente");

  s.reportTitle = QStringLiteral("Listado de Conceptos de Cobro");
  s.reportColumns = {
      {QStringLiteral("ID"), idText},
      {QStringLiteral("Descripción"), [](const Concept& c) { return c.descripcionCon; }},
      {QStringLiteral("Impuesto (%)"), [](const Concept& c) { return concept_tax::displayText(c.impuesto); }},
  };
  s.emptyReportMessage = QStringLiteral("No hay conceptos para generar el reporte.");

  // After a delete (the form closes without a result, so a save reloads them
  // through the load), and at the end of every load.
  s.reloadCounters = true;
  s.afterLoad = [] { CountProvider::instance().loadCounts(); };
  return s;
}
