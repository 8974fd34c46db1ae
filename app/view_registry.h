// The view of every view id of the home page, in one table
// (view_registry.cpp). A subsystem that builds its screen replaces the
// placeholder of its id there with its constructor.
//
// Usage:
//   QWidget* view = createView("clientes");                  // a new view, owned by the caller
//   QWidget* dash = createView("dashboard", openTab);        // the dashboard gets the tab opener
#pragma once

#include "app_tab_item.h"

#include <QString>
#include <QStringList>

class QWidget;

// Every view id, "dashboard" first.
const QStringList& viewIds();

// A new view for `id`; a plain placeholder for an id whose screen is not
// built yet, null for an unknown id.
QWidget* createView(const QString& id, const OpenTabFn& onOpenTab = {});
