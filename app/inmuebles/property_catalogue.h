// The three small catalogues that describe properties (types, statuses and
// features) are one kind of list: an integer code that SQLite assigns and a
// description. They differ only in their texts, their table and the length
// limit of the description; PropertyCatalogue holds those values, and the
// list screen and form dialog of the catalogues are built once over it.
#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include "widgets/reference_list/reference_list_spec.h"

#include <optional>

// One entry of a catalogue, whatever its record type.
struct CatalogueEntry {
  std::optional<qint64> code;
  QString description;
};

struct PropertyCatalogue {
  enum class Kind { Types, Statuses, Features };

  Kind kind;
  QString viewId;     // the home page's view id
  QString name;       // object names: "<name>List", "<name>Form" ...
  int maxLength = 0;  // of the description

  reflist::Text3 title;
  reflist::Text3 searchLabel;
  reflist::Text3 newButton;
  reflist::Text3 formTitleNew;
  reflist::Text3 formTitleEdit;
  // Shown in Spanish in every language.
  QString searchHint;
  QString emptyList;
  QString deleted;
  QString reportTitle;
  QString emptyReport;
  QString added;
  QString modified;

  // The data store's operations of the member's table, over CatalogueEntry.
  QFuture<QList<CatalogueEntry>> list(const QString& searchQuery) const;
  QFuture<qint64> insert(const CatalogueEntry& entry) const;
  QFuture<int> update(const CatalogueEntry& entry) const;
  QFuture<int> remove(qint64 code) const;

  static const PropertyCatalogue& types();
  static const PropertyCatalogue& statuses();
  static const PropertyCatalogue& features();
  static const PropertyCatalogue& of(Kind kind);
};
