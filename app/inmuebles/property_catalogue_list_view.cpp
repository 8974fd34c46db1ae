#include "inmuebles/property_catalogue_list_view.h"

#include "inmuebles/property_catalogue_form_dialog.h"

namespace {

QString codeText(const CatalogueEntry& e) { return e.code ? QString::number(*e.code) : QString(); }
QString description(const CatalogueEntry& e) { return e.description; }

// The header icons, the same the side menu shows beside the entries.
QString headerIcon(PropertyCatalogue::Kind kind) {
  switch (kind) {
    case PropertyCatalogue::Kind::Types:
      return QStringLiteral("category");
    case PropertyCatalogue::Kind::Statuses:
      return QStringLiteral("checklist");
    case PropertyCatalogue::Kind::Features:
      break;
  }
  return QStringLiteral("star_half");
}

}  // namespace

PropertyCatalogueListView::PropertyCatalogueListView(PropertyCatalogue::Kind kind, QWidget* parent)
    : ReferenceListView(makeSpec(PropertyCatalogue::of(kind)), parent), catalogue_(PropertyCatalogue::of(kind)) {}

reflist::ListSpec<CatalogueEntry> PropertyCatalogueListView::makeSpec(const PropertyCatalogue& c) {
  reflist::ListSpec<CatalogueEntry> s;
  s.name = c.name + QStringLiteral("List");
  s.title = c.title;
  s.headerIcon = headerIcon(c.kind);
  s.searchLabel = c.searchLabel;
  s.searchHint = c.searchHint;
  s.load = [&c](const QString& search) { return c.list(search); };

  s.newLabel = c.newButton;
  s.openForm = [&c](QWidget* parent, const CatalogueEntry* entry, std::function<void()>) -> QDialog* {
    return new PropertyCatalogueFormDialog(parent, c, entry ? std::optional<CatalogueEntry>(*entry) : std::nullopt);
  };

  s.columns = {
      {{"Código", "Code", "Código"}, codeText, reflist::SortKey::Numeric,
       [](const CatalogueEntry& e) { return QVariant(double(e.code.value_or(0))); }},
      {{"Descripción", "Description", "Descrição"}, description, reflist::SortKey::Text},
  };
  s.card.chip = [](const CatalogueEntry& e) { return QStringLiteral("#") + codeText(e); };
  s.card.title = description;

  s.emptyText = c.emptyList;
  s.remove = [&c](const CatalogueEntry& e) { return c.remove(e.code.value_or(0)); };
  s.deletedMessage = c.deleted;

  s.reportTitle = c.reportTitle;
  s.reportColumns = {{QStringLiteral("Código"), codeText}, {QStringLiteral("Descripción"), description}};
  s.emptyReportMessage = c.emptyReport;
  s.reloadCounters = true;
  return s;
}
