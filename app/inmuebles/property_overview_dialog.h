// Everything recorded about one property on one scrolling page, read only:
// its data, its features with their quantities, its photographs (a strip of
// tiles that open the photograph viewer) and its owners. The title bar
// prints the data sheet and closes the dialog, also while it loads.
//
//   (new PropertyOverviewDialog(this, property))->open();   // no result
//
// Object names: "overviewPrint", "overviewClose", "overviewLoading",
// "overviewBody", "dataCard" (its values "dataValue_<n>"), "featuresCard",
// "featuresTable", "photosCard", "photoCountBadge", "photoStrip" (tiles
// "stripTile"), "ownersCard", "ownersTable". User-interface thread only.
#pragma once

#include "db/sqlite_executor.h"
#include "inmuebles/property_image_model.h"
#include "inmuebles/property_model.h"
#include "widgets/modal_dialog.h"

class QBoxLayout;
class QScrollArea;
class QStackedWidget;

class PropertyOverviewDialog : public ModalDialog {
  Q_OBJECT
 public:
  PropertyOverviewDialog(QWidget* parent, const Property& property);

  bool isLoading() const { return loading_; }
  const db::Rows& features() const { return features_; }
  const db::Rows& owners() const { return owners_; }
  const QList<PropertyImage>& photos() const { return photos_; }

  void _viewPhotoFullscreen(const PropertyImage& image);

 signals:
  // The three reads have ended (or one failed).
  void loaded();

 private:
  void _loadOverviewData();
  void redraw();
  QWidget* dataCard();
  QWidget* featuresCard();
  QWidget* photosCard();
  QWidget* ownersCard();

  Property property_;
  db::Rows features_;
  db::Rows owners_;
  QList<PropertyImage> photos_;
  bool loading_ = true;
  QStackedWidget* body_;
  QWidget* loadingPage_;
  QScrollArea* scroll_;
};
