#include "inmuebles/property_catalogue.h"

#include "database_helper.h"
#include "inmuebles/property_feature_model.h"
#include "inmuebles/property_status_model.h"
#include "inmuebles/property_type_model.h"
#include "utils/ui_future.h"

namespace {

PropertyCatalogue makeTypes() {
  PropertyCatalogue c;
  c.kind = PropertyCatalogue::Kind::Types;
  c.viewId = QStringLiteral("tipos");
  c.name = QStringLiteral("propertyType");
  c.maxLength = 100;
  c.title = {"Listado de Tipos de Propiedad", "Property Types", "Lista de Tipos de Imóveis"};
  c.searchLabel = {"Buscar Tipo", "Search Type", "Buscar Tipo"};
  c.newButton = {"Nuevo Tipo", "New Type", "Novo Tipo"};
  c.formTitleNew = {"Nuevo Tipo de Propiedad", "New Property Type", "Novo Tipo de Imóvel"};
  c.formTitleEdit = {"Modificar Tipo de Propiedad", "Edit Property Type", "Alterar Tipo de Imóvel"};
  c.searchHint = "Descripción del tipo";
  c.emptyList = "No hay tipos registrados o no se encontraron resultados.";
  c.deleted = "Tipo de Propiedad eliminado correctamente";
  c.reportTitle = "Reporte de Tipos de Propiedad";
  c.emptyReport = "No hay tipos para generar el reporte.";
  c.added = "Tipo de Propiedad agregado correctamente";
  c.modified = "Tipo de Propiedad modificado correctamente";
  return c;
}

PropertyCatalogue makeStatuses() {
  PropertyCatalogue c;
  c.kind = PropertyCatalogue::Kind::Statuses;
  c.viewId = QStringLiteral("estados");
  c.name = QStringLiteral("propertyStatus");
  c.maxLength = 60;
  c.title = {"Listado de Estados de Propiedad", "Property Statuses", "Lista de Status de Imóveis"};
  c.searchLabel = {"Buscar Estado", "Search Status", "Buscar Status"};
  c.newButton = {"Nuevo Estado", "New Status", "Novo Status"};
  c.formTitleNew = {"Nuevo Estado de Propiedad", "New Property Status", "Novo Status de Imóvel"};
  c.formTitleEdit = {"Modificar Estado de Propiedad", "Edit Property Status", "Alterar Status de Imóvel"};
  c.searchHint = "Descripción del estado";
  c.emptyList = "No hay estados registrados o no se encontraron resultados.";
  c.deleted = "Estado de Propiedad eliminado correctamente";
  c.reportTitle = "Reporte de Estados de Propiedad";
  c.emptyReport = "No hay estados para generar el reporte.";
  c.added = "Estado de Propiedad agregado correctamente";
  c.modified = "Estado de Propiedad modificado correctamente";
  return c;
}

PropertyCatalogue makeFeatures() {
  PropertyCatalogue c;
  c.kind = PropertyCatalogue::Kind::Features;
  c.viewId = QStringLiteral("caracteristicas");
  c.name = QStringLiteral("propertyFeature");
  c.maxLength = 100;
  c.title = {"Listado de Características de Propiedad", "Property Features",
             "Lista de Características de Imóveis"};
  c.searchLabel = {"Buscar Característica", "Search Feature", "Buscar Característica"};
  c.newButton = {"Nueva Característica", "New Feature", "Nova Característica"};
  c.formTitleNew = {"Nueva Característica de Propiedad", "New Property Feature",
                    "Nova Característica de Imóvel"};
  c.formTitleEdit = {"Modificar Característica de Propiedad", "Edit Property Feature",
                     "Alterar Característica de Imóvel"};
  c.searchHint = "Descripción de la característica";
  c.emptyList = "No hay características registradas o no se encontraron resultados.";
  c.deleted = "Característica de Propiedad eliminada correctamente";
  c.reportTitle = "Reporte de Características de Propiedad";
  c.emptyReport = "No hay características para generar el reporte.";
  c.added = "Característica de Propiedad agregada correctamente";
  c.modified = "Característica de Propiedad modificada correctamente";
  return c;
}

}  // namespace

