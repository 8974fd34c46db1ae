// The owners of one property: PropertyOwnerManagementDialog lists the owners
// linked to it, links another through PropertyOwnerSelectionDialog (an
// owner linked already is reported in orange and not linked twice) and
// unlinks one after a confirmation. Only the links change; owners and
// properties never do.
//
//   (new PropertyOwnerManagementDialog(this, property))->open();   // no result
//
// Object names beside PropertyLinksDialog's: the rows' "unlinkButton"; the
// picker's "ownerSearchField", "ownerSearchClear", "ownerLoading",
// "ownerEmpty", "ownerList", "ownerPickerCancel". User-interface thread only.
#pragma once

#include <optional>

#include "db/sqlite_executor.h"
#include "inmuebles/owner_model.h"
#include "inmuebles/property_links_dialog.h"
#include "inmuebles/property_model.h"

class FormTextField;
class QListWidget;
class QStackedWidget;

class PropertyOwnerSelectionDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit PropertyOwnerSelectionDialog(QWidget* parent);

  // The owner the dialog closed with (Accepted), none otherwise.
  const std::optional<Owner>& chosen() const { return chosen_; }
  const QList<Owner>& owners() const { return owners_; }
  bool isLoading() const { return loading_; }

 signals:
  void ownersLoaded();

 private:
  void _loadOwners();
  void redraw();

  FormTextField* _searchController;
  QStackedWidget* body_;
  QWidget* loadingPage_;
  QWidget* emptyPage_;
  QListWidget* list_;
  QString search_;
  QList<Owner> owners_;
  bool loading_ = true;
  std::optional<Owner> chosen_;
};

class PropertyOwnerManagementDialog : public PropertyLinksDialog {
  Q_OBJECT
 public:
  PropertyOwnerManagementDialog(QWidget* parent, const Property& property);

  const db::Rows& links() const { return links_; }

  void _loadAssociatedOwners();
  void _addOwnerToProperty();
  void _deleteAssociatedOwner(qint64 linkId, const QString& ownerName);

 private:
  Property property_;
  db::Rows links_;
};
