// The features of one property with their quantities:
// PropertyFeatureManagementDialog lists the links, opens
// PropertyPropertyFeatureFormDialog to add or change one, and deletes one
// after a confirmation. The list reloads after every close of the form, so
// what is shown is always what is stored. A property may hold the same
// feature in two links.
//
//   (new PropertyFeatureManagementDialog(this, property))->open();   // no result
//
// Object names beside PropertyLinksDialog's: the rows' "editFeatureButton"
// and "deleteFeatureButton"; the form's "featureCombo" (a ChoiceField named
// "feature"), "quantityField", "cancelButton", "saveButton".
// User-interface thread only.
#pragma once

#include <optional>

#include "db/sqlite_executor.h"
#include "inmuebles/property_feature_model.h"
#include "inmuebles/property_links_dialog.h"
#include "inmuebles/property_model.h"
#include "inmuebles/property_property_feature_model.h"

class ChoiceField;
class FormTextField;
class QPushButton;

// A feature quantity as typed: a whole number from 1 to 2 147 483 647,
// surrounding blanks and a "+" allowed ("+3", " 3 "); none otherwise.
std::optional<qint64> parseFeatureQuantity(const QString& text);
// The message under the quantity field, empty when it passes.
QString featureQuantityError(const QString& text);

class PropertyPropertyFeatureFormDialog : public ModalDialog {
  Q_OBJECT
 public:
  PropertyPropertyFeatureFormDialog(QWidget* parent, qint64 propertyId, const PropertyPropertyFeature* link);

  bool isLoading() const { return loading_; }
  ChoiceField* featureField() const { return feature_; }

 signals:
  void catalogueLoaded();

 private:
  void _loadAvailableFeatures();
  void _savePropertyPropertyFeature();

  qint64 propertyId_;
  std::optional<PropertyPropertyFeature> link_;
  QList<PropertyFeature> features_;
  bool loading_ = true;
  ChoiceField* feature_;
  FormTextField* _quantityController;
  QPushButton* save_;
};

class PropertyFeatureManagementDialog : public PropertyLinksDialog {
  Q_OBJECT
 public:
  PropertyFeatureManagementDialog(QWidget* parent, const Property& property);

  const db::Rows& links() const { return links_; }

  void _loadPropertyFeatures();
  // Opens the form for `ppf`, or for a new link without one.
  void _showPropertyPropertyFeatureFormDialog(
      const std::optional<PropertyPropertyFeature>& ppf = std::nullopt);
  void _deletePropertyPropertyFeature(qint64 id);

 private:
  Property property_;
  db::Rows links_;
};