const PropertyCatalogue& PropertyCatalogue::types() {
  static const PropertyCatalogue c = makeTypes();
  return c;
}

const PropertyCatalogue& PropertyCatalogue::statuses() {
  static const PropertyCatalogue c = makeStatuses();
  return c;
}

const PropertyCatalogue& PropertyCatalogue::features() {
  static const PropertyCatalogue c = makeFeatures();
  return c;
}

const PropertyCatalogue& PropertyCatalogue::of(Kind kind) {
  switch (kind) {
    case Kind::Types:
      return types();
    case Kind::Statuses:
      return statuses();
    case Kind::Features:
      break;
  }
  return features();
}

// ---- the data store's operations of each table, over CatalogueEntry ----

namespace {

// The record type of a catalogue with its two fields and its operations.
template <typename Record>
struct Table {
  std::optional<qint64> Record::*code;
  QString Record::*description;
  QFuture<QList<Record>> (DatabaseHelper::*list)(const QString&);
  QFuture<qint64> (DatabaseHelper::*insert)(const Record&);
  QFuture<int> (DatabaseHelper::*update)(const Record&);
  QFuture<int> (DatabaseHelper::*remove)(qint64);

  Record record(const CatalogueEntry& entry) const {
    Record r;
    r.*code = entry.code;
    r.*description = entry.description;
    return r;
  }
  QFuture<QList<CatalogueEntry>> entries(const QString& search) const {
    return ui::offThread((DatabaseHelper::instance().*list)(search))
        .then([code = code, description = description](const QList<Record>& rows) {
          QList<CatalogueEntry> out;
          out.reserve(rows.size());
          for (const Record& r : rows) out.append({r.*code, r.*description});
          return out;
        });
  }
};

const Table<PropertyType> kTypes{&PropertyType::codigoTyp,
                                 &PropertyType::descripcionTipo,
                                 &DatabaseHelper::getPropertyTypes,
                                 &DatabaseHelper::insertPropertyType,
                                 &DatabaseHelper::updatePropertyType,
                                 &DatabaseHelper::deletePropertyType};
const Table<PropertyStatus> kStatuses{&PropertyStatus::codigoEst,
                                      &PropertyStatus::descripcionEst,
                                      &DatabaseHelper::getPropertyStatuses,
                                      &DatabaseHelper::insertPropertyStatus,
                                      &DatabaseHelper::updatePropertyStatus,
                                      &DatabaseHelper::deletePropertyStatus};
const Table<PropertyFeature> kFeatures{&PropertyFeature::codigoCar,
                                       &PropertyFeature::descripcionCar,
                                       &DatabaseHelper::getPropertyFeatures,
                                       &DatabaseHelper::insertPropertyFeature,
                                       &DatabaseHelper::updatePropertyFeature,
                                       &DatabaseHelper::deletePropertyFeature};

// Calls fn with the table of the catalogue's kind.
template <typename F>
auto withTable(PropertyCatalogue::Kind kind, F fn) {
  switch (kind) {
    case PropertyCatalogue::Kind::Types:
      return fn(kTypes);
    case PropertyCatalogue::Kind::Statuses:
      return fn(kStatuses);
    case PropertyCatalogue::Kind::Features:
      break;
  }
  return fn(kFeatures);
}

}  // namespace

QFuture<QList<CatalogueEntry>> PropertyCatalogue::list(const QString& searchQuery) const {
  return withTable(kind, [&](const auto& t) { return t.entries(searchQuery); });
}

QFuture<qint64> PropertyCatalogue::insert(const CatalogueEntry& entry) const {
  return withTable(kind,
                   [&](const auto& t) { return (DatabaseHelper::instance().*t.insert)(t.record(entry)); });
}

QFuture<int> PropertyCatalogue::update(const CatalogueEntry& entry) const {
  return withTable(kind,
                   [&](const auto& t) { return (DatabaseHelper::instance().*t.update)(t.record(entry)); });
}

QFuture<int> PropertyCatalogue::remove(qint64 code) const {
  return withTable(kind, [&](const auto& t) { return (DatabaseHelper::instance().*t.remove)(code); });
}
